#include "mScoreFile.h"

#include "FileText.h"
#include "SafeFileName.h"
#include "TextFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mScoreFile {
namespace {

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
    TextFields::AppendQuoted(out, r.Date);
    out += ',';
    TextFields::AppendQuoted(out, r.GameName);
    out += ',';
    if (r.GameNoIsText || !IsDigits(r.GameNo))
        TextFields::AppendQuoted(out, r.GameNo);
    else
        out += r.GameNo.toLatin1();
    out += ',';
    out += QByteArray::number(r.Time) + ',' + QByteArray::number(r.Moves) + ',' +
           QByteArray::number(r.Score) + ',' + QByteArray::number(r.Won);
    return out;
}

std::optional<ScoreRecord> ParseLine(QStringView line) {
    using TextFields::Field;
    const auto fields = TextFields::Read(line);
    if (!fields || fields->size() != 7) return std::nullopt;
    const auto& f = *fields;
    for (int i = 3; i < 7; ++i)
        if (f[i].kind != Field::Bare) return std::nullopt;
    if (f[0].kind == Field::Hash || f[1].kind == Field::Hash) return std::nullopt;
    const bool noIsText = f[2].kind == Field::Quoted;
    if (f[2].kind == Field::Hash || (!noIsText && !IsDigits(f[2].text))) return std::nullopt;

    ScoreRecord r;
    r.Date = f[0].text;
    r.GameName = f[1].text;
    r.GameNo = f[2].text;
    r.GameNoIsText = noIsText;
    bool ok = false;
    if (!ToInt32(f[3].text, r.Time) || !ToInt32(f[4].text, r.Moves) || !ToInt32(f[5].text, r.Score))
        return std::nullopt;
    r.Won = f[6].text.toShort(&ok);
    if (!ok) return std::nullopt;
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
