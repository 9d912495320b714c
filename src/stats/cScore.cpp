#include "cScore.h"

#include "FileSystem.h"
#include "Prompter.h"
#include "SettingsSection.h"
#include "StoredDate.h"
#include "cData.h"
#include "frmMain.h"
#include "mCustomize.h"
#include "mPlayers.h"
#include "mScoreFile.h"
#include "mStatExport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <optional>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>
#include <vector>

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

// What the score files at these paths hold together, as far as a score file can: a larger one
// is refused when it is read, and a file can claim far more than the machine holds (a sparse
// one takes no room at all).
qint64 FilesSize(const QStringList& paths) {
    qint64 size = 0;
    for (const QString& path : paths) {
        const qint64 bytes = QFileInfo(path).size();
        if (bytes > 0 && bytes <= mScoreFile::MaxFileSize) size += bytes;
    }
    return size;
}

// A game number of digits that QString::number writes back as they stand (no leading zero)
// and that fit a loaded result's 32 bits; no value for any other.
std::optional<quint32> ShortNumber(QByteArrayView digits) {
    if (digits.isEmpty() || digits.size() > 9 || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    quint32 v = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + quint32(c - '0');
    }
    return v;
}

// A name too long for a file name is too long for a line of a box as well: it is shown cut,
// with its length (between quotes when `quoted`).
QString ShownText(const QString& name, bool quoted) {
    constexpr int shown = 40;
    const QString q = quoted ? QStringLiteral("\"") : QString();
    if (name.size() <= 2 * shown) return q + name + q;
    return QStringLiteral("%1%2…%1 (%3 characters)").arg(q, name.left(shown)).arg(name.size());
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

QString cScore::NotRecordedFile() {
    return gFileSystem->BuildPath(gData->AppDir(), QStringLiteral("Results not recorded.sre"));
}

bool cScore::AddEnded(const ScoreRecord& result, bool once, bool kept, QStringList* told) {
    const QString path = ScoreFile(result.Player);
    QString error;
    int code = 0;
    if (mScoreFile::Append(path, result, &error, once, &code)) return true;
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(file.path()) + QDir::separator() +
                          ShownText(file.fileName(), false);
    // Written again at a start, the game is not the one the player has just ended: it is named.
    const QString game = once ? QStringLiteral("The result of the game %1 %2 of an earlier session")
                                    .arg(result.GameName, result.GameNo)
                              : QStringLiteral("The result of this game");
    QString text;
    bool done = false;
    if (code == ENAMETOOLONG) {
        // No file of that name can ever be made: the line is kept, as the score file has it
        // and with the player's name after it (the file holds every such player's results), in
        // a file of the data folder where the player finds it, and nothing waits for it.
        const QString aside = NotRecordedFile();
        const QFileInfo asideFile(aside);
        QString why;
        done = mScoreFile::Append(aside, result, &why, true, nullptr, true);
        text = QStringLiteral("%1 can't be recorded: the name of the score file of the player %2 "
                              "is too long for the file system.\n%3\n")
                   .arg(game, ShownText(result.Player, true), error);
        text += done ? QStringLiteral("It is kept, with the player's name, in the file \"%1\" in "
                                      "the folder\n%2\nThat text file holds the results that "
                                      "could not be recorded in their player's score file, one "
                                      "a line. To record later results, choose a player with a "
                                      "shorter name, or rename this one (Players).")
                           .arg(asideFile.fileName(), QDir::toNativeSeparators(asideFile.path()))
                     : QStringLiteral("It could not be kept in %1 either (%2).%3")
                           .arg(QDir::toNativeSeparators(aside), why,
                                kept ? QStringLiteral(" It is kept, and a later start records it.")
                                     : QString());
    } else {
        text = QStringLiteral("%1 could not be recorded in %2.\n%3").arg(game, shown, error);
        if (code == EISDIR)
            text += QStringLiteral("\nA folder stands where the score file goes: once it is "
                                   "removed or renamed, the result can be recorded.");
        if (kept) text += QStringLiteral("\nIt is kept, and a later start records it.");
    }
    // The same failure of a result that waits is told once, not at every start: it is known by
    // its file and its error, since the words name the game differently once it is an earlier
    // session's.
    const QString failure =
        QStringLiteral("record %1: %2").arg(path, code != 0 ? QString::number(code) : error);
    if (told && told->contains(failure)) return done;
    if (told) told->append(failure);
    Prompter::Current().Message(text, Prompter::Icon::Warning, gData->ProdName());
    return done;
}

void cScore::AddSesGame(ScoreRecord result, qint16 mWon) {
    if (sesGames_.size() >= MaxSesGames) return;
    result.Date.clear();
    result.Won = mWon;
    result.Player = mCustomize::GetCurPlayer();
    sesGames_.append(std::move(result));
}

QString cScore::TextOf(quint32 at, quint32 size) const {
    if (size == LoadedResult::Decoded) return t_.decoded.value(at);
    if (size == LoadedResult::Number) return QString::number(at);
    if (qsizetype(at) + qsizetype(size) > t_.texts.size()) return QString();
    return QString::fromLatin1(t_.texts.constData() + at, size);
}

QString cScore::DateOf(const LoadedResult& r) const {
    if (r.DateSize == LoadedResult::StoredForm)
        return StoredFormText(QDate::fromJulianDay(r.Day), int(r.DateAt));
    return TextOf(r.DateAt, r.DateSize);
}

ScoreRecord cScore::RecordOf(const LoadedResult& l) const {
    ScoreRecord r;
    r.Date = DateOf(l);
    r.GameName = GameOf(l);
    r.GameNo = GameNoOf(l);
    r.GameNoIsText = l.GameNoIsText;
    r.Time = l.Time;
    r.Moves = l.Moves;
    r.Score = l.Score;
    r.Won = l.Won;
    r.Player = PlayerOf(l);
    if (l.Day != LoadedResult::NoDay) r.Day = QDate::fromJulianDay(l.Day);
    return r;
}

quint32 cScore::Tables::GameNumber(const QString& name) {
    auto at = gameIndex.constFind(name);
    if (at == gameIndex.cend()) {
        at = gameIndex.insert(name, int(games.size()));
        games.append(name);
    }
    return quint32(*at);
}

quint16 cScore::Tables::PlayerNumber(const QString& player) {
    int who = int(players.indexOf(player));
    if (who < 0) {
        who = int(players.size());
        players.append(player);
    }
    return quint16(who);
}

cScore::FileResults cScore::ReadResults(const QByteArray& bytes, StoredDateReader& dates) {
    FileResults part;
    part.scores.reserve(qsizetype(bytes.size() / LineBytes + 1));
    part.texts.reserve(qsizetype(bytes.size() / 2));
    // Each date is read once, here, so that a period is counted later with plain compares; and
    // each game name of a file is looked up once.
    QHash<QString, quint32> gameIndex;
    QHash<QByteArray, quint32> fileGames;
    const auto game = [&](const QString& name) {
        auto at = gameIndex.constFind(name);
        if (at == gameIndex.cend()) {
            at = gameIndex.insert(name, quint32(part.games.size()));
            part.games.append(name);
        }
        return *at;
    };
    const auto dayOf = [](const QDate& d) {
        return d.isValid() ? qint32(d.toJulianDay()) : LoadedResult::NoDay;
    };
    const auto base = [&](qint32 time, qint32 moves, qint32 score, qint16 won, bool text) {
        LoadedResult r;
        r.Time = time;
        r.Moves = moves;
        r.Score = score;
        r.Won = won;
        r.GameNoIsText = text;
        return r;
    };
    // A text kept among the file's texts.
    const auto keep = [&part](QByteArrayView text, quint32& at, quint32& size) {
        at = quint32(part.texts.size());
        size = quint32(text.size());
        part.texts.append(text);
    };
    part.skipped = mScoreFile::ReadLines(
        bytes,
        [&](const mScoreFile::WrittenLine& w) {
            LoadedResult r = base(w.Time, w.Moves, w.Score, w.Won, w.GameNoIsText);
            // A date in the stored form and a short number are written again from their values
            // when they are shown; only other texts are kept.
            QDate day;
            int seconds = 0;
            if (ReadStoredForm(w.Date, &day, &seconds)) {
                r.Day = dayOf(day);
                r.DateAt = quint32(seconds);
                r.DateSize = LoadedResult::StoredForm;
            } else {
                r.Day = dayOf(dates.Day(w.Date));
                keep(w.Date, r.DateAt, r.DateSize);
            }
            if (const auto n = ShortNumber(w.GameNo)) {
                r.GameNoAt = *n;
                r.GameNoSize = LoadedResult::Number;
            } else {
                keep(w.GameNo, r.GameNoAt, r.GameNoSize);
            }
            const QByteArray name = QByteArray::fromRawData(w.GameName.data(), w.GameName.size());
            auto known = fileGames.constFind(name);
            if (known == fileGames.cend())
                known = fileGames.insert(QByteArray(name), game(QString::fromLatin1(name)));
            r.Game = *known;
            part.scores.append(r);
        },
        [&](ScoreRecord&& d) {
            LoadedResult r = base(d.Time, d.Moves, d.Score, d.Won, d.GameNoIsText);
            r.Game = game(d.GameName);
            r.Day = dayOf(dates.Day(d.Date));
            r.DateSize = r.GameNoSize = LoadedResult::Decoded;
            r.DateAt = quint32(part.decoded.size());
            part.decoded.append(std::move(d.Date));
            r.GameNoAt = quint32(part.decoded.size());
            part.decoded.append(std::move(d.GameNo));
            part.scores.append(r);
        });
    return part;
}

void cScore::Tables::Merge(const FileResults& part, const QString& player) {
    const quint16 who = PlayerNumber(player);
    // The file's games, texts and decoded texts become the tables': numbers and places moved.
    QVector<quint32> fileGames(part.games.size());
    for (qsizetype i = 0; i < part.games.size(); ++i) fileGames[i] = GameNumber(part.games[i]);
    const quint32 textBase = quint32(texts.size());
    const quint32 decodedBase = quint32(decoded.size());
    texts.append(part.texts);
    decoded.append(part.decoded);
    const auto moved = [&](quint32& at, quint32 size, quint32 valueKind) {
        if (size == LoadedResult::Decoded)
            at += decodedBase;
        else if (size != valueKind)
            at += textBase;
    };
    for (LoadedResult r : part.scores) {
        r.Game = fileGames.value(r.Game);
        r.Player = who;
        moved(r.DateAt, r.DateSize, LoadedResult::StoredForm);
        moved(r.GameNoAt, r.GameNoSize, LoadedResult::Number);
        scores.append(r);
    }
    skipped += part.skipped;
}

void cScore::Tables::Reserve(qint64 fileBytes) {
    // Room for the results and texts of files of this size, made once: a list grown step by
    // step is copied at each step, and room that is never filled costs no memory. A file with
    // shorter lines, or more texts kept, only makes a list grow once more.
    scores.reserve(scores.size() + qsizetype(fileBytes / LineBytes + 1));
    texts.reserve(texts.size() + qsizetype(fileBytes / 2));
}

void cScore::OpenScore(const QString& Player) {
    QString error;
    const QString path = ScoreFile(Player);
    if (const auto bytes = mScoreFile::ReadBytes(path, &error)) {
        StoredDateReader dates;
        t_.Reserve(bytes->size());
        FileResults part = ReadResults(*bytes, dates);
        error = mScoreFile::NoResultError(path, *bytes, int(part.scores.size()), part.skipped);
        t_.Merge(part, Player);
        // Not as OpenAllScore makes them: not kept for its next opening.
        loadedFrom_.reset();
    }
    if (!error.isEmpty()) TellRefused({error});
}

void cScore::TellRefused(const QStringList& errors) {
    // The player's other results still load; the refused file is left as it is.
    Prompter::Current().Message(QStringLiteral("These score files were not read:\n") +
                                    errors.join(u'\n'),
                                Prompter::Icon::Warning, gData->ProdName());
}

void cScore::CloseScore() {
    // Tables that OpenAllScore made are kept for its next opening, which takes them when the
    // files are still the same; any others are released.
    if (loadedFrom_) {
        loadedFrom_->tables = std::exchange(t_, {});
        made_ = std::exchange(loadedFrom_, std::nullopt);
    }
    t_ = {};
    ClearTop();
}

std::vector<cScore::Reading> cScore::Read(const QStringList& paths, const ReadFiles& known) {
    std::vector<Reading> out(std::size_t(paths.size()));
    const qint64 size = FilesSize(paths);
    // The files are read and parsed side by side, a thread for each of a few at a time, when
    // there are several large ones: the player waits for the dialog through all of this.
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        // Each reader learns each shape of date once; older files of several players that it
        // reads share their shapes.
        StoredDateReader dates;
        for (qsizetype i; (i = next.fetch_add(1)) < paths.size();) {
            const QString& path = paths[i];
            Reading& r = out[std::size_t(i)];
            // What the disk holds decides: the same bytes give the same results.
            if (const auto was = known.constFind(path);
                was != known.cend() && RegularFileHolds(path, (*was)->bytes)) {
                r.file = *was;
                continue;
            }
            auto bytes = mScoreFile::ReadBytes(path, &r.error);
            if (!bytes) continue;
            auto file = std::make_shared<ReadFile>();
            file->bytes = std::move(*bytes);
            file->results = ReadResults(file->bytes, dates);
            file->error = mScoreFile::NoResultError(path, file->bytes,
                                                    int(file->results.scores.size()),
                                                    file->results.skipped);
            r.file = std::move(file);
        }
    };
    constexpr qint64 kWorthAThread = 256 * 1024; // bytes of score files for each thread
    const int threads = int(std::min<qint64>(
        {qint64(paths.size()), qint64(std::max(1u, std::thread::hardware_concurrency())),
         size / kWorthAThread + 1, 8}));
    std::vector<std::thread> others;
    for (int t = 1; t < threads; ++t) others.emplace_back(work);
    work();
    for (std::thread& t : others) t.join();
    return out;
}

std::vector<std::shared_ptr<const cScore::ReadFile>> cScore::FilesOf(
    const std::vector<Reading>& read) {
    std::vector<std::shared_ptr<const ReadFile>> files;
    files.reserve(read.size());
    for (const Reading& r : read) files.push_back(r.file);
    return files;
}

cScore::Tables cScore::Load(const QStringList& players, const std::vector<Reading>& read) {
    // Room for exactly what the files gave, made once.
    qsizetype scores = 0, texts = 0;
    for (const Reading& r : read) {
        if (!r.file) continue;
        scores += r.file->results.scores.size();
        texts += r.file->results.texts.size();
    }
    Tables t;
    t.scores.reserve(scores);
    t.texts.reserve(texts);
    for (std::size_t i = 0; i < read.size(); ++i)
        if (read[i].file) t.Merge(read[i].file->results, players[qsizetype(i)]);
    return t;
}

void cScore::OpenAllScore() {
    CloseScore();
    TakeReadAhead();
    QStringList players, paths;
    ForEachPlayer([&](const QString& name) {
        players << name;
        paths << ScoreFile(name);
    });
    const std::vector<Reading> read = Read(paths, read_);
    Made from{{}, players, FilesOf(read)};
    // Tables made of exactly these files are taken as they are: each file was read again, and
    // holds the bytes they were made of. Any others are made now, in the order of the players.
    if (made_ && made_->players == from.players && made_->files == from.files)
        t_ = std::move(made_->tables);
    else
        t_ = Load(players, read);
    made_.reset();
    loadedFrom_ = std::move(from);
    // Only the files listed now are kept as read.
    ReadFiles kept;
    QStringList refused;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Reading& r = read[i];
        if (r.file) kept.insert(paths[qsizetype(i)], r.file);
        const QString& error = r.file ? r.file->error : r.error;
        if (!error.isEmpty()) refused << error;
    }
    read_ = std::move(kept);
    if (!refused.isEmpty()) TellRefused(refused);
}

void cScore::ReadAhead() {
    if (ahead_.joinable()) return;
    QStringList players, paths;
    ForEachPlayer([&](const QString& name) {
        players << name;
        paths << ScoreFile(name);
    });
    ahead_ = std::thread([this, players, paths, known = read_] {
        // Behind whatever the player does meanwhile.
        ::setpriority(PRIO_PROCESS, pid_t(::syscall(SYS_gettid)), 10);
        const std::vector<Reading> read = Read(paths, known);
        aheadMade_ = Made{Load(players, read), players, FilesOf(read)};
    });
}

void cScore::WaitReadAhead() {
    if (!ahead_.joinable()) return;
    ahead_.join();
}

void cScore::TakeReadAhead() {
    WaitReadAhead();
    if (!aheadMade_) return;
    for (qsizetype i = 0; i < aheadMade_->players.size(); ++i)
        if (const auto& file = aheadMade_->files[std::size_t(i)])
            read_.insert(ScoreFile(aheadMade_->players[i]), file);
    // The read-ahead's tables wait for the first opening, unless tables are loaded now.
    if (!loadedFrom_) made_ = std::move(aheadMade_);
    aheadMade_.reset();
}

cScore::~cScore() {
    WaitReadAhead();
}

void cScore::ClearStat() {
    const QString title = gData->ProdName();
    if (!Prompter::Current().AskYesNo(QStringLiteral("Are you sure you want to clear the "
                                                     "Statistics, High Score and Log for all "
                                                     "Players and Games ?"),
                                      title))
        return;
    QStringList failed;
    // Under the score files' lock, with any join a kill left finished first: a note of a join
    // into a deleted file would bring its results back into the next file of that name.
    QString error;
    if (!mPlayers::ChangeScoreFiles(
            [&] {
                ForEachPlayer([&](const QString& name) {
                    const QString path = ScoreFile(name);
                    if (gFileSystem->FileExists(path) && !gFileSystem->DeleteFile(path))
                        failed << QDir::toNativeSeparators(path);
                });
            },
            &error)) {
        Prompter::Current().Message(
            QStringLiteral("The statistics could not be cleared; nothing was deleted.\n") + error,
            Prompter::Icon::Warning, title);
        return;
    }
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

void cScore::SetTop(const std::array<qint32, TopPlaces + 1>& places) {
    ClearTop();
    for (int p = 1; p <= TopPlaces; ++p)
        if (places[p] >= 0) topList_[p] = RecordOf(t_.scores[places[p]]);
}

void cScore::Sort(const QString& gName, const QString& Player, qint16 Won) {
    // The places are kept as numbers while the list is gone through; only the 20 kept become
    // records.
    std::array<qint32, TopPlaces + 1> top;
    top.fill(-1);
    const auto scoreAt = [&](int p) { return top[p] < 0 ? 0 : t_.scores[top[p]].Score; };
    const int game = gName.isEmpty() ? -1 : GameIndex(gName);
    const int player = Player.isEmpty() ? -1 : PlayerIndex(Player);
    const bool none = (!gName.isEmpty() && game < 0) || (!Player.isEmpty() && player < 0);
    for (qint32 i = 0; !none && i < t_.scores.size(); ++i) {
        const LoadedResult& r = t_.scores[i];
        if (r.Score <= 0) continue;
        if (Won == 1 && r.Won == 0) continue;
        if (game >= 0 && r.Game != quint32(game)) continue;
        if (player >= 0 && r.Player != player) continue;
        // An empty place scores 0, so it always takes the result; among equal scores the one
        // loaded later goes above.
        for (int p = 1; p <= TopPlaces; ++p) {
            if (scoreAt(p) <= r.Score) {
                std::move_backward(top.begin() + p, top.end() - 1, top.end());
                top[p] = i;
                break;
            }
        }
    }
    SetTop(top);
}

void cScore::FinSort(qint16 Time, qint16 Moves) {
    const bool byTime = Time == -1 && Moves != -1;
    const auto key = [byTime](const LoadedResult& r) { return byTime ? r.Time : r.Moves; };
    std::array<qint32, TopPlaces + 1> top;
    top.fill(-1);
    int used = 0;
    for (qint32 i = 0; i < t_.scores.size(); ++i) {
        const LoadedResult& r = t_.scores[i];
        if (r.Won != 1 || key(r) <= 0) continue;
        for (int p = 1; p <= TopPlaces; ++p) {
            if (p > used || key(t_.scores[top[p]]) >= key(r)) {
                std::move_backward(top.begin() + p, top.end() - 1, top.end());
                top[p] = i;
                used = qMin(used + 1, TopPlaces);
                break;
            }
        }
    }
    SetTop(top);
}

namespace {

// Totals summed in 64 bits, each clamped to 32 when they are read.
struct Sums {
    qint64 played = 0, won = 0, score = 0, moves = 0, time = 0;

    template <typename Result> void Add(const Result& r) {
        ++played;
        if (r.Won == 1) ++won;
        score += r.Score;
        moves += r.Moves;
        time += r.Time;
    }
    StatTotals Totals() const {
        StatTotals t;
        t.Played = Clamp32(played);
        t.Won = Clamp32(won);
        t.Lost = t.Played - t.Won;
        t.Score = Clamp32(score);
        t.Moves = Clamp32(moves);
        t.Time = Clamp32(time);
        return t;
    }
};

} // namespace

template <typename List, typename Pred> StatTotals cScore::TotalsOf(const List& list, Pred counts) {
    Sums sums;
    for (const auto& r : list)
        if (counts(r)) sums.Add(r);
    return sums.Totals();
}

void cScore::GetEachStat(QVector<StatTotals>* games, QVector<StatTotals>* players) const {
    std::vector<Sums> byGame(std::size_t(t_.games.size())), byPlayer(std::size_t(t_.players.size()));
    for (const LoadedResult& r : t_.scores) {
        if (r.Game < byGame.size()) byGame[r.Game].Add(r);
        if (r.Player < byPlayer.size()) byPlayer[r.Player].Add(r);
    }
    const auto totals = [](const std::vector<Sums>& sums, QVector<StatTotals>* out) {
        if (!out) return;
        out->clear();
        out->reserve(qsizetype(sums.size()));
        for (const Sums& s : sums) out->append(s.Totals());
    };
    totals(byGame, games);
    totals(byPlayer, players);
}

template <typename Pred> StatTotals cScore::Totals(Pred counts) const {
    return TotalsOf(t_.scores, counts);
}

StatTotals cScore::GetAllStat() const {
    return Totals([](const LoadedResult&) { return true; });
}

StatTotals cScore::GetGameStat(const QString& gName) const {
    const int game = GameIndex(gName);
    return Totals([game](const LoadedResult& r) { return game >= 0 && r.Game == quint32(game); });
}

StatTotals cScore::GetPlayerStat(const QString& Player) const {
    const int player = PlayerIndex(Player);
    return Totals([player](const LoadedResult& r) { return r.Player == player; });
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
    const qint64 from = first.toJulianDay(), to = last.toJulianDay();
    const StatTotals t = Totals([from, to](const LoadedResult& r) {
        return r.Day != LoadedResult::NoDay && from <= r.Day && r.Day <= to;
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
    if (i < 1 || i > t_.scores.size()) return {};
    return RecordOf(t_.scores[i - 1]);
}

ScoreRecord cScore::GetGameScore(const QString& gName, qint32 n) const {
    const int game = GameIndex(gName);
    if (n < 1 || game < 0) return {};
    qint32 seen = 0;
    for (const LoadedResult& r : t_.scores)
        if (r.Game == quint32(game) && ++seen == n) return RecordOf(r);
    return {};
}

QVector<ScoreRecord> cScore::GetGameScores(const QString& gName, qint32 count) const {
    QVector<ScoreRecord> out;
    const int game = GameIndex(gName);
    if (game < 0 || count < 1) return out;
    for (const LoadedResult& r : t_.scores) {
        if (r.Game != quint32(game)) continue;
        out.append(RecordOf(r));
        if (out.size() == count) break;
    }
    return out;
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
