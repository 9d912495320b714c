#pragma once

#include "GameNo.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class cGamePlay;
class frmMain;

// The program's entry and exit: the global objects, the splash, the Load of the board window
// with the session start, and the shutdown.
namespace m_Main {

// The work of other parts of the program that the start-up calls; each does nothing until its
// owner wires it.
struct Hooks {
    std::function<void()> ApplyBackground;
    std::function<void()> BuildFavMenu;
    std::function<void()> BuildRecentMenus;
    std::function<void()> BuildPendMenu;
    std::function<void()> SetWallpaperTimer;
    std::function<void()> ChangeBackgroundRandom;
    // The selection dialog; until it exists, a new game of the last game's name is dealt.
    std::function<void()> SelectGame;
    // What a win opens (the finish dialog, which ends the game as won); until it is wired the
    // won game ends and stays on view.
    std::function<void()> GameWon;
    // An entry for a recent list, and a favourite's game (see cGamePlay::Hooks).
    std::function<void(int list, const QString& entry)> AddRecent;
    std::function<std::optional<std::pair<QString, GameNo>>(const QString& path, QString* why)>
        ReadFavFile;
    // Finishes a change of the players that a kill cut short (a rename whose score file had not
    // followed yet), before anything reads a result.
    std::function<void()> FinishPlayers;
    // The score store's start-up and its release.
    std::function<void()> CreateScore;
    std::function<void()> ReleaseScore;
    // The score files read ahead once the board is up, for the first statistics dialog; and
    // the wait for that reading to end, before the process ends.
    std::function<void()> ReadScoresAhead;
    std::function<void()> WaitScoresRead;
    // Each part that keeps the player's material gives the session its calls here; run in
    // order at the end of WireSession.
    std::vector<std::function<void(cGamePlay&)>> WireGamePlay;
};
Hooks& hooks();

// Every call of the start-up and shutdown, in order, when set (tests record them).
void SetTrace(std::function<void(const QString&)> trace);

// Creates the ten global objects, fills the catalogue and shows the splash.
void Main();
// The Load of the board window: caption, show, menus, layout, session start, the resumed game
// or the selection.
void LoadMain(frmMain* form);
// The session's calls into the board window.
void WireSession(frmMain* form);
void InitSession(frmMain* form);
// The session's start, now, kept in the stored date form so that it reads back to the second
// under every locale; it is formatted only where it is shown.
void MarkSessionStart();
// The Unload of the board window: the session's unload, then the shutdown.
void UnloadMain();
void ShutDown();

// The desktop's ways of ending the program reach the board window's close. A signal (SIGTERM,
// SIGHUP, SIGINT): the modal windows close first, each as its own close does, then the board
// closes and the program ends; nothing is asked of a player who has gone.
void CloseUnattended();
// The session manager's request to save (a logout, which another program may yet cancel):
// the game being played is kept as the close keeps it and stays on the board. With
// `interactive` false nothing is shown: what would be told is told at the next start.
void CommitData(bool interactive);

void CreateGlobals();
void ReleaseGlobals();

int GetUnFin();
void SetUnFin(int value);

} // namespace m_Main

// The splash: the product's pictures; closes on the first of 2000 ms, a click, a key, and then
// shows the board window.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(std::function<void()> openBoard);
    QTimer Timer1;
    void UnloadSplash();
    bool Closed() const { return closed_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    std::function<void()> openBoard_;
    bool closed_ = false;
};
