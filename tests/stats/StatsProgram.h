#pragma once

#include "ScriptedPrompter.h"
#include "StatsHooks.h"
#include "TestHome.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mScoreFile.h"
#include "m_Main.h"

#include <QTest>
#include <QTreeWidget>

namespace orvane::test {

// The program's objects without the board window, the score store wired in, in a fresh home
// with the players Ann (current) and Bob. Games start through the session over the real engine.
struct StatsProgram {
    TestHome home;
    ScriptedPrompter prompter;
    StatsProgram() {
        m_Main::hooks() = {};
        StatsHooks::Install();
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        for (const auto& wire : m_Main::hooks().WireGamePlay) wire(*gGamePlay);
        mCustomize::SetPlayer(1, QStringLiteral("Ann"), true);
        mCustomize::SetPlayer(2, QStringLiteral("Bob"), false);
    }
    ~StatsProgram() { m_Main::ReleaseGlobals(); }
};

inline ScoreRecord Result(const QString& game, qint32 score, qint32 moves, qint32 time,
                          const QString& no = QStringLiteral("17")) {
    ScoreRecord r;
    r.GameName = game;
    r.GameNo = no;
    r.Score = score;
    r.Moves = moves;
    r.Time = time;
    return r;
}

// A line straight into a player's score file, with its own date and won flag.
inline void Store(const QString& player, ScoreRecord r, qint16 won, const QString& date) {
    r.Date = date;
    r.Won = won;
    QVERIFY(mScoreFile::Append(cScore::ScoreFile(player), r));
}

inline QStringList Row(const QTreeWidget* lv, int row) {
    QStringList out;
    if (const QTreeWidgetItem* item = lv->topLevelItem(row))
        for (int c = 0; c < lv->columnCount(); ++c) out << item->text(c);
    return out;
}

// The same for a list over a model of its own.
inline QStringList Row(const QTreeView* lv, int row) {
    QStringList out;
    const QAbstractItemModel* m = lv->model();
    if (m && row >= 0 && row < m->rowCount())
        for (int c = 0; c < m->columnCount(); ++c) out << m->index(row, c).data().toString();
    return out;
}

inline int RowCount(const QTreeView* lv) {
    return lv->model() ? lv->model()->rowCount() : 0;
}

} // namespace orvane::test
