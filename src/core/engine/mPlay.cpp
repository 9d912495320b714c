#include "mPlay.h"

#include "BoardText.h"
#include "cEngine.h"
#include "mFunc.h"

#include <algorithm>

namespace mPlay {
namespace {

bool TagIs(const cEngine& e, const char* tag) {
    return e.Games().Tag() == QLatin1String(tag);
}

// The rule families that limit a lifted run by the free cells and empty piles.
bool LimitsRuns(const cEngine& e) {
    return TagIs(e, "Freecell") || TagIs(e, "FreecellAK") || TagIs(e, "Penguin");
}

bool InOrder(const cEngine& e, int lower, int upper, int order, int akCell) {
    return mFunc::IsInOrder(e, lower, upper, order, mFunc::AKFlagOf(e.Games().AK(akCell)));
}

// Is the top of this foundation a card that may take PicID, or is it empty and PicID of the
// base rank? The full-foundation test is the caller's.
bool GoalTakes(const cEngine& e, int PicID, int pile) {
    const int top = e.GetTopPicID(CellGoal, pile);
    if (top == NoCard) return e.Num(PicID) == e.GoalBase();
    return InOrder(e, top, PicID, e.Games().Order(CellGoal, pile), CellGoal);
}

// The foundation a complete run of a "Spider" game goes to.
int RunTarget(const cEngine& e, int PicID) {
    const int div = e.Games().GoalDiv();
    return div != 0 ? e.Suitpile(PicID) % div : e.Suitpile(PicID);
}

// Do the top 13 cards of the tableau pile make a complete run, its top card of the base rank?
bool CompleteRun(const cEngine& e, int pile) {
    const int top = e.GetTop(CellHome, pile);
    if (top < 12) return false;
    for (int p = top; p >= top - 11; --p)
        if (!InOrder(e, e.GetPicID(CellHome, pile, p), e.GetPicID(CellHome, pile, p - 1),
                     e.Games().Order(CellGoal, 0), CellHome))
            return false;
    return e.Num(e.GetPicID(CellHome, pile, top)) == e.GoalBase();
}

bool Move(cEngine& e, int PicID, int cell, int pile, int pos, int tMod, int speed, int mCards,
          int face, std::optional<TableSound> landing = std::nullopt) {
    return e.MoveCard(PicID, cell, pile, pos, tMod, speed, mCards, face, landing);
}

} // namespace

Press StartDrag(const cEngine& e, int PicID) {
    if (PicID < 0 || PicID >= e.MaxPos() || !e.Card(PicID).OnBoard) return {};
    const cGames& g = e.Games();
    const CardState& c = e.Card(PicID);
    const bool top = c.Pos == e.GetTop(c.Cell, c.Pile);
    switch (c.Cell) {
    case CellStock:
        if (g.StockType() != 1) return {PressKind::Deal, 0};
        return top && c.Pile == 0 ? Press{PressKind::Lift, 0} : Press{};
    case CellWaste:
        return top && c.Pile == 0 ? Press{PressKind::Lift, 0} : Press{};
    case CellGoal:
    case CellRes:
        // Only the top card: lifting one from under others would leave them over a hole.
        return top ? Press{PressKind::Lift, 0} : Press{};
    case CellHome: {
        if (top) return {PressKind::Lift, 0};
        const int riders = e.GetTop(CellHome, c.Pile) - c.Pos;
        if (c.FaceMode != FaceUp || !g.MultiMove()) return {};
        if (!mFunc::IsRunInOrder(e, g, PicID, riders)) return {};
        if (LimitsRuns(e) && riders > mFunc::MaxMoveCards(e, g)) return {};
        return {PressKind::Lift, riders};
    }
    default:
        return {};
    }
}

void PressStock(cEngine& e) {
    cEngine::OuterCall call(e);
    if (e.Games().StockMove() == 2) {
        DealRow(e);
        return;
    }
    // The stock's top card, whichever stock card was pressed: the cards under it would be
    // left over a hole otherwise.
    const int top = e.GetTopPicID(CellStock, 0);
    if (top != NoCard) e.AddtoWaste(top);
}

std::optional<Place> Takes(const cEngine& e, int PicID, int DragCount, int Cell, int Pile) {
    const cGames& g = e.Games();
    if (Pile < 0 || Pile >= g.Piles(Cell) || Pile >= cEngine::PileCount) return std::nullopt;
    const CardState& c = e.Card(PicID);
    const int top = e.GetTop(Cell, Pile);
    switch (Cell) {
    case CellHome:
        if (top < 0) {
            if (g.EmptyNum() == -1 || g.EmptyNum() == c.Num) return Place{CellHome, Pile, 0};
            return std::nullopt;
        }
        if (c.Cell == CellHome && c.Pile == Pile) return std::nullopt;
        if (InOrder(e, e.GetTopPicID(CellHome, Pile), PicID, g.Order(CellHome, 0), CellHome))
            return Place{CellHome, Pile, top + 1};
        return std::nullopt;
    case CellRes:
        if (e.GetPicID(CellRes, Pile, 0) == NoCard && DragCount == 0 && g.ResNum() == -1)
            return Place{CellRes, Pile, 0};
        return std::nullopt;
    case CellGoal:
        if (TagIs(e, "Spider") || DragCount != 0 || top == 12) return std::nullopt;
        if (GoalTakes(e, PicID, Pile)) return Place{CellGoal, Pile, top + 1};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<Place> FindDrop(const cEngine& e, int PicID, int DragCount) {
    const cGames& g = e.Games();
    for (const bool overlap : {false, true}) {
        for (const int cell : {int(CellHome), int(CellRes), int(CellGoal)}) {
            for (int pile = 0; pile < g.Piles(cell) && pile < cEngine::PileCount; ++pile) {
                // An empty tableau pile is hit at its placeholder; every other area at its
                // first place.
                const int hitPos = cell == CellHome ? std::max(e.GetTop(cell, pile), 0) : 0;
                if (!mFunc::IsOverTarget(e, g, PicID, cell, pile, hitPos, overlap)) continue;
                if (const std::optional<Place> p = Takes(e, PicID, DragCount, cell, pile)) return p;
            }
        }
    }
    return std::nullopt;
}

bool DropCards(cEngine& e, int PicID, int DragCount) {
    const std::optional<Place> p = FindDrop(e, PicID, DragCount);
    e.ClearDragPosition();
    if (!p) return false;
    // The drop sounds as the card lands, before the cards that autoplay sends home after it.
    return Move(e, PicID, p->Cell, p->Pile, p->Pos, tModMove, e.PlaySpeed(),
                p->Cell == CellHome ? DragCount : 0, FaceUp, TableSound::MoveCard);
}

void RunAutoPlay(cEngine& e) {
    if (e.Status() != StatusPlaying) return;
    const cGames& g = e.Games();
    if (!TagIs(e, "Spider")) {
        if (g.DisAutoPlay() == -1 || !e.AutoPlayOption()) return;
        // One sweep; each card that goes home sweeps again from inside its own move.
        const auto tryTop = [&e](int cell, int pile) {
            const int id = e.GetTopPicID(cell, pile);
            if (id != NoCard) PlayToGoal(e, id);
        };
        for (int p = 0; p < g.Piles(CellHome); ++p) tryTop(CellHome, p);
        for (int p = 0; p < g.Piles(CellRes); ++p) tryTop(CellRes, p);
        tryTop(CellWaste, 0);
        if (g.StockType() == 1) tryTop(CellStock, 0);
        return;
    }
    for (int pile = 0; pile < g.Piles(CellHome); ++pile) {
        if (!CompleteRun(e, pile)) continue;
        const int target = RunTarget(e, e.GetTopPicID(CellHome, pile));
        // The run goes home whole or stays where it is.
        cEngine::Keep keep(e, 13);
        if (!keep) continue;
        e.StartMulti();
        for (int i = 0; i < 13; ++i) {
            keep.Take();
            Move(e, e.GetTopPicID(CellHome, pile), CellGoal, target, e.GetTop(CellGoal, target) + 1,
                 tModMove, e.PlaySpeed(), 0, FaceUp);
        }
        e.EndMulti();
    }
}

bool PlayToGoal(cEngine& e, int PicID) {
    const cGames& g = e.Games();
    for (int pile = 0; pile < g.Piles(CellGoal); ++pile) {
        // A full foundation takes no fourteenth card (MoveCard would refuse it).
        if (e.GetTop(CellGoal, pile) == 12 && !TagIs(e, "Spider")) continue;
        if (!GoalTakes(e, PicID, pile)) continue;
        // Each card sounds as it lands; the cards it lets go home next land after it.
        const std::optional<TableSound> landing =
            e.Status() != StatusNone ? std::optional(TableSound::AutoPlay) : std::nullopt;
        return Move(e, PicID, CellGoal, pile, e.GetTop(CellGoal, pile) + 1, tModMove, e.PlaySpeed(),
                    0, FaceUp, landing);
    }
    return false;
}

void DealRow(cEngine& e) {
    const int piles = e.Games().Piles(CellHome);
    cEngine::Keep keep(e, std::min(piles, e.GetTop(CellStock, 0) + 1));
    if (!keep) return;
    e.StartMulti();
    for (int pile = 0; pile < piles; ++pile) {
        const int id = e.GetTopPicID(CellStock, 0);
        if (id == NoCard) break;
        keep.Take();
        Move(e, id, CellHome, pile, e.GetTop(CellHome, pile) + 1, tModFaceUp, 2, 0, FaceUp);
    }
    e.EndMulti();
}

bool RedealPossible(const cEngine& e) {
    const cGames& g = e.Games();
    return g.StockNum() == 2 && (g.Redeals() == -1 || e.RedealsComp() < g.Redeals());
}

void Redeal(cEngine& e) {
    cEngine::OuterCall call(e);
    // The waste's top card first, so the stock comes back in the order it was turned.
    const int n = e.GetTop(CellWaste, 0) + 1;
    // A redeal the log has no room for is not counted either.
    cEngine::Keep keep(e, n);
    if (!keep) return;
    e.SetRedealsComp(e.RedealsComp() + 1);
    e.StartMulti();
    for (int i = 0; i < n; ++i) {
        const int id = e.GetTopPicID(CellWaste, 0);
        if (id == NoCard) break;
        keep.Take();
        Move(e, id, CellStock, 0, e.GetTop(CellStock, 0) + 1, tModFaceDown, 2, 0, FaceDown);
    }
    e.EndMulti();
    if (e.RedealsComp() == e.Games().Redeals()) {
        // No redeal left: the placeholder says so and further clicks do nothing.
        if (BoardView* v = e.View())
            v->PlaceholderShown(PlaceholderKind::Stock, 0, 0, 15, e.CordX(CellStock, 0, 0),
                                e.CordY(CellStock, 0, 0));
        e.Games().SetStockNum(1);
    }
}

std::vector<Choice> LegalMoves(const cEngine& e) {
    std::vector<Choice> out;
    const int stockTop = e.GetTopPicID(CellStock, 0);
    for (int id = 0; id < e.MaxPos(); ++id) {
        const Press p = StartDrag(e, id);
        if (p.Kind == PressKind::Deal && id == stockTop) out.push_back({id, -1, 0, 0});
        if (p.Kind != PressKind::Lift) continue;
        for (const int cell : {int(CellHome), int(CellRes), int(CellGoal)})
            for (int pile = 0; pile < e.Games().Piles(cell) && pile < cEngine::PileCount; ++pile)
                if (const std::optional<Place> place = Takes(e, id, p.DragCount, cell, pile))
                    out.push_back({id, place->Cell, place->Pile, place->Pos});
    }
    return out;
}

namespace {

QString CheckMove(const cEngine& e, const TransRec& r, LogCheck& log) {
    const cGames& g = e.Games();
    const auto where = [](int cell, int pile, int pos) {
        return QStringLiteral("%1 pile %2, position %3")
            .arg(BoardText::AreaName(cell).toLower())
            .arg(pile)
            .arg(pos);
    };
    if (r.PicID >= g.TotalCards())
        return QStringLiteral("card %1 is not in this game's %2 cards")
            .arg(r.PicID)
            .arg(g.TotalCards());
    if (r.SPile >= g.Piles(r.SCell) || r.DPile >= g.Piles(r.DCell))
        return QStringLiteral("this game has no %1 pile %2")
            .arg(BoardText::AreaName(r.SPile >= g.Piles(r.SCell) ? r.SCell : r.DCell).toLower())
            .arg(r.SPile >= g.Piles(r.SCell) ? r.SPile : r.DPile);
    const CardState& c = e.Card(r.PicID);
    if (!c.OnBoard || c.Cell != r.SCell || c.Pile != r.SPile || c.Pos != r.SPos)
        return QStringLiteral("card %1 does not lie at %2")
            .arg(r.PicID)
            .arg(where(r.SCell, r.SPile, r.SPos));
    const int riders = e.GetTop(r.SCell, r.SPile) - r.SPos;
    if (r.mCards > riders)
        return QStringLiteral("the move takes %1 cards on card %2, which carries %3")
            .arg(r.mCards)
            .arg(r.PicID)
            .arg(riders);
    if (r.DPos != e.GetTop(r.DCell, r.DPile) + 1)
        return QStringLiteral("the move does not land on top of %1")
            .arg(where(r.DCell, r.DPile, r.DPos));
    const QString illegal =
        QStringLiteral("the rules of %1 do not allow moving card %2 from %3 to %4")
            .arg(g.Name())
            .arg(r.PicID)
            .arg(where(r.SCell, r.SPile, r.SPos), where(r.DCell, r.DPile, r.DPos));

    // A press on a closed stock: its top card to the waste, or a row onto the tableau.
    if (r.SCell == CellStock && g.StockType() != 1) {
        if (r.tMod != tModFaceUp || riders != 0 || r.mCards != 0) return illegal;
        if (g.StockMove() != 2) return r.DCell == CellWaste && r.DPile == 0 ? QString() : illegal;
        if (r.DCell != CellHome || r.DPile != std::max(log.RowNext, 0)) return illegal;
        log.RowNext = r.DPile + 1;
        return {};
    }
    // The waste turned back onto the stock.
    if (r.tMod == tModFaceDown) {
        const bool ok = r.SCell == CellWaste && r.SPile == 0 && riders == 0 && r.mCards == 0 &&
                        r.DCell == CellStock && r.DPile == 0 && g.StockNum() == 2;
        return ok ? QString() : illegal;
    }
    // Everything else is a card lifted and laid down, by the player or by autoplay; a move that
    // leaves a face-down tableau card on top turns it up, and the record must say so.
    const int beneath =
        r.SCell == CellHome && r.SPos > 0 ? e.GetPicID(CellHome, r.SPile, r.SPos - 1) : NoCard;
    const bool exposes = beneath != NoCard && e.FaceMode(beneath) == FaceDown;
    if (r.tMod != (exposes ? tModExpose : tModMove)) return illegal;
    const Press press = StartDrag(e, r.PicID);
    if (press.Kind != PressKind::Lift || press.DragCount != r.mCards) return illegal;
    if (r.DCell == CellGoal && TagIs(e, "Spider")) {
        // Complete runs go home card by card from the top: the first card of a run needs the
        // complete run under it and goes to its own foundation; the others follow it there,
        // whatever their suit piles (in a one-suit game a run mixes them).
        if (r.SCell != CellHome || riders != 0) return illegal;
        if (CompleteRun(e, r.SPile) && r.DPile == RunTarget(e, r.PicID)) {
            log.Runs.push_back({r.SPile, r.DPile, 12});
            return {};
        }
        for (auto run = log.Runs.begin(); run != log.Runs.end(); ++run) {
            if (run->Pile != r.SPile || run->Goal != r.DPile) continue;
            if (!InOrder(e, e.GetTopPicID(CellGoal, r.DPile), r.PicID, g.Order(CellGoal, 0),
                         CellHome))
                return illegal;
            if (--run->Left == 0) log.Runs.erase(run);
            return {};
        }
        return illegal;
    }
    const std::optional<Place> p = Takes(e, r.PicID, r.mCards, r.DCell, r.DPile);
    return p && p->Pos == r.DPos ? QString() : illegal;
}

} // namespace

QString CheckRecord(const cEngine& e, const TransRec& r, LogCheck& log) {
    const QString why = CheckMove(e, r, log);
    // The step that dealt a row ends with its last record; the next press starts a new row.
    if (why.isEmpty() && r.Multi == 0) log.RowNext = -1;
    return why;
}

} // namespace mPlay
