#pragma once

#include "ScoreRecord.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class StoredDateReader;

// A loaded result as the store keeps it: its numbers, its day, and where its texts are. A
// statistics dialog loads every result of every player, 100,000 and more, so each is kept in
// a few dozen bytes rather than as a ScoreRecord with four texts of its own: a date in the
// stored form and a short game number are kept as their values and written again when shown,
// other texts are kept once in one buffer (or, for the rare line that had to be decoded, in a
// list of texts), and the game and player are numbers in the store's tables.
struct LoadedResult {
    static constexpr qint32 NoDay = std::numeric_limits<qint32>::min();
    // The kinds of text that are not in the buffer, in place of a size.
    static constexpr quint32 Decoded = std::numeric_limits<quint32>::max(); // at: index
    static constexpr quint32 StoredForm = Decoded - 1; // a date; at: its seconds in the day
    static constexpr quint32 Number = Decoded - 2;     // a game number; at: its value

    qint32 Time = 0;
    qint32 Moves = 0;
    qint32 Score = 0;
    qint32 Day = NoDay; // the Julian day of the date, NoDay when it can't be read
    quint32 DateAt = 0, DateSize = 0;
    quint32 GameNoAt = 0, GameNoSize = 0;
    quint32 Game = 0;   // in the game names loaded
    quint16 Player = 0; // in the players loaded
    qint16 Won = 0;
    bool GameNoIsText = false;
};
Q_DECLARE_TYPEINFO(LoadedResult, Q_PRIMITIVE_TYPE);

// The score store: each player's results in that player's score file, and the session list of
// the games ended since the program started, kept in memory only. The statistics dialogs load
// every listed player's results, read the top lists and totals built from them, and put them
// aside when they close, for the next opening to take while the files are the same. Results
// are handed out as copies.
class cScore {
public:
    static constexpr int TopPlaces = 20;
    // The session list's count is a 16-bit number.
    static constexpr int MaxSesGames = 32767;

    // Not used by the program; kept with its reader as the store has always had it.
    qint16 mFavTop = 0;

    // Appends a result (the current game's, as the session hands it over) to the current
    // player's score file; its Date and Player are set here. A file that can't be written is
    // reported to the player and the game goes on; false then.
    bool AddScore(ScoreRecord result, qint16 mWon);
    // Appends a result whose Date, Won and Player were fixed when its game ended, to that
    // player's score file. With `once` (written again at a start, for a game of an earlier
    // session), a file that already holds exactly this result keeps it once. A failure is
    // reported (with `once`, naming the game; with `kept`, saying that the ending's mark keeps
    // the result for a later start); false then. A failure already in `told` is not reported
    // again, and one that is goes into it. A score file whose name is too long for the file
    // system can never be made: the result goes to NotRecordedFile instead (true then).
    bool AddEnded(const ScoreRecord& result, bool once, bool kept = false,
                  QStringList* told = nullptr);
    // Where results go that no score file can take: "Results not recorded.sre" in the data
    // folder, one line each, as a score file holds them.
    static QString NotRecordedFile();

    // The top 20 loaded results by score, best first; only positive scores, only won ones when
    // Won is 1, only the game and player named (an empty name takes every one).
    void Sort(const QString& gName, const QString& Player, qint16 Won);
    // The top 20 won results, lowest first, by time when Time is -1, else by moves when Moves
    // is -1 (moves when both are). A key of 0 is never listed.
    void FinSort(qint16 Time, qint16 Moves);

    // Adds the player's results to the loaded ones; a player without a file adds none.
    void OpenScore(const QString& Player);
    void CloseScore();
    // Loads the results of every listed player afresh, in slot order then line order. Each file
    // is read; one whose bytes are those it had when last read is not parsed again.
    void OpenAllScore();
    // Reads and parses every listed player's score file on a thread of its own, for the first
    // statistics dialog: started once the board is up. OpenAllScore waits for what is left of
    // it and still reads each file, so a file changed since is parsed again.
    void ReadAhead();
    // Waits for ReadAhead's thread to end (before the program's own end).
    void WaitReadAhead();
    cScore() = default;
    cScore(const cScore&) = delete;
    cScore& operator=(const cScore&) = delete;
    ~cScore();
    // Asks, then deletes the score files of every listed player. Loaded results and the session
    // list stay as they are.
    void ClearStat();

    qint32 ScoreTop() const { return qint32(t_.scores.size()); }
    qint16 FavTop() const { return mFavTop; }

    // Appends a result to the session list, with the current player; Date stays empty.
    void AddSesGame(ScoreRecord result, qint16 mWon);
    qint16 SesTop() const { return qint16(sesGames_.size()); }

    StatTotals GetAllStat() const;
    StatTotals GetGameStat(const QString& gName) const;
    // The results in the same day ("d"), month ("m") or year ("yyyy") as dateText. A result
    // whose date can't be read belongs to no period.
    DateStat GetDateStat(const QString& dateText, const QString& interval) const;
    // Loaded result i, 1..ScoreTop(); an empty record outside.
    ScoreRecord GetScore(qint32 i) const;
    // Every loaded result in order (result i at i - 1), read where a copy of each would cost,
    // with the texts of each.
    const QVector<LoadedResult>& Loaded() const { return t_.scores; }
    QString GameOf(const LoadedResult& r) const { return t_.games.value(r.Game); }
    QString PlayerOf(const LoadedResult& r) const { return t_.players.value(r.Player); }
    QString DateOf(const LoadedResult& r) const;
    QString GameNoOf(const LoadedResult& r) const { return TextOf(r.GameNoAt, r.GameNoSize); }
    ScoreRecord RecordOf(const LoadedResult& r) const;
    // The number a game or player has among the loaded results; -1 when no result names it.
    int GameIndex(const QString& name) const { return t_.gameIndex.value(name, -1); }
    int PlayerIndex(const QString& name) const { return t_.players.indexOf(name); }
    // The n-th loaded result of the game (1-based), or an empty record.
    ScoreRecord GetGameScore(const QString& gName, qint32 n) const;
    // The first `count` loaded results of the game, in order, found in one pass (fewer when it
    // has fewer).
    QVector<ScoreRecord> GetGameScores(const QString& gName, qint32 count) const;
    // The totals of each game and of each player among the loaded results, at their numbers
    // there (GameIndex, PlayerIndex), found in one pass: a dialog that shows every game's and
    // every player's totals went through 100,000 results once for each of them.
    void GetEachStat(QVector<StatTotals>* games, QVector<StatTotals>* players) const;
    // Top-list place 1..20; an empty record for an empty or unknown place.
    ScoreRecord GetTopScore(qint16 pos) const;
    StatTotals GetPlayerStat(const QString& Player) const;
    StatTotals GetSesStat() const;
    ScoreRecord GetSesGame(qint16 i) const;
    // The session list in order (game i at i - 1), for the lists that show it as it is drawn.
    const QVector<ScoreRecord>& SesGames() const { return sesGames_; }

    // The statistics export: asks for the file in the board's file dialog (Cancel ends it with
    // nothing written), loads every listed player's results afresh, which then stay loaded,
    // writes them and says where.
    void ExportStat();
    // Writes the export of the results loaded now; false (the file left as it was) on failure.
    bool WriteStat(const QString& path, QString* error = nullptr) const;

    // The file of a player, as every place that adds, reads, clears, renames or deletes it
    // builds it.
    static QString ScoreFile(const QString& Player);
    // Damaged lines left out by the last loading.
    int SkippedLines() const { return t_.skipped; }

private:
    template <typename Pred> StatTotals Totals(Pred counts) const;
    template <typename List, typename Pred>
    static StatTotals TotalsOf(const List& list, Pred counts);
    // Top-list places 1..20 filled from loaded results at these places (-1 empty).
    void SetTop(const std::array<qint32, TopPlaces + 1>& places);
    void ClearTop();
    // The results of one player's file, read apart from the store (on any thread): its texts at
    // places in its own buffers, its games numbered in the order they first appear in it.
    struct FileResults {
        QVector<LoadedResult> scores;
        QByteArray texts;
        QStringList decoded;
        QStringList games;
        int skipped = 0;
    };
    static FileResults ReadResults(const QByteArray& bytes, StoredDateReader& dates);
    // A score file as it was read: its bytes, their results, and what is to be told of them.
    struct ReadFile {
        QByteArray bytes;
        FileResults results;
        QString error;
    };
    using ReadFiles = QHash<QString, std::shared_ptr<const ReadFile>>; // by path
    // A score file read now: what it gave, or no file and why (empty when it is missing).
    struct Reading {
        std::shared_ptr<const ReadFile> file;
        QString error;
    };
    // Reads the files at `paths`, a thread for each of a few large ones; a file whose bytes are
    // those `known` holds for its path takes that reading.
    static std::vector<Reading> Read(const QStringList& paths, const ReadFiles& known);
    // The loaded results and the tables of their texts, games and players.
    struct Tables {
        QVector<LoadedResult> scores;
        QByteArray texts;    // the loaded texts that are kept as they were read
        QStringList decoded; // texts of lines that were decoded
        QStringList games;
        QHash<QString, int> gameIndex;
        QStringList players;
        int skipped = 0;
        // Makes a file's results these tables', as `player`'s, after those merged before.
        void Merge(const FileResults& part, const QString& player);
        quint16 PlayerNumber(const QString& player);
        quint32 GameNumber(const QString& name);
        // Room for the results and texts of files of this size, made once.
        void Reserve(qint64 fileBytes);
    };
    // The tables of these players' files read so (`read` in the players' order).
    static Tables Load(const QStringList& players, const std::vector<Reading>& read);
    // Tables and the files they were made of: the player waits for none of their making when
    // the files are the same at a dialog's opening.
    struct Made {
        Tables tables;
        QStringList players;
        std::vector<std::shared_ptr<const ReadFile>> files; // in the players' order
    };
    static std::vector<std::shared_ptr<const ReadFile>> FilesOf(const std::vector<Reading>& read);
    QString TextOf(quint32 at, quint32 size) const;
    // About the shortest line the program writes for a result, with its line end.
    static constexpr int LineBytes = 40;
    static void TellRefused(const QStringList& errors);

    Tables t_;
    std::array<ScoreRecord, TopPlaces + 1> topList_{}; // places 1..20
    QVector<ScoreRecord> sesGames_;
    ReadFiles read_; // the listed players' files as last read
    // What the loaded tables were made of, while they are loaded as OpenAllScore made them;
    // and tables made before, kept for the next opening (the last dialog's, or the read-ahead's).
    std::optional<Made> loadedFrom_, made_;
    // Makes what ReadAhead read this store's, once its thread has ended.
    void TakeReadAhead();
    std::thread ahead_;
    std::optional<Made> aheadMade_; // ahead_'s, until an opening takes it
};

// "Won" for a won flag of 1, "Lost" for any other; every list that shows a result's status.
QString GetStatusText(qint16 won);

// The one score store of the program; created at start-up.
extern cScore* gScore;
