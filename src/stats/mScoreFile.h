#pragma once

#include "ScoreRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>
#include <functional>
#include <optional>

// A player's score file: one line per ended game, appended and never changed.
//
// A line holds seven fields separated by commas: "date","game name",game number,time,moves,
// score,won. Texts stand between double quotes, with a quote inside a text written twice, so
// no game name or number can break a line or shift the fields of the ones after it. A game
// number held as a number is written bare, one held as text between quotes. Lines end in
// CR LF; LF alone is read as well.
namespace mScoreFile {

// The file of a player: beside the product folder appDir (in its parent), named after that
// folder directly followed by the player's name and ".sre" ("Orvane 5.0Player1.sre"). The
// name goes through SafeFileName, so a name holding "/" or ".." still gets its own file there.
QString PathIn(const QString& appDir, const QString& player);

// One line, without its line end. With `withPlayer`, the player's name follows the seven
// fields as an eighth, a text: the line of a file that holds the results of several players
// (the results no score file could take).
QByteArray FormatLine(const ScoreRecord& record, bool withPlayer = false);

// One line (without its line end) read back; no value for a line that is not a complete
// result: a missing or extra field, an unclosed text, a text where a number belongs, a number
// out of range. Player is the eighth field of a line written with its player, else empty.
std::optional<ScoreRecord> ParseLine(QStringView line);

// A score file grows by a line of some 60 bytes per game: a million games fit many times over.
// Anything larger (or a pipe, or a device) is not read at all.
inline constexpr qint64 MaxFileSize = qint64(64) * 1024 * 1024;

struct ReadResult {
    bool Exists = false;
    int Skipped = 0; // damaged lines left out
    QString Error;   // a file that is there but was refused, named
};

// A line in the form the program writes it, read straight from the file's bytes: printable
// ASCII only, every text between quotes with no quote inside, every number plain digits (a "-"
// before the signed ones) in range, no blanks between the fields. The texts are views of the
// line. Any other line is no written line, though ParseLine may still read it.
struct WrittenLine {
    QByteArrayView Date, GameName, GameNo;
    bool GameNoIsText = false;
    qint32 Time = 0, Moves = 0, Score = 0;
    qint16 Won = 0;
};
std::optional<WrittenLine> ParseWritten(QByteArrayView line);
// The record a written line holds; Player stays empty.
ScoreRecord ToRecord(const WrittenLine& line);

// The whole of a score file, or no value when it is missing or refused (then `error` names it
// and says why; it stays empty for a missing file).
std::optional<QByteArray> ReadBytes(const QString& path, QString* error = nullptr);

// The lines of a score file's bytes, in order. A line in the written form goes to `written`
// (its views point into `bytes`); any other line is decoded on its own (UTF-8, or Latin-1 when
// that line is not valid UTF-8) and read by ParseLine, and a complete result goes to `other`. Blank
// lines are passed over; the number of damaged ones comes back.
int ReadLines(const QByteArray& bytes, const std::function<void(const WrittenLine&)>& written,
              const std::function<void(ScoreRecord&&)>& other);

// The results of a score file's bytes appended to records, each with Player = player; the
// number of damaged lines skipped comes back.
int ParseInto(const QByteArray& bytes, const QString& player, QVector<ScoreRecord>& records);

// Appends every result of the file at path to records, each with Player = player. Damaged
// lines are skipped and the rest load. A missing file adds nothing.
ReadResult ReadInto(const QString& path, const QString& player, QVector<ScoreRecord>& records);

// Adds one line at the end of the file, creating it when missing. When the last line was cut
// short (no line end), the new one still starts on a line of its own. False when the file
// can't be opened or written, or when the line would make it larger than MaxFileSize (the
// readers would refuse the file). With `once` (a result written again after a kill), a file that
// already holds exactly this line, anywhere, is left as it is: the line was written before the
// kill, and other results may have come after it since. The append holds the file's advisory
// lock (flock, exclusive) from its first look to its last byte, and opens the file again when
// another one was put in its place meanwhile: whatever rewrites a score file whole takes the
// same lock, so that no line is lost between its read and its replace.
// `code`, when given, gets the system's error number of a failure (EINVAL for a file that is
// no ordinary file), or 0.
// With `withPlayer`, the line holds the player's name too (FormatLine).
bool Append(const QString& path, const ScoreRecord& record, QString* error = nullptr,
            bool once = false, int* code = nullptr, bool withPlayer = false);

} // namespace mScoreFile
