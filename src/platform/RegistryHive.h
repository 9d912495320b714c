#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The per-user settings hive: keys and their named, typed values, kept in one SQLite database
// ("Tarvex Technologies/registry.sqlite" in the user's configuration folder). Key paths use "\"
// between levels. Keys and value names compare without regard to case, as a registry does, and
// keep the spelling they were created with. Every write is one transaction; every read asks the
// database again, so it sees the latest write of any running copy.
class RegistryHive {
public:
    enum class Type { Text = 1, ExpandText = 2, Number = 4 };

    struct Value {
        Type type = Type::Text;
        QString text;      // Text and ExpandText
        qint32 number = 0; // Number
    };

    enum class WriteResult {
        Ok,
        KeyFailed,   // the store could not be opened or the key could not be created
        ValueFailed, // the key is there but the value could not be set
    };

    // An empty file name means the per-user default (DefaultFile()).
    explicit RegistryHive(const QString& file = QString());
    ~RegistryHive();
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    // Where the per-user hive lives under the current environment.
    static QString DefaultFile();
    QString File() const { return file_; }

    // No value when the key or the value is absent, or the store can't be read.
    std::optional<Value> Read(const QString& key, const QString& name);
    bool KeyExists(const QString& key);
    // Creates every missing level of the key, then sets the value; on failure nothing changes.
    WriteResult Write(const QString& key, const QString& name, const Value& value);

    // The hive the settings store uses. Opened on first use at `UseFile`'s file, or at the
    // default place resolved at that moment.
    static RegistryHive& Shared();
    // Closes the shared hive; the next Shared() opens `file` (empty: the default place,
    // resolved again). Tests call it whenever they change the environment.
    static void UseFile(const QString& file = QString());

private:
    bool Open();
    // One attempt at the database and its tables; `damaged` tells whether the file itself is
    // at fault (not a database, or corrupt).
    bool Connect(bool* damaged);
    bool CreateSchema(bool* damaged);
    // Renames the damaged file (and its journal) to "registry.sqlite.damaged", numbered when
    // that name is taken.
    bool SetAside();

    QString file_;
    QString connection_;
    bool opened_ = false;
};
