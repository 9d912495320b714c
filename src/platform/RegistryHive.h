#pragma once

#include "LoopTick.h"
#include <QDeadlineTimer>
#include <QFileSystemWatcher>
#include <QTimer>

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The per-user settings hive: keys and their named, typed values, kept in one SQLite database
// ("Tarvex Technologies/registry.sqlite" in the user's configuration folder). Key paths use "\"
// between levels. Keys and value names compare without regard to case, as a registry does, and
// keep the spelling they were created with. Every write is one transaction.
//
// The values are loaded once and read from memory; a write goes to the database first and then
// to memory. The hive watches the database's files: after one has changed, the next read asks
// the database whether another running copy has written, and loads it again when one has; it
// asks again every tenth of a second while another copy is in the middle of a commit, because a
// commit counts a moment after its file change.
// Where the files can't be watched, it asks at the first read of each pass of the event loop.
//
// A file that is no sound settings database (not a database, damaged, foreign tables, a header
// that forbids writing, a file with no table at all) is kept beside as
// "registry.sqlite.damaged" when it is opened, and a new store takes its place, with every
// setting a straight read of its tables still gives (past pages that can't be read, each row
// checked as a load checks it); the player is told whether that was all, part or none of
// them. Until it is set aside it is opened only for reading, so its bytes are kept as they
// were. Every copy judges and replaces the store only while it holds "registry.sqlite.lock"
// beside it, and sets aside only the very file it judged: two copies starting together never
// take each other's new store for the damaged one; where the lock can't be had, the damaged
// store is left for a later start and read for this session. The new store is made whole
// under another name, holding what the player is to be told of it, and renamed into place,
// the damaged one kept under its own name first (renamed away where there are no hard links),
// so a kill at any step leaves the damaged store (judged again at the next start) or the new
// one, in place or beside a name with nothing at it, where the next start puts it. The start
// that first opens the new store tells what it holds to be told, and takes it out.
// A store that can't be written (a read-only file or folder, a folder too full for SQLite's
// files) is read as far as it can be, and the session keeps its changes in memory; the player
// is told which. Where there is no store file of ours at all (a folder, a pipe, a device, a
// dangling link), the settings live in memory, and the player is told that too.
// A store removed while the program runs is made again, once its change is seen, with the
// settings the session holds; the player is told once.
class FileClaim;

class RegistryHive {
public:
    enum class Type { Text = 1, ExpandText = 2, Number = 4 };

    struct Value {
        Type type = Type::Text;
        QString text;      // Text and ExpandText
        qint32 number = 0; // Number

        static Value Number(qint32 n) { return {Type::Number, {}, n}; }
    };

    enum class WriteResult {
        Ok,
        KeptInMemory, // the store can't be written: the value holds for this session only
        KeyFailed,    // the store could not be opened or the key could not be created
        ValueFailed,  // the key is there but the value could not be set
    };

    enum class BatchResult {
        Done,
        GaveUp,       // the work returned false: nothing of it was kept
        CommitFailed, // the writes were made but could not be committed: nothing was kept
    };

    // An empty file name means the per-user default (DefaultFile()). `busyTimeoutMs` is how
    // long a write waits for another copy's write lock.
    explicit RegistryHive(const QString& file = QString(), int busyTimeoutMs = 5000);
    ~RegistryHive();
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    // Where the per-user hive lives under the current environment.
    static QString DefaultFile();
    QString File() const { return file_; }

    // No value when the key or the value is absent.
    std::optional<Value> Read(const QString& key, const QString& name);
    bool KeyExists(const QString& key);
    // Creates every missing level of the key, then sets the value; on failure nothing changes,
    // in memory or in the database.
    WriteResult Write(const QString& key, const QString& name, const Value& value);

    // Runs `work` as one transaction: its reads see the store as it is at that moment (no other
    // copy can write in between) and its writes are kept all together or not at all. `work`
    // gives false to give up. A batch inside a batch is part of the outer one.
    BatchResult Batch(const std::function<bool()>& work);

    // Takes up another copy's writes now; reads do it themselves once a file of the store changed.
    void Refresh();

    // A number that changes whenever any setting may have changed (a write, another copy's
    // write taken up, another hive): a tick that finds it unchanged needs to read nothing.
    // Like a read, it takes up another copy's writes first.
    quint64 Generation();

    // True when the store can't be written and the settings live in memory for this session.
    bool MemoryOnly() const { return state_ == State::MemoryOnly; }
    // True the first time it is asked after the hive fell back to memory, so that the player
    // is told of it once, not at every write.
    bool TakeMemoryOnlyNotice();
    // True when this session's settings were not read from a store kept before it: there was
    // none, it was set aside as damaged, or it could not be read at all. Such settings know
    // nothing of the files the last session left (an unfinished game, say).
    bool StartedFresh() {
        Open(false);
        return startedFresh_;
    }
    // True when a store was there but nothing of it could be read (the player was told at the
    // open): what it holds, the players among it, is not known to this session.
    bool Unreadable() {
        Open(false);
        return unreadable_;
    }
    // True when something stood at the store's place whose settings did not reach this
    // session: a store that can't be read, a damaged one set aside unread, or no store file at
    // all (a folder, say). The players it may have named are not known to this session.
    bool StoreUnread() {
        Open(false);
        return unreadable_ || storeUnread_;
    }

    // The hive the settings store uses. Opened on first use at `UseFile`'s file, or at the
    // default place resolved at that moment.
    static RegistryHive& Shared();
    // Closes the shared hive; the next Shared() opens `file` (empty: the default place,
    // resolved again), waiting `busyTimeoutMs` for another copy's write lock. Tests call it
    // whenever they change the environment.
    static void UseFile(const QString& file = QString(), int busyTimeoutMs = 5000);
    // Closes the shared hive while Qt's SQL driver still works; the next Shared() opens the
    // same file again. A library may end the process with exit() (the display lost): the
    // program's exit handler calls this before the static objects of Qt go, because the hive's
    // own static would close it after them.
    static void CloseShared();
    // Makes Qt's SQL state now, so that an exit handler registered after this runs while it is
    // still there.
    static void PrepareForExit();

private:
    enum class State { Closed, Open, MemoryOnly };
    enum class Outcome { Ok, Damaged, Unwritable };
    // How a connection opens the store: to read and write it, to read it, or to read it as a
    // file nothing changes (no lock taken, no shared-memory file made).
    enum class Access { ReadWrite, ReadOnly, Immutable };

    using Values = QHash<QString, QHash<QString, Value>>; // folded key, folded name

    // Opens the store when it is there (or `create`), loading its values.
    void Open(bool create);
    // `checked`: the store was judged sound a moment ago, under the lock.
    Outcome Connect(Access access, bool checked = false);
    Outcome CheckSchema(bool readOnly, bool checked);
    // Judges the store that is there through a connection that can't write it: Damaged when it
    // is no sound store (with `emptyIsDamage`, also when it has no table at all).
    Outcome Judge(bool emptyIsDamage);
    // True when a new store made whole is left beside the store's name.
    bool FreshLeftWhole() const;
    // A damaged store that is not set aside (its lock can't be had, named by `lock`, or the new
    // store can't be made): what can still be read of it serves the session, in memory, and
    // the player is told.
    void KeepDamagedInMemory(const QString& lock);
    // Unwritable when the store's header forbids every write.
    Outcome WritesTaken(QSqlQuery& q);
    // Reads a store that can't be opened for writing, as far as it can be read, and tells the
    // player what the session's settings then are.
    void ReadWhatCanBeRead();
    bool Prepare();
    bool Load(bool inTransaction);
    void Close();
    void FallBackToMemory();
    // Which file a name reaches: its device and inode.
    struct Identity {
        quint64 dev = 0, ino = 0;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> IdentityOf(const QString& path);
    // True while the store's name still reaches the file this copy has open.
    bool StillAtPath() const;
    // Takes the lock every copy holds while it judges or replaces the store, waiting for
    // another copy's at most kLockWaitMs. False when it could not be had.
    bool TakeLock(FileClaim& lock) const;
    // Under the lock: reads what can be read of the damaged file `judged`, keeps it as
    // "registry.sqlite.damaged" (numbered when that name is taken by another file) and puts a
    // new store in its place with the settings read. Nothing happens when the store's name no
    // longer reaches `judged`. What the player is to be told goes into the new store (TakeNotes).
    bool ReplaceDamaged(const Identity& judged);
    // What a damaged store still gives: every row a scan of its tables reaches that the store
    // would keep, merged under what the session holds. `whole` when nothing of it was lost.
    struct Salvaged {
        bool whole = false;
        int kept = 0;    // values carried
        int refused = 0; // rows read but not kept
    };
    Salvaged Salvage();
    // A whole new store at `path` holding the settings in memory; false, and nothing left
    // there, when it could not be made.
    // With `note`, the store holds what the start that finds it is to tell, and `flags`
    // (kNote…) it is to take up.
    bool MakeStoreFile(const QString& path, const QString& note = QString(), int flags = 0);
    static constexpr int kNoteStartedFresh = 1, kNoteStoreUnread = 2;
    // Tells what a start left in the store to be told, and takes it out.
    void TakeNotes();
    // The store's name no longer reaches the file this copy has open: another store in its
    // place is opened, and where none is, the settings held are written to a new one.
    void Reattach();
    // After the files changed (or once per event-loop pass where they can't be watched): opens
    // a store another copy created, or reloads after another copy's write.
    void Fresh();
    // True while the store's files are watched; sets the watch up, and again after a file was
    // replaced.
    bool Watching();
    bool CheckDataVersion(bool inTransaction);
    bool Exec(QSqlQuery& q);
    WriteResult WriteToDatabase(const QStringList& levels, const QString& name, const Value& value);
    // One write as its own transaction.
    WriteResult WriteAlone(const QStringList& levels, const QString& name, const Value& value);
    void Remember(const QStringList& levels, const QString& name, const Value& value);

    QString file_;
    QString connection_;
    int busyTimeoutMs_;
    State state_ = State::Closed;
    bool memoryOnlyTold_ = false;
    bool firstOpen_ = true;
    bool startedFresh_ = false;
    bool storedRead_ = false; // the values of a store that was there have been loaded
    bool unreadable_ = false;
    bool storeUnread_ = false;
    bool remadeTold_ = false;
    bool emptyStore_ = false;        // the last schema check found no table
    std::optional<Identity> opened_; // the file the connection has open
    static constexpr int kLockWaitMs = 5000;

    // Folded form of a key path (tidied) or a value name, as read.
    static const QString& Folded(QHash<QString, QString>& memo, const QString& s, bool isKey);

    QHash<QString, QString> keys_; // folded path, path as created
    QHash<QString, QString> foldedKeys_, foldedNames_;
    Values values_;
    QHash<QString, QHash<QString, QString>> names_; // folded key, folded name: name as written

    std::optional<QSqlQuery> insertKey_, upsertValue_, versionQuery_;
    std::optional<QSqlQuery> begin_, commit_, rollback_;
    std::optional<QSqlQuery> noWait_, wait_; // the wait for another copy's lock: none, the usual
    qlonglong dataVersion_ = -1;
    int lastCode_ = 0; // SQLite's code for the last statement that failed

    // Set at the first read of an event-loop pass, cleared at the pass's tick.
    bool checkedThisPass_ = false;
    QObject passGuard_;
    LoopTick passTick_;
    // The store's file and its write-ahead log, watched while the store is open; a change of
    // either sets `filesChanged_`.
    std::optional<QFileSystemWatcher> watcher_;
    bool filesChanged_ = true;
    bool watchRefused_ = false;
    // After the files changed, the database is asked again every kRecheckMs as long as another
    // copy is in the middle of a commit, and never longer than kRecheckWindowMs after the files
    // last changed (a lock held by a copy that writes nothing).
    static constexpr int kRecheckMs = 100;
    static constexpr int kRecheckWindowMs = 1500;
    QTimer recheck_;
    QDeadlineTimer recheckUntil_;
    // Size and change time of the store's file and of its log, as this copy's last commit left
    // them: a change that finds them so is this copy's own and needs no asking again.
    using Stamp = std::array<std::array<qint64, 3>, 2>;
    Stamp FilesStamp() const;
    std::optional<Stamp> ownStamp_;
    void FilesChanged();
    void Recheck();
    // True while another copy may be committing (it holds the write lock, or that can't be
    // told).
    bool CommitUnderWay();

    quint64 generation_;
    void Changed();

    int batchDepth_ = 0;
    bool batchBroken_ = false; // the batch's transaction could not start: its writes fail
};
