#include "mStatExport.h"

#include "FileSystem.h"
#include "ResultList.h"
#include "cData.h"
#include "cScore.h"
#include "mFunc.h"

#include <QLocale>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace mStatExport {
namespace {

// Characters as a reader of the file counts them: a letter with its accents, or one outside
// the Basic Multilingual Plane (two UTF-16 units), is one. Below U+0300 every unit is a
// character of its own, which is all most names hold.
bool OneUnitEach(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; });
}

qsizetype Characters(const QString& text) {
    if (OneUnitEach(text)) return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = 0;
    while (finder.toNextBoundary() > 0) ++n;
    return n;
}

// The first `n` characters, never half of one.
QString FirstCharacters(const QString& text, qsizetype n) {
    if (OneUnitEach(text)) return text.left(n);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return text.left(end);
}

// `text` followed by blanks up to `n` characters.
QString Padded(const QString& text, qsizetype n) {
    return text + QString(std::max<qsizetype>(0, n - Characters(text)), QLatin1Char(' '));
}

// One line of the export, built item by item. Its columns are counted in characters.
class Line {
public:
    Line& Put(const QString& text) {
        s_ += text;
        chars_ += Characters(text);
        return *this;
    }
    // A number: a blank (or its minus sign), the digits, a blank.
    Line& Num(qint64 n) {
        return Put((n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
                   QString::number(n < 0 ? -n : n) + QLatin1Char(' '));
    }
    // To the start of the next column: always at least one blank.
    Line& Step() { return Put(QString(ColumnWidth - int(chars_ % ColumnWidth), QLatin1Char(' '))); }
    const QString& Text() const { return s_; }

private:
    QString s_;
    qsizetype chars_ = 0;
};

class Sheet {
public:
    void Add(const Line& line) { out_ += line.Text().toUtf8() + "\r\n"; }
    void Add(const QString& text) { Add(Line().Put(text)); }
    void Blank() { Add(QStringLiteral(" ")); }
    QByteArray Bytes() const { return out_; }

private:
    QByteArray out_;
};

Line& Totals(Line& line, const StatTotals& t, bool withLost) {
    line.Num(t.Played).Step().Num(t.Won).Step();
    if (withLost) line.Num(t.Lost).Step();
    return line.Put(mFunc::FormatSeconds(t.Time)).Step().Num(t.Moves).Step().Num(t.Score);
}

Line Headings(const QStringList& names) {
    Line line;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) line.Step();
        line.Put(names[i]);
    }
    return line;
}

// The locale's general date and time: its short date, then its long time. One format for both
// halves, so that the time zone in the long time is the one of `when`.
QString GeneralDate(const QDateTime& when) {
    const QLocale locale;
    return locale.toString(when, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                     locale.timeFormat(QLocale::LongFormat));
}

} // namespace

QByteArray Text(const cScore& store, const QString& createdBy, const QDateTime& created) {
    Sheet sheet;
    sheet.Add(gData->ProdName() + QStringLiteral(" Score Board"));
    sheet.Blank();
    sheet.Add(QString(25, QLatin1Char('*')));
    sheet.Blank();
    sheet.Add(Line().Put(QStringLiteral("Created By")).Step().Put(createdBy));
    sheet.Add(Line().Put(QStringLiteral("Created Date")).Step().Put(GeneralDate(created)));
    sheet.Blank();
    sheet.Add(QString(34, QLatin1Char('-')));
    sheet.Blank();

    sheet.Add(QStringLiteral("General Statistics"));
    sheet.Add(QString(18, QLatin1Char('-')));
    sheet.Add(Headings({"Played", "Won", "Lost", "Time", "Moves", "Score"}));
    Line all;
    sheet.Add(Totals(all, store.GetAllStat(), true));

    sheet.Blank();
    sheet.Blank();
    sheet.Add(QStringLiteral("Player Statistics"));
    sheet.Add(QString(17, QLatin1Char('-')));
    sheet.Add(Headings({"Player", "Played", "Won", "Lost", "Time", "Moves", "Score"}));
    for (const QString& player : ResultList::PlayerNames()) {
        Line line;
        line.Put(player).Step();
        sheet.Add(Totals(line, store.GetPlayerStat(player), true));
    }

    sheet.Blank();
    sheet.Blank();
    sheet.Add(QStringLiteral("Games Statistics"));
    sheet.Add(QString(16, QLatin1Char('-')));
    // The names take 25 characters, so "Played" starts where the figures after them do; the
    // column steps after it count from the start of the line, as the figures' steps do.
    sheet.Add(Headings({QStringLiteral("Game") + QString(21, QLatin1Char(' ')) + "Played", "Won",
                        "Time", "Moves", "Score"}));
    for (const QString& name : ResultList::GameNames()) {
        Line line;
        line.Put(Padded(name, 25));
        sheet.Add(Totals(line, store.GetGameStat(name), false));
    }

    sheet.Blank();
    sheet.Blank();
    sheet.Add(QStringLiteral("Full Statistics"));
    sheet.Add(QString(14, QLatin1Char('-')));
    sheet.Add(Headings({"Date", "Game", "Player", "Status", "Score", "Moves", "Time", "Game No"}));
    for (qint32 i = 1; i <= store.ScoreTop(); ++i) {
        const ScoreRecord r = store.GetScore(i);
        Line line;
        line.Put(ResultList::Cell(r, QStringLiteral("Date")))
            .Step()
            .Put(FirstCharacters(r.GameName, 12))
            .Step();
        line.Put(FirstCharacters(r.Player, 12)).Step().Put(GetStatusText(r.Won)).Step();
        line.Num(r.Score).Step().Num(r.Moves).Step().Put(mFunc::FormatSeconds(r.Time));
        line.Put(QString(5, QLatin1Char(' ')));
        bool number = false;
        const qint64 no = r.GameNo.toLongLong(&number);
        if (!r.GameNoIsText && number)
            line.Num(no);
        else
            line.Put(r.GameNo);
        sheet.Add(line);
    }
    return sheet.Bytes();
}

bool Write(const QString& path, const QByteArray& text, QString* error) {
    return ReplaceFile(path, text, error);
}

} // namespace mStatExport
