/*
 * Maps a section and value name onto the shared gRegistry object. Each read or write first calls
 * Point, which refreshes the base key through InitRegistry, finds or builds the full section path,
 * and sets the section, value name and value type on gRegistry. Only then is Value or SetValue
 * called. gRegistry therefore holds one current position for every caller, so Point and the access
 * that follows it must run back to back.
 */
#include "mRegistry.h"

#include "cData.h"
#include "cRegistry.h"

#include <QHash>
#include <limits>

namespace mRegistry {
namespace {

// Empty until InitRegistry first runs; gProduct and gVersion record what it was built from, so a
// change in either rebuilds it.
QString gRegBaseKey;
QString gProduct, gVersion;
// Section paths already built: the ticks and dialogs read the same few sections over and over,
// and a read from memory should not spend its time joining strings.
QHash<QString, QString> gSectionKeys;

void Point(const QString& section, const QString& valueName, qint32 type) {
    InitRegistry();
    auto it = gSectionKeys.constFind(section);
    if (it == gSectionKeys.cend()) {
        // Cleared whole rather than trimmed: with 513 entries held, the next new section empties
        // the cache before its insert, so it never holds more than 513.
        if (gSectionKeys.size() > 512) gSectionKeys.clear();
        it = gSectionKeys.insert(section, gRegBaseKey + QLatin1Char('\\') + section);
    }
    gRegistry->SetSectionKey(*it);
    gRegistry->SetValueKey(valueName);
    gRegistry->SetValueType(type);
}

// -32768..32767; for example 40000 fails, and GetNumber then gives the caller's default.
bool Fits16(qlonglong n) {
    return n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max();
}

} // namespace

// The class key is set on every call, but the base key is rebuilt only when it is empty or the
// product or version has changed. A null gData gives an empty product and version.
void InitRegistry() {
    gRegistry->SetClassKey(cRegistry::HKEY_CURRENT_USER);
    const QString product = gData ? gData->ProdName() : QString();
    const QString version = gData ? gData->Version() : QString();
    if (!gRegBaseKey.isEmpty() && product == gProduct && version == gVersion) return;
    gProduct = product;
    gVersion = version;
    gRegBaseKey =
        QStringLiteral("Software\\Tarvex Technologies\\") + product + QLatin1Char('\\') + version;
    // Every cached section path embeds the old base key, so keeping them would send reads to the
    // previous product's sections.
    gSectionKeys.clear();
}

QString GetString(const QString& section, const QString& valueName, const QString& vDefault) {
    Point(section, valueName, cRegistry::REG_SZ);
    const QVariant v = gRegistry->Value();
    return v.isValid() ? v.toString() : vDefault;
}

bool SaveString(const QString& section, const QString& valueName, const QString& value) {
    Point(section, valueName, cRegistry::REG_SZ);
    return gRegistry->SetValue(value);
}

qint16 GetNumber(const QString& section, const QString& valueName, qint16 vDefault) {
    Point(section, valueName, cRegistry::REG_DWORD);
    const QVariant v = gRegistry->Value();
    if (!v.isValid()) return vDefault;
    bool ok = false;
    // Text is trimmed and then parsed: " 12 " gives 12, while "12x" fails and gives the default.
    const qlonglong n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok)
                                                         : v.toLongLong(&ok);
    return ok && Fits16(n) ? qint16(n) : vDefault;
}

bool SaveNumber(const QString& section, const QString& valueName, qint16 value) {
    Point(section, valueName, cRegistry::REG_DWORD);
    return gRegistry->SetValue(QVariant::fromValue<short>(value));
}

// Unlike the status calls below, this one does not call InitRegistry first.
quint64 Generation() {
    return gRegistry->Generation();
}

bool MemoryOnly() {
    InitRegistry();
    return gRegistry->MemoryOnly();
}

bool StartedFresh() {
    InitRegistry();
    return gRegistry->StartedFresh();
}

bool Unreadable() {
    InitRegistry();
    return gRegistry->Unreadable();
}

bool StoreUnread() {
    InitRegistry();
    return gRegistry->StoreUnread();
}

bool Batch(const std::function<bool()>& work) {
    InitRegistry();
    return gRegistry->Batch(work);
}

} // namespace mRegistry
