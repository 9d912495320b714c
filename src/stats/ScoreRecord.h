#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// One result: a line of a score file, or an entry of the session list.
struct ScoreRecord {
    QString Date; // as stored; empty in the session list
    QString GameName;
    // The game number as it was held: its digits when it was a number, the text as given when
    // it was a text. Both show the same; the form decides how the line writes it.
    QString GameNo;
    bool GameNoIsText = false;
    qint32 Time = 0;
    qint32 Moves = 0;
    qint32 Score = 0;
    qint16 Won = 0; // 1 won; anything else counts as lost
    QString Player; // not in the file: whose file it came from, or who played it
    // Not in the file: the day of Date, read once when the results are loaded, so that the
    // statistics count periods without reading the text again; invalid when it can't be read
    // or was never read (the session list).
    QDate Day;

    // An empty record marks an empty place of a list.
    bool IsEmpty() const { return GameName.isEmpty() && GameNo.isEmpty() && Date.isEmpty(); }
    // Day follows from Date, so it is no part of what a result is.
    bool operator==(const ScoreRecord& o) const {
        return Date == o.Date && GameName == o.GameName && GameNo == o.GameNo &&
               GameNoIsText == o.GameNoIsText && Time == o.Time && Moves == o.Moves &&
               Score == o.Score && Won == o.Won && Player == o.Player;
    }
};

// Its members move in memory as raw bytes, so lists of 100,000 results grow without copying
// each one.
Q_DECLARE_TYPEINFO(ScoreRecord, Q_RELOCATABLE_TYPE);

// Totals over a set of results.
struct StatTotals {
    qint32 Played = 0;
    qint32 Won = 0; // Won exactly 1
    qint32 Lost = 0;
    qint32 Score = 0;
    qint32 Moves = 0;
    qint32 Time = 0;
    bool operator==(const StatTotals&) const = default;
};

// Totals of one period of time.
struct DateStat {
    qint32 Played = 0;
    qint32 Won = 0;
    qint32 Lost = 0;
    QString Label;
    qint32 Score = 0;
    qint32 Moves = 0;
    qint32 Time = 0;
    bool operator==(const DateStat&) const = default;
};
