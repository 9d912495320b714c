/*
 * Reads and writes one setting through a RegistryHive: the hive set with SetHive, or the shared
 * per-user one when none is set. Value and SetValue translate between the hive's typed values,
 * QVariant and the REG_* type codes. Value records the type it found in valueType_, so a SetValue
 * that follows writes the same kind back. SetValue remembers each attempted write in lastWrite_;
 * Batch uses it to name a setting when a commit fails. Every failure goes through Report, which
 * builds a description and passes it to RegistryError::Report.
 */
#include "cRegistry.h"

#include "Environment.h"
#include "RegistryError.h"
#include "RegistryHive.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>

namespace {

// Static storage gives gRegistry an object to point at before any other code runs.
cRegistry gDefault;

// Only the integer types listed here count as whole numbers. A double such as 3.0, a bool or a
// text such as "5" falls to default, so SetValue writes no number from it.
bool IsWholeNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

} // namespace

cRegistry* gRegistry = &gDefault;

// An unset hive_ falls back to the shared hive at every call, so SetHive(nullptr) returns to the
// shared one.
RegistryHive& cRegistry::Hive() const {
    return hive_ ? *hive_ : RegistryHive::Shared();
}

bool cRegistry::IsExpandableText(const QString& text) {
    // The match is anchored at the start: "%HOME%/x" matches, while "a%HOME%/x" and a bare
    // "%HOME%" do not.
    static const QRegularExpression leadingVariable(
        QStringLiteral("^%[A-Za-z_][A-Za-z0-9_]*%[/\\\\]"));
    return leadingVariable.match(text).hasMatch();
}

quint64 cRegistry::Generation() const {
    return Hive().Generation();
}

bool cRegistry::KeyExists() {
    return Hive().KeyExists(sectionKey_);
}

// An absent value returns default_ and leaves valueType_ as it was; a value that is found sets
// valueType_ to the type it was stored with.
QVariant cRegistry::Value() {
    const std::optional<RegistryHive::Value> v = Hive().Read(sectionKey_, valueKey_);
    if (!v) return default_;
    switch (v->type) {
    case RegistryHive::Type::Text:
        valueType_ = REG_SZ;
        return v->text;
    case RegistryHive::Type::ExpandText:
        valueType_ = REG_EXPAND_SZ;
        // Expansion happens at each read, so the store keeps the variable itself, not the path it
        // gives today.
        return Environment::ExpandStrings(v->text);
    case RegistryHive::Type::Number:
        valueType_ = REG_DWORD;
        return int(v->number);
    }
    return default_;
}

bool cRegistry::SetValue(const QVariant& vValue) {
    RegistryHive::Value v;
    switch (valueType_) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        v.text = vValue.toString();
        // For text, the stored kind follows the content, not valueType_. For example,
        // REG_EXPAND_SZ with "C:/x" is stored as plain Text.
        v.type =
            IsExpandableText(v.text) ? RegistryHive::Type::ExpandText : RegistryHive::Type::Text;
        break;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        if (!IsWholeNumber(vValue)) return false;
        const qlonglong n = vValue.toLongLong();
        // A 16-bit or 32-bit number; anything wider is not a number this store keeps.
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<quint32>::max())
            return false;
        // As four bytes: 0xFFFFFFFF and -1 are the same value.
        v = RegistryHive::Value::Number(qint32(quint32(n)));
        break;
    }
    default:
        return false; // no other kind of value is ever stored
    }
    // Recorded before the write, holding the caller's unconverted value. A failure report, and a
    // later Batch commit failure, then name this setting.
    lastWrite_ = {sectionKey_, valueKey_, vValue};
    RegistryHive& hive = Hive();
    switch (hive.Write(sectionKey_, valueKey_, v)) {
    case RegistryHive::WriteResult::Ok:
        return true;
    case RegistryHive::WriteResult::KeptInMemory:
        // The report is made only when TakeMemoryOnlyNotice gives true; either way the write
        // counts as done, because the value lives on in memory.
        if (hive.TakeMemoryOnlyNotice())
            Report(RegistryError::ErrCreateKey, lastWrite_,
                   QStringLiteral("\n\nThe settings can't be saved: changes are kept until the "
                                  "program closes."));
        return true;
    case RegistryHive::WriteResult::KeyFailed:
        return Fail(RegistryError::ErrCreateKey, lastWrite_);
    case RegistryHive::WriteResult::ValueFailed:
        return Fail(RegistryError::ErrSetValue, lastWrite_);
    }
    return false;
}

bool cRegistry::MemoryOnly() const {
    return Hive().MemoryOnly();
}

bool cRegistry::StartedFresh() const {
    return Hive().StartedFresh();
}

bool cRegistry::Unreadable() const {
    return Hive().Unreadable();
}

bool cRegistry::StoreUnread() const {
    return Hive().StoreUnread();
}

bool cRegistry::Batch(const std::function<bool()>& work) {
    switch (Hive().Batch(work)) {
    case RegistryHive::BatchResult::Done:
        return true;
    case RegistryHive::BatchResult::GaveUp:
        // No report here: a write that failed inside `work` has already reported itself.
        return false;
    case RegistryHive::BatchResult::CommitFailed:
        // The setting named is whatever SetValue last attempted, which may be any write of the
        // batch.
        return Fail(RegistryError::ErrSetValue, lastWrite_);
    }
    return false;
}

// Returns false so that callers can end with `return Fail(...)`.
bool cRegistry::Fail(qint32 number, const Write& write) const {
    Report(number, write, QString());
    return false;
}

void cRegistry::Report(qint32 number, const Write& write, const QString& more) const {
    // completeBaseName drops only the last suffix: "game.bin" gives "game". The fixed name covers
    // reports made before a QCoreApplication exists.
    const QString program =
        QCoreApplication::instance()
            ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
            : QStringLiteral("orvane");
    QString description = QStringLiteral("Failed to set registry value Key: '") +
                          QString::number(classKey_) + QStringLiteral("',Section: '") +
                          write.section + QStringLiteral("',Key: '") + write.name +
                          QStringLiteral("'");
    // A value that fits on a line of the box is shown; a longer one (a game's ending mark, a
    // game file) would fill the screen and tell the player nothing the setting's name does not.
    const QString value = write.value.toString();
    // For example, "5" is shown, while a 100-character path, or a text with a line break, is left
    // out.
    if (value.size() <= kShownValueLength && !value.contains(QLatin1Char('\n')) &&
        !value.contains(QLatin1Char('\r')))
        description += QStringLiteral(" to value: '") + value + QStringLiteral("'");
    // That the settings now live in memory is news of its own, never folded into a failure
    // told at the same moment.
    RegistryError::Report(
        RegistryError(number, program + QStringLiteral(".cRegistry"), description + more),
        !more.isEmpty());
}
