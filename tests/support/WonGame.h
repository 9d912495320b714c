#pragma once

#include "GameNo.h"
#include "cEngine.h"
#include "cTable.h"
#include "mFreecell.h"
#include "mPlay.h"
#include "mStart.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace orvane::test {

// The game file of deal `number` of Freecell played to its win, as a player who won it would
// have saved it: its moves found by a search over the game's own rules, each one a record the
// program's reader checks as it checks any file. Empty when the search gives up.
inline QByteArray WonFreecell(qint64 number, int budget = 100000) {
    const auto no = GameNo::FromNumber(number);
    if (!no) return {};
    cEngine e;
    mFreecell::DefineGame(QStringLiteral("Freecell"), e.Games());
    mStart::DealGame(e, *no);
    const cGames& g = e.Games();
    const auto key = [&] {
        QString k;
        for (int cell : {CellHome, CellGoal}) {
            for (int pile = 0; pile < g.Piles(cell); ++pile) {
                for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos)
                    k += QChar(u'A' + e.Card(e.GetPicID(cell, pile, pos)).CardValue);
                k += u'|';
            }
        }
        // The free cells are alike: which one holds a card makes no other position.
        QString cells;
        for (int pile = 0; pile < g.Piles(CellRes); ++pile)
            if (e.GetTop(CellRes, pile) >= 0)
                cells += QChar(u'A' + e.Card(e.GetPicID(CellRes, pile, 0)).CardValue);
        std::sort(cells.begin(), cells.end());
        return k + cells;
    };
    const auto rank = [&](const mPlay::Choice& c) {
        const CardState& s = e.Card(c.PicID);
        if (s.Cell == CellGoal) return 9; // a card home stays there
        if (c.Cell == CellGoal) return 0;
        if (c.Cell == CellHome && c.Pos > 0) return s.Cell == CellRes ? 1 : 2;
        if (c.Cell == CellRes) return s.Cell == CellHome ? 3 : 9;
        return 4; // an empty tableau pile
    };
    const auto record = [&](const mPlay::Choice& c) {
        const CardState s = e.Card(c.PicID);
        TransRec rec;
        rec.PicID = c.PicID;
        rec.SCell = s.Cell;
        rec.SPile = s.Pile;
        rec.SPos = s.Pos;
        rec.DCell = c.Cell;
        rec.DPile = c.Pile;
        rec.DPos = c.Pos;
        rec.mCards = e.GetTop(s.Cell, s.Pile) - s.Pos;
        return rec;
    };
    // The highest rank home in each suit (-1: none yet).
    const auto homeRanks = [&] {
        std::array<int, 4> ranks{-1, -1, -1, -1};
        for (int pile = 0; pile < g.Piles(CellGoal); ++pile)
            if (const int top = e.GetTop(CellGoal, pile); top >= 0) {
                const int v = e.Card(e.GetPicID(CellGoal, pile, top)).CardValue % 52;
                ranks[size_t(v / 13)] = std::max(ranks[size_t(v / 13)], v % 13);
            }
        return ranks;
    };
    // A step: the move chosen, then every card that may go home without being wanted on the
    // tableau any more (both suits of the other colour as far home), as a player would.
    struct Step {
        std::vector<mPlay::Choice> moves;
        size_t next = 0;
        std::vector<TransRec> made;
    };
    const auto undo = [&](Step& step) {
        for (auto it = step.made.rbegin(); it != step.made.rend(); ++it) {
            TransRec back = *it;
            std::swap(back.SCell, back.DCell);
            std::swap(back.SPile, back.DPile);
            std::swap(back.SPos, back.DPos);
            e.ApplyRecord(back);
        }
        step.made.clear();
    };
    const auto apply = [&](Step& step, const TransRec& rec) {
        mPlay::LogCheck log;
        if (!mPlay::CheckRecord(e, rec, log).isEmpty()) return false;
        e.ApplyRecord(rec);
        step.made.push_back(rec);
        return true;
    };
    const auto autoHome = [&](Step& step) {
        for (bool more = true; more;) {
            more = false;
            const std::array<int, 4> ranks = homeRanks();
            for (const mPlay::Choice& c : mPlay::LegalMoves(e)) {
                if (c.Cell != CellGoal || e.Card(c.PicID).Cell == CellGoal) continue;
                const int v = e.Card(c.PicID).CardValue % 52, suit = v / 13, r = v % 13;
                const int other =
                    std::min(ranks[size_t((suit + 1) % 4)], ranks[size_t((suit + 3) % 4)]);
                if (r > 1 && r > other + 1) continue;
                if (apply(step, record(c))) {
                    more = true;
                    break;
                }
            }
        }
    };
    const auto choices = [&] {
        std::vector<mPlay::Choice> moves;
        for (const mPlay::Choice& c : mPlay::LegalMoves(e)) {
            const int r = rank(c);
            if (c.Cell < 0 || r == 9) continue;
            // A whole pile moved to an empty one changes nothing.
            const CardState& s = e.Card(c.PicID);
            if (r == 4 && s.Cell == CellHome && s.Pos == 0) continue;
            moves.push_back(c);
        }
        std::stable_sort(moves.begin(), moves.end(),
                         [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
        return moves;
    };
    // What goes home from the deal itself, before the first move.
    Step first;
    autoHome(first);
    const std::vector<TransRec> dealt = first.made;
    std::vector<Step> steps(1);
    QSet<QString> seen{key()};
    steps[0].moves = choices();
    int nodes = 0;
    const auto won = [&] { return e.TotalGoalCards() == g.TotalCards(); };
    while (!won()) {
        Step& top = steps.back();
        if (top.next >= top.moves.size() || ++nodes > budget) {
            if (steps.size() == 1 || nodes > budget) return {};
            undo(top);
            steps.pop_back();
            undo(steps.back());
            continue;
        }
        const mPlay::Choice c = top.moves[top.next++];
        undo(top);
        if (!apply(top, record(c))) continue;
        autoHome(top);
        if (seen.contains(key())) continue;
        seen.insert(key());
        steps.emplace_back();
        steps.back().moves = choices();
    }
    std::vector<TransRec> path = dealt;
    for (const Step& step : steps) path.insert(path.end(), step.made.begin(), step.made.end());
    cTable table;
    GameFileHeader header;
    header.GameName = QStringLiteral("Freecell");
    header.No = *no;
    table.Load(header, path, cTable::LoadMode::PlayOn);
    const QByteArray bytes = table.FileBytes(300, 500);
    return table.Won() && cTable::Check(bytes).Ok ? bytes : QByteArray();
}

} // namespace orvane::test
