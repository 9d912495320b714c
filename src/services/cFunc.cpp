#include "cFunc.h"

#include "SettingsSection.h"
#include "mRegistry.h"

#include <array>

static_assert(SettingsSection::ListSlots == 10);

namespace {

using SlotTexts = std::array<QString, SettingsSection::ListSlots>;

QString MRUSection(int mType) {
    return QString::fromLatin1(SettingsSection::MRUPrefix) + QString::number(mType);
}
QString LISTSection(int mType) {
    return QString::fromLatin1(SettingsSection::LISTPrefix) + QString::number(mType);
}
QString SlotName(int index) {
    return QString::number(index + 1);
}

SlotTexts ReadSlots(const QString& section) {
    SlotTexts texts;
    for (int i = 0; i < int(texts.size()); ++i)
        texts[i] = mRegistry::GetString(section, SlotName(i), QString());
    return texts;
}

bool WriteSlot(const QString& section, int index, const QString& value) {
    return mRegistry::SaveString(section, SlotName(index), value);
}

// All ten slots, in one transaction: a failure part way, or another copy writing the list at
// the same moment, leaves the list as it was instead of half shifted.
bool WriteSlots(const QString& section, const SlotTexts& texts) {
    for (int i = 0; i < int(texts.size()); ++i)
        if (!WriteSlot(section, i, texts[i])) return false;
    return true;
}

int FindExact(const SlotTexts& texts, const QString& value) {
    for (int i = 0; i < int(texts.size()); ++i)
        if (texts[i] == value) return i;
    return -1;
}

// Both sides in capitals, as the player would read them.
int FindIgnoringCase(const SlotTexts& texts, const QString& value) {
    const QString wanted = value.toUpper();
    for (int i = 0; i < int(texts.size()); ++i)
        if (texts[i].toUpper() == wanted) return i;
    return -1;
}

int CountFilled(const SlotTexts& texts) {
    int n = 0;
    for (const QString& s : texts)
        if (!s.isEmpty()) ++n;
    return n;
}

cFunc theFunc;

} // namespace

cFunc* gFunc = &theFunc;

void cFunc::AddtoMRU(int mType, const QString& Sval) {
    // An empty text is no entry: on a full list it would only push the oldest one off.
    if (Sval.isEmpty()) return;
    const QString section = MRUSection(mType);
    // The read is inside the transaction too, so the shift starts from the list as it is.
    mRegistry::Batch([&] {
        SlotTexts texts = ReadSlots(section);
        if (FindExact(texts, Sval) >= 0) return true;
        for (int i = kSlots - 1; i > 0; --i) texts[i] = texts[i - 1];
        texts[0] = Sval;
        return WriteSlots(section, texts);
    });
}

QStringList cFunc::GetMRU(int mType) {
    const SlotTexts texts = ReadSlots(MRUSection(mType));
    QStringList list{QString::number(CountFilled(texts))};
    for (const QString& s : texts) list << s;
    return list;
}

qint16 cFunc::GetMRUCount(int mType) {
    return qint16(GetMRU(mType).first().toInt());
}

bool cFunc::AddtoLIST(int mType, const QString& Sval) {
    const QString section = LISTSection(mType);
    bool added = false;
    // The free slot is found and taken in one transaction, so two copies never take the same.
    const bool kept = mRegistry::Batch([&] {
        const SlotTexts texts = ReadSlots(section);
        // An empty text finds a free slot here, so it is never written as an entry.
        if (FindExact(texts, Sval) >= 0) return true;
        const int free = FindExact(texts, QString());
        if (free < 0) return true;
        added = WriteSlot(section, free, Sval);
        return added;
    });
    return kept && added;
}

QStringList cFunc::GetLIST(int mType) {
    const SlotTexts texts = ReadSlots(LISTSection(mType));
    QStringList list{QString::number(CountFilled(texts))};
    for (const QString& s : texts)
        if (!s.isEmpty()) list << s;
    while (list.size() < kSlots + 1) list << QString();
    return list;
}

bool cFunc::RemoveListItem(int mType, const QString& RemVal) {
    const QString section = LISTSection(mType);
    return mRegistry::Batch([&] {
        const int at = FindIgnoringCase(ReadSlots(section), RemVal);
        return at < 0 || WriteSlot(section, at, QString());
    });
}

bool cFunc::IsExists(int mType, const QString& Sval) {
    return FindIgnoringCase(ReadSlots(LISTSection(mType)), Sval) >= 0;
}

bool cFunc::ClearMRU(int mType) {
    return mRegistry::Batch([&] { return WriteSlots(MRUSection(mType), SlotTexts{}); });
}
