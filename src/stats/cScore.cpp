#include "cScore.h"

#include "FileSystem.h"
#include "Prompter.h"
#include "SettingsSection.h"
#include "StoredDate.h"
#include "cData.h"
#include "frmMain.h"
#include "mCustomize.h"
#include "mScoreFile.h"
#include "mStatExport.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <algorithm>
#include <limits>

cScore* gScore = nullptr;

namespace {

// Sums are 32-bit; a total past that range stops at its end instead of wrapping round.
qint32 Clamp32(qint64 v) {
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// Every listed player: all slots are looked at, so a gap in the slots hides no one.
template <typename Each> void ForEachPlayer(Each each) {
    for (int slot = 1; slot <= SettingsSection::PlayerSlots; ++slot) {
        const QString name = mCustomize::GetPlayer(slot);
        if (!name.isEmpty()) each(name);
    }
}

} // namespace

QString GetStatusText(qint16 won) {
    return won == 1 ? QStringLiteral("Won") : QStringLiteral("Lost");
}

QString cScore::ScoreFile(const QString& Player) {
    return mScoreFile::PathIn(gData->AppDir(), Player);
}

bool cScore::AddScore(ScoreRecord result, qint16 mWon) {
    result.Date = StoredDateText(QDateTime::currentDateTime());
    result.Won = mWon;
    result.Player = mCustomize::GetCurPlayer();
    return AddEnded(result, false);
}

bool cScore::AddEnded(const ScoreRecord& result, bool once) {
    const QString path = ScoreFile(result.Player);
    QString error;
    if (mScoreFile::Append(path, result, &error, once)) return true;
    Prompter::Current().Message(
        QStringLiteral("The result of this game could not be recorded in %1.\n%2")
            .arg(QDir::toNativeSeparators(path), error),
        Prompter::Icon::Warning, gData->ProdName());
    return false;
}

void cScore::AddSesGame(ScoreRecord result, qint16 mWon) {
    if (sesGames_.size() >= MaxSesGames) return;
    result.Date.clear();
    result.Won = mWon;
    result.Player = mCustomize::GetCurPlayer();
    sesGames_.append(std::move(result));
}

void cScore::OpenScore(const QString& Player) {
    const qsizetype from = scores_.size();
    const mScoreFile::ReadResult read = mScoreFile::ReadInto(ScoreFile(Player), Player, scores_);
    skipped_ += read.Skipped;
    ReadDays(from);
    if (!read.Error.isEmpty()) TellRefused({read.Error});
}

void cScore::ReadDays(qsizetype from) {
    StoredDateReader reader;
    for (qsizetype i = from; i < scores_.size(); ++i) {
        ScoreRecord& r = scores_[i];
        r.Day = reader.Day(r.Date);
    }
}

void cScore::TellRefused(const QStringList& errors) {
    // The player's other results still load; the refused file is left as it is.
    Prompter::Current().Message(QStringLiteral("These score files were not read:\n") +
                                    errors.join(u'\n'),
                                Prompter::Icon::Warning, gData->ProdName());
}

void cScore::CloseScore() {
    scores_.clear();
    scores_.squeeze();
    ClearTop();
    skipped_ = 0;
}

void cScore::OpenAllScore() {
    scores_.clear();
    skipped_ = 0;
    // Each file is parsed as soon as it is read and its text let go, so one file's text is held
    // at a time: the memory a first opening of a run touches for the first time costs more than
    // reading the lines. The list grows in place as it is appended to.
    QStringList refused;
    ForEachPlayer([&](const QString& name) {
        QString error;
        if (auto text = mScoreFile::ReadText(ScoreFile(name), &error))
            skipped_ += mScoreFile::ParseInto(*text, name, scores_);
        else if (!error.isEmpty())
            refused << error;
    });
    if (!refused.isEmpty()) TellRefused(refused);
    ReadDays(0);
}

void cScore::ClearStat() {
    const QString title = gData->ProdName();
    if (!Prompter::Current().AskYesNo(QStringLiteral("Are you sure you want to clear the "
                                                     "Statistics, High Score and Log for all "
                                                     "Players and Games ?"),
                                      title))
        return;
    QStringList failed;
    ForEachPlayer([&](const QString& name) {
        const QString path = ScoreFile(name);
        if (gFileSystem->FileExists(path) && !gFileSystem->DeleteFile(path))
            failed << QDir::toNativeSeparators(path);
    });
    if (!failed.isEmpty()) {
        Prompter::Current().Message(QStringLiteral("These score files could not be deleted:\n") +
                                        failed.join('\n'),
                                    Prompter::Icon::Warning, title);
        return;
    }
    Prompter::Current().Message(QStringLiteral("Statistics, High Score and Log have been Cleared."),
                                Prompter::Icon::Information, title);
}

void cScore::ClearTop() {
    topList_.fill(ScoreRecord{});
}

void cScore::InsertTop(int place, const ScoreRecord& r) {
    for (int p = TopPlaces; p > place; --p) topList_[p] = topList_[p - 1];
    topList_[place] = r;
}

void cScore::Sort(const QString& gName, const QString& Player, qint16 Won) {
    ClearTop();
    for (const ScoreRecord& r : scores_) {
        if (r.Score <= 0) continue;
        if (Won == 1 && r.Won == 0) continue;
        if (!gName.isEmpty() && gName != r.GameName) continue;
        if (!Player.isEmpty() && Player != r.Player) continue;
        // An empty place scores 0, so it always takes the result; among equal scores the one
        // loaded later goes above.
        for (int p = 1; p <= TopPlaces; ++p) {
            if (topList_[p].Score <= r.Score) {
                InsertTop(p, r);
                break;
            }
        }
    }
}

void cScore::FinSort(qint16 Time, qint16 Moves) {
    const bool byTime = Time == -1 && Moves != -1;
    const auto key = [byTime](const ScoreRecord& r) { return byTime ? r.Time : r.Moves; };
    ClearTop();
    int used = 0;
    for (const ScoreRecord& r : scores_) {
        if (r.Won != 1 || key(r) <= 0) continue;
        for (int p = 1; p <= TopPlaces; ++p) {
            if (p > used || key(topList_[p]) >= key(r)) {
                InsertTop(p, r);
                used = qMin(used + 1, TopPlaces);
                break;
            }
        }
    }
}

template <typename Pred>
StatTotals cScore::TotalsOf(const QVector<ScoreRecord>& list, Pred counts) const {
    qint64 played = 0, won = 0, score = 0, moves = 0, time = 0;
    for (const ScoreRecord& r : list) {
        if (!counts(r)) continue;
        ++played;
        if (r.Won == 1) ++won;
        score += r.Score;
        moves += r.Moves;
        time += r.Time;
    }
    StatTotals t;
    t.Played = Clamp32(played);
    t.Won = Clamp32(won);
    t.Lost = t.Played - t.Won;
    t.Score = Clamp32(score);
    t.Moves = Clamp32(moves);
    t.Time = Clamp32(time);
    return t;
}

template <typename Pred> StatTotals cScore::Totals(Pred counts) const {
    return TotalsOf(scores_, counts);
}

StatTotals cScore::GetAllStat() const {
    return Totals([](const ScoreRecord&) { return true; });
}

StatTotals cScore::GetGameStat(const QString& gName) const {
    return Totals([&](const ScoreRecord& r) { return r.GameName == gName; });
}

StatTotals cScore::GetPlayerStat(const QString& Player) const {
    return Totals([&](const ScoreRecord& r) { return r.Player == Player; });
}

StatTotals cScore::GetSesStat() const {
    return TotalsOf(sesGames_, [](const ScoreRecord&) { return true; });
}

DateStat cScore::GetDateStat(const QString& dateText, const QString& interval) const {
    DateStat d;
    const auto when = ParseStoredDate(dateText);
    if (!when) return d;
    const QDate day = when->date();
    const QLocale locale;
    // The period as its first and last day. Each result's day was read as it was loaded, so a
    // period is one pass of plain compares.
    QDate first = day, last = day;
    if (interval == QLatin1String("d")) {
        d.Label = locale.toString(day, QStringLiteral("MMM dd"));
    } else if (interval == QLatin1String("m")) {
        d.Label = locale.toString(day, QStringLiteral("MMM yy"));
        first = QDate(day.year(), day.month(), 1);
        last = first.addMonths(1).addDays(-1);
    } else if (interval == QLatin1String("yyyy")) {
        d.Label = locale.toString(day, QStringLiteral("yyyy"));
        first = QDate(day.year(), 1, 1);
        last = QDate(day.year(), 12, 31);
    } else {
        return d;
    }
    const StatTotals t = Totals([first, last](const ScoreRecord& r) {
        return r.Day.isValid() && first <= r.Day && r.Day <= last;
    });
    d.Played = t.Played;
    d.Won = t.Won;
    d.Lost = t.Lost;
    d.Score = t.Score;
    d.Moves = t.Moves;
    d.Time = t.Time;
    return d;
}

ScoreRecord cScore::GetScore(qint32 i) const {
    if (i < 1 || i > scores_.size()) return {};
    return scores_[i - 1];
}

ScoreRecord cScore::GetGameScore(const QString& gName, qint32 n) const {
    if (n < 1) return {};
    qint32 seen = 0;
    for (const ScoreRecord& r : scores_)
        if (r.GameName == gName && ++seen == n) return r;
    return {};
}

ScoreRecord cScore::GetTopScore(qint16 pos) const {
    if (pos < 1 || pos > TopPlaces) return {};
    return topList_[pos];
}

bool cScore::WriteStat(const QString& path, QString* error) const {
    return mStatExport::Write(
        path, mStatExport::Text(*this, mCustomize::GetCurPlayer(), QDateTime::currentDateTime()),
        error);
}

void cScore::ExportStat() {
    // The board's one file dialog; a dialog of its own where no board window is loaded.
    static CommonDialog standalone;
    CommonDialog& cd1 = gMain ? gMain->cd1 : standalone;
    cd1.SetFileName(QStringLiteral("Scoreboard"));
    cd1.SetFilter(QStringLiteral("Text File (*.txt) |*.txt"));
    cd1.SetFlags(CommonDialog::OverwritePrompt);
    // What a game file's dialog left would otherwise name the export.
    cd1.SetDefaultExt(QStringLiteral("txt"));
    cd1.SetDialogTitle(QStringLiteral("Export Statistics"));
    if (!cd1.ShowSave()) return;
    const QString path = cd1.FileName();
    OpenAllScore();
    QString error;
    if (!WriteStat(path, &error)) {
        Prompter::Current().Message(
            QStringLiteral("The statistics could not be exported to %1.\n%2")
                .arg(QDir::toNativeSeparators(path), error),
            Prompter::Icon::Warning);
        return;
    }
    Prompter::Current().Message(QStringLiteral("Statistics Successfully Exported to ") + path,
                                Prompter::Icon::Information);
}

ScoreRecord cScore::GetSesGame(qint16 i) const {
    if (i < 1 || i > sesGames_.size()) return {};
    return sesGames_[i - 1];
}
