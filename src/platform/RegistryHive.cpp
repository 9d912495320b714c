#include "RegistryHive.h"

#include "FileClaim.h"
#include "FileSystem.h"
#include "Prompter.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <limits>
#include <memory>
#include <utility>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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
    // Every read comes through here: a path that is tidy already (the usual case) is taken
    // as it is, without splitting it.
    const QLatin1Char slash('\\');
    if (!key.isEmpty() && !key.startsWith(slash) && !key.endsWith(slash) &&
        !key.contains(QLatin1String("\\\\")))
        return key;
    const QStringList levels = Levels(key);
    return levels.isEmpty() ? QString() : levels.last();
}

QString Fold(const QString& s) {
    return s.toCaseFolded();
}

// SQLite's codes for a file that is not a sound database: SQLITE_CORRUPT and SQLITE_NOTADB.
bool IsDamage(int code) {
    return code == 11 || code == 26;
}

// Codes for a store that can't be written at all, as opposed to a busy one or a refused
// value: SQLITE_PERM, SQLITE_READONLY, SQLITE_IOERR, SQLITE_FULL, SQLITE_CANTOPEN.
bool IsUnwritable(int code) {
    return code == 3 || code == 8 || code == 10 || code == 13 || code == 14;
}

// SQLITE_READONLY: also what a sound file gives whose header forbids writing.
constexpr int kReadOnly = 8;
// SQLITE_ERROR.
constexpr int kPlainError = 1;

// True when `file` is an SQLite database whose header asks for a newer writer than any there
// is (its write version byte above 2): SQLite reads it but refuses every write, at every start.
// Read only while no connection of this program has the file open, since closing a second
// descriptor of a file would drop that connection's locks.
bool HeaderForbidsWrites(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith(QByteArrayView("SQLite format 3\0", 16)) &&
           quint8(header.at(18)) > 2;
}

// The store's two tables; IF NOT EXISTS, since another copy starting at the same moment may
// make them first.
const QStringList& SchemaStatements() {
    static const QStringList statements{QStringLiteral("CREATE TABLE IF NOT EXISTS hive_keys ("
                                                       " fold TEXT PRIMARY KEY NOT NULL,"
                                                       " path TEXT NOT NULL)"),
                                        QStringLiteral("CREATE TABLE IF NOT EXISTS hive_values ("
                                                       " key_fold TEXT NOT NULL,"
                                                       " name_fold TEXT NOT NULL,"
                                                       " name TEXT NOT NULL,"
                                                       " type INTEGER NOT NULL,"
                                                       " text TEXT,"
                                                       " number INTEGER,"
                                                       " PRIMARY KEY (key_fold, name_fold))")};
    return statements;
}

// The files SQLite keeps beside a store in write-ahead-log mode: they belong to the file they
// were made for, and would be taken for another one's at the same name.
const std::array<QLatin1String, 2> kLogEnds{QLatin1String("-wal"), QLatin1String("-shm")};

// Moves the log files beside `file` to the same names beside `to`, over any there, or removes
// them when `to` is empty. True when none is left beside `file`: a new store put there would
// take a log left over for its own.
bool LogsAway(const QString& file, const QString& to) {
    bool away = true;
    for (const QLatin1String end : kLogEnds) {
        const QByteArray from = QFile::encodeName(file + end);
        struct stat st {};
        if (::lstat(from.constData(), &st) != 0) continue;
        const int rc = to.isEmpty() ? ::unlink(from.constData())
                                    : ::rename(from.constData(), QFile::encodeName(to + end));
        away = away && rc == 0;
    }
    return away;
}

// True only when nothing at all is at `path`: a name that can't be looked at for another reason
// (no right to search its folder, for one) may well still be there.
bool NothingAt(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0 &&
           (errno == ENOENT || errno == ENOTDIR);
}

// What a start has to tell of a change it made to the store is kept in the store it made, and
// told by the start that finds it there, which takes it out: a kill between the change and its
// box leaves it for the next start, and two copies starting together tell it once.
const QString& NotesStatement() {
    static const QString statement =
        QStringLiteral("CREATE TABLE IF NOT EXISTS hive_notes (text TEXT NOT NULL,"
                       " flags INTEGER NOT NULL)");
    return statement;
}

// Where a new store is made whole before it is renamed into place.
QString FreshName(const QString& file) {
    return file + QStringLiteral(".new");
}

QString Native(const QString& file) {
    return QDir::toNativeSeparators(file);
}

const QString& MemoryOnlyEnd() {
    static const QString end =
        QStringLiteral("The settings start from their defaults, and changes are kept until "
                       "the program closes.");
    return end;
}

int CodeOf(const QSqlError& error) {
    return error.nativeErrorCode().toInt();
}

std::optional<RegistryHive::Value> ValueOf(int type, const QVariant& text, const QVariant& number) {
    RegistryHive::Value v;
    switch (type) {
    case int(RegistryHive::Type::Text):
        v.type = RegistryHive::Type::Text;
        break;
    case int(RegistryHive::Type::ExpandText):
        v.type = RegistryHive::Type::ExpandText;
        break;
    case int(RegistryHive::Type::Number):
        v.type = RegistryHive::Type::Number;
        break;
    default:
        return std::nullopt; // a kind of value this program never writes
    }
    if (v.type == RegistryHive::Type::Number) {
        bool ok = false;
        const qlonglong n = number.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        v.number = qint32(n);
    } else {
        v.text = text.toString();
    }
    return v;
}

// The database name that opens `file` read-only through SQLite's URI form, as a file that
// can't change (`immutable`) or as one another copy may still write.
QString ReadOnlyUri(const QString& file, bool immutable) {
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(file, "/")) +
           (immutable ? QStringLiteral("?immutable=1") : QString());
}

// The rows a table of a damaged store still gives, read the way that needs the fewest of its
// pages: straight through the table, none of its indexes used. Where a page of the table can't
// be read, the reading goes on at the first row after it that can be reached. `row` is given
// each row's columns and says whether it is one the store would keep. False when rows were
// lost: a page could not be read, a row was refused, or the table's index knows more rows.
bool ScanTable(const QSqlDatabase& db, const QString& table, const QString& columns,
               const std::function<bool(const QSqlQuery&)>& row, int& refused) {
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid > ? "
                                          "ORDER BY rowid")
                               .arg(columns, table);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(select)) return false;
    bool whole = true;
    qint64 scanned = 0;
    const auto readFrom = [&](qint64 after, qint64& last) {
        q.bindValue(0, after);
        if (!q.exec()) return false;
        while (q.next()) {
            last = q.value(0).toLongLong();
            ++scanned;
            if (!row(q)) ++refused, whole = false;
        }
        const bool ended = !q.lastError().isValid();
        q.finish();
        return ended;
    };
    qint64 last = std::numeric_limits<qint64>::min();
    // The highest row there is, where the table's last page can be reached: no row lies past
    // it, so the search past a page that can't be read ends there.
    std::optional<qint64> highest;
    {
        QSqlQuery top(db);
        if (top.exec(QStringLiteral("SELECT max(rowid) FROM %1").arg(table)) && top.next() &&
            !top.value(0).isNull())
            highest = top.value(0).toLongLong();
    }
    // True when the rows from `from` on can be reached: the first of them is read, or there
    // is none.
    const auto reaches = [&](qint64 from) {
        q.bindValue(0, from - 1);
        const bool ok = q.exec() && (q.next() || !q.lastError().isValid());
        q.finish();
        return ok;
    };
    // A damaged page may give any number as the highest row: the search gives up after so many
    // pages that can't be read.
    for (int tries = 0; !readFrom(last, last); ++tries) {
        whole = false;
        if (!highest || last >= *highest || tries == 1000) break;
        // Past the page that failed: the first row that can be reached again, found by leaps
        // that double, then narrowed down between the last leap that failed and the first that
        // did not.
        const qint64 first = last == std::numeric_limits<qint64>::min() ? 1 : last + 1;
        qint64 failed = first - 1, found = -1;
        for (qint64 step = 1, probe = first;; step *= 2, probe = std::min(first + step, *highest)) {
            if (reaches(probe)) {
                found = probe;
                break;
            }
            failed = probe;
            if (probe >= *highest) break;
        }
        if (found < 0) break;
        while (found - failed > 1) {
            const qint64 mid = failed + (found - failed) / 2;
            (reaches(mid) ? found : failed) = mid;
        }
        // A row that is reached but can't be read is passed over.
        last =
            found - 1 > last || last == std::numeric_limits<qint64>::min() ? found - 1 : last + 1;
    }
    // Rows the table's index still counts beyond those read were lost with a page.
    QSqlQuery counted(db);
    if (counted.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) && counted.next() &&
        counted.value(0).toLongLong() > scanned)
        whole = false;
    return whole;
}

int gConnectionCount = 0;
// Shared by every hive, so that a new hive never repeats a generation an old one gave.
quint64 gLastGeneration = 0;

std::unique_ptr<RegistryHive>& SharedSlot() {
    static std::unique_ptr<RegistryHive> shared;
    return shared;
}
QString& SharedFile() {
    static QString file;
    return file;
}
int& SharedBusyTimeout() {
    static int ms = 5000;
    return ms;
}

} // namespace

RegistryHive::RegistryHive(const QString& file, int busyTimeoutMs)
    : file_(file.isEmpty() ? DefaultFile() : file),
      connection_(QStringLiteral("orvane-hive-%1").arg(++gConnectionCount)),
      busyTimeoutMs_(busyTimeoutMs), generation_(++gLastGeneration) {
    QObject::connect(&passTick_, &LoopTick::timeout, &passGuard_,
                     [this] { checkedThisPass_ = false; });
    recheck_.setInterval(kRecheckMs);
    QObject::connect(&recheck_, &QTimer::timeout, &passGuard_, [this] { Recheck(); });
}

RegistryHive::~RegistryHive() {
    Close();
}

QString RegistryHive::DefaultFile() {
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Tarvex Technologies/registry.sqlite");
}

void RegistryHive::Open(bool create) {
    if (state_ != State::Closed) return;
    QFileInfo info(file_);
    bool existed = info.exists();
    const bool first = std::exchange(firstOpen_, false);
    // Judged and, when damaged, replaced only under the lock, so that no other copy replaces
    // it in between; the file judged is the one found here.
    FileClaim lock;
    std::optional<bool> locked;
    const auto takeLock = [&] {
        if (!locked) locked = QDir().mkpath(info.absolutePath()) && TakeLock(lock);
        return *locked;
    };
    // Where the file system has no second names, the damaged store is renamed away before the
    // new one is renamed into place: a kill in between leaves no store at its name but the new
    // one, made whole beside it, which is put in place now.
    if (!existed && !info.isSymLink() && FreshLeftWhole() && takeLock() && NothingAt(file_) &&
        FreshLeftWhole() &&
        ::rename(QFile::encodeName(FreshName(file_)).constData(),
                 QFile::encodeName(file_).constData()) == 0) {
        SyncFolder(info.absolutePath());
        info.refresh();
        existed = info.exists();
    }
    if (first && !existed && !info.isSymLink()) startedFresh_ = true;
    // A read never creates the store: no file simply means nothing is set yet.
    if (!existed && !info.isSymLink() && !create) return;
    // SQLite would wait for ever on a pipe and read a device without end; a folder or a
    // dangling link is no place for the settings either. None of them is ours to move.
    if ((info.isSymLink() && !existed) || (existed && !info.isFile())) {
        storeUnread_ = storeUnread_ || first;
        memoryOnlyTold_ = true;
        // A session under way keeps the settings it holds; a start has only the defaults.
        Prompter::MessageLater(
            QStringLiteral("The settings file \"%1\" is %2, so the settings can't be kept "
                           "there. %3")
                .arg(Native(file_),
                     info.isDir() ? QStringLiteral("a folder")
                                  : QStringLiteral("not an ordinary file"),
                     first ? MemoryOnlyEnd()
                           : QStringLiteral("The settings of this session are kept until the "
                                            "program closes.")),
            Prompter::Icon::Warning);
        return FallBackToMemory();
    }
    if (!QDir().mkpath(info.absolutePath())) return FallBackToMemory();
    const bool readOnly =
        existed && !(info.isWritable() && QFileInfo(info.absolutePath()).isWritable());
    if (!readOnly) takeLock();
    const bool held = locked.value_or(false);
    const std::optional<Identity> judged = IdentityOf(file_);
    Outcome outcome = Outcome::Unwritable;
    if (!readOnly) {
        // A store that is there is judged read-only first: one found damaged is then set aside
        // with its bytes as they were, its log not folded into it by the close of a connection
        // that may write. Where the log's shared memory can't be had that way, the connection
        // that writes judges it.
        bool checked = false;
        if (existed) {
            outcome = Judge(held);
            checked = outcome == Outcome::Ok;
        }
        if (outcome != Outcome::Damaged) outcome = Connect(Access::ReadWrite, checked);
    }
    if (outcome == Outcome::Unwritable && !readOnly && lastCode_ == kReadOnly) {
        Close();
        if (HeaderForbidsWrites(file_)) outcome = Outcome::Damaged;
    }
    // A file that is no database, or a damaged one, would fail every read and write from now
    // on and leave the program without its settings for good: it is kept beside under another
    // name, and a new store takes its place. Without the lock it is left as it is, and what can
    // still be read of it serves this session.
    if (outcome == Outcome::Damaged) {
        Close();
        if (held && existed && judged && ReplaceDamaged(*judged)) {
            if (Connect(Access::ReadWrite) == Outcome::Ok) {
                opened_ = IdentityOf(file_);
                state_ = State::Open;
                return;
            }
            Close();
        } else if (IdentityOf(file_) == judged) {
            KeepDamagedInMemory(held ? QString() : file_ + QStringLiteral(".lock"));
            return FallBackToMemory();
        }
    } else if (outcome == Outcome::Ok) {
        if (!startedFresh_) storedRead_ = true;
        opened_ = IdentityOf(file_);
        state_ = State::Open;
        return;
    }
    Close();
    // A store that is there but can't be written (a read-only folder or file, a folder too
    // full for SQLite's files) still holds the player's settings: they are read for the
    // session, which keeps its changes in memory.
    if (existed) ReadWhatCanBeRead();
    FallBackToMemory();
}

bool RegistryHive::FreshLeftWhole() const {
    // The new store is made in one transaction whose journal goes with its commit: a journal
    // beside it means the kill came before it was whole.
    const QString fresh = FreshName(file_);
    return QFileInfo(fresh).isFile() && NothingAt(fresh + QStringLiteral("-journal"));
}

RegistryHive::Outcome RegistryHive::Judge(bool emptyIsDamage) {
    lastCode_ = 0;
    Outcome outcome = Outcome::Unwritable;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(file_);
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(busyTimeoutMs_));
        if (!db.open()) {
            lastCode_ = CodeOf(db.lastError());
            outcome = IsDamage(lastCode_) ? Outcome::Damaged : Outcome::Unwritable;
        } else {
            outcome = CheckSchema(true, false);
        }
    }
    Close();
    // The store's tables are made in the one transaction that makes its file, under the lock:
    // a store that is there without any table was cut short by a kill, or is no store of ours.
    if (outcome == Outcome::Ok && emptyStore_ && emptyIsDamage) return Outcome::Damaged;
    return outcome;
}

void RegistryHive::KeepDamagedInMemory(const QString& lock) {
    const Salvaged got = Salvage();
    if (!got.whole) {
        startedFresh_ = true;
        storeUnread_ = true;
    } else {
        storedRead_ = true;
    }
    const QString why = lock.isEmpty() ? QStringLiteral("it can't be replaced now")
                                       : QStringLiteral("it can't be replaced while its lock "
                                                        "\"%1\" can't be taken")
                                             .arg(Native(lock));
    const QString end = got.kept == 0
                            ? MemoryOnlyEnd()
                            : QStringLiteral("The settings that could still be read from it are "
                                             "used, and changes are kept until the program "
                                             "closes.");
    memoryOnlyTold_ = true;
    Prompter::MessageLater(QStringLiteral("The settings file \"%1\" is damaged, and %2. %3")
                               .arg(Native(file_), why, end),
                           Prompter::Icon::Warning);
}

void RegistryHive::ReadWhatCanBeRead() {
    // Read-only first, which still sees commits left in the log; where SQLite can't make or
    // open the log's shared-memory file, as a file that can't change, which needs neither.
    Outcome outcome = Connect(Access::ReadOnly);
    if (outcome == Outcome::Unwritable) {
        Close();
        outcome = Connect(Access::Immutable);
    }
    if (outcome == Outcome::Damaged) {
        Close();
        return KeepDamagedInMemory(QString());
    }
    const QString native = QDir::toNativeSeparators(file_);
    if (outcome == Outcome::Ok) {
        if (!startedFresh_) storedRead_ = true;
        Prompter::MessageLater(
            QStringLiteral("The settings file \"%1\" can't be changed. The settings kept in it "
                           "are used, and changes are kept until the program closes.")
                .arg(native),
            Prompter::Icon::Warning);
    } else {
        unreadable_ = true;
        Prompter::MessageLater(QStringLiteral("The settings file \"%1\" can't be read. %2")
                                   .arg(native, MemoryOnlyEnd()),
                               Prompter::Icon::Warning);
    }
    // Told here, with what it means for the settings; the first write need not tell it again.
    memoryOnlyTold_ = true;
}

RegistryHive::Outcome RegistryHive::Connect(Access access, bool checked) {
    lastCode_ = 0;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    // A second running copy may hold the write lock for a moment; wait for it.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_);
    const bool readOnly = access != Access::ReadWrite;
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (access == Access::Immutable) {
        // SQLite then takes no lock and makes no file beside the store.
        db.setDatabaseName(ReadOnlyUri(file_, true));
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    } else {
        db.setDatabaseName(file_);
    }
    db.setConnectOptions(options);
    if (!db.open()) {
        lastCode_ = CodeOf(db.lastError());
        return IsDamage(lastCode_) ? Outcome::Damaged : Outcome::Unwritable;
    }
    const Outcome outcome = CheckSchema(readOnly, checked);
    if (outcome != Outcome::Ok) return outcome;
    if (!Prepare() || !Load(false))
        return IsDamage(lastCode_) ? Outcome::Damaged : Outcome::Unwritable;
    if (!readOnly) TakeNotes();
    return Outcome::Ok;
}

RegistryHive::Outcome RegistryHive::CheckSchema(bool readOnly, bool checked) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    const auto failed = [&] {
        lastCode_ = CodeOf(q.lastError());
        return IsDamage(lastCode_) ? Outcome::Damaged : Outcome::Unwritable;
    };
    // A page of zeros or a cut file shows here, before any of it is believed. The first read
    // of the file is where a header of a form SQLite does not know (its schema format, say)
    // shows as a plain error: that too is damage.
    if (!checked) {
        if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
            const Outcome outcome = failed();
            return lastCode_ == kPlainError ? Outcome::Damaged : outcome;
        }
        if (!q.next() || q.value(0).toString() != QLatin1String("ok")) return Outcome::Damaged;
        q.finish();
    }
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")) ||
        !q.next())
        return failed();
    const bool empty = q.value(0).toInt() == 0;
    emptyStore_ = empty;
    q.finish();
    // A database of some other program, or of tables this one never made, is not the settings.
    // Nothing is written to it before this is known, so that the bytes set aside are its own.
    if (!empty && !(q.exec(QStringLiteral("SELECT fold, path FROM hive_keys LIMIT 0")) &&
                    q.exec(QStringLiteral("SELECT key_fold, name_fold, name, type, text, number"
                                          " FROM hive_values LIMIT 0"))))
        return Outcome::Damaged;
    if (readOnly) return Outcome::Ok;
    // WAL lets one copy read while another writes; FULL makes each commit durable.
    if (!(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
          q.exec(QStringLiteral("PRAGMA synchronous=FULL"))))
        return failed();
    if (!empty) return WritesTaken(q);
    // Another copy starting at the same moment may make them first. Both tables come in one
    // transaction: a copy that saw one table without the other would take the store for a
    // foreign database and set it aside under the copy that is making it.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failed();
    bool ok = true;
    for (const QString& statement : SchemaStatements()) ok = ok && q.exec(statement);
    ok = ok && q.exec(QStringLiteral("COMMIT"));
    if (ok) return Outcome::Ok;
    const Outcome outcome = failed();
    QSqlQuery(QSqlDatabase::database(connection_, false)).exec(QStringLiteral("ROLLBACK"));
    return outcome;
}

RegistryHive::Outcome RegistryHive::WritesTaken(QSqlQuery& q) {
    // A header that asks for a newer writer than any there is lets SQLite read the store and
    // refuse every write to it. A write made and taken back at once shows it now, before any
    // of the store is believed, rather than at the session's first write, when the settings
    // read so far would go with the store set aside. Nothing of it reaches the disk.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return Outcome::Ok;
    const int version = q.value(0).toInt();
    q.finish();
    // The start does not wait for another copy's write lock for this: while one holds it, the
    // first write finds out instead.
    int code = 0;
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        code = CodeOf(q.lastError());
    } else {
        if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
            code = CodeOf(q.lastError());
        QSqlQuery(QSqlDatabase::database(connection_, false)).exec(QStringLiteral("ROLLBACK"));
    }
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs_));
    if (code != kReadOnly) return Outcome::Ok;
    lastCode_ = code;
    return Outcome::Unwritable;
}

bool RegistryHive::Prepare() {
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const auto prepared = [&](std::optional<QSqlQuery>& q, const QString& sql) {
        q.emplace(db);
        if (q->prepare(sql)) return true;
        lastCode_ = CodeOf(q->lastError());
        return false;
    };
    // IMMEDIATE takes the write lock at once, so two copies writing together queue up (busy
    // timeout) instead of one failing half-way.
    return prepared(begin_, QStringLiteral("BEGIN IMMEDIATE")) &&
           prepared(commit_, QStringLiteral("COMMIT")) &&
           prepared(rollback_, QStringLiteral("ROLLBACK")) &&
           prepared(versionQuery_, QStringLiteral("PRAGMA data_version")) &&
           prepared(noWait_, QStringLiteral("PRAGMA busy_timeout = 0")) &&
           prepared(wait_, QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs_)) &&
           prepared(insertKey_, QStringLiteral("INSERT INTO hive_keys (fold, path) VALUES (?, ?)"
                                               " ON CONFLICT (fold) DO NOTHING")) &&
           prepared(upsertValue_,
                    QStringLiteral("INSERT INTO hive_values (key_fold, name_fold, name, type,"
                                   " text, number) VALUES (?, ?, ?, ?, ?, ?)"
                                   " ON CONFLICT (key_fold, name_fold) DO UPDATE SET"
                                   " type = excluded.type, text = excluded.text,"
                                   " number = excluded.number"));
}

bool RegistryHive::Exec(QSqlQuery& q) {
    if (q.exec()) return true;
    lastCode_ = CodeOf(q.lastError());
    return false;
}

bool RegistryHive::Load(bool inTransaction) {
    if (!Exec(*versionQuery_) || !versionQuery_->next()) return false;
    const qlonglong version = versionQuery_->value(0).toLongLong();
    versionQuery_->finish();

    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QHash<QString, QString> keys;
    Values values;
    QHash<QString, QHash<QString, QString>> names;
    bool ok = false;
    {
        // One read transaction, so that both tables come from the same moment (a write's own
        // transaction when it is one that asks).
        QSqlQuery q(db);
        q.setForwardOnly(true);
        ok = (inTransaction || q.exec(QStringLiteral("BEGIN"))) &&
             q.exec(QStringLiteral("SELECT fold, path FROM hive_keys"));
        while (ok && q.next()) keys.insert(q.value(0).toString(), q.value(1).toString());
        ok = ok && q.exec(QStringLiteral("SELECT key_fold, name_fold, type, text, number, name"
                                         " FROM hive_values"));
        while (ok && q.next())
            if (const auto v = ValueOf(q.value(2).toInt(), q.value(3), q.value(4))) {
                const QString key = q.value(0).toString(), name = q.value(1).toString();
                values[key].insert(name, *v);
                names[key].insert(name, q.value(5).toString());
            }
        if (!ok) lastCode_ = CodeOf(q.lastError());
        q.finish();
        if (!inTransaction) QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    }
    if (!ok) return false;
    keys_ = std::move(keys);
    values_ = std::move(values);
    names_ = std::move(names);
    dataVersion_ = version;
    Changed();
    return true;
}

void RegistryHive::Changed() {
    generation_ = ++gLastGeneration;
}

quint64 RegistryHive::Generation() {
    Fresh();
    return generation_;
}

void RegistryHive::Close() {
    opened_.reset();
    recheck_.stop();
    watcher_.reset();
    filesChanged_ = true;
    watchRefused_ = false;
    for (auto* q : {&begin_, &commit_, &rollback_, &versionQuery_, &insertKey_, &upsertValue_,
                    &noWait_, &wait_})
        q->reset();
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

void RegistryHive::FallBackToMemory() {
    // Whatever could be read stays; from now on writes are kept here for the session.
    Close();
    state_ = State::MemoryOnly;
    if (!storedRead_) startedFresh_ = true;
}

bool RegistryHive::TakeMemoryOnlyNotice() {
    if (state_ != State::MemoryOnly || memoryOnlyTold_) return false;
    memoryOnlyTold_ = true;
    return true;
}

std::optional<RegistryHive::Identity> RegistryHive::IdentityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Identity{quint64(st.st_dev), quint64(st.st_ino)};
}

bool RegistryHive::StillAtPath() const {
    if (!opened_) return true;
    const std::optional<Identity> now = IdentityOf(file_);
    return now ? *now == *opened_ : !NothingAt(file_);
}

bool RegistryHive::TakeLock(FileClaim& lock) const {
    // The lock goes with its holder's process: a copy killed while it holds it keeps no one
    // waiting. A copy that stops while it holds it keeps this one waiting only so long.
    const QString path = file_ + QStringLiteral(".lock");
    QDeadlineTimer until(kLockWaitMs);
    for (;;) {
        const FileClaim::Result result = lock.Claim(path, true);
        if (result == FileClaim::Result::Claimed) return true;
        if (result != FileClaim::Result::Held || until.hasExpired()) return false;
        QThread::msleep(5);
    }
}

bool RegistryHive::MakeStoreFile(const QString& path, const QString& note, int flags) {
    const auto removeAll = [&path] {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    };
    removeAll(); // what a kill left of an earlier try
    const QString name = connection_ + QStringLiteral("-new");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        // A journal that goes with the commit: nothing is left beside the file once it is made.
        ok = db.open() && q.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
             q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString& statement : SchemaStatements()) ok = ok && q.exec(statement);
        if (!note.isEmpty()) {
            QSqlQuery told(db);
            ok = ok && q.exec(NotesStatement()) &&
                 told.prepare(QStringLiteral("INSERT INTO hive_notes (text, flags) VALUES (?, ?)"));
            told.bindValue(0, note);
            told.bindValue(1, flags);
            ok = ok && told.exec();
        }
        QSqlQuery key(db), value(db);
        ok = ok &&
             key.prepare(QStringLiteral("INSERT INTO hive_keys (fold, path) VALUES (?, ?)")) &&
             value.prepare(QStringLiteral("INSERT INTO hive_values (key_fold, name_fold, name, "
                                          "type, text, number) VALUES (?, ?, ?, ?, ?, ?)"));
        for (auto k = keys_.cbegin(); ok && k != keys_.cend(); ++k) {
            key.bindValue(0, k.key());
            key.bindValue(1, k.value());
            ok = key.exec();
        }
        for (auto k = values_.cbegin(); ok && k != values_.cend(); ++k)
            for (auto v = k->cbegin(); ok && v != k->cend(); ++v) {
                const bool isNumber = v->type == Type::Number;
                value.bindValue(0, k.key());
                value.bindValue(1, v.key());
                value.bindValue(2, names_.value(k.key()).value(v.key(), v.key()));
                value.bindValue(3, int(v->type));
                value.bindValue(4, isNumber ? QVariant() : QVariant(v->text));
                value.bindValue(5, isNumber ? QVariant(v->number) : QVariant());
                ok = value.exec();
            }
        ok = ok && q.exec(QStringLiteral("COMMIT"));
        key.finish();
        value.finish();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) removeAll();
    return ok;
}

RegistryHive::Salvaged RegistryHive::Salvage() {
    // Read-only, so that nothing of it changes before it is set aside (not even its log folded
    // into it); where SQLite can't open the log's shared-memory file, as a file that can't
    // change, which needs neither.
    Salvaged got;
    QHash<QString, QString> keys;
    Values values;
    QHash<QString, QHash<QString, QString>> names;
    const QString name = connection_ + QStringLiteral("-salvage");
    for (const bool immutable : {false, true}) {
        keys.clear();
        values.clear();
        names.clear();
        got = {};
        bool opened = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(ReadOnlyUri(file_, immutable));
            db.setConnectOptions(
                QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1")
                    .arg(busyTimeoutMs_));
            opened = db.open() && QSqlQuery(db).exec(QStringLiteral("SELECT 1 FROM sqlite_master"));
            if (opened) {
                // One read transaction, so that both tables come from the same moment.
                QSqlQuery(db).exec(QStringLiteral("BEGIN"));
                // Each row is checked as the store checks what it loads, and its folded forms
                // against its spelling, since a damaged page may give anything.
                got.whole = ScanTable(
                    db, QStringLiteral("hive_keys"), QStringLiteral("fold, path"),
                    [&](const QSqlQuery& q) {
                        const QString fold = q.value(1).toString(), path = q.value(2).toString();
                        if (q.value(1).typeId() != QMetaType::QString || path.isEmpty() ||
                            Fold(Normalised(path)) != fold || keys.contains(fold))
                            return false;
                        keys.insert(fold, Normalised(path));
                        return true;
                    },
                    got.refused);
                got.whole =
                    ScanTable(
                        db, QStringLiteral("hive_values"),
                        QStringLiteral("key_fold, name_fold, type, text, number, name"),
                        [&](const QSqlQuery& q) {
                            const QString key = q.value(1).toString(), fold = q.value(2).toString(),
                                          spelt = q.value(6).toString();
                            const auto v = ValueOf(q.value(3).toInt(), q.value(4), q.value(5));
                            if (!v || key.isEmpty() || Fold(Normalised(key)) != key ||
                                spelt.isEmpty() || Fold(spelt) != fold ||
                                values.value(key).contains(fold))
                                return false;
                            values[key].insert(fold, *v);
                            names[key].insert(fold, spelt);
                            ++got.kept;
                            return true;
                        },
                        got.refused) &&
                    got.whole;
                QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (opened) break;
    }
    // A value whose key was on a page that was lost still names its key, folded: the key is
    // kept with that spelling, and every level above it.
    for (auto k = values.cbegin(); k != values.cend(); ++k)
        for (const QString& level : Levels(k.key()))
            if (!keys.contains(level)) keys.insert(level, level);
    // What the session holds already (it had the store open before it was damaged) is newer.
    for (auto k = keys.cbegin(); k != keys.cend(); ++k)
        if (!keys_.contains(k.key())) keys_.insert(k.key(), k.value());
    for (auto k = values.cbegin(); k != values.cend(); ++k)
        for (auto v = k->cbegin(); v != k->cend(); ++v)
            if (!values_.value(k.key()).contains(v.key())) {
                values_[k.key()].insert(v.key(), *v);
                names_[k.key()].insert(v.key(), names.value(k.key()).value(v.key()));
            }
    Changed();
    return got;
}

bool RegistryHive::ReplaceDamaged(const Identity& judged) {
    // What it still holds, read row by row; a session that had the store open before it was
    // damaged keeps what it holds already.
    const Salvaged got = Salvage();
    // Another copy (or the player) may have put another file in its place since it was judged.
    if (IdentityOf(file_) != judged) return false;
    // The name it is kept under: one that reaches it already (a kill cut an earlier try short
    // after it was kept), else the first free one.
    QString aside = file_ + QStringLiteral(".damaged");
    for (int i = 2; QFileInfo::exists(aside) && IdentityOf(aside) != judged; ++i)
        aside = file_ + QStringLiteral(".damaged-%1").arg(i);
    QString told;
    if (got.whole)
        told = QStringLiteral("The settings file \"%1\" is damaged. It has been kept as \"%2\", "
                              "and the settings it held have been carried into a new settings "
                              "file in its place.");
    else if (got.kept > 0)
        told = QStringLiteral("The settings file \"%1\" is damaged, and part of it can't be read. "
                              "It has been kept as \"%2\"; the %3 settings that could still be "
                              "read have been carried into a new settings file in its place, "
                              "and the others start again from their defaults.");
    else
        told = QStringLiteral("The settings file \"%1\" is damaged. It has been kept as \"%2\", "
                              "and the settings start again from their defaults.");
    told = told.arg(Native(file_), Native(aside));
    if (!got.whole && got.kept > 0) told = told.arg(got.kept);
    // Settings that are not whole know nothing sure of the files the last session left, nor of
    // every player it had.
    const int flags = got.whole ? 0 : kNoteStartedFresh | kNoteStoreUnread;
    const QString fresh = FreshName(file_);
    if (!MakeStoreFile(fresh, told, flags)) return false;
    const QByteArray from = QFile::encodeName(file_), to = QFile::encodeName(aside);
    // Kept under its new name before anything takes its place; where the file system has no
    // second names, it is renamed.
    const bool linked =
        IdentityOf(aside) == judged || ::link(from.constData(), to.constData()) == 0;
    if (!linked && ::rename(from.constData(), to.constData()) != 0) {
        QFile::remove(fresh);
        return false;
    }
    // Its log goes with it, never to the new store.
    if (!LogsAway(file_, aside) ||
        ::rename(QFile::encodeName(fresh).constData(), from.constData()) != 0) {
        QFile::remove(fresh);
        // A store renamed away goes back, so that it is found, and judged, again.
        if (!linked) ::rename(to.constData(), from.constData());
        return false;
    }
    SyncFolder(QFileInfo(file_).absolutePath());
    return true;
}

void RegistryHive::TakeNotes() {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    {
        QSqlQuery there(db);
        if (!there.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                       "name = 'hive_notes'")) ||
            !there.next())
            return;
    }
    // Taken out in the transaction that reads them: of two copies, one finds them.
    if (!Exec(*begin_)) return;
    QStringList texts;
    int flags = 0;
    bool ok = false;
    {
        QSqlQuery q(db);
        ok = q.exec(QStringLiteral("SELECT text, flags FROM hive_notes"));
        while (ok && q.next()) {
            texts << q.value(0).toString();
            flags |= q.value(1).toInt();
        }
        ok = ok && q.exec(QStringLiteral("DROP TABLE hive_notes"));
    }
    if (!ok || !Exec(*commit_)) {
        rollback_->exec();
        return;
    }
    ownStamp_ = FilesStamp();
    if (flags & kNoteStartedFresh) startedFresh_ = true;
    if (flags & kNoteStoreUnread) storeUnread_ = true;
    for (const QString& text : texts) Prompter::MessageLater(text, Prompter::Icon::Warning);
}

void RegistryHive::Reattach() {
    // SQLite leaves a file that was moved or removed, and its log, as they are when it lets go.
    Close();
    state_ = State::Closed;
    const QString folder = QFileInfo(file_).absolutePath();
    const auto there = [this] { return !NothingAt(file_); };
    // Another store in its place (a copy that found the store removed made it again, or the
    // player put one there): its settings count from now on.
    if (there()) return Open(false);
    FileClaim lock;
    if (QDir().mkpath(folder) && TakeLock(lock)) {
        if (there()) {
            lock.Release();
            return Open(false);
        }
        // The log beside the removed store is its own; the new store would take it for its.
        const QString fresh = FreshName(file_);
        if (LogsAway(file_, QString()) && MakeStoreFile(fresh) &&
            ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file_).constData()) ==
                0) {
            SyncFolder(folder);
            if (Connect(Access::ReadWrite) == Outcome::Ok) {
                opened_ = IdentityOf(file_);
                state_ = State::Open;
                if (!std::exchange(remadeTold_, true))
                    Prompter::MessageLater(
                        QStringLiteral("The settings file \"%1\" was removed while the program "
                                       "was running. It has been made again with the settings "
                                       "of this session.")
                            .arg(Native(file_)),
                        Prompter::Icon::Warning);
                return;
            }
        }
        QFile::remove(fresh);
    }
    FallBackToMemory();
    memoryOnlyTold_ = true;
    Prompter::MessageLater(
        QStringLiteral("The settings file \"%1\" was removed while the program was running, "
                       "and it can't be made again. Changes are kept until the program closes.")
            .arg(Native(file_)),
        Prompter::Icon::Warning);
}

void RegistryHive::Fresh() {
    if (batchDepth_ > 0) return;
    // Nothing is asked of the database until one of its files changed: an idle program's
    // reads cost no SQL and no file lock. A write of this copy changes them too, and costs one
    // question at the next read.
    if (Watching()) {
        if (!filesChanged_) return;
        filesChanged_ = false;
        return Refresh();
    }
    if (checkedThisPass_) return;
    // Without a watch, once per pass of the event loop is often enough to see another copy's
    // write within a second; the tick never wakes an idle program. Without a loop, every read
    // asks.
    if (!passTick_.isActive()) passTick_.start();
    checkedThisPass_ = passTick_.isActive();
    Refresh();
}

RegistryHive::Stamp RegistryHive::FilesStamp() const {
    Stamp stamp;
    struct stat st;
    for (int i = 0; i < 2; ++i) {
        const QByteArray name = QFile::encodeName(i == 0 ? file_ : file_ + QStringLiteral("-wal"));
        if (::stat(name.constData(), &st) == 0)
            stamp[std::size_t(i)] = {qint64(st.st_size), qint64(st.st_mtim.tv_sec),
                                     qint64(st.st_mtim.tv_nsec)};
    }
    return stamp;
}

void RegistryHive::FilesChanged() {
    filesChanged_ = true;
    // This copy's own commit is there already; only another's needs asking again.
    if (ownStamp_ && *ownStamp_ == FilesStamp()) return;
    // Another copy's commit writes its frames to the log first (the change seen here) and
    // makes them count only afterwards, once they are on the disk, in a shared index that
    // makes no file event. The question the next read asks may come in between; asking again
    // for a while after the files last changed sees that commit too, the last of a burst
    // included.
    recheckUntil_.setRemainingTime(kRecheckWindowMs);
    if (!recheck_.isActive()) recheck_.start();
}

void RegistryHive::Recheck() {
    if (state_ != State::Open) return recheck_.stop();
    bool underWay = true;
    if (batchDepth_ == 0) {
        // Asked before the data: a commit that ends in between is seen by the question below,
        // and one that starts after it changes the files again, which starts the asking anew.
        underWay = CommitUnderWay();
        CheckDataVersion(false);
    }
    // Once no other copy is in the middle of a commit, each commit whose change was seen
    // counts already, and asking again would find nothing new.
    if (!underWay || recheckUntil_.hasExpired()) recheck_.stop();
}

bool RegistryHive::CommitUnderWay() {
    // A copy holds the store's write lock from before its first change to the log until its
    // commit counts. Trying to take the lock without waiting tells whether one does; taken, it
    // is given back at once, having written nothing.
    if (!Exec(*noWait_)) return true;
    noWait_->finish();
    const bool taken = Exec(*begin_);
    if (taken) rollback_->exec();
    if (Exec(*wait_)) wait_->finish();
    return !taken;
}

bool RegistryHive::Watching() {
    if (state_ != State::Open || watchRefused_ || !QAbstractEventDispatcher::instance())
        return false;
    if (watcher_ && !filesChanged_) return true;
    // A file that was replaced or removed drops out of the watch, with a change reported:
    // it is watched again here, before the database is asked.
    const QStringList files{file_, file_ + QStringLiteral("-wal")};
    if (!watcher_) {
        watcher_.emplace();
        QObject::connect(&*watcher_, &QFileSystemWatcher::fileChanged, &passGuard_,
                         [this] { FilesChanged(); });
        filesChanged_ = true;
    }
    for (const QString& f : files)
        if (!watcher_->files().contains(f) && !watcher_->addPath(f)) {
            // A log elsewhere (the store is a link) or no watch to be had: every pass asks.
            watcher_.reset();
            watchRefused_ = true;
            return false;
        }
    return true;
}

void RegistryHive::Refresh() {
    if (state_ == State::Closed)
        Open(false);
    else if (state_ == State::Open && !StillAtPath())
        Reattach();
    else if (state_ == State::Open)
        CheckDataVersion(false);
}

bool RegistryHive::CheckDataVersion(bool inTransaction) {
    // Another connection's commit changes the number; this one's own do not.
    if (!Exec(*versionQuery_) || !versionQuery_->next()) return false;
    const qlonglong version = versionQuery_->value(0).toLongLong();
    versionQuery_->finish();
    return version == dataVersion_ || Load(inTransaction);
}

const QString& RegistryHive::Folded(QHash<QString, QString>& memo, const QString& s, bool isKey) {
    // Reads ask for the same few keys and names again and again: their folded forms are kept,
    // so that a read from memory allocates nothing.
    auto it = memo.constFind(s);
    if (it == memo.cend()) {
        if (memo.size() > 1024) memo.clear();
        it = memo.insert(s, Fold(isKey ? Normalised(s) : s));
    }
    return *it;
}

std::optional<RegistryHive::Value> RegistryHive::Read(const QString& key, const QString& name) {
    Fresh();
    const auto k = values_.constFind(Folded(foldedKeys_, key, true));
    if (k == values_.cend()) return std::nullopt;
    const auto v = k->constFind(Folded(foldedNames_, name, false));
    if (v == k->cend()) return std::nullopt;
    return *v;
}

bool RegistryHive::KeyExists(const QString& key) {
    const QString path = Normalised(key);
    if (path.isEmpty()) return false;
    Fresh();
    return keys_.contains(Fold(path));
}

void RegistryHive::Remember(const QStringList& levels, const QString& name, const Value& value) {
    for (const QString& level : levels) {
        const QString fold = Fold(level);
        if (!keys_.contains(fold)) keys_.insert(fold, level);
    }
    const QString key = Fold(levels.last()), folded = Fold(name);
    values_[key].insert(folded, value);
    names_[key].insert(folded, name);
    Changed();
}

RegistryHive::WriteResult RegistryHive::WriteToDatabase(const QStringList& levels,
                                                        const QString& name, const Value& value) {
    for (const QString& level : levels) {
        insertKey_->bindValue(0, Fold(level));
        insertKey_->bindValue(1, level);
        if (!Exec(*insertKey_)) return WriteResult::KeyFailed;
    }
    const bool isNumber = value.type == Type::Number;
    upsertValue_->bindValue(0, Fold(levels.last()));
    upsertValue_->bindValue(1, Fold(name));
    upsertValue_->bindValue(2, name);
    upsertValue_->bindValue(3, int(value.type));
    upsertValue_->bindValue(4, isNumber ? QVariant() : QVariant(value.text));
    upsertValue_->bindValue(5, isNumber ? QVariant(value.number) : QVariant());
    return Exec(*upsertValue_) ? WriteResult::Ok : WriteResult::ValueFailed;
}

RegistryHive::WriteResult RegistryHive::WriteAlone(const QStringList& levels, const QString& name,
                                                   const Value& value) {
    if (!Exec(*begin_)) return WriteResult::KeyFailed;
    // Memory is brought up to date while the lock is held, so that it matches the database the
    // moment this value joins it.
    CheckDataVersion(true);
    WriteResult result = WriteToDatabase(levels, name, value);
    if (result == WriteResult::Ok && !Exec(*commit_)) result = WriteResult::ValueFailed;
    if (result != WriteResult::Ok) rollback_->exec();
    ownStamp_ = FilesStamp();
    return result;
}

RegistryHive::WriteResult RegistryHive::Write(const QString& key, const QString& name,
                                              const Value& value) {
    const QStringList levels = Levels(key);
    if (levels.isEmpty()) return WriteResult::KeyFailed;
    if (state_ == State::Closed) Open(true);
    if (state_ == State::Open && batchDepth_ == 0 && !StillAtPath()) Reattach();
    if (state_ == State::Open && batchDepth_ == 0) {
        WriteResult result = WriteAlone(levels, name, value);
        if (result != WriteResult::Ok && lastCode_ == kReadOnly) {
            Close();
            // A file whose header forbids writing is no sound store: it is judged again as at
            // the start, kept aside and replaced, and the value goes to the store in its place.
            if (HeaderForbidsWrites(file_)) {
                state_ = State::Closed;
                Open(true);
                if (state_ == State::Open) result = WriteAlone(levels, name, value);
            }
        }
        // A store that turned read-only, vanished or filled up will refuse every later write
        // too: the session goes on in memory, and the player is told once.
        if (result != WriteResult::Ok && IsUnwritable(lastCode_))
            FallBackToMemory();
        else if (result != WriteResult::Ok)
            return result;
    } else if (state_ == State::Open) {
        if (batchBroken_) return WriteResult::KeyFailed;
        const WriteResult result = WriteToDatabase(levels, name, value);
        if (result != WriteResult::Ok) return result;
    }
    Remember(levels, name, value);
    return state_ == State::MemoryOnly ? WriteResult::KeptInMemory : WriteResult::Ok;
}

RegistryHive::BatchResult RegistryHive::Batch(const std::function<bool()>& work) {
    if (batchDepth_ > 0) return work() ? BatchResult::Done : BatchResult::GaveUp;
    if (state_ == State::Closed) Open(true);
    if (state_ == State::Open && !StillAtPath()) Reattach();
    const bool database = state_ == State::Open;
    batchBroken_ = false;
    if (database) {
        if (Exec(*begin_))
            CheckDataVersion(true);
        else
            batchBroken_ = true;
    }
    const QHash<QString, QString> keys = keys_;
    const Values values = values_;
    const auto names = names_;
    ++batchDepth_;
    const bool ok = work();
    --batchDepth_;
    BatchResult result = ok ? BatchResult::Done : BatchResult::GaveUp;
    if (database && !batchBroken_) {
        if (ok && !Exec(*commit_)) result = BatchResult::CommitFailed;
        if (result != BatchResult::Done) rollback_->exec();
        ownStamp_ = FilesStamp();
    }
    batchBroken_ = false;
    if (result != BatchResult::Done) {
        keys_ = keys;
        values_ = values;
        names_ = names;
        Changed();
    }
    return result;
}

RegistryHive& RegistryHive::Shared() {
    auto& slot = SharedSlot();
    static bool closeWithApplication = false;
    if (!closeWithApplication && QCoreApplication::instance()) {
        // The database must close while Qt's own statics are still there.
        qAddPostRoutine([] { SharedSlot().reset(); });
        closeWithApplication = true;
    }
    if (!slot) slot = std::make_unique<RegistryHive>(SharedFile(), SharedBusyTimeout());
    return *slot;
}

void RegistryHive::PrepareForExit() {
    // The connection list, the driver factory and the empty query are Qt's own statics, made
    // at their first use and destroyed at exit in the reverse order of their making.
    QSqlDatabase::contains(QString());
    QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
    // The empty database and query every query starts from.
    QSqlQuery probe{QSqlDatabase()};
}

void RegistryHive::CloseShared() {
    SharedSlot().reset();
}

void RegistryHive::UseFile(const QString& file, int busyTimeoutMs) {
    SharedSlot().reset();
    SharedFile() = file;
    SharedBusyTimeout() = busyTimeoutMs;
}
