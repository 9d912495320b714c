/*
 * Deals a new game from its game number: a generator reseeded from the number before each draw
 * shuffles the card values, and then the cards are laid out area by area. Dealer::Run clears the
 * engine, gives each PicID its shuffled value, places the foundation bases and shows the
 * placeholders. It then stacks the remaining cards on the stock and deals the waste, reserve and
 * tableau from the stock's top. Since those later steps only take the stock's top card, the order
 * FillStock builds decides where each card lands. ShuffleDeck repeats the shuffle without touching
 * the board.
 */
#include "mStart.h"

#include "BasicRandom.h"
#include "cEngine.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mStart {
namespace {

// The deal's own generator: reset once, re-seeded by the game number before every card of the
// shuffle; the tableau pattern 5 and the drawn foundation base go on drawing from it without a
// new seed, so they too follow from the number. Nothing else draws from it.
class DealRandom {
public:
    explicit DealRandom(const GameNo& no) : seed_(no.Seed()) { rnd_.Rnd(-10.0f); }
    float Reseeded() {
        rnd_.Randomize(seed_);
        return rnd_.Rnd();
    }
    float Next() { return rnd_.Rnd(); }

private:
    BasicRandom rnd_;
    double seed_;
};

// r * k to the nearest whole number, halves to the even one, r being a draw in [0, 1). The
// product is a single, as the generator's own language forms a single times an integer: it is
// rounded to single precision before it is rounded to a whole number, which picks another card
// in a few deals (Freecell 8914) than a product in double precision would.
int Scaled(float r, int k) {
    // For r < 1 the product stays below k, so rounding gives 0..k; for example 0.625 * 4 = 2.5
    // rounds to 2 and 0.7 * 4 = 2.8 rounds to 3.
    const float product = r * float(k);
    return int(std::nearbyint(product));
}

// Draws card after card from what is left: the working list's last entry fills the hole.
std::vector<int> Shuffle(DealRandom& rnd, int n) {
    // A count of zero or less gives an empty deck.
    std::vector<int> t(size_t(std::max(n, 0)));
    std::iota(t.begin(), t.end(), 0);
    std::vector<int> deck(t.size());
    // Entries 0..k of t are the values not yet drawn. For n = 3, draw j = 0 picks from t[0..2] and
    // moves t[2] into the hole, and the last draw (k = 0) must take t[0].
    for (int j = 0; j < n; ++j) {
        const int k = n - 1 - j;
        const int idx = Scaled(rnd.Reseeded(), k);
        deck[size_t(j)] = t[size_t(idx)];
        t[size_t(idx)] = t[size_t(k)];
    }
    return deck;
}

class Dealer {
public:
    Dealer(cEngine& e, const GameNo& no) : e_(e), g_(e.Games()), rnd_(no) {}

    void Run() {
        // MaxPos is read only after ClearMX and before ClearCards, and the shuffle covers exactly
        // that many cards.
        e_.ClearMX();
        const int n = e_.MaxPos();
        e_.ClearCards();
        if (BoardView* v = e_.View()) v->BoardCleared();
        deck_ = Shuffle(rnd_, n);
        // PicID id takes the value deck_[id], so the values decide each card's Num, Suit and
        // Suitpile before any placement reads them.
        for (int id = 0; id < n; ++id) e_.SetValue(id, deck_[size_t(id)]);
        // The foundation bases go first because FillStock skips every card already on a
        // foundation.
        SetupGoal(n);
        SetupPlaceholders();
        FillStock(n);
        DealWaste();
        DealReserve();
        // The start sound plays before the tableau is dealt, after the waste and reserve.
        e_.Sound(TableSound::StartGame);
        DealHome();
    }

private:
    void Place(int id, int cell, int pile, int pos, bool clearOld, int speed, int face) {
        e_.PlaceCard(id, cell, pile, pos, clearOld, speed, face);
    }

    // The stock's top card onto a place; false when the stock has run out.
    bool FromStock(int cell, int pile, int pos, int face) {
        const int id = e_.GetTopPicID(CellStock, 0);
        if (id == NoCard) return false;
        // Cards dealt from the stock clear their old place and move at speed 4. The setup
        // placements below use speed 0 and leave the old place as it is.
        Place(id, cell, pile, pos, true, 4, face);
        return true;
    }

    void Holder(PlaceholderKind kind, int cell, int index, int pile, int picture) {
        if (BoardView* v = e_.View())
            v->PlaceholderShown(kind, index, pile, picture, e_.CordX(cell, pile, 0),
                                e_.CordY(cell, pile, 0));
    }

    void SetupGoal(int n) {
        const int G = g_.Cards(CellGoal);
        const int type = g_.GoalType();
        const int piles = g_.Piles(CellGoal);
        // Only types 1 and 12 set a base here; other types keep the 0 that DealGame sets, unless
        // type 16 draws one.
        if (type == 1) e_.SetGoalBase(1);
        if (type == 12) e_.SetGoalBase(12);
        if (G > 0) {
            const double half = G / 2.0;
            int placed = 0;
            for (int id = 0; id < n; ++id) {
                const CardState& c = e_.Card(id);
                // With type 14 and G = 8, half is 4: Aces base suit piles 0..3 and Kings base suit
                // piles 4..7.
                const bool base = (c.Num == type && c.Suitpile < G) ||
                                  (type == 14 && c.Num == 0 && c.Suitpile < half) ||
                                  (type == 14 && c.Num == 12 && c.Suitpile >= half);
                if (base) Place(id, CellGoal, c.Suitpile, 0, false, 0, FaceUp);
                if (type == 16) {
                    // Card 0 sets the base rank for type 16. Later cards of that rank fill piles
                    // 1, 2, … until G piles are based.
                    if (id == 0) {
                        Place(id, CellGoal, 0, 0, false, 0, FaceUp);
                        e_.SetGoalBase(c.Num);
                        placed = 1;
                    } else if (c.Num == e_.GoalBase() && placed < G) {
                        Place(id, CellGoal, placed, 0, false, 0, FaceUp);
                        ++placed;
                    }
                }
                if (type == 15 && c.Suitpile == c.Num) {
                    Place(id, CellGoal, c.Suitpile, 0, false, 0, FaceUp);
                    Holder(PlaceholderKind::Foundation, CellGoal, c.Suitpile, c.Suitpile,
                           c.Suitpile);
                }
                if (type == 17) {
                    // The first card of each suit, in PicID order, bases that suit's pile.
                    for (int p = 0; p < piles; ++p) {
                        if (c.Suit == p % 4 && e_.GetTop(CellGoal, p) < 0) {
                            Place(id, CellGoal, p, 0, false, 0, FaceUp);
                            Holder(PlaceholderKind::Foundation, CellGoal, p, p, c.Num);
                            break;
                        }
                    }
                }
            }
        } else {
            // The draw times 12 is truncated, so a draw in [0, 1) gives a base rank from 0 to 11.
            // It continues the shuffle's generator without a new seed.
            if (type == 16) e_.SetGoalBase(int(rnd_.Next() * 12));
            if (type == 12) e_.SetGoalBase(12);
        }
        for (int p = 0; p < piles; ++p) {
            // Types 15 and 17 showed their foundation placeholders while placing their bases, so
            // the default case adds nothing for them.
            switch (type) {
            case 13:
                Holder(PlaceholderKind::Foundation, CellGoal, p, p, 13);
                break;
            case 0:
            case 1:
            case 12:
                Holder(PlaceholderKind::Foundation, CellGoal, p, p, type);
                break;
            case 14:
                Holder(PlaceholderKind::Foundation, CellGoal, p, p, p < G / 2.0 ? 0 : 12);
                break;
            case 16:
                Holder(PlaceholderKind::Foundation, CellGoal, p, p, e_.GoalBase());
                break;
            default:
                break;
            }
        }
    }

    void SetupPlaceholders() {
        for (int p = 0; p < g_.Piles(CellRes); ++p)
            Holder(PlaceholderKind::Reserve, CellRes, p, p, 14);
        // An empty Penguin pile takes the rank just below the foundations' base.
        if (g_.Tag() == QLatin1String("Penguin"))
            g_.SetEmptyNum(e_.GoalBase() == 0 ? 12 : e_.GoalBase() - 1);
        const int empty = g_.EmptyNum();
        for (int p = 0; p < g_.Piles(CellHome); ++p)
            Holder(PlaceholderKind::Tableau, CellHome, p, p, empty < 0 ? 14 : empty);
        if (g_.Piles(CellWaste) > 0) Holder(PlaceholderKind::Waste, CellWaste, 0, 0, 14);
    }

    void FillStock(int n) {
        // The stock placeholder's picture is 14 plus StockNum.
        if (g_.StockNum() > 0) Holder(PlaceholderKind::Stock, CellStock, 0, 0, 14 + g_.StockNum());
        if (g_.Piles(CellStock) <= 0) return;
        const int face = g_.StockType() == 1 ? FaceUp : FaceDown;
        for (int id = 0; id < n; ++id) {
            const CardState& c = e_.Card(id);
            if (c.OnBoard && c.Cell == CellGoal) continue;
            // StockType 2 leaves suits 2 and 3 out of the stock, so those cards are never dealt.
            if (g_.StockType() == 2 && c.Suit >= 2) continue;
            // Cards stack in PicID order, so the highest PicID ends on top and is dealt first.
            Place(id, CellStock, 0, e_.GetTop(CellStock, 0) + 1, false, 0, face);
        }
    }

    void DealWaste() {
        for (int p = 0; p < g_.Cards(CellWaste); ++p) FromStock(CellWaste, p, 0, FaceUp);
    }

    void DealReserve() {
        const int P = g_.Piles(CellRes);
        if (P <= 0) return;
        // Reserve cards go row by row: with P = 4 and 8 cards, piles 0..3 get positions 0, then 1.
        for (int i = 0; i < g_.Cards(CellRes); ++i) FromStock(CellRes, i % P, i / P, FaceUp);
    }

    void TurnTops() {
        for (int p = 0; p < g_.Piles(CellHome); ++p) {
            const int id = e_.GetTopPicID(CellHome, p);
            if (id != NoCard) e_.SetFaceMode(id, FaceUp);
        }
    }

    // Card i of N dealt row by row: pile i mod P, position i div P.
    template <typename FaceOf> void RowWise(int N, int P, FaceOf faceOf) {
        for (int i = 0; i < N; ++i)
            if (!FromStock(CellHome, i % P, i / P, faceOf(i / P, i % P, i))) return;
    }

    // Nine piles dealt one after another, pile p getting heights[p] + 1 cards.
    template <typename FaceOf> void PileByPile(const int (&heights)[9], FaceOf faceOf) {
        for (int p = 0; p < 9; ++p)
            for (int pos = 0; pos <= heights[p]; ++pos)
                if (!FromStock(CellHome, p, pos, faceOf(pos, heights[p]))) return;
    }

    void DealHome() {
        const int P = g_.Piles(CellHome);
        const int N = g_.Cards(CellHome);
        const int C = g_.CardsOpen();
        if (P <= 0) return;
        switch (g_.HomeType()) {
        case 0:
            // With N = 28 and C = 4, cards 0..23 land face down and cards 24..27 face up; a
            // CardsOpen of zero or less deals all of them face up.
            RowWise(N, P, [&](int, int, int i) { return C > 0 && i < N - C ? FaceDown : FaceUp; });
            break;
        case 1:
            for (int r = 0; r < P; ++r)
                for (int e = 0; e <= P - 1 - r; ++e)
                    if (!FromStock(CellHome, r + e, r, e == 0 || C <= 0 ? FaceUp : FaceDown)) break;
            // Turns up each tableau pile's top in case that card was dealt face down.
            TurnTops();
            break;
        case 2:
            for (int i = 0; i < 52; ++i) {
                const int id = e_.GetTopPicID(CellStock, 0);
                if (id == NoCard) break;
                const int pile = e_.Card(id).Suit;
                // Each card goes to the tableau pile numbered by its suit, for at most 52 cards.
                Place(id, CellHome, pile, e_.GetTop(CellHome, pile) + 1, true, 4, FaceUp);
            }
            break;
        case 3:
        case 4: {
            const int c = g_.StockMove() != 0 ? 1 : 3;
            // With c = 1 the piles get 2, 3, 4, 5, 6, 5, 4, 3, 2 cards, 34 in all; with c = 3 they
            // get 4 to 8, 52 in all.
            const int h[9] = {c, c + 1, c + 2, c + 3, c + 4, c + 3, c + 2, c + 1, c};
            const bool lastOnly = g_.HomeType() == 4;
            PileByPile(
                h, [&](int pos, int top) { return !lastOnly || pos == top ? FaceUp : FaceDown; });
            break;
        }
        case 5:
            while (e_.GetTop(CellStock, 0) >= 0) {
                // Pile picks run from 0 to P - 1 and continue the shuffle's generator, so the same
                // number gives the same layout; the loop ends only when the stock is empty.
                const int pile = Scaled(rnd_.Next(), P - 1);
                FromStock(CellHome, pile, e_.GetTop(CellHome, pile) + 1, FaceUp);
            }
            break;
        case 6:
            RowWise(N, P,
                    [](int row, int pile, int) { return row < 3 && pile < 4 ? FaceDown : FaceUp; });
            break;
        case 7:
            for (int r = 0; r < P; ++r)
                for (int e = 0; e <= P - 1 - r; ++e)
                    if (!FromStock(CellHome, e, r, e == 0 || C <= 0 ? FaceUp : FaceDown)) return;
            break;
        case 8:
            // Even rows, starting with row 0, are dealt face down.
            RowWise(N, P, [](int row, int, int) { return row % 2 == 0 ? FaceDown : FaceUp; });
            break;
        case 9:
        case 10:
        case 11:
        case 12:
        case 13: {
            const int type = g_.HomeType();
            RowWise(N, P, [type](int, int pile, int) {
                bool open = false;
                switch (type) {
                case 9:
                    open = pile % 2 == 0;
                    break;
                case 10:
                    open = pile != 4;
                    break;
                case 11:
                    open = pile == 4;
                    break;
                case 12:
                    open = pile == 0 || pile == 8;
                    break;
                default:
                    open = pile == 0 || pile == 4 || pile == 8;
                    break;
                }
                return open ? FaceUp : FaceDown;
            });
            // Piles dealt closed still end with their top card face up.
            TurnTops();
            break;
        }
        case 14:
        case 15: {
            const int c = g_.StockMove() != 0 ? 0 : 3;
            // With c = 3 the piles hold 8, 7, 6, 5, 4, 5, 6, 7, 8 cards, 56 in all; with c = 0,
            // 29.
            const int h[9] = {c + 4, c + 3, c + 2, c + 1, c, c + 1, c + 2, c + 3, c + 4};
            const int face = g_.HomeType() == 15 ? FaceDown : FaceUp;
            PileByPile(h, [face](int, int) { return face; });
            if (g_.HomeType() == 15) TurnTops();
            break;
        }
        default:
            break;
        }
    }

    cEngine& e_;
    cGames& g_;
    DealRandom rnd_;
    std::vector<int> deck_;
};

} // namespace

void DealGame(cEngine& engine, const GameNo& gameNo) {
    // The base starts at 0 for every deal; SetupGoal changes it only for goal types 1, 12 and 16,
    // and Penguin's EmptyNum reads it.
    engine.SetGoalBase(0);
    engine.ResetWin();
    Dealer(engine, gameNo).Run();
}

std::vector<int> ShuffleDeck(int totalCards, const GameNo& gameNo) {
    // A fresh generator repeats Run's shuffle, so for the same number and a totalCards equal to
    // MaxPos this matches the values Run gives the cards.
    DealRandom rnd(gameNo);
    return Shuffle(rnd, totalCards);
}

} // namespace mStart
