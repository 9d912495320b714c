#pragma once

#include "FileClaim.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>

// An ended game as it is recorded: its result, fixed at its end, the file its auto-save
// writes, and which of its writes have been made. Kept as a mark in the settings from the
// transaction that takes the game off (so it can't come back) until every write has really
// been made: a kill or a failed write in between leaves the mark, and a later start writes
// what is still missing from it.
struct GameEnding {
    QString Player;
    QString Date; // as the score file stores it
    QString GameName;
    QString GameNo;
    bool GameNoIsText = false;
    qint32 Time = 0;
    qint32 Moves = 0;
    qint32 Score = 0;
    qint16 Won = 0;
    QByteArray Save; // the auto-save's content; empty when the options keep none
    QString Pending; // a won pending-list game's file still to be removed
    // That file's content as it ended (ContentIdentity): only the very file that ended goes,
    // never another game that has come to its name since. Empty in an older version's mark,
    // whose file is then left where it is.
    QString PendingId;
    bool Unfin = false; // the unfinished game's file may still be there, to be removed
    // The writes made: the score line, the auto-save. Only the others are made again.
    bool Recorded = false;
    bool Saved = false;
    // Written again at a start, for a game of an earlier session: what is already there
    // counts as written.
    bool Again = false;
    // The failures the player has been told of already, so that a write that fails the same
    // way at every start is told once.
    QStringList Told;
    // The copy writing a mark that has no lock file (none could be made): its boot, process
    // and start time. Empty for a mark whose lock file says who writes it.
    QString Owner;
    // Not stored: the mark keeps what this ending has still to write, for a later start.
    bool Kept = false;

    QString ToText() const;
    // No value for a text that is no usable mark; `why` then says what is wrong with it.
    static std::optional<GameEnding> FromText(const QString& text, QString* why = nullptr);
    // What a mark read back holds that the program would not have written, as a score line
    // and a game file are checked: a game not in the catalogue, a number or date that can't
    // be read, figures out of range, a player not among the players, saved bytes that are no
    // game file of its game. Nothing when it may be written.
    std::optional<QString> Fault() const;
};

// The marks of the endings whose writes are not all made, each with an owner. A mark is one
// value of the settings key "Endings" (the values "1" to "32", "" or absent when free), and
// the copy that stored it holds the lock file of its value in the data folder
// ("Ending1.lock" …) while it runs. An ending stores its mark in a value that no running copy
// holds and no mark waits in, so it never overwrites or clears another copy's mark; a start
// finishes the marks whose copy has gone, and so never one that a running copy is still
// writing. Where no lock file can be made at all (a read-only data folder, a folder in each
// one's place), the mark names its copy instead (`GameEnding::Owner`), and a start takes it
// over, in a transaction, only once that copy is no longer running. The one mark of an older
// version ("General\Ending") has no owner: a start takes it over into a value of its own.
class EndingMark {
public:
    static constexpr int Slots = 32;

    // Stores `ended` as a mark of this copy's, inside the transaction of `alongside` (run
    // first; false gives the whole transaction up), and notes in it who writes it. The value
    // it went to (from 1), or 0 when nothing was stored: the store refused, or every value is
    // held or waiting.
    int Store(GameEnding& ended, const std::function<bool()>& alongside = {});
    // The mark of `slot` says what `ended` now says (the writes made so far).
    void Update(int slot, const GameEnding& ended);
    // The mark of `slot` goes, and this copy lets go of it.
    void Clear(int slot);

    // The writes of `ended` that are not made yet, in order: the score line, then the
    // auto-save. Each one that is made is noted in the mark of `slot` (0: none is kept),
    // which goes once both are made and otherwise stays, with this copy, for a later start.
    // A write that is not wired counts as made. A write may note in `ended.Told` what it told.
    using Write = std::function<bool(GameEnding&)>;
    void Make(int slot, GameEnding& ended, const Write& record, const Write& save);

    // At a start: every mark whose copy has gone is taken (its value read under its lock, so
    // no two copies take one mark) and handed to `finish` with its value, one after another.
    // The older version's mark comes first. A mark that can't be read is kept aside in a file
    // of the data folder and told. Settings that can't be changed (held in memory)
    // could not keep a mark's clearing, and the next start would write its game again: the
    // marks then wait for a start that can, and the player is told.
    void TakeLeft(const std::function<void(int slot, GameEnding& ended)>& finish);
    // How the player is told what a start found (nothing is told until it is set).
    void SetTell(std::function<void(const QString& text)> tell) { tell_ = std::move(tell); }

private:
    // Whether this copy holds the lock of `slot`, taking it if it can.
    FileClaim::Result Own(int slot);
    void LetGo(int slot);
    // The value as the store holds it now, read in a transaction of its own.
    static QString ReadNow(int slot);
    // A mark without a lock file whose copy has gone, made this copy's in one transaction.
    // One that can't be used is given in `damaged`, with `why`.
    std::optional<GameEnding> TakeOver(int slot, QString* damaged, QString* why);
    // The value of a slot this copy does not hold goes, unless it has changed since it was
    // read as `text`.
    static void ClearIfStill(int slot, const QString& text);
    // Keeps a mark that can't be used in a file of the data folder; its path, or empty (with
    // `why`) when it could not be written.
    static QString KeepAside(const QString& name, const QString& text, QString* why);
    // Keeps aside what `text` (the mark named `name`) holds and tells; true when it may go.
    bool PutAside(const QString& name, const QString& text, const QString& why);

    std::map<int, FileClaim> held_;
    std::set<int> unlocked_; // marks of this copy's that have no lock file
    std::function<void(const QString& text)> tell_;
};
