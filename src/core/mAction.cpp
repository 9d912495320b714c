/*
 * Runs menu and toolbar commands by key, using a fixed table of 41 keys. Each key maps either to a
 * function in this file or to nothing, in which case a handler wired in through SetHandler is
 * looked up in a shared hash. DoAction first stops any replay and lets the board settle through
 * gMain, then finds the key's row and runs its work. Each SetHandler call bumps a version counter,
 * read through HandlersVersion, so enabling code knows when IsAvailable may answer differently.
 * "Exit" goes through a replaceable function that by default ends the process at once.
 */
#include "mAction.h"

#include "BoardSound.h"
#include "EngineLink.h"
#include "cData.h"
#include "cGamePlay.h"
#include "frmMain.h"
#include "mCustomize.h"
#include "mOptions.h"

#include <QHash>
#include <array>
#include <cstdlib>

namespace mAction {
namespace {

// A function-local static, so the map exists on first use whatever order statics are built in;
// keys are compared exactly.
QHash<QString, std::function<void()>>& Handlers() {
    static QHash<QString, std::function<void()>> handlers;
    return handlers;
}

// Starts at 0 and goes up once for every SetHandler call, even one that stores the same work
// again.
int& Version() {
    static int version = 0;
    return version;
}

std::function<void()>& ExitHandler() {
    // std::_Exit(0) ends the process immediately, without atexit handlers or static destructors.
    static std::function<void()> exit = [] { std::_Exit(0); };
    return exit;
}

// Commands on the move log or the board act only while a game is on it, whatever the enabling
// last showed.
bool OnBoard() {
    // Any nonzero status counts, so status 2 (which DoClose clears) also allows the move-log
    // commands.
    return gGamePlay->Game_Status() != 0;
}
// Only status 1 counts; restart, pause and autoplay's enabling rest on it.
bool Playing() {
    return gGamePlay->Game_Status() == 1;
}

void RunHandler(std::string_view key) {
    // value() gives an empty function for an unset key, so an unwired command does nothing.
    const auto h = Handlers().value(QString::fromLatin1(key.data(), qsizetype(key.size())));
    if (h) h();
}

using Run = void (*)();

struct Command {
    std::string_view key;
    Run run; // null: the work is wired from outside (SetHandler)
};

void DoNew() {
    gGamePlay->PlayRandom();
}
void DoRestart() {
    // Starts the same game name and number again, only while status is 1.
    if (Playing()) gGamePlay->Play(gGamePlay->GameName(), gGamePlay->GameNo_());
}
// Status 1 ends the game, status 2 clears the area; any other status returns before the sound, so
// closing with nothing on the board is silent.
void DoClose() {
    if (gGamePlay->Game_Status() == 1)
        gGamePlay->EndGame(0);
    else if (gGamePlay->Game_Status() == 2)
        gGamePlay->ClearArea();
    else
        return;
    BoardSound::CloseGame();
}
void DoExit() {
    ExitHandler()();
}
void DoUndo() {
    // The step speed comes from the undo setting; UndoAll and RedoAll read their own setting
    // instead.
    if (OnBoard()) EngineLink::Undo(mCustomize::SpeedSteps(mCustomize::GetUndoSpeed()));
}
void DoRedo() {
    if (OnBoard()) EngineLink::Redo(mCustomize::SpeedSteps(mCustomize::GetUndoSpeed()));
}
void DoUndoAll() {
    if (OnBoard()) EngineLink::UndoAll(mCustomize::SpeedSteps(mCustomize::GetUndoallSpeed()));
}
void DoRedoAll() {
    if (OnBoard()) EngineLink::RedoAll(mCustomize::SpeedSteps(mCustomize::GetUndoallSpeed()));
}
void DoForward() {
    // The replay advances on this timer's ticks, so it needs the main window that owns it.
    if (OnBoard() && gMain) gMain->tmrForward.start();
}
void DoBack() {
    if (OnBoard() && gMain) gMain->tmrBackward.start();
}
void DoReplayAll() {
    if (!OnBoard() || !gMain) return;
    // Rewinds every move in one step (speed 1), then the forward timer plays the game again from
    // its first move.
    EngineLink::UndoAll(1);
    gMain->tmrForward.start();
}
void DoStop() {}
void DoContents() {
    gData->ShowContents();
}

// The order is the one CommandKey exposes by index; a null run means the work comes from
// SetHandler.
constexpr auto kCommands = std::to_array<Command>({
    {"New", DoNew},
    {"Select", nullptr},
    {"Restart", DoRestart},
    {"SelNum", nullptr},
    {"Open", nullptr},
    {"Save", nullptr},
    {"Close", DoClose},
    {"Exit", DoExit},
    {"Undo", DoUndo},
    {"Redo", DoRedo},
    {"AutoPlay", ToggleAutoPlay},
    {"UndoAll", DoUndoAll},
    {"RedoAll", DoRedoAll},
    {"Pause", TogglePause},
    {"ViewTool", ToggleToolbar},
    {"Forward", DoForward},
    {"Back", DoBack},
    {"ReplayAll", DoReplayAll},
    {"Stop", DoStop},
    {"MovesMan", nullptr},
    {"AddFav", nullptr},
    {"OrgFav", nullptr},
    {"AddPend", nullptr},
    {"OrgPend", nullptr},
    {"HighScore", nullptr},
    {"LogStat", nullptr},
    {"GameStat", nullptr},
    {"SessionStat", nullptr},
    {"Toolbar", nullptr},
    {"Sounds", nullptr},
    {"Animation", nullptr},
    {"Background", nullptr},
    {"Deck", nullptr},
    {"Players", nullptr},
    {"AutoSave", nullptr},
    {"Hot", nullptr},
    {"History", nullptr},
    {"Options", nullptr},
    {"Rules", ShowGameRules},
    {"Contents", DoContents},
    {"About", nullptr},
});
// Keeps the table in step with the count of 41 the header promises.
static_assert(kCommands.size() == 41);

// Linear, case-sensitive search; the first match wins and an unknown key gives null.
const Command* Find(const QString& key) {
    for (const Command& c : kCommands)
        if (QLatin1String(c.key.data(), qsizetype(c.key.size())) == key) return &c;
    return nullptr;
}

} // namespace

void DoAction(const QString& key) {
    if (gMain) {
        gMain->StopReplay();
        if (!gMain->Settle()) return; // the win's dialog came up: it chooses what comes next
    }
    const Command* c = Find(key);
    if (!c) return;
    // A function in the table always wins: a handler set for such a key is never called.
    if (c->run)
        c->run();
    else
        RunHandler(c->key);
}

void SetHandler(const QString& key, std::function<void()> run) {
    // Replaces any earlier work; storing an empty function makes the command unavailable again.
    Handlers()[key] = std::move(run);
    ++Version();
}

int HandlersVersion() {
    return Version();
}

bool IsAvailable(const QString& key) {
    const Command* c = Find(key);
    // A key missing from the table is unavailable even if a handler was set for it.
    return c && (c->run || Handlers().value(key));
}

std::size_t CommandCount() {
    return kCommands.size();
}
QString CommandKey(std::size_t i) {
    // An index past the end gives an empty string.
    return i < kCommands.size()
               ? QString::fromLatin1(kCommands[i].key.data(), qsizetype(kCommands[i].key.size()))
               : QString();
}

void SetExitHandler(std::function<void()> exit) {
    ExitHandler() = std::move(exit);
}

void TogglePause() {
    if (!Playing()) return;
    // Pause status 0 becomes -1, and any other value becomes 0.
    gGamePlay->PauseGame(gGamePlay->PauseStatus() == 0 ? -1 : 0);
    BoardSound::PauseGame();
}

// A refused write leaves the option as stored, and the board as it was: the engine reads the
// option where it uses it, and the command's marks are set back to it afterwards.
void ToggleAutoPlay() {
    // Only a stored 1 counts as on, so any other value turns autoplay on; the engine runs it at
    // once only when the write was accepted.
    const bool on = mOptions::GetAutoPlay() != 1;
    if (mOptions::SetAutoPlay(on ? 1 : 0) && on) EngineLink::RunAutoPlay();
}

void ToggleToolbar() {
    // A stored 1 becomes 0 and any other value 1; the board is laid out again only when the write
    // was accepted.
    if (mOptions::SetShowToolbar(mOptions::GetShowToolbar() == 1 ? 0 : 1) && gMain)
        gMain->ArrangeBoard();
}

void ShowGameRules() {
    // With Game_Running at -1 the rules of the current game are shown; otherwise the general
    // contents.
    if (gGamePlay->Game_Running() == -1)
        gData->ShowRules(gGamePlay->GameName());
    else
        gData->ShowContents();
}

} // namespace mAction
