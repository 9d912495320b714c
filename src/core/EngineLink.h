#pragma once

#include "GameNo.h"

#include "GameFile.h"

#include <QString>
#include <optional>
#include <vector>

class BoardView;
class cTable;

// The one table of the program (the engine with its game, gEngine) and the few operations of
// it that the session and the board window use, in one place.
namespace EngineLink {

void CreateEngine();
void ReleaseEngine();
cTable& Table();
void AttachView(BoardView* view);

bool IsKnownGame(const QString& name);

// A game file as read once and checked, not yet on the board: the game starts from this
// content, never from a second reading of the file.
struct FileGame {
    GameFileHeader header;
    std::vector<TransRec> records;
    bool won = false; // its moves bring every card home
};

// Reads and checks a whole game file (every move under the game's rules) without touching the
// game on the board; on failure `why` says what is wrong with it.
std::optional<FileGame> ReadGameFile(const QString& path, QString* why);

// How a game comes onto the board: a new deal (autoplay runs once), or a file's checked content
// with its moves redone at once (play goes on) or to be replayed (a finished game on view).
enum class Start { NewDeal, PlayOn, View };
bool StartDeal(const QString& name, const GameNo& number, Start how, const FileGame* file);

// Writes the game on the board; on failure `why` says what went wrong.
bool SaveGameFile(const QString& path, int time, int score, QString* why = nullptr);
// The game on the board as a game file's bytes, for a writer that claims its own name.
QByteArray GameFileBytes(int time, int score);

// The mouse. A press lifts the card (with `riders` cards lying on it), deals from a closed
// stock instead, or does nothing.
struct Lift {
    bool lifted = false;
    int riders = 0;
};
Lift StartDrag(int picId);
// The lifted card is let go with its top-left corner at (left, top) twips; the first place
// that takes it gets the move, or the cards are shown back in their places.
bool DropCards(int left, int top);
// Puts a lifted card back and forgets the lift; whether a lift is held.
void CancelLift();
bool Lifted();
// The card `i` places above `picId` in its pile (a rider), -1 when there is none.
int Rider(int picId, int i);
// Riders lie side by side (180 twips apart) instead of 250 twips lower.
bool RidersSideways();
// The stock placeholder of a game whose stock is turned back by a click on it.
bool HasRedealStock();
bool StockAndWasteEmpty();
void ClickStock();

void RunAutoPlay();
bool Undo(int speed);
bool Redo(int speed);
void UndoAll(int speed);
void RedoAll(int speed);
bool UndoPossible();
bool RedoPossible();
bool MoveStarted();
int TransTop();
bool AutoPlayDisabled();

void SetPlaying(int gameStatus);
int TotalGoalCards();
int TotalCards();
int Moves();
int RedealsComp();
void SetRedealsComp(int n);

} // namespace EngineLink
