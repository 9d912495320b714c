/*
 * Builds a four-page dialog of the score store's top places: over all games, for one chosen game,
 * for one chosen player, and for finished games ranked by score, moves or time. Every page is
 * filled the same way. First the store is reordered by Sort or FinSort, then ShowTop reads places
 * 1 to TopPlaces in that order. The store keeps one ordering at a time, so each sort must come
 * right before the listing it serves. Each drop-down relists its page when its choice changes, and
 * the constructor fills all four pages once.
 */
#include "frmHighScore.h"

#include "DialogParts.h"
#include "ResultList.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "cSound.h"
#include "mCustomize.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QStringList kTopColumns{"Game",  "Player", "Score", "Time",
                              "Moves", "Status", "Date",  "Game No."};
const QStringList kGameColumns{"S No.", "Player", "Score", "Time",
                               "Moves", "Status", "Date",  "Game No."};
const QStringList kPlayerColumns{"S No.", "Game",   "Score", "Time",
                                 "Moves", "Status", "Date",  "Game No."};
const QStringList kFinColumns{"S No.", "Game",  "Player", "Score",
                              "Time",  "Moves", "Date",   "Game No."};
// The Finished Games choices. Each must also be a column title in kFinColumns, because ShowFin
// passes the chosen key to ShowTop to find the column to emphasise.
const QStringList kFinKeys{"Score", "Moves", "Time"};

// The store's top list into a list, the ranking column emphasised. Only places that hold a
// result of a positive score are shown, unless every result is wanted.
void ShowTop(QTreeWidget* list, const QString& keyColumn, bool positiveOnly) {
    list->clear();
    // Stays -1 when no header matches, and then rows are listed without emphasis. With duplicate
    // titles the last match wins.
    int key = -1;
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->headerItem()->text(c) == keyColumn) key = c;
    for (int place = 1; place <= cScore::TopPlaces; ++place) {
        const ScoreRecord r = gScore->GetTopScore(qint16(place));
        // An empty place is skipped rather than ending the loop. The place passed to AddRow is
        // therefore the store's place, not the row's position in the list.
        if (r.IsEmpty() || (positiveOnly && r.Score <= 0)) continue;
        QTreeWidgetItem* row = ResultList::AddRow(list, r, place);
        if (key >= 0) ResultList::Emphasise(row, key);
    }
}

// A tab of a drop-down list above a result list.
QWidget* ChoiceTab(QComboBox* choice, QTreeWidget* list) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(choice);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(list);
    return page;
}

} // namespace

frmHighScore::frmHighScore(QWidget* parent)
    : ScoresDialog("frmHighScore", QStringLiteral("High Score"), parent) {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    lvTop = ResultList::Create(this, "lvTop", kTopColumns);
    lvGames = ResultList::Create(this, "lvGames", kGameColumns);
    lvPlayer = ResultList::Create(this, "lvPlayer", kPlayerColumns);
    lvFin = ResultList::Create(this, "lvFin", kFinColumns);
    imcGames = NewChoice("imcGames");
    imcPlayer = NewChoice("imcPlayer");
    imcFin = NewChoice("imcFin");

    auto* topPage = new QWidget;
    (new QVBoxLayout(topPage))->addWidget(lvTop);
    SSTab1->addTab(topPage, QStringLiteral("Top Score"));
    SSTab1->addTab(ChoiceTab(imcGames, lvGames), QStringLiteral("Game-wise"));
    SSTab1->addTab(ChoiceTab(imcPlayer, lvPlayer), QStringLiteral("Player-wise"));
    SSTab1->addTab(ChoiceTab(imcFin, lvFin), QStringLiteral("Finished Games"));

    cmdClose = NewCloseButton();
    ResultList::LayOutTabs(this, SSTab1, {}, cmdClose);
    resize(760, 460);

    connect(imcGames, &QComboBox::currentTextChanged, this, &frmHighScore::ShowGame);
    connect(imcPlayer, &QComboBox::currentTextChanged, this, &frmHighScore::ShowPlayer);
    connect(imcFin, &QComboBox::currentTextChanged, this, &frmHighScore::ShowFin);

    // Load
    SSTab1->setCurrentIndex(0);
    // Every fill sorts the store itself before listing, so none relies on the ordering an earlier
    // one left.
    FillTop();
    FillGames();
    FillPlayers();
    FillFin();
    if (gSound) gSound->HighScore();
}

void frmHighScore::FillTop() {
    // Empty game and player names take every result, so all games and players are ranked together.
    gScore->Sort(QString(), QString(), 0);
    ShowTop(lvTop, QStringLiteral("Score"), true);
    // The top scores' columns are read side by side, whatever the font.
    DialogParts::FitColumns(lvTop);
}

void frmHighScore::FillGames() {
    // The game of the current or last session comes first to view.
    ResultList::Fill(imcGames, ResultList::GameNames(),
                     gGamePlay ? gGamePlay->GameName() : QString());
    // The page is also listed here, so it gets filled even when the chosen text is unchanged and
    // no change signal fires.
    ShowGame(imcGames->currentText());
}

void frmHighScore::FillPlayers() {
    ResultList::Fill(imcPlayer, ResultList::PlayerNames(), mCustomize::GetCurPlayer());
    ShowPlayer(imcPlayer->currentText());
}

void frmHighScore::FillFin() {
    ResultList::Fill(imcFin, kFinKeys, kFinKeys[0]);
    ShowFin(imcFin->currentText());
}

void frmHighScore::ShowGame(const QString& gameName) {
    // With no game chosen the page is cleared instead of sorted, because an empty name would rank
    // every game's results.
    if (gameName.isEmpty()) return lvGames->clear();
    gScore->Sort(gameName, QString(), 0);
    ShowTop(lvGames, QStringLiteral("Score"), true);
}

void frmHighScore::ShowPlayer(const QString& playerName) {
    // With nothing chosen, nothing is listed: an empty name would take every result.
    if (playerName.isEmpty()) return lvPlayer->clear();
    gScore->Sort(QString(), playerName, 0);
    ShowTop(lvPlayer, QStringLiteral("Score"), true);
}

void frmHighScore::ShowFin(const QString& key) {
    // Keys other than Moves and Time, Score included, fall back to Sort. Each key gets its own
    // ordering before the listing.
    if (key == QLatin1String("Moves"))
        gScore->FinSort(0, -1);
    else if (key == QLatin1String("Time"))
        gScore->FinSort(-1, 0);
    else
        gScore->Sort(QString(), QString(), 1);
    // positiveOnly is false here, so finished games with zero or negative scores are still listed.
    ShowTop(lvFin, key, false);
}
