#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class RegistryHive;

// Reads and writes one value of one key of the settings hive. The caller sets the root, the
// section path, the value name and the type, then reads or writes Value.
class cRegistry {
public:
    // Root keys. The settings are the user's own, so the store works under the current user.
    static constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001);
    static constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002);

    // Value types.
    static constexpr qint32 REG_SZ = 1;
    static constexpr qint32 REG_EXPAND_SZ = 2;
    static constexpr qint32 REG_BINARY = 3;
    static constexpr qint32 REG_DWORD = 4;
    static constexpr qint32 REG_DWORD_BIG_ENDIAN = 5;
    static constexpr qint32 REG_LINK = 6;
    static constexpr qint32 REG_MULTI_SZ = 7;

    qint32 ClassKey() const { return classKey_; }
    void SetClassKey(qint32 eKey) { classKey_ = eKey; }
    QString SectionKey() const { return sectionKey_; }
    void SetSectionKey(const QString& sSectionKey) { sectionKey_ = sSectionKey; }
    QString ValueKey() const { return valueKey_; }
    void SetValueKey(const QString& sValueKey) { valueKey_ = sValueKey; }
    // The type to write; after a read, the type found.
    qint32 ValueType() const { return valueType_; }
    void SetValueType(qint32 eValueType) { valueType_ = eValueType; }
    // What Value gives for an absent value; unset (an invalid QVariant) unless a caller sets it.
    QVariant Default() const { return default_; }
    void SetDefault(const QVariant& vDefault) { default_ = vDefault; }

    bool KeyExists();

    // The value: a QString for text (an expandable one with its variables expanded), an int
    // for a number, or Default() when it is absent.
    QVariant Value();
    // Writes text (REG_SZ, REG_EXPAND_SZ) or a number (REG_DWORD, REG_DWORD_BIG_ENDIAN); other
    // types and values write nothing. True when the value was written. A failed write changes
    // nothing, is reported (RegistryError::Report) and gives false. When the store can't be
    // written at all the value is kept in memory for the session, which is told once, and
    // this gives true.
    bool SetValue(const QVariant& vValue);

    // Runs `work` as one transaction (RegistryHive::Batch): its writes are kept all together or
    // not at all. `work` gives false to give up, as after a failed write. True when the work
    // was done and kept; a commit that fails is reported like a failed write.
    bool Batch(const std::function<bool()>& work);
    // True when the store can't be written and what is set lasts for this session only.
    bool MemoryOnly() const;
    bool StartedFresh() const;
    // True when the store was there but could not be read (RegistryHive::Unreadable).
    bool Unreadable() const;
    // True when what stood at the store's place did not reach this session
    // (RegistryHive::StoreUnread).
    bool StoreUnread() const;

    // The longest value a failed write's description shows; a longer one, or one of several
    // lines, is left out and the description names the setting only.
    static constexpr int kShownValueLength = 80;

    // Whether a text is kept as expandable text: only a path that starts with a variable, such
    // as "%HOME%/Sounds" or "%USERPROFILE%\Sounds" (a "%", a variable name, a "%", then "/" or
    // "\"). Everything else - names, ordinary paths, typed text - is plain and comes back
    // exactly as written, "%" signs included.
    static bool IsExpandableText(const QString& text);

    // Changes whenever a setting may have changed (RegistryHive::Generation).
    quint64 Generation() const;

    // The hive used; nullptr (the default) is the shared per-user one.
    void SetHive(RegistryHive* hive) { hive_ = hive; }

private:
    RegistryHive& Hive() const;
    struct Write {
        QString section;
        QString name;
        QVariant value;
    };
    bool Fail(qint32 number, const Write& write) const;
    void Report(qint32 number, const Write& write, const QString& more) const;

    qint32 classKey_ = HKEY_CURRENT_USER;
    QString sectionKey_;
    QString valueKey_;
    qint32 valueType_ = REG_SZ;
    QVariant default_;
    RegistryHive* hive_ = nullptr;
    Write lastWrite_; // what a failed commit reports
};

// The registry access object of the program; never null.
extern cRegistry* gRegistry;
