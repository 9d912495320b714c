#pragma once

#include "FileClaim.h"

#include <QString>
#include <functional>

// The unfinished game: the game a close kept for the next start, in its file (`Unfin.vq0`),
// with its flag (`General\UnFin` = 1: the next start resumes it) and the claim that keeps it one
// copy's at a time. Every decision about that file is made here, from what is on the disk:
//
// - A flagged file is the game to resume.
// - An unflagged file is removed only when its game is known to have ended: the ending noted in
//   the store names exactly that file's content, or the same game is on the Pending List
//   already. Any other unflagged file that holds a game is a kept game whose flag was lost (a
//   store made afresh, a kill): whichever start or close finds it puts it on the Pending List,
//   and while that fails it stays, and no close keeps a game over it.
// - A file that can't be read for a moment is left as it is, flag and all; one that is really
//   damaged is put aside under a name of its own, and the player is told.
class UnfinishedGame {
public:
    // Shown wherever a game of the pending list is asked for while a copy plays it.
    static QString PendingBeingPlayed() {
        return QStringLiteral("This game of the Pending List is being played now.");
    }

    // What the player is told, and the board's part; wired by the session.
    struct Hooks {
        std::function<void(const QString& text)> Tell;
        std::function<void(const QString& text)> Refuse;
        std::function<void()> BuildPendMenu;
        std::function<void()> StopClock;
    };
    Hooks& hooks() { return hooks_; }

    // Whether `path` reaches the unfinished game's file, under any name.
    bool IsFile(const QString& path) const;
    // This copy plays the unfinished game (resumed, or opened as a file).
    bool Playing() const { return playing_; }

    // Opening `path` as a game file: the unfinished game is claimed for the game about to be
    // played from it (Refused: the player was told), any other file is no concern of this.
    enum class Open { Other, Taken, Refused };
    Open BeforePlay(const QString& path);
    // The game opened after BeforePlay was started (or not).
    void AfterPlay(bool started);

    // At a start with the flag set: Play when the session is to play the file (then AfterPlay,
    // and ResumeRefused when it did not start); Moved when it had gone to the pending list.
    enum class Resume { Play, Nothing, Moved, Refused, Elsewhere };
    Resume BeforeResume();
    void ResumeRefused();
    // At a start with no flag set: an unflagged file is settled (see above).
    void Rescue();

    // At the close: the game on the board (`time`, `score`) is kept in the file with its flag;
    // false (the player told) when it can't be.
    bool Keep(int time, int score);
    // The session's save request at a logout: the game on the board is kept as the close keeps
    // it and stays on the board, this copy's as a resumed game is, so that its end or the next
    // close takes up the same file. False (the player told) when it can't be kept.
    bool KeepPlaying(int time, int score);
    // The played game is written to the file as it is now (before it goes to the pending list).
    bool Rewrite(int time, int score, QString* why);
    // The played game has ended: the flag goes off in the store's transaction that runs this
    // (an ending's), with a note of exactly which file has ended. False gives the transaction
    // up.
    bool EndInStore();
    // Then the file goes, and the claim: the game can't come back.
    void Drop();
    // The played game no longer waits for the next start (ended without a mark, or put on the
    // pending list): the flag goes, then the file, then the claim. True once it can no longer
    // come back.
    bool Forget();
    // A start finishing an ending that a kill cut short: the file it left behind goes, when it
    // is still the file that ended.
    void RemoveEnded();

private:
    QString Path() const;
    FileClaim::Result Claim(QString* why = nullptr);
    void TellNotKept(const QString& why);
    // The unflagged file under the claim: true when nothing of a kept game is left there. What
    // went wrong is told, or given in `failure`.
    bool Settle(QString* failure = nullptr);
    // A damaged file moved to a name of its own, and the player told; false when it stays
    // (told, or given in `failure`).
    bool PutAsideDamaged(const QString& why, QString* failure);
    // The one way the file is let go: removed (when `removeFile`), then the claim; true when
    // no file is left.
    bool LetGo(bool removeFile);

    Hooks hooks_;
    bool playing_ = false;
    // Keep runs for the save request: the game stays on the board, it is not ended instead.
    bool stays_ = false;
    // BeforePlay took the file for a game about to start, claiming it then (or not).
    bool opening_ = false;
    bool claimedForPlay_ = false;
    FileClaim claim_;
};
