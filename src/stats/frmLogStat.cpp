#include "frmLogStat.h"

#include "ResultList.h"
#include "StoredDate.h"
#include "cScore.h"
#include "cSound.h"
#include "mFunc.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

namespace {

const QString kAllPlayers = QStringLiteral("All Players");
const QString kAllGames = QStringLiteral("All Games");

constexpr std::array<const char*, 8> kColumns{"Date", "Player", "Game",   "Score",
                                              "Time", "Moves",  "Status", "Game Number"};

} // namespace

// The shown results: their places among the loaded results, each cell written when the list
// draws it.
class LogList : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the loaded results at these places (0-based), in this order.
    void Show(QVector<qint32> places) {
        beginResetModel();
        places_ = std::move(places);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(places_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(kColumns.size());
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < int(kColumns.size()))
            return QString::fromLatin1(kColumns[std::size_t(section)]);
        return QAbstractTableModel::headerData(section, o, role);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // The results are unloaded as the dialog closes, before the list goes.
        const QVector<LoadedResult>& loaded = gScore->Loaded();
        const qint32 at = places_.value(index.row(), -1);
        if (at < 0 || at >= loaded.size()) return {};
        const LoadedResult& r = loaded[at];
        switch (index.column()) {
        case 0:
            return ShownDate(r);
        case 1:
            return gScore->PlayerOf(r);
        case 2:
            return gScore->GameOf(r);
        case 3:
            return QString::number(r.Score);
        case 4:
            return mFunc::FormatSeconds(r.Time);
        case 5:
            return QString::number(r.Moves);
        case 6:
            return GetStatusText(r.Won);
        case 7:
            return gScore->GameNoOf(r);
        default:
            return {};
        }
    }

private:
    // The Date cell of a result, made once for each day shown: a list of 100,000 results
    // spans a few hundred days.
    QString ShownDate(const LoadedResult& r) const {
        if (r.Day == LoadedResult::NoDay)
            return ResultList::Cell(gScore->RecordOf(r), QStringLiteral("Date"));
        auto at = shownDays_.constFind(r.Day);
        if (at == shownDays_.constEnd())
            at = shownDays_.insert(r.Day,
                                   ResultList::Cell(gScore->RecordOf(r), QStringLiteral("Date")));
        return *at;
    }

    QVector<qint32> places_;
    mutable QHash<qint32, QString> shownDays_; // Julian day -> its text in the list
};

frmLogStat::frmLogStat(QWidget* parent)
    : ScoresDialog("frmLogStat", QStringLiteral("Log Statistics"), parent) {
    imcPlayer = NewChoice("imcPlayer");
    imcGames = NewChoice("imcGames");
    imcDate = NewChoice("imcDate");
    // Laid out as the other result lists (ResultList::Create), over the shown results.
    lvLog = new QTreeView(this);
    lvLog->setObjectName(QStringLiteral("lvLog"));
    lvLog->setRootIsDecorated(false);
    lvLog->setUniformRowHeights(true);
    lvLog->setAllColumnsShowFocus(true);
    lvLog->setSortingEnabled(false);
    log_ = new LogList(lvLog);
    lvLog->setModel(log_);
    lvLog->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvLog->header()->setStretchLastSection(true);
    // The columns fit the rows in sight and a page or so past them. Measuring a thousand rows
    // of each column, as a list does by itself, took longer than filling the list, and was
    // done again at each layout.
    lvLog->header()->setResizeContentsPrecision(100);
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

void frmLogStat::ShowLog() {
    const QString player = imcPlayer->currentText();
    const QString game = imcGames->currentText();
    const int rangeIndex = qBound(0, imcDate->currentIndex(), int(kLogDateRanges.size()) - 1);
    const LogDateRange& range = kLogDateRanges[std::size_t(rangeIndex)];
    const QDate today = QDate::currentDate();
    const bool anyPlayer = player == kAllPlayers;
    const bool anyGame = game == kAllGames;
    // The filters as numbers of the loaded tables: one that names nothing loaded shows nothing.
    const int who = anyPlayer ? -1 : gScore->PlayerIndex(player);
    const int which = anyGame ? -1 : gScore->GameIndex(game);
    QVector<qint32> places;
    const QVector<LoadedResult>& loaded = gScore->Loaded();
    if ((anyPlayer || who >= 0) && (anyGame || which >= 0)) {
        for (qint32 at = 0; at < loaded.size(); ++at) {
            const LoadedResult& r = loaded[at];
            if (who >= 0 && r.Player != who) continue;
            if (which >= 0 && r.Game != quint32(which)) continue;
            // The day was read once as the results were loaded.
            if (!InRange(range,
                         r.Day == LoadedResult::NoDay ? QDate() : QDate::fromJulianDay(r.Day),
                         today))
                continue;
            places.append(at);
        }
    }
    log_->Show(std::move(places));
}
