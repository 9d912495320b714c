#pragma once

#include "GameNo.h"
#include "TransRec.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The six header lines of a game file.
struct GameFileHeader {
    QString GameName;
    GameNo No;
    qint64 Time = 0;    // seconds played
    int Moves = 0;      // the records that follow
    int Score = 0;      // may be negative
    int Percentage = 0; // share of the cards on the foundations
};

// A game file as read: its header and its move records, not yet checked against the game.
struct GameFileContent {
    GameFileHeader Header;
    std::vector<TransRec> Records; // record i lies on line FirstRecordLine + i
};

// Why a game file was refused: the line (1-based; 0 for the file as a whole) and what is wrong.
struct GameFileError {
    int Line = 0;
    QString Message;
    // "line 9: ..." or the bare message for the whole file.
    QString Text() const;
};

// The game file format. Text, one item per line, every line ended by CR LF: the game name, the
// game number, the time, the move count, the score, the percentage, then one line of ten numbers
// per move record. A number is written as a sign position (a blank, or '-' when negative), its
// digits and one blank; the game number is written that way when it is held as a number and as
// its bare text when it is held as text.
namespace GameFile {

inline constexpr int FirstRecordLine = 7;
// The longest game the log can hold, each record with room to spare for blanks, after a header
// of a few short lines: a larger file is not one of ours.
inline constexpr qint64 MaxRecordLine = 80;
inline constexpr qint64 MaxFileSize = 64 * 1024 + qint64(100'000) * MaxRecordLine;
// The longest time a game file may hold, in seconds; the clock goes on from it for years.
inline constexpr qint64 MaxTime = qint64(24) * 3600 * 1000;

QByteArray NumberItem(qint64 n);
QByteArray Format(const GameFileHeader& header, const TransRec* records, int count);

// Reads the form of a file: six header lines with a known game name, a valid game number and
// counters in range, then exactly as many lines of ten whole numbers as line 4 says, each inside
// the range its field can ever take. Blank lines after the last record are allowed; anything
// else is refused with the line it is on.
std::optional<GameFileContent> Parse(const QByteArray& bytes, GameFileError* error);

// The whole file, replacing any file of that name only once it is completely written.
bool Write(const QString& path, const QByteArray& bytes, QString* error);
std::optional<QByteArray> Read(const QString& path, QString* error);

// The six header lines take far less than this; a file's first bytes are read for them.
inline constexpr qint64 MaxHeaderSize = 4096;
// The header of a game file from the start of its bytes (`whole` when that is all of them),
// checked as Parse checks it. The move records are neither read nor checked: lists of files
// show the header, and the moves are checked when the game is played.
std::optional<GameFileHeader> ParseHeader(const QByteArray& start, bool whole,
                                          GameFileError* error);
// The header of the file at `path` from its first MaxHeaderSize bytes; `error` names the file.
std::optional<GameFileHeader> ReadHeader(const QString& path, QString* error);

} // namespace GameFile
