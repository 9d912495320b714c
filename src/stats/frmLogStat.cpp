#include "frmLogStat.h"

#include "ResultList.h"
#include "StoredDate.h"
#include "cScore.h"
#include "cSound.h"
#include "mFunc.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kAllPlayers = QStringLiteral("All Players");
const QString kAllGames = QStringLiteral("All Games");

} // namespace

frmLogStat::frmLogStat(QWidget* parent)
    : ScoresDialog("frmLogStat", QStringLiteral("Log Statistics"), parent) {
    imcPlayer = NewChoice("imcPlayer");
    imcGames = NewChoice("imcGames");
    imcDate = NewChoice("imcDate");
    lvLog = ResultList::Create(
        this, "lvLog",
        {"Date", "Player", "Game", "Score", "Time", "Moves", "Status", "Game Number"});
    cmdClose = NewCloseButton();

    auto* filters = new QHBoxLayout;
    filters->addWidget(imcPlayer);
    filters->addWidget(imcGames);
    filters->addWidget(imcDate);
    filters->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* form = new QVBoxLayout(this);
    form->addLayout(filters);
    form->addWidget(lvLog);
    form->addLayout(buttons);
    resize(760, 460);

    for (QComboBox* box : {imcPlayer, imcGames, imcDate})
        connect(box, &QComboBox::currentIndexChanged, this, &frmLogStat::ShowLog);

    // Load
    FillGames();
    FillPlayers();
    FillDates();
    ShowLog();
    if (gSound) gSound->LogStat();
}

void frmLogStat::FillGames() {
    ResultList::Fill(imcGames, QStringList{kAllGames} + ResultList::GameNames(), kAllGames);
}

void frmLogStat::FillPlayers() {
    ResultList::Fill(imcPlayer, QStringList{kAllPlayers} + ResultList::PlayerNames(), kAllPlayers);
}

void frmLogStat::FillDates() {
    const QSignalBlocker quiet(imcDate);
    imcDate->clear();
    for (const LogDateRange& range : kLogDateRanges)
        imcDate->addItem(QLatin1String(range.text), QLatin1String(range.key));
    imcDate->setCurrentIndex(int(kLogDateRanges.size()) - 1);
}

bool frmLogStat::InRange(const LogDateRange& range, const std::optional<QDateTime>& when,
                         const QDate& today) {
    return InRange(range, when ? when->date() : QDate(), today);
}

bool frmLogStat::InRange(const LogDateRange& range, const QDate& day, const QDate& today) {
    if (!*range.key) return true;
    if (!day.isValid()) return false;
    const qint64 d = day.daysTo(today);
    if (d < 0) return false;
    if (!range.months) return d <= range.bound;
    const int m = (today.year() - day.year()) * 12 + today.month() - day.month();
    return m <= range.bound;
}

QString frmLogStat::ShownDate(const ScoreRecord& r) {
    // Results of one day share its text; a list of 100,000 results spans a few hundred days.
    if (!r.Day.isValid()) return ResultList::Cell(r, QStringLiteral("Date"));
    auto at = shownDays_.constFind(r.Day.toJulianDay());
    if (at == shownDays_.constEnd())
        at = shownDays_.insert(r.Day.toJulianDay(), ResultList::Cell(r, QStringLiteral("Date")));
    return *at;
}

void frmLogStat::ShowLog() {
    const QString player = imcPlayer->currentText();
    const QString game = imcGames->currentText();
    const int rangeIndex = qBound(0, imcDate->currentIndex(), int(kLogDateRanges.size()) - 1);
    const LogDateRange& range = kLogDateRanges[std::size_t(rangeIndex)];
    const QDate today = QDate::currentDate();
    const bool anyPlayer = player == kAllPlayers;
    const bool anyGame = game == kAllGames;
    // The rows are made apart from the list and handed to it at once: a row added to the
    // list and then written cell by cell would tell the view of every cell.
    QList<QTreeWidgetItem*> rows;
    const qint32 top = gScore->ScoreTop();
    for (qint32 i = 1; i <= top; ++i) {
        const ScoreRecord r = gScore->GetScore(i);
        if (!anyPlayer && player != r.Player) continue;
        if (!anyGame && game != r.GameName) continue;
        // The day was read once as the results were loaded.
        if (!InRange(range, r.Day, today)) continue;
        rows.append(new QTreeWidgetItem(
            QStringList{ShownDate(r), r.Player, r.GameName, QString::number(r.Score),
                        mFunc::FormatSeconds(r.Time), QString::number(r.Moves),
                        GetStatusText(r.Won), r.GameNo}));
    }
    lvLog->clear();
    lvLog->addTopLevelItems(rows);
}
