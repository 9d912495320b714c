#pragma once

#include "EndingMark.h"
#include "EngineLink.h"
#include "FileClaim.h"
#include "GameNo.h"
#include "UnfinishedGame.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

enum LoadType : int { LoadNew = 0, LoadIncomplete = 1, LoadFinished = 2, LoadPending = 3 };

// The game session: the one entry through which every game is started, paused, resumed and
// ended. It keeps the name and number of the game on the board, how it was started, its clock
// and its score, and writes the board window's caption.
class cGamePlay {
public:
    // An ended game as it is recorded (see EndingMark).
    using Ending = GameEnding;

    // What the session hands to the parts of the program that keep the player's material. Each
    // is one call; until its owner wires it, it does nothing.
    struct Hooks {
        // The result of an ended game into the player's score file and (unless written again)
        // the session list; false (the player told) when the line could not be written. What
        // is told goes into `ended.Told`, so that the same failure at a later start is not.
        std::function<bool(Ending& ended)> RecordResult;
        // The ended game's file into the auto-save folder, as finished (won) or incomplete;
        // false (the player told, as above) when it could not be written.
        std::function<bool(Ending& ended)> AutoSaveGame;
        // An unwon pending-list game back to its file (the pending menu is rebuilt with it);
        // false (the player told) when it could not be written.
        std::function<bool(const QString& path)> SavePending;
        std::function<void()> BuildPendMenu;
        // An entry for a recent list: 0 played ("name - number"), 2 opened (a path).
        std::function<void(int list, const QString& entry)> AddRecent;
        // The board window's part: caption, clock, board controls, replay, pending item.
        std::function<void(const QString& caption)> SetCaption;
        std::function<void(bool on)> SetClock;
        std::function<void()> ClearBoard;
        std::function<void()> StartForwardReplay;
        std::function<void(bool paused)> ShowPaused;
        std::function<void()> ChangeBackgroundRandom;
        // A favourite's game name and number; none when the file cannot be read (`why`).
        std::function<std::optional<std::pair<QString, GameNo>>(const QString& path, QString* why)>
            ReadFavFile;
        // Shown when a game cannot start (a bad file, an unknown name).
        std::function<void(const QString& text)> Refuse;
        // Shown when the game on the board could not be kept (its file could not be written).
        std::function<void(const QString& text)> Tell;
    };

    cGamePlay();
    cGamePlay(const cGamePlay&) = delete;
    cGamePlay& operator=(const cGamePlay&) = delete;

    Hooks& hooks() { return hooks_; }

    // The single start of every game; false when the name is unknown (nothing was changed).
    bool StartGame(const QString& cGameName, const GameNo& cGameNo, LoadType cLoadType, int cTime,
                   int cScore, int cRedealsComp);
    bool Play(const QString& gName, const GameNo& gNo);
    bool PlayRandom(const QString& gName = QString());
    bool Restart();
    bool PlayString(const QString& gNameNo);
    // The game name and number of an entry "Baker's Game - 7" (a recently played game), when
    // it names a game of the catalogue with a number that can be dealt; otherwise none, and
    // `why` says what is wrong with it.
    static std::optional<std::pair<QString, GameNo>> EntryGame(const QString& gNameNo,
                                                               QString* why = nullptr);
    bool PlayFile(const QString& fName);
    bool PlayPendFile(const QString& fName);
    bool PlayFavFile(const QString& fName);

    // What the start finds of the game the last close kept (General\UnFin = 1).
    enum class Resume {
        Resumed,   // it is on the board, this copy's alone until it ends or is kept again
        Nothing,   // no game was there (or only one that has been taken up elsewhere)
        Moved,     // it had been put on the pending list (the player was told where)
        Refused,   // its file could not be played; the player was told
        Elsewhere, // another running copy plays it, or the settings can't be kept: left alone
    };
    Resume ResumeUnfinished();
    // At a start with no game flagged to resume: a game in the unfinished game's file that is
    // not known to have ended is a kept game whose flag was lost (settings made afresh, a kill).
    // It is put on the pending list, or left where it is and never written over, and the
    // player is told (see UnfinishedGame).
    void RescueUnfinished();
    // The resumed game on the board is written back to its file as it is now, before it goes
    // to the pending list with the same content: a kill between the two leaves two equal
    // files, and the next start takes that as the move done (see ResumeUnfinished).
    bool RewriteUnfinished(QString* why);

    void PauseGame(int mEnable);
    int PauseStatus() const { return paused_; }

    void Unload();
    // The session manager's request to save, at a logout another program may yet cancel: the
    // game being played is kept as Unload keeps it, and play goes on with the same game, now
    // the kept one (its end or the next close takes the same file up). A game the close would
    // end instead (a pending-list game, games not kept by the options) is left to the close,
    // and so is a won game whose dialog is to end it. True when a game was kept.
    bool KeepForLater();
    // False when the game stays on the board: an unwon pending-list game that could not be
    // written back (the player was told), which nothing may deal over.
    bool EndGame(int Win);
    // Finishes the endings that a kill or a failed write left unfinished (their marks found
    // in the settings, of copies that have gone): the writes not made yet are made, each at
    // most once, and a mark goes once all of its writes are made. The start-up runs it before
    // anything reads a result or the pending list.
    void FinishEnding();
    void ClearArea();
    // The game on the board is kept elsewhere (moved to the pending list): the board is
    // cleared, and a game resumed at the start is no longer the one to resume at the next.
    void PutAside();

    int Time() const { return time_; }
    void SetTime(int vNewValue) { time_ = vNewValue; }
    // The clock's tick: one second more, stopping at the largest time instead of wrapping round.
    void AddSecond();
    QString TimeString() const;
    int Score() const;
    int Moves() const;
    int Percentage() const;
    int CardsLeft() const;

    int Game_Running() const { return status_ == 1 ? -1 : 0; }
    // When the game on the board started, as "yyyy-MM-dd HH:mm:ss" local time.
    QString Game_StartTime() const { return startTime_; }
    GameNo GameNo_() const { return gameNo_; }
    QString GameName() const { return gameName_; }
    int RedealsComp() const;
    void SetRedealsComp(int vNewValue);
    int Game_Status() const { return status_; }
    bool IsPending() const { return loadType_ == LoadPending; }
    QString PendingPath() const { return pendingPath_; }
    int Game_LoadingType() const { return loadType_; }

    // A new game number in the range of the options, from a fresh seed: the clock (or the
    // time given) together with the process id.
    static qint64 RandomGameNo();
    static qint64 RandomGameNo(double secondsSinceMidnight);

    static QString LastGName();
    static void SetLastGName(const QString& vNewValue);

    // The caption for a state, as UpdateCaption writes it.
    QString Caption() const;

private:
    // False when the game on the board could not be ended (see EndGame).
    bool EndWhatIsOnBoard();
    // The game is taken off (it can't come back) with the mark of its ending stored in the same
    // transaction (`slot`, 0 when none could be); true when it is off and may be recorded.
    // What it took away is taken out of `ended`.
    bool TakeOff(Ending& ended, int* slot);
    Ending MakeEnding(int Win) const;
    bool IsPlayedPendingFile(const QString& path) const;
    // The won pending game's file leaves the list; false (the player told) when it stays.
    bool TakePendingOff(const QString& path);
    // The pending game's file under the name it has now (another program may have renamed it
    // while it was played), so that the game goes back to it; false when its old name now
    // reaches another file.
    bool FollowPendingFile();
    // The unwon pending game under a new free name of the list, its old one taken; told.
    bool SaveAsNewPending(const QString& replaced);
    // Whether `path` is a game file in the pending-list folder itself (no link out of it).
    static bool IsPendingGameFile(const QString& path);
    // Whether `path` reaches a file of the pending list, by any name.
    static bool IsOnPendingList(const QString& path);
    void UpdateCaption();
    bool Known(const QString& name) const;

    Hooks hooks_;
    QString startTime_;
    int time_ = 0;
    int storedScore_ = 0;
    GameNo gameNo_;
    QString gameName_;
    int paused_ = 0;
    LoadType loadType_ = LoadNew;
    QString pendingPath_;
    const EngineLink::FileGame* file_ = nullptr; // the game file being started from, as checked
    int status_ = 0;
    // The game the last close kept: its file, its flag and its claim.
    UnfinishedGame unfin_;
    // While this copy plays a pending-list file, that file's claim: no other copy plays it
    // meanwhile.
    FileClaim pendingClaim_;
    // The marks of this copy's endings whose writes are not all made.
    EndingMark marks_;

    friend class cGamePlayTest;
};

extern cGamePlay* gGamePlay;
