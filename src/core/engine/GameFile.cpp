#include "GameFile.h"

#include "FileSystem.h"
#include "FileText.h"
#include "TextFields.h"
#include "cEngine.h"

#include <QDir>
#include <QFile>
#include <algorithm>

QString GameFileError::Text() const {
    return Line > 0 ? QStringLiteral("line %1: %2").arg(Line).arg(Message) : Message;
}

namespace GameFile {
namespace {

QStringList SplitLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    // The line end after the last line does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(u'\r')) l.chop(1);
    return lines;
}

// A whole number: an optional minus sign and digits, nothing else. One of more than 12 digits
// lies past every range a field of the file can take: it comes back as such a value, so that it
// is refused as out of range, which is what it is, and not as no number at all.
std::optional<qint64> WholeNumber(QStringView t) {
    constexpr int kDigits = 12;
    constexpr qint64 kPastEveryRange = 1'000'000'000'000; // 13 digits
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1);
    }
    std::optional<qint64> n = TextFields::DigitsValue(t, kDigits);
    if (!n && t.size() > kDigits &&
        std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        n = kPastEveryRange;
    if (!n) return std::nullopt;
    return negative ? -*n : *n;
}

// A number as the file wrote it, for a message: a very long one is cut.
QString Written(QStringView t) {
    constexpr int kShown = 24;
    return t.size() <= kShown ? t.toString() : t.left(kShown).toString() + QStringLiteral("...");
}

// The numbers of one line; they end at a blank, a tab or a comma.
QList<QStringView> Items(const QString& line) {
    QList<QStringView> items;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool sep = i == line.size() || line[i] == u' ' || line[i] == u',' || line[i] == u'\t';
        if (sep) {
            if (start >= 0) items.append(QStringView(line).mid(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return items;
}

struct FieldRange {
    const char* name;
    int low;
    int high;
};

// What each field of a record can ever hold, in any game; the game's own limits are checked
// when the moves are redone on its deal.
constexpr FieldRange Fields[10] = {
    {"card", 0, cEngine::MaxCards - 1},
    {"source area", 0, cEngine::CellCount - 1},
    {"source pile", 0, cEngine::PileCount - 1},
    {"source position", 0, cEngine::MaxCards},
    {"destination area", 0, cEngine::CellCount - 1},
    {"destination pile", 0, cEngine::PileCount - 1},
    {"destination position", 0, cEngine::MaxCards},
    {"number of cards riding", 0, cEngine::MaxCards - 1},
    {"kind of move", tModMove, tModExpose},
    {"group flag", 0, 1},
};

} // namespace

QByteArray NumberItem(qint64 n) {
    QByteArray out(n < 0 ? "-" : " ");
    out += QByteArray::number(n < 0 ? -n : n);
    out += ' ';
    return out;
}

QByteArray Format(const GameFileHeader& h, const TransRec* records, int count) {
    QByteArray out;
    out.reserve(64 + count * 40);
    out += h.GameName.toUtf8() + "\r\n";
    out += (h.No.IsText() ? h.No.ToText().toUtf8() : NumberItem(h.No.Number())) + "\r\n";
    out += NumberItem(h.Time) + "\r\n";
    out += NumberItem(h.Moves) + "\r\n";
    out += NumberItem(h.Score) + "\r\n";
    out += NumberItem(h.Percentage) + "\r\n";
    for (int i = 0; i < count; ++i) {
        const TransRec& r = records[i];
        for (const int v : {r.PicID, r.SCell, r.SPile, r.SPos, r.DCell, r.DPile, r.DPos, r.mCards,
                            r.tMod, r.Multi})
            out += NumberItem(v);
        out += "\r\n";
    }
    return out;
}

namespace {

// The six header lines of a file, read into `h`; the error when they do not read.
std::optional<GameFileError> ReadHeaderLines(const QStringList& lines, GameFileHeader& h) {
    const auto fail = [](int line, const QString& message) {
        return std::optional<GameFileError>(GameFileError{line, message});
    };
    if (lines.size() < 6)
        return fail(lines.size() + 1, QStringLiteral("the file ends before its six header lines"));

    h.GameName = lines[0].trimmed();
    if (!mFreecell::FindGameDef(h.GameName))
        return fail(1, QStringLiteral("\"%1\" is not a game of this program").arg(h.GameName));

    // A number written as a number starts with its sign position; bare text is text.
    QString no = lines[1].trimmed();
    if (no.size() >= 2 && no.startsWith(u'"') && no.endsWith(u'"')) no = no.mid(1, no.size() - 2);
    std::optional<GameNo> gameNo = GameNo::FromText(no);
    if (!gameNo)
        return fail(2, QStringLiteral("the game number \"%1\" is not a whole number of at most "
                                      "%2 digits")
                           .arg(no)
                           .arg(GameNo::MaxDigits));
    if (lines[1].startsWith(u' ')) gameNo = GameNo::FromNumber(gameNo->Number());
    h.No = *gameNo;

    // The counters are refused outside what the session can go on from: the clock adds a
    // second at a time to the time, the score is a 16-bit value, and line 4 must name the
    // records that follow.
    struct Counter {
        const char* name;
        qint64 low;
        qint64 high;
    };
    static constexpr Counter counterRange[4] = {
        {"time", 0, MaxTime},
        {"move count", 0, cEngine::MaxRecords},
        {"score", -32768, 32767},
        {"percentage", 0, 100},
    };
    qint64 counters[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Counter& c = counterRange[i];
        const QString item = lines[2 + i].trimmed();
        const std::optional<qint64> v = WholeNumber(item);
        if (!v)
            return fail(3 + i, QStringLiteral("the %1 \"%2\" is not a whole number")
                                   .arg(QLatin1String(c.name), Written(item)));
        if (*v < c.low || *v > c.high)
            return fail(3 + i, QStringLiteral("the %1 %2 is out of range (%3 to %4)")
                                   .arg(QLatin1String(c.name), Written(item))
                                   .arg(c.low)
                                   .arg(c.high));
        counters[i] = *v;
    }
    h.Time = counters[0];
    h.Moves = int(counters[1]);
    h.Score = int(counters[2]);
    h.Percentage = int(counters[3]);
    return std::nullopt;
}

} // namespace

std::optional<GameFileContent> Parse(const QByteArray& bytes, GameFileError* error) {
    const auto fail = [error](int line, const QString& message) {
        if (error) *error = GameFileError{line, message};
        return std::nullopt;
    };
    const QStringList lines = SplitLines(DecodeFileText(bytes));
    GameFileContent content;
    GameFileHeader& h = content.Header;
    if (const auto wrong = ReadHeaderLines(lines, h)) {
        if (error) *error = *wrong;
        return std::nullopt;
    }

    qsizetype last = lines.size();
    while (last > 6 && lines[last - 1].trimmed().isEmpty()) --last;
    if (last - 6 > cEngine::MaxRecords)
        return fail(6 + cEngine::MaxRecords + 1,
                    QStringLiteral("a game holds at most %1 moves").arg(cEngine::MaxRecords));
    content.Records.reserve(size_t(last - 6));
    for (qsizetype i = 6; i < last; ++i) {
        const int lineNo = int(i) + 1;
        const QList<QStringView> items = Items(lines[i]);
        if (items.size() != 10)
            return fail(lineNo, QStringLiteral("a move is ten whole numbers, this line holds %1 "
                                               "items")
                                    .arg(items.size()));
        int v[10];
        for (int f = 0; f < 10; ++f) {
            const std::optional<qint64> n = WholeNumber(items[f]);
            if (!n)
                return fail(lineNo,
                            QStringLiteral("\"%1\" is not a whole number").arg(Written(items[f])));
            if (*n < Fields[f].low || *n > Fields[f].high)
                return fail(lineNo, QStringLiteral("the %1 %2 is out of range (%3 to %4)")
                                        .arg(QLatin1String(Fields[f].name), Written(items[f]))
                                        .arg(Fields[f].low)
                                        .arg(Fields[f].high));
            v[f] = int(*n);
        }
        content.Records.push_back(
            TransRec{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
    }
    // A file cut short at a line end, or one with records glued on, holds another number of
    // moves than line 4 says: it is not the game that was saved.
    const int records = int(content.Records.size());
    if (records < h.Moves)
        return fail(FirstRecordLine + records,
                    QStringLiteral("line 4 says %1 moves follow, the file ends after %2")
                        .arg(h.Moves)
                        .arg(records));
    if (records > h.Moves)
        return fail(FirstRecordLine + h.Moves,
                    QStringLiteral("line 4 says %1 moves follow, this is move %2")
                        .arg(h.Moves)
                        .arg(h.Moves + 1));
    return content;
}

bool Write(const QString& path, const QByteArray& bytes, QString* error) {
    return ReplaceFile(path, bytes, error);
}

std::optional<QByteArray> Read(const QString& path, QString* error) {
    FileRead read = ReadRegularFile(path, MaxFileSize);
    if (!read.Bytes && error) *error = read.Error;
    return std::move(read.Bytes);
}

std::optional<GameFileHeader> ParseHeader(const QByteArray& start, bool whole,
                                          GameFileError* error) {
    // Only the six lines are decoded: where they end is the sixth line end.
    qsizetype end = -1;
    for (int line = 0; line < 6; ++line) {
        end = start.indexOf('\n', end + 1);
        if (end < 0) break;
    }
    if (end < 0 && !whole) {
        if (error)
            *error = GameFileError{0, QStringLiteral("the file's first %1 bytes do not hold its "
                                                     "six header lines")
                                          .arg(start.size())};
        return std::nullopt;
    }
    GameFileHeader h;
    if (const auto wrong =
            ReadHeaderLines(SplitLines(DecodeFileText(end < 0 ? start : start.left(end + 1))), h)) {
        if (error) *error = *wrong;
        return std::nullopt;
    }
    return h;
}

std::optional<GameFileHeader> ReadHeader(const QString& path, QString* error) {
    FileRead read = ReadRegularFileStart(path, MaxFileSize, MaxHeaderSize);
    if (!read.Bytes) {
        if (error) *error = read.Error;
        return std::nullopt;
    }
    GameFileError wrong;
    auto h = ParseHeader(*read.Bytes, read.Bytes->size() < MaxHeaderSize, &wrong);
    if (!h && error)
        *error = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), wrong.Text());
    return h;
}

} // namespace GameFile
