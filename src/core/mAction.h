#pragma once

#include <QString>
#include <functional>
#include <string_view>

// The command dispatcher: every menu item and toolbar button carries a command key, and
// DoAction runs its action. Game actions run here; the dialogs of the game library, the
// statistics and the customisation are wired in by the part of the program that builds them
// (SetHandler), and a command without its work is shown disabled.
namespace mAction {

// Stops a running replay, finishes what the board is still animating, then runs the command
// of `key` (compared exactly). An unknown key does nothing more.
void DoAction(const QString& key);

// Wires the work of a command that lives outside the board (a dialog, a file command).
void SetHandler(const QString& key, std::function<void()> run);
// Counts the changes of SetHandler, so the enabling knows when to look again.
int HandlersVersion();
// Whether the command has its work in the program.
bool IsAvailable(const QString& key);
// The 41 command keys, in the order of the table.
std::size_t CommandCount();
QString CommandKey(std::size_t i);

// How "Exit" ends the process (tests replace it).
void SetExitHandler(std::function<void()> exit);

void TogglePause();
void ToggleAutoPlay();
void ToggleToolbar();
void ShowGameRules();

} // namespace mAction
