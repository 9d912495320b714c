#include "mScoreFile.h"

#include "FileText.h"
#include "SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mScoreFile {
namespace {

// A text field: quotes inside doubled. A line end inside a text would end the result early,
// so it becomes a blank; nothing the program records holds one.
void AppendText(QByteArray& out, const QString& text) {
    out += '"';
    QByteArray bytes = text.toUtf8();
    for (char c : bytes) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\r' || c == '\n')
            out += ' ';
        else
            out += c;
    }
    out += '"';
}

// Reads the field starting at pos. A quoted field ends at the quote that is followed by a
// comma or the line's end; a doubled quote is one quote. A lone quote inside a text (lines of
// older versions wrote quotes unescaped) is kept as it stands. pos ends past the comma, or at
// line.size() + 1 when the field was the last of the line.
bool ReadField(QStringView line, qsizetype& pos, QString& out, bool& quoted) {
    out.clear();
    quoted = pos < line.size() && line[pos] == u'"';
    if (!quoted) {
        qsizetype end = line.indexOf(u',', pos);
        if (end < 0) end = line.size();
        out = line.mid(pos, end - pos).trimmed().toString();
        pos = end + 1;
        return true;
    }
    ++pos;
    for (;;) {
        const qsizetype q = line.indexOf(u'"', pos);
        if (q < 0) return false; // the text never closes: the line was cut short
        out += line.mid(pos, q - pos);
        pos = q + 1;
        if (pos < line.size() && line[pos] == u'"') {
            out += u'"';
            ++pos;
        } else if (pos >= line.size() || line[pos] == u',') {
            ++pos;
            return true;
        } else {
            out += u'"';
        }
    }
}

bool ToInt32(const QString& s, qint32& v) {
    bool ok = false;
    v = s.toInt(&ok);
    return ok;
}

bool IsDigits(const QString& s) {
    if (s.isEmpty() || s.size() > 18) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

QString PathIn(const QString& appDir, const QString& player) {
    const QFileInfo product(appDir);
    return QDir(product.path())
        .filePath(product.fileName() + SafeFileName(player) + QStringLiteral(".sre"));
}

QByteArray FormatLine(const ScoreRecord& r) {
    QByteArray out;
    out.reserve(64 + r.GameName.size() + r.GameNo.size());
    AppendText(out, r.Date);
    out += ',';
    AppendText(out, r.GameName);
    out += ',';
    if (r.GameNoIsText || !IsDigits(r.GameNo))
        AppendText(out, r.GameNo);
    else
        out += r.GameNo.toLatin1();
    out += ',';
    out += QByteArray::number(r.Time) + ',' + QByteArray::number(r.Moves) + ',' +
           QByteArray::number(r.Score) + ',' + QByteArray::number(r.Won);
    return out;
}

std::optional<ScoreRecord> ParseLine(QStringView line) {
    ScoreRecord r;
    QString field;
    bool quoted = false;
    qsizetype pos = 0;
    for (int f = 0; f < 7; ++f) {
        if (pos > line.size()) return std::nullopt; // fewer than seven fields
        if (!ReadField(line, pos, field, quoted)) return std::nullopt;
        switch (f) {
        case 0:
            r.Date = field;
            break;
        case 1:
            r.GameName = field;
            break;
        case 2:
            if (!quoted && !IsDigits(field)) return std::nullopt;
            r.GameNo = field;
            r.GameNoIsText = quoted;
            break;
        case 3:
            if (quoted || !ToInt32(field, r.Time)) return std::nullopt;
            break;
        case 4:
            if (quoted || !ToInt32(field, r.Moves)) return std::nullopt;
            break;
        case 5:
            if (quoted || !ToInt32(field, r.Score)) return std::nullopt;
            break;
        case 6: {
            bool ok = false;
            r.Won = field.toShort(&ok);
            if (quoted || !ok) return std::nullopt;
            break;
        }
        }
    }
    if (pos <= line.size()) return std::nullopt; // more than seven fields
    return r;
}

ReadResult ReadInto(const QString& path, const QString& player, QVector<ScoreRecord>& records) {
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return result;
    result.Exists = true;
    const QString text = DecodeFileText(file.readAll());
    file.close();

    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0) end = all.size();
        QStringView line = all.mid(start, end - start);
        if (line.endsWith(u'\r')) line.chop(1);
        start = end + 1;
        if (line.trimmed().isEmpty()) continue;
        if (auto r = ParseLine(line)) {
            r->Player = player;
            records.append(std::move(*r));
        } else {
            ++result.Skipped;
        }
    }
    return result;
}

bool Append(const QString& path, const ScoreRecord& record, QString* error) {
    QByteArray line = FormatLine(record) + "\r\n";
    QFile file(path);
    // A file whose last line was cut short (a crash, a full disk) would glue the new result
    // onto the broken one; both would be lost.
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
            line.prepend("\r\n");
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error) *error = file.errorString();
        return false;
    }
    const bool ok = file.write(line) == line.size() && file.flush();
    if (!ok && error) *error = file.errorString();
    file.close();
    return ok;
}

} // namespace mScoreFile
