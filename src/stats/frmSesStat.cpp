#include "frmSesStat.h"

#include "DialogParts.h"
#include "ResultList.h"
#include "StoredDate.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "cSound.h"
#include "mCustomize.h"
#include "mFunc.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <limits>

namespace {

bool GameRunning() {
    return gGamePlay && gGamePlay->Game_Running() != 0;
}

QLabel* Label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QGroupBox* Frame(const QString& title, const QList<QLabel*>& labels) {
    auto* box = new QGroupBox(title);
    auto* v = new QVBoxLayout(box);
    for (QLabel* l : labels) {
        l->setParent(box);
        v->addWidget(l);
    }
    v->addStretch(1);
    return box;
}

// The last row shows the running game: every cell in its own colour, scrolled into view.
void AddRunningRow(QTreeWidget* lv, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(lv, cells);
    for (int c = 0; c < cells.size(); ++c)
        item->setForeground(c, QColor(frmSesStat::RunningColour));
    lv->scrollToItem(item);
}

// The session's and the game's start are kept in the stored form and shown in the locale's.
QString ShownDate(const QString& stored) {
    const auto when = ParseStoredDate(stored);
    return when ? QLocale().toString(*when, QLocale::ShortFormat) : stored;
}

void SetLastCell(QTreeWidget* lv, int column, const QString& text) {
    if (lv->topLevelItemCount() > 0)
        lv->topLevelItem(lv->topLevelItemCount() - 1)->setText(column, text);
}

} // namespace

frmSesStat::frmSesStat(QWidget* parent) : QDialog(parent) {
    DialogParts::SetUp(this, "frmSesStat", QStringLiteral("Session Statistics"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto* summary = new QWidget;
    lblGameStarted = Label(summary, "lblGameStarted");
    lblGameName = Label(summary, "lblGameName");
    lblGameNo = Label(summary, "lblGameNo");
    lblPlayer = Label(summary, "lblPlayer");
    lblGameScore = Label(summary, "lblGameScore");
    lblGameMoves = Label(summary, "lblGameMoves");
    lblGameTime = Label(summary, "lblGameTime");
    lblSesStarted = Label(summary, "lblSesStarted");
    lblSesPlayed = Label(summary, "lblSesPlayed");
    lblSesWon = Label(summary, "lblSesWon");
    lblSesLost = Label(summary, "lblSesLost");
    lblsesScore = Label(summary, "lblsesScore");
    lblSesMoves = Label(summary, "lblSesMoves");
    lblSesElapsedTime = Label(summary, "lblSesElapsedTime");
    lvSession = ResultList::Create(summary, "lvSession",
                                   {QStringLiteral("Game"), QStringLiteral("Game No"),
                                    QStringLiteral("Player"), QStringLiteral("Time"),
                                    QStringLiteral("Moves"), QStringLiteral("Status"),
                                    QStringLiteral("Score")});
    lvSession->setMinimumHeight(180);
    auto* frames = new QHBoxLayout;
    frames->addWidget(
        Frame(QStringLiteral("This Game"), {lblGameStarted, lblGameName, lblGameNo, lblPlayer,
                                            lblGameScore, lblGameMoves, lblGameTime}),
        1);
    frames->addWidget(
        Frame(QStringLiteral("This Session"), {lblSesStarted, lblSesPlayed, lblSesWon, lblSesLost,
                                               lblsesScore, lblSesMoves, lblSesElapsedTime}),
        1);
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addLayout(frames);
    summaryLayout->addWidget(lvSession, 1);
    SSTab1->addTab(summary, QStringLiteral("Summary"));

    auto* details = new QWidget;
    lvSesChart = ResultList::Create(details, "lvSesChart",
                                    {QStringLiteral("No."), QStringLiteral("Time"),
                                     QStringLiteral("Moves"), QStringLiteral("Score")});
    lvSesChart->setMinimumWidth(220);
    chSummary = new StatChart(StatChart::Kind::Pie, QStringLiteral("chSummary"), details);
    chChart = new StatChart(StatChart::Kind::Bars, QStringLiteral("chChart"), details);
    cmdRefresh = new QPushButton(QStringLiteral("Refresh Chart"), details);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setAutoDefault(false);
    auto* charts = new QVBoxLayout;
    charts->addWidget(chSummary, 1);
    charts->addWidget(chChart, 1);
    auto* refreshRow = new QHBoxLayout;
    refreshRow->addStretch(1);
    refreshRow->addWidget(cmdRefresh);
    charts->addLayout(refreshRow);
    auto* detailsLayout = new QHBoxLayout(details);
    detailsLayout->addWidget(lvSesChart);
    detailsLayout->addLayout(charts, 1);
    SSTab1->addTab(details, QStringLiteral("Session Details"));

    cmdClose = ResultList::CloseButton(this);
    ResultList::LayOutTabs(this, SSTab1, {}, cmdClose);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmSesStat::cmdRefresh_Click);
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &frmSesStat::Timer1_Timer);

    SSTab1->setCurrentIndex(0);
    FillSesSummary();
    FillSesChart();
    ShowThisGame();
    DialogParts::FitColumns(lvSession);
    DialogParts::FitColumns(lvSesChart);
    setFixedSize(620, 520);
    Timer1.start();
    if (gSound) gSound->SessionStat();
}

void frmSesStat::showEvent(QShowEvent* event) {
    // A larger font than the size was chosen for widens the dialog rather than cut a text; the
    // texts' room is known once the dialog is laid out for showing.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    QDialog::showEvent(event);
}

QString frmSesStat::ElapsedText() const {
    // The start is kept in the stored date form; one that can't be read counts from now.
    const auto started = ParseStoredDate(gData ? gData->SesStartTime() : QString());
    const qint64 seconds =
        started ? std::max<qint64>(0, started->secsTo(QDateTime::currentDateTime())) : 0;
    return QStringLiteral("Time Elapsed : ") +
           mFunc::FormatSeconds(int(std::min<qint64>(seconds, std::numeric_limits<int>::max())));
}

void frmSesStat::FillSesSummary() {
    lvSession->clear();
    const StatTotals t = gScore ? gScore->GetSesStat() : StatTotals{};
    const int top = gScore ? gScore->SesTop() : 0;
    lblSesStarted->setText(QStringLiteral("Started : ") +
                           ShownDate(gData ? gData->SesStartTime() : QString()));
    lblSesPlayed->setText(QStringLiteral("Games Played : %1").arg(top));
    lblSesWon->setText(QStringLiteral("Games Won : %1").arg(t.Won));
    lblSesLost->setText(QStringLiteral("Games Lost : %1").arg(t.Lost));
    lblsesScore->setText(QStringLiteral("Total Score : %1").arg(t.Score));
    lblSesMoves->setText(QStringLiteral("Total Moves : %1").arg(t.Moves));
    lblSesElapsedTime->setText(ElapsedText());
    // Counted in an int: the list may be full at 32,767, where a 16-bit counter would wrap
    // before it passed the end.
    for (int i = 1; i <= top; ++i) {
        const ScoreRecord r = gScore->GetSesGame(qint16(i));
        new QTreeWidgetItem(lvSession, {r.GameName, r.GameNo, r.Player,
                                        mFunc::FormatSeconds(r.Time), QString::number(r.Moves),
                                        GetStatusText(r.Won), QString::number(r.Score)});
    }
    chSummary->SetTable(
        {{double(t.Won), double(t.Lost)}},
        {QStringLiteral("Won : %1").arg(t.Won), QStringLiteral("Lost : %1").arg(t.Lost)});
    if (GameRunning())
        AddRunningRow(lvSession, {gGamePlay->GameName(), gGamePlay->GameNo_().ToText(),
                                  mCustomize::GetCurPlayer(), gGamePlay->TimeString(),
                                  QString::number(gGamePlay->Moves()), QStringLiteral("Running"),
                                  QString::number(gGamePlay->Score())});
}

void frmSesStat::FillSesChart() {
    lvSesChart->clear();
    const int top = gScore ? gScore->SesTop() : 0;
    sesChartData_.clear();
    sesChartData_.reserve(top + 1);
    for (int i = 1; i <= top; ++i) {
        const ScoreRecord r = gScore->GetSesGame(qint16(i));
        new QTreeWidgetItem(lvSesChart, {QString::number(i), mFunc::FormatSeconds(r.Time),
                                         QString::number(r.Moves), QString::number(r.Score)});
        sesChartData_.append(StatChart::Row{double(r.Score), double(r.Moves), double(r.Time)});
    }
    // The running game's place is there whether or not a game runs.
    sesChartData_.append(StatChart::Row{});
    if (GameRunning()) {
        sesChartData_.last() = {double(gGamePlay->Score()), double(gGamePlay->Moves()),
                                double(gGamePlay->Time())};
        AddRunningRow(lvSesChart,
                      {QString::number(top + 1), gGamePlay->TimeString(),
                       QString::number(gGamePlay->Moves()), QString::number(gGamePlay->Score())});
    }
    ShowChart();
}

void frmSesStat::ShowChart() {
    chChart->SetTable(sesChartData_,
                      {QStringLiteral("Score"), QStringLiteral("Moves"), QStringLiteral("Time")});
}

void frmSesStat::ShowThisGame() {
    if (!gGamePlay) return;
    lblGameStarted->setText(QStringLiteral("Game Started : ") +
                            ShownDate(gGamePlay->Game_StartTime()));
    lblGameName->setText(QStringLiteral("Game : ") + gGamePlay->GameName());
    lblGameNo->setText(QStringLiteral("Game Number : ") + gGamePlay->GameNo_().ToText());
    lblGameScore->setText(QStringLiteral("Score : %1").arg(gGamePlay->Score()));
    lblGameMoves->setText(QStringLiteral("Moves : %1").arg(gGamePlay->Moves()));
    lblGameTime->setText(QStringLiteral("Time Elapsed : ") + gGamePlay->TimeString());
    lblPlayer->setText(QStringLiteral("Player Name : ") + mCustomize::GetCurPlayer());
}

void frmSesStat::Timer1_Timer() {
    lblSesElapsedTime->setText(ElapsedText());
    if (!GameRunning()) return;
    // Moves can't change while this modal dialog is open; the clock and the score follow it.
    const QString time = gGamePlay->TimeString();
    const QString score = QString::number(gGamePlay->Score());
    SetLastCell(lvSession, 3, time);
    SetLastCell(lvSession, 6, score);
    SetLastCell(lvSesChart, 1, time);
    SetLastCell(lvSesChart, 3, score);
    lblGameScore->setText(QStringLiteral("Score : ") + score);
    lblGameTime->setText(QStringLiteral("Time Elapsed : ") + time);
}

void frmSesStat::cmdRefresh_Click() {
    if (!GameRunning()) return;
    sesChartData_.last() = {double(gGamePlay->Score()), double(gGamePlay->Moves()),
                            double(gGamePlay->Time())};
    ShowChart();
}
