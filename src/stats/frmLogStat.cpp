#include "frmLogStat.h"

#include "ResultList.h"
#include "StoredDate.h"
#include "cScore.h"
#include "cSound.h"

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
    if (!*range.key) return true;
    if (!when) return false;
    const QDate day = when->date();
    const qint64 d = day.daysTo(today);
    if (d < 0) return false;
    if (!range.months) return d <= range.bound;
    const int m = (today.year() - day.year()) * 12 + today.month() - day.month();
    return m <= range.bound;
}

void frmLogStat::ShowLog() {
    lvLog->clear();
    const QString player = imcPlayer->currentText();
    const QString game = imcGames->currentText();
    const int rangeIndex = qBound(0, imcDate->currentIndex(), int(kLogDateRanges.size()) - 1);
    const LogDateRange& range = kLogDateRanges[std::size_t(rangeIndex)];
    const QDate today = QDate::currentDate();
    for (qint32 i = 1; i <= gScore->ScoreTop(); ++i) {
        const ScoreRecord r = gScore->GetScore(i);
        if (player != kAllPlayers && player != r.Player) continue;
        if (game != kAllGames && game != r.GameName) continue;
        // The day was read once as the results were loaded.
        const auto when = r.Day.isValid() ? std::optional(QDateTime(r.Day, QTime(0, 0)))
                                          : std::optional<QDateTime>();
        if (*range.key && !InRange(range, when, today)) continue;
        ResultList::AddRow(lvLog, r);
    }
}
