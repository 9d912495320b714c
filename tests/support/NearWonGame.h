#pragma once

// A real Freecell game a move short of its win: a deal played by legal single-card moves, as a
// player plays it, up to where every card left can go home by itself. Opened with autoplay off,
// the player's switching autoplay on wins it, through the board's own win and its finish
// dialog. The moves are found by a small search over a plain picture of the board, then made
// on the table by its own lift and drop, so that the file holds only what the game allows.
#include "GameNo.h"
#include "cTable.h"

#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvane::test {

class NearWonGame {
public:
    // One move of a card from an area's pile to another's.
    struct Step {
        int fromCell, fromPile, toCell, toPile;
    };

    // Searches deal `number` (and the next ones, until one is found within the search's
    // bound); false when none is.
    bool Find(qint64 number = 1, int tries = 20) {
        for (qint64 n = number; n < number + tries; ++n) {
            if (Solve(n)) {
                number_ = n;
                return true;
            }
        }
        return false;
    }
    qint64 Number() const { return number_; }
    QString NumberText() const { return QString::number(number_); }
    // Cards the autoplay sends home at the end.
    int CardsLeft() const { return left_; }

    // The game up to its last move that is not a card sent home, saved to `path` with the
    // clock at `time`; false when a move was refused or the file could not be written.
    bool Write(const QString& path, int time = 125) const {
        cTable table;
        table.SetAutoPlayOption(false);
        if (!table.Deal(QStringLiteral("Freecell"), *GameNo::FromNumber(number_))) return false;
        cEngine& e = table.Engine();
        for (int i = 0; i < played_; ++i) {
            const Step& s = steps_[size_t(i)];
            const int card = e.GetTopPicID(s.fromCell, s.fromPile);
            if (card == NoCard || table.Lift(card) != cTable::LiftResult::Lifted) return false;
            const int top = e.GetTop(s.toCell, s.toPile);
            const int pos = s.toCell == CellHome ? std::max(0, top) : 0;
            if (!table.Drop(e.CordX(s.toCell, s.toPile, pos), e.CordY(s.toCell, s.toPile, pos)) ||
                e.Card(card).Cell != s.toCell || e.Card(card).Pile != s.toPile)
                return false;
        }
        return table.CardsHome() == 52 - left_ && table.Save(path, time, 0, nullptr);
    }

private:
    // The board as the search sees it: card values (suit * 13 + rank, rank 0 the Ace), the
    // foundations by their pile, -1 an empty free cell or foundation.
    struct Board {
        std::array<std::vector<int>, 8> piles;
        std::array<int, 4> cells{-1, -1, -1, -1};
        std::array<int, 4> goals{-1, -1, -1, -1}; // the top card of each foundation
    };
    static int Rank(int v) { return v % 13; }
    static int Suit(int v) { return v / 13; }
    static bool Red(int v) { return Suit(v) == 1 || Suit(v) == 3; }
    static bool OnGoal(int top, int v) {
        return top < 0 ? Rank(v) == 0 : Suit(top) == Suit(v) && Rank(top) + 1 == Rank(v);
    }
    static bool OnPile(const std::vector<int>& pile, int v) {
        if (pile.empty()) return true;
        const int top = pile.back();
        return Red(top) != Red(v) && Rank(top) == Rank(v) + 1;
    }
    static std::string Key(const Board& b) {
        std::vector<std::string> piles;
        for (const auto& p : b.piles) piles.emplace_back(p.begin(), p.end());
        std::sort(piles.begin(), piles.end());
        std::array<int, 4> cells = b.cells;
        std::sort(cells.begin(), cells.end());
        std::string key;
        for (const auto& p : piles) key += p + char(100);
        for (int c : cells) key += char(c + 1);
        return key;
    }
    static int Home(const Board& b) {
        int n = 0;
        for (int top : b.goals) n += top < 0 ? 0 : Rank(top) + 1;
        return n;
    }
    // Whether the cards left can all go home with no other move.
    static bool GoesHome(Board b) {
        for (bool moved = true; moved;) {
            moved = false;
            for (int g = 0; g < 4; ++g) {
                for (auto& p : b.piles)
                    if (!p.empty() && OnGoal(b.goals[size_t(g)], p.back())) {
                        b.goals[size_t(g)] = p.back();
                        p.pop_back();
                        moved = true;
                    }
                for (int& c : b.cells)
                    if (c >= 0 && OnGoal(b.goals[size_t(g)], c)) {
                        b.goals[size_t(g)] = c;
                        c = -1;
                        moved = true;
                    }
            }
        }
        return Home(b) == 52;
    }
    // The foundation a card goes to: the one of its suit, or the first empty one for an Ace.
    static int GoalFor(const Board& b, int v) {
        for (int g = 0; g < 4; ++g)
            if (b.goals[size_t(g)] >= 0 ? OnGoal(b.goals[size_t(g)], v) : false) return g;
        if (Rank(v) != 0) return -1;
        for (int g = 0; g < 4; ++g)
            if (b.goals[size_t(g)] < 0) return g;
        return -1;
    }

    static int Take(Board& b, int cell, int pile) {
        int v;
        if (cell == CellHome) {
            v = b.piles[size_t(pile)].back();
            b.piles[size_t(pile)].pop_back();
        } else {
            v = b.cells[size_t(pile)];
            b.cells[size_t(pile)] = -1;
        }
        return v;
    }
    static void Put(Board& b, int v, int cell, int pile) {
        if (cell == CellHome)
            b.piles[size_t(pile)].push_back(v);
        else if (cell == CellRes)
            b.cells[size_t(pile)] = v;
        else
            b.goals[size_t(pile)] = v;
    }

    // The moves worth trying from `b`, the likeliest first.
    static std::vector<Step> Moves(const Board& b) {
        std::vector<Step> home, build, toEmpty, toCell;
        std::vector<std::pair<int, int>> sources;
        for (int p = 0; p < 8; ++p)
            if (!b.piles[size_t(p)].empty()) sources.emplace_back(CellHome, p);
        for (int c = 0; c < 4; ++c)
            if (b.cells[size_t(c)] >= 0) sources.emplace_back(CellRes, c);
        const int freeCell = int(std::find(b.cells.begin(), b.cells.end(), -1) - b.cells.begin());
        for (const auto& [cell, pile] : sources) {
            const int v = cell == CellHome ? b.piles[size_t(pile)].back() : b.cells[size_t(pile)];
            if (const int g = GoalFor(b, v); g >= 0) home.push_back({cell, pile, CellGoal, g});
            bool emptyTried = false;
            for (int p = 0; p < 8; ++p) {
                if (cell == CellHome && p == pile) continue;
                const auto& to = b.piles[size_t(p)];
                if (!OnPile(to, v)) continue;
                if (to.empty()) {
                    // One empty pile is as good as another; a lone card gains nothing there.
                    if (emptyTried || (cell == CellHome && b.piles[size_t(pile)].size() == 1))
                        continue;
                    emptyTried = true;
                    toEmpty.push_back({cell, pile, CellHome, p});
                } else {
                    build.push_back({cell, pile, CellHome, p});
                }
            }
            if (cell == CellHome && freeCell < 4) toCell.push_back({cell, pile, CellRes, freeCell});
        }
        std::vector<Step> all;
        for (const auto* list : {&home, &build, &toEmpty, &toCell})
            all.insert(all.end(), list->begin(), list->end());
        return all;
    }

    bool Search(Board& b, std::vector<Step>& path, std::unordered_set<std::string>& seen,
                long& budget) {
        if (GoesHome(b)) return true;
        if (--budget < 0 || path.size() > 400) return false;
        if (!seen.insert(Key(b)).second) return false;
        for (const Step& s : Moves(b)) {
            const int v = Take(b, s.fromCell, s.fromPile);
            const int under = s.toCell == CellGoal ? b.goals[size_t(s.toPile)] : 0;
            Put(b, v, s.toCell, s.toPile);
            path.push_back(s);
            if (Search(b, path, seen, budget)) return true;
            path.pop_back();
            if (s.toCell == CellGoal)
                b.goals[size_t(s.toPile)] = under;
            else
                Take(b, s.toCell, s.toPile);
            Put(b, v, s.fromCell, s.fromPile);
        }
        return false;
    }

    bool Solve(qint64 number) {
        cTable table;
        table.SetAutoPlayOption(false);
        if (!table.Deal(QStringLiteral("Freecell"), *GameNo::FromNumber(number))) return false;
        const cEngine& e = table.Engine();
        Board b;
        for (int p = 0; p < 8; ++p)
            for (int pos = 0; e.GetPicID(CellHome, p, pos) != NoCard; ++pos)
                b.piles[size_t(p)].push_back(e.Card(e.GetPicID(CellHome, p, pos)).CardValue);
        std::vector<Step> path;
        std::unordered_set<std::string> seen;
        long budget = 200000;
        if (!Search(b, path, seen, budget)) return false;
        // The moves up to where only cards that go home by themselves are left; a few of them
        // at least, so that the autoplay has a win to play.
        Board at;
        for (int p = 0; p < 8; ++p)
            for (int pos = 0; e.GetPicID(CellHome, p, pos) != NoCard; ++pos)
                at.piles[size_t(p)].push_back(e.Card(e.GetPicID(CellHome, p, pos)).CardValue);
        for (const Step& s : path) Put(at, Take(at, s.fromCell, s.fromPile), s.toCell, s.toPile);
        left_ = 52 - Home(at);
        if (left_ < 2) return false;
        steps_ = path;
        played_ = int(path.size());
        return true;
    }

    qint64 number_ = 0;
    std::vector<Step> steps_;
    int played_ = 0;
    int left_ = 0;
};

} // namespace orvane::test
