#include "EngineLink.h"

#include "PictureProvider.h"
#include "Prompter.h"
#include "cTable.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mOptions.h"

#include <memory>

namespace EngineLink {
namespace {

std::unique_ptr<cTable>& Holder() {
    static std::unique_ptr<cTable> table;
    return table;
}

cEngine& E() {
    return Table().Engine();
}

} // namespace

void CreateEngine() {
    Holder() = std::make_unique<cTable>();
    // The moves the engine makes by itself follow Options\AutoPlay as it is stored at that
    // moment, so that what the menu shows is what the board does, also after another running
    // copy changed it.
    Holder()->Engine().SetAutoPlaySource([] { return mOptions::GetAutoPlay() != 0; });
    // "Card Moving Speed" paces the moves of play.
    Holder()->Engine().SetPlaySpeedSource(
        [] { return mCustomize::SpeedSteps(mCustomize::GetCardSpeed()); });
}
void ReleaseEngine() {
    Holder().reset();
}

cTable& Table() {
    if (!Holder()) CreateEngine();
    return *Holder();
}

void AttachView(BoardView* view) {
    Table().SetView(view);
}

bool IsKnownGame(const QString& name) {
    return mFreecell::FindGameDef(name) != nullptr;
}

std::optional<FileGame> ReadGameFile(const QString& path, QString* why) {
    QString error;
    const auto bytes = GameFile::Read(path, &error);
    if (!bytes) {
        if (why) *why = error;
        return std::nullopt;
    }
    FileGame game;
    const cTable::LoadResult r = cTable::Check(*bytes, &game.records);
    if (!r.Ok) {
        if (why) *why = QStringLiteral("%1\n%2").arg(path, r.Error.Text());
        return std::nullopt;
    }
    game.header = r.Header;
    game.won = r.Won;
    return game;
}

bool StartDeal(const QString& name, const GameNo& number, Start how, const FileGame* file) {
    Table();
    bool ok = false;
    if (how == Start::NewDeal) {
        ok = Table().Deal(name, number);
    } else if (file) {
        Table().Load(file->header, file->records,
                     how == Start::PlayOn ? cTable::LoadMode::PlayOn : cTable::LoadMode::View);
        ok = true;
    }
    // The board has taken the faces and placeholder pictures of the deal as it was reported;
    // what the provider made to draw them may go.
    if (ok && gPictures) {
        gPictures->FreeCardFaces();
        gPictures->FreeEmptyPics();
    }
    return ok;
}

bool SaveGameFile(const QString& path, int time, int score, QString* why) {
    QString error;
    const bool ok = Table().Save(path, time, score, &error);
    if (!ok && why) *why = error;
    return ok;
}

QByteArray GameFileBytes(int time, int score) {
    return Table().FileBytes(time, score);
}

namespace {
// A move the rules allowed was not made because the move log is full: say why, or the game
// seems stuck. Once for each thing the player did.
void TellIfRefusedFull() {
    if (!Table().RefusedFull()) return;
    Prompter::Current().Message(
        QStringLiteral("This game can take no more moves: it holds the most moves a game can "
                       "keep (%L1).")
            .arg(cEngine::MaxRecords),
        Prompter::Icon::Warning);
}
} // namespace

Lift StartDrag(int picId) {
    const cTable::LiftResult r = Table().Lift(picId);
    if (r == cTable::LiftResult::Dealt) TellIfRefusedFull();
    if (r != cTable::LiftResult::Lifted) return {};
    return {true, Table().DragCount()};
}

bool DropCards(int left, int top) {
    const bool moved = Table().Drop(left, top);
    TellIfRefusedFull();
    return moved;
}

void CancelLift() {
    Table().CancelLift();
}
bool Lifted() {
    return Table().Dragging();
}

int Rider(int picId, int i) {
    const cEngine& e = E();
    if (picId < 0 || picId >= e.CardCount()) return -1;
    const CardState& c = e.Card(picId);
    return e.GetPicID(c.Cell, c.Pile, c.Pos + i);
}

bool RidersSideways() {
    const int order = E().Games().HomePileOrder();
    return order == 2 || order == 3;
}

bool HasRedealStock() {
    return E().Games().StockNum() == 2;
}
bool StockAndWasteEmpty() {
    return E().GetTop(CellStock, 0) < 0 && E().GetTop(CellWaste, 0) < 0;
}
void ClickStock() {
    Table().ClickStockHolder();
    TellIfRefusedFull();
}

void RunAutoPlay() {
    Table().RunAutoPlay();
    TellIfRefusedFull();
}
bool Undo(int speed) {
    return Table().Undo(speed);
}
bool Redo(int speed) {
    return Table().Redo(speed);
}
void UndoAll(int speed) {
    Table().UndoAll(speed);
}
void RedoAll(int speed) {
    Table().RedoAll(speed);
}
bool UndoPossible() {
    return E().UndoPossible();
}
bool RedoPossible() {
    return E().RedoPossible();
}
bool MoveStarted() {
    return E().MoveStarted();
}
int TransTop() {
    return E().GetTransTop();
}
bool AutoPlayDisabled() {
    return E().Games().DisAutoPlay() != 0;
}

void SetPlaying(int gameStatus) {
    E().SetStatus(GameStatus(gameStatus));
}
int TotalGoalCards() {
    return E().TotalGoalCards();
}
int TotalCards() {
    return E().Games().TotalCards();
}
int Moves() {
    return E().GetTransID();
}
int RedealsComp() {
    return E().RedealsComp();
}
void SetRedealsComp(int n) {
    E().SetRedealsComp(n);
}

} // namespace EngineLink
