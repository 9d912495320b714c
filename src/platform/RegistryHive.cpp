#include "RegistryHive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <limits>
#include <memory>

namespace {

// Levels of a key path: "a\b\c" gives "a", "a\b", "a\b\c". Empty parts (doubled or outer
// backslashes) are dropped, so "a\\b\" names the same key as "a\b".
QStringList Levels(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QStringList levels;
    QString path;
    for (const QString& part : parts) {
        if (!path.isEmpty()) path += QLatin1Char('\\');
        path += part;
        levels << path;
    }
    return levels;
}

QString Normalised(const QString& key) {
    const QStringList levels = Levels(key);
    return levels.isEmpty() ? QString() : levels.last();
}

QString Fold(const QString& s) {
    return s.toCaseFolded();
}

int gConnectionCount = 0;

std::unique_ptr<RegistryHive>& SharedSlot() {
    static std::unique_ptr<RegistryHive> shared;
    return shared;
}
QString& SharedFile() {
    static QString file;
    return file;
}

} // namespace

RegistryHive::RegistryHive(const QString& file)
    : file_(file.isEmpty() ? DefaultFile() : file),
      connection_(QStringLiteral("orvane-hive-%1").arg(++gConnectionCount)) {}

RegistryHive::~RegistryHive() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QString RegistryHive::DefaultFile() {
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Tarvex Technologies/registry.sqlite");
}

bool RegistryHive::Open() {
    if (opened_) return true;
    if (!QDir().mkpath(QFileInfo(file_).absolutePath())) return false;
    bool damaged = false;
    opened_ = Connect(&damaged);
    // A file that is no database, or a damaged one, would fail every read and write from now
    // on and leave the program without its settings for good: it is kept beside under another
    // name, and the settings start again from their defaults.
    if (!opened_ && damaged && SetAside()) opened_ = Connect(nullptr);
    return opened_;
}

bool RegistryHive::Connect(bool* damaged) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::contains(connection_)
                              ? QSqlDatabase::database(connection_, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(file_);
        // A second running copy may hold the write lock for a moment; wait for it.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        ok = db.open() && CreateSchema(damaged);
        if (!ok) db.close();
    }
    if (!ok) QSqlDatabase::removeDatabase(connection_);
    return ok;
}

bool RegistryHive::CreateSchema(bool* damaged) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // WAL lets one copy read while another writes; FULL makes each commit durable.
    const bool ok = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                    q.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
                    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS hive_keys ("
                                          " fold TEXT PRIMARY KEY NOT NULL,"
                                          " path TEXT NOT NULL)")) &&
                    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS hive_values ("
                                          " key_fold TEXT NOT NULL,"
                                          " name_fold TEXT NOT NULL,"
                                          " name TEXT NOT NULL,"
                                          " type INTEGER NOT NULL,"
                                          " text TEXT,"
                                          " number INTEGER,"
                                          " PRIMARY KEY (key_fold, name_fold))"));
    // SQLITE_CORRUPT (11) and SQLITE_NOTADB (26); a busy or unwritable store is no damage.
    const QString code = q.lastError().nativeErrorCode();
    if (!ok && damaged) *damaged = code == QLatin1String("11") || code == QLatin1String("26");
    return ok;
}

bool RegistryHive::SetAside() {
    QString aside = file_ + QStringLiteral(".damaged");
    for (int i = 2; QFileInfo::exists(aside); ++i)
        aside = file_ + QStringLiteral(".damaged-%1").arg(i);
    if (!QFile::rename(file_, aside)) return false;
    // Its journal belongs to it, not to the fresh store.
    for (const QString& end : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(file_ + end)) QFile::rename(file_ + end, aside + end);
    return true;
}

std::optional<RegistryHive::Value> RegistryHive::Read(const QString& key, const QString& name) {
    // A read never creates the store: no file simply means nothing is set yet.
    if (!opened_ && !QFileInfo::exists(file_)) return std::nullopt;
    if (!Open()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT type, text, number FROM hive_values"
                             " WHERE key_fold = ? AND name_fold = ?"));
    q.addBindValue(Fold(Normalised(key)));
    q.addBindValue(Fold(name));
    if (!q.exec() || !q.next()) return std::nullopt;
    Value v;
    switch (q.value(0).toInt()) {
    case int(Type::Text):
        v.type = Type::Text;
        break;
    case int(Type::ExpandText):
        v.type = Type::ExpandText;
        break;
    case int(Type::Number):
        v.type = Type::Number;
        break;
    default:
        return std::nullopt; // a kind of value this program never writes
    }
    if (v.type == Type::Number) {
        bool ok = false;
        const qlonglong n = q.value(2).toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        v.number = qint32(n);
    } else {
        v.text = q.value(1).toString();
    }
    return v;
}

bool RegistryHive::KeyExists(const QString& key) {
    const QString path = Normalised(key);
    if (path.isEmpty()) return false;
    if (!opened_ && !QFileInfo::exists(file_)) return false;
    if (!Open()) return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT 1 FROM hive_keys WHERE fold = ?"));
    q.addBindValue(Fold(path));
    return q.exec() && q.next();
}

RegistryHive::WriteResult RegistryHive::Write(const QString& key, const QString& name,
                                              const Value& value) {
    const QStringList levels = Levels(key);
    if (levels.isEmpty() || !Open()) return WriteResult::KeyFailed;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock at once, so two copies writing together queue up
    // (busy timeout) instead of one failing half-way.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return WriteResult::KeyFailed;
    const auto fail = [&](WriteResult result) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return result;
    };
    for (const QString& level : levels) {
        q.prepare(QStringLiteral("INSERT INTO hive_keys (fold, path) VALUES (?, ?)"
                                 " ON CONFLICT (fold) DO NOTHING"));
        q.addBindValue(Fold(level));
        q.addBindValue(level);
        if (!q.exec()) return fail(WriteResult::KeyFailed);
    }
    q.prepare(QStringLiteral("INSERT INTO hive_values (key_fold, name_fold, name, type, text,"
                             " number) VALUES (?, ?, ?, ?, ?, ?)"
                             " ON CONFLICT (key_fold, name_fold) DO UPDATE SET"
                             " type = excluded.type, text = excluded.text,"
                             " number = excluded.number"));
    q.addBindValue(Fold(levels.last()));
    q.addBindValue(Fold(name));
    q.addBindValue(name);
    q.addBindValue(int(value.type));
    const bool isNumber = value.type == Type::Number;
    q.addBindValue(isNumber ? QVariant() : QVariant(value.text));
    q.addBindValue(isNumber ? QVariant(value.number) : QVariant());
    if (!q.exec()) return fail(WriteResult::ValueFailed);
    if (!q.exec(QStringLiteral("COMMIT"))) return fail(WriteResult::ValueFailed);
    return WriteResult::Ok;
}

RegistryHive& RegistryHive::Shared() {
    auto& slot = SharedSlot();
    static bool closeWithApplication = false;
    if (!closeWithApplication && QCoreApplication::instance()) {
        // The database must close while Qt's own statics are still there.
        qAddPostRoutine([] { SharedSlot().reset(); });
        closeWithApplication = true;
    }
    if (!slot) slot = std::make_unique<RegistryHive>(SharedFile());
    return *slot;
}

void RegistryHive::UseFile(const QString& file) {
    SharedSlot().reset();
    SharedFile() = file;
}
