#include "frmLogStat.h"

#include "ResultList.h"
#include "ResultView.h"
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
#include <QSet>
#include <QTreeView>
#include <algorithm>
#include <limits>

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
    // Said of each row, so the view lays out 100,000 rows without asking each.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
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
            return ResultList::CellText(gScore->PlayerOf(r));
        case 2:
            return ResultList::CellText(gScore->GameOf(r));
        case 3:
            return QString::number(r.Score);
        case 4:
            return mFunc::FormatSeconds(r.Time);
        case 5:
            return QString::number(r.Moves);
        case 6:
            return GetStatusText(r.Won);
        case 7:
            return ResultList::CellText(gScore->GameNoOf(r));
        default:
            return {};
        }
    }

    // Texts of each column that may be the widest among the shown results, beyond the rows the
    // list measures itself: every player, game and status shown, the smallest and largest
    // numbers, and the longest dates and game numbers. Found in one pass over the shown results.
    QVector<QStringList> Widest() const {
        constexpr qsizetype kLongest = 20;
        QVector<QStringList> out(int(kColumns.size()));
        const QVector<LoadedResult>& loaded = gScore->Loaded();
        std::vector<bool> players, games;
        const auto mark = [](std::vector<bool>& seen, quint32 i) {
            if (i >= seen.size()) seen.resize(i + 1);
            seen[i] = true;
        };
        QHash<qint32, const LoadedResult*> days; // one result of each day shown
        QVector<const LoadedResult*> unread, texts;
        std::array<qint32, 3> low, high; // score, time, moves
        low.fill(std::numeric_limits<qint32>::max());
        high.fill(std::numeric_limits<qint32>::min());
        quint32 number = 0; // the largest game number held as a number
        bool won = false, lost = false;
        for (const qint32 at : places_) {
            if (at < 0 || at >= loaded.size()) continue;
            const LoadedResult& r = loaded[at];
            mark(players, r.Player);
            mark(games, r.Game);
            if (r.Day == LoadedResult::NoDay)
                unread.append(&r);
            else if (!days.contains(r.Day))
                days.insert(r.Day, &r);
            const std::array<qint32, 3> v{r.Score, r.Time, r.Moves};
            for (std::size_t i = 0; i < v.size(); ++i) {
                low[i] = std::min(low[i], v[i]);
                high[i] = std::max(high[i], v[i]);
            }
            if (r.GameNoSize == LoadedResult::Number)
                number = std::max(number, r.GameNoAt);
            else
                texts.append(&r);
            (r.Won == 1 ? won : lost) = true;
        }
        if (places_.isEmpty()) return out;
        // The longest few of many texts, by their length.
        const auto longest = [](QStringList all) {
            std::sort(all.begin(), all.end(),
                      [](const QString& a, const QString& b) { return a.size() > b.size(); });
            return all.mid(0, kLongest);
        };
        QStringList dates;
        for (const LoadedResult* r : std::as_const(days)) dates << ShownDate(*r);
        for (const LoadedResult* r : std::as_const(unread)) dates << ShownDate(*r);
        out[0] = longest(dates);
        LoadedResult r;
        for (quint32 i = 0; i < players.size(); ++i) {
            r.Player = quint16(i);
            if (players[i]) out[1] << ResultList::CellText(gScore->PlayerOf(r));
        }
        for (quint32 i = 0; i < games.size(); ++i) {
            r.Game = i;
            if (games[i]) out[2] << ResultList::CellText(gScore->GameOf(r));
        }
        out[3] << QString::number(low[0]) << QString::number(high[0]);
        out[4] << mFunc::FormatSeconds(low[1]) << mFunc::FormatSeconds(high[1]);
        out[5] << QString::number(low[2]) << QString::number(high[2]);
        if (won) out[6] << GetStatusText(1);
        if (lost) out[6] << GetStatusText(0);
        // The texts only: a number is no wider than the largest one.
        std::partial_sort(texts.begin(), texts.begin() + std::min(kLongest, texts.size()),
                          texts.end(), [](const LoadedResult* a, const LoadedResult* b) {
                              return a->GameNoSize > b->GameNoSize;
                          });
        QStringList numbers{QString::number(number)};
        for (const LoadedResult* t : texts.mid(0, kLongest))
            numbers << ResultList::CellText(gScore->GameNoOf(*t));
        out[7] = longest(numbers);
        return out;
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
    // Laid out as the other result lists, over the shown results.
    auto* view = new ResultView(this, "lvLog");
    lvLog = view;
    log_ = new LogList(lvLog);
    view->SetList(log_, [this] { return log_->Widest(); });
    // Every column, the last one too, fits what it shows, and the list scrolls sideways when
    // they are wider than the window: a stretched last column cut a long game number.
    lvLog->header()->setStretchLastSection(false);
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
