#include "frmSesStat.h"

#include "DialogParts.h"
#include "ResultList.h"
#include "ResultView.h"
#include "StoredDate.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "cSound.h"
#include "mCustomize.h"
#include "mFunc.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <algorithm>
#include <array>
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

// The session's and the game's start are kept in the stored form and shown in the locale's.
QString ShownDate(const QString& stored) {
    const auto when = ParseStoredDate(stored);
    return when ? QLocale().toString(*when, QLocale::ShortFormat) : stored;
}

} // namespace

// The rows of one of the session's lists: the ended games as the session list holds them, each
// cell written when the list draws it, then the running game's row (none when no game runs),
// every cell of it in its own colour.
class SesList : public QAbstractTableModel {
public:
    // The list of the Summary page (a game's result) or of the details page (its number).
    enum class Kind { Games, Chart };

    SesList(Kind kind, QObject* parent) : QAbstractTableModel(parent), kind_(kind) {}

    // The session list is held as it was when shown (a shared copy, made at no cost): the
    // dialog shows the session as it opened.
    void Show(QVector<ScoreRecord> games, QStringList running) {
        beginResetModel();
        games_ = std::move(games);
        running_ = std::move(running);
        endResetModel();
    }
    QModelIndex Running() const {
        return running_.isEmpty() ? QModelIndex() : index(int(games_.size()), 0);
    }
    void SetRunningCell(int column, const QString& text) {
        // The clock is looked at twice a second: a cell drawn again only when its text changes.
        if (column < 0 || column >= running_.size() || running_[column] == text) return;
        running_[column] = text;
        const QModelIndex at = index(int(games_.size()), column);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(games_.size()) + (running_.isEmpty() ? 0 : 1);
    }
    // Said of each row, so the view lays out tens of thousands of rows without asking each.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(Columns().size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < Columns().size())
            return Columns()[section];
        return QAbstractTableModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.column() >= Columns().size()) return {};
        const int row = index.row();
        const bool running = row == games_.size() && !running_.isEmpty();
        if (role == Qt::ForegroundRole)
            return running ? QVariant(QBrush(QColor(frmSesStat::RunningColour))) : QVariant();
        if (role != Qt::DisplayRole) return {};
        if (running) return running_.value(index.column());
        if (row < 0 || row >= games_.size()) return {};
        return Cell(games_[row], row, index.column());
    }

    // Texts of each column that may be the widest of the list, found in one pass: every game
    // and player named, the longest game numbers, the smallest and largest numbers, the
    // statuses shown and the running game's cells.
    QVector<QStringList> Widest() const {
        constexpr qsizetype kLongest = 20;
        QVector<QStringList> out(int(Columns().size()));
        for (int c = 0; c < running_.size() && c < out.size(); ++c) out[c] << running_[c];
        if (games_.isEmpty()) return out;
        QSet<QString> names, players;
        QVector<const ScoreRecord*> numbers;
        std::array<qint32, 3> low, high; // time, moves, score
        low.fill(std::numeric_limits<qint32>::max());
        high.fill(std::numeric_limits<qint32>::min());
        bool won = false, lost = false;
        numbers.reserve(games_.size());
        for (const ScoreRecord& r : games_) {
            const std::array<qint32, 3> v{r.Time, r.Moves, r.Score};
            for (std::size_t i = 0; i < v.size(); ++i) {
                low[i] = std::min(low[i], v[i]);
                high[i] = std::max(high[i], v[i]);
            }
            if (kind_ == Kind::Chart) continue;
            names.insert(r.GameName);
            players.insert(r.Player);
            numbers.append(&r);
            (r.Won == 1 ? won : lost) = true;
        }
        // The numbers' columns: time, moves and score, where each list has them.
        const int first = kind_ == Kind::Games ? 3 : 1;
        out[first] << mFunc::FormatSeconds(low[0]) << mFunc::FormatSeconds(high[0]);
        out[first + 1] << QString::number(low[1]) << QString::number(high[1]);
        const int score = kind_ == Kind::Games ? 6 : 3;
        out[score] << QString::number(low[2]) << QString::number(high[2]);
        if (kind_ == Kind::Chart) {
            out[0] << QString::number(games_.size());
            return out;
        }
        for (const QString& name : std::as_const(names)) out[0] << ResultList::CellText(name);
        for (const QString& player : std::as_const(players)) out[2] << ResultList::CellText(player);
        if (won) out[5] << GetStatusText(1);
        if (lost) out[5] << GetStatusText(0);
        std::partial_sort(numbers.begin(), numbers.begin() + std::min(kLongest, numbers.size()),
                          numbers.end(), [](const ScoreRecord* a, const ScoreRecord* b) {
                              return a->GameNo.size() > b->GameNo.size();
                          });
        for (const ScoreRecord* r : numbers.mid(0, kLongest))
            out[1] << ResultList::CellText(r->GameNo);
        return out;
    }

private:
    const QStringList& Columns() const {
        static const QStringList games{QStringLiteral("Game"),   QStringLiteral("Game No"),
                                       QStringLiteral("Player"), QStringLiteral("Time"),
                                       QStringLiteral("Moves"),  QStringLiteral("Status"),
                                       QStringLiteral("Score")};
        static const QStringList chart{QStringLiteral("No."), QStringLiteral("Time"),
                                       QStringLiteral("Moves"), QStringLiteral("Score")};
        return kind_ == Kind::Games ? games : chart;
    }
    QString Cell(const ScoreRecord& r, int row, int column) const {
        if (kind_ == Kind::Chart) {
            switch (column) {
            case 0:
                return QString::number(row + 1);
            case 1:
                return mFunc::FormatSeconds(r.Time);
            case 2:
                return QString::number(r.Moves);
            default:
                return QString::number(r.Score);
            }
        }
        switch (column) {
        case 0:
            return ResultList::CellText(r.GameName);
        case 1:
            return ResultList::CellText(r.GameNo);
        case 2:
            return ResultList::CellText(r.Player);
        case 3:
            return mFunc::FormatSeconds(r.Time);
        case 4:
            return QString::number(r.Moves);
        case 5:
            return GetStatusText(r.Won);
        default:
            return QString::number(r.Score);
        }
    }

    Kind kind_;
    QVector<ScoreRecord> games_;
    QStringList running_; // the running game's cells; empty when none runs
};

namespace {

// A list of the session's results, laid out as the other result lists are.
QTreeView* SessionList(QWidget* parent, const char* name, SesList* list) {
    auto* view = new ResultView(parent, name);
    view->header()->setStretchLastSection(true);
    list->setParent(view);
    view->SetList(list, [list] { return list->Widest(); });
    return view;
}

// The running game's row, the last one, is scrolled into view, and kept there as the dialog is
// laid out for showing. To the end rather than to its index: a view finds an index's place by
// looking through every row before it.
void ShowRunning(QTreeView* lv, const SesList* list) {
    if (list->Running().isValid()) static_cast<ResultView*>(lv)->ScrollToEnd();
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
    session_ = new SesList(SesList::Kind::Games, this);
    lvSession = SessionList(summary, "lvSession", session_);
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
    sesChart_ = new SesList(SesList::Kind::Chart, this);
    lvSesChart = SessionList(details, "lvSesChart", sesChart_);
    lvSesChart->setMinimumWidth(220);
    chSummary = new StatChart(StatChart::Kind::Pie, QStringLiteral("chSummary"), details);
    chChart = new StatChart(StatChart::Kind::Bars, QStringLiteral("chChart"), details);
    // A bar of each of up to 32,767 results: drawn when the page is opened.
    chChart->SetDrawnWhenShown(true);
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
    // A page opened shows the clock as it is now, drawn with the page, and the clock is looked
    // at again half a second later rather than in the middle of the page's drawing.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        Timer1_Timer();
        Timer1.start();
    });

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
    chSummary->SetTable(
        {{double(t.Won), double(t.Lost)}},
        {QStringLiteral("Won : %1").arg(t.Won), QStringLiteral("Lost : %1").arg(t.Lost)});
    QStringList running;
    if (GameRunning())
        running = {gGamePlay->GameName(),
                   gGamePlay->GameNo_().ToText(),
                   mCustomize::GetCurPlayer(),
                   gGamePlay->TimeString(),
                   QString::number(gGamePlay->Moves()),
                   QStringLiteral("Running"),
                   QString::number(gGamePlay->Score())};
    session_->Show(gScore ? gScore->SesGames() : QVector<ScoreRecord>{}, running);
    ShowRunning(lvSession, session_);
}

void frmSesStat::FillSesChart() {
    const QVector<ScoreRecord> games = gScore ? gScore->SesGames() : QVector<ScoreRecord>{};
    const int top = int(games.size());
    sesChartData_.clear();
    sesChartData_.reserve(top + 1);
    for (const ScoreRecord& r : games)
        sesChartData_.append(StatChart::Row{double(r.Score), double(r.Moves), double(r.Time)});
    // The running game's place is there whether or not a game runs.
    sesChartData_.append(StatChart::Row{});
    QStringList running;
    if (GameRunning()) {
        sesChartData_.last() = {double(gGamePlay->Score()), double(gGamePlay->Moves()),
                                double(gGamePlay->Time())};
        running = {QString::number(top + 1), gGamePlay->TimeString(),
                   QString::number(gGamePlay->Moves()), QString::number(gGamePlay->Score())};
    }
    sesChart_->Show(games, running);
    ShowRunning(lvSesChart, sesChart_);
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
    session_->SetRunningCell(3, time);
    session_->SetRunningCell(6, score);
    sesChart_->SetRunningCell(1, time);
    sesChart_->SetRunningCell(3, score);
    lblGameScore->setText(QStringLiteral("Score : ") + score);
    lblGameTime->setText(QStringLiteral("Time Elapsed : ") + time);
}

void frmSesStat::cmdRefresh_Click() {
    if (!GameRunning()) return;
    sesChartData_.last() = {double(gGamePlay->Score()), double(gGamePlay->Moves()),
                            double(gGamePlay->Time())};
    ShowChart();
}
