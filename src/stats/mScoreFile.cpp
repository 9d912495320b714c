#include "mScoreFile.h"

#include "FileSystem.h"
#include "FileText.h"
#include "SafeFileName.h"
#include "TextFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace mScoreFile {
namespace {

bool IsDigits(const QString& s) {
    return TextFields::DigitsValue(s, 18).has_value();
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

namespace {

// The few game names of a file, each held once: a file of thousands of results then holds one
// copy of "Freecell" instead of thousands. Only the names of results that were read are kept,
// looked up by hash, so a damaged file of many distinct lines still reads in linear time.
using NameSet = QSet<QString>;

QString SharedName(QStringView name, NameSet* names) {
    if (!names) return name.toString();
    // Looked up without a copy: almost every line names a game the file has named before.
    const auto known = names->constFind(QString::fromRawData(name.data(), name.size()));
    if (known != names->cend()) return *known;
    return *names->insert(name.toString());
}

std::optional<ScoreRecord> Parse(QStringView line, NameSet* names) {
    using TextFields::Field;
    TextFields::Reader f(line);
    ScoreRecord r;
    const auto text = [&f](QString& out) {
        if (!f.Next() || f.Kind() == Field::Hash) return false;
        out = f.Text().toString();
        return true;
    };
    const auto number = [&f](auto& out) {
        if (!f.Next() || f.Kind() != Field::Bare) return false;
        bool ok = false;
        if constexpr (sizeof(out) == 2)
            out = f.Text().toShort(&ok);
        else
            out = f.Text().toInt(&ok);
        return ok;
    };
    if (!text(r.Date) || !f.Next() || f.Kind() == Field::Hash) return std::nullopt;
    const QStringView gameName = f.Text();
    if (!text(r.GameNo)) return std::nullopt;
    r.GameNoIsText = f.Kind() == Field::Quoted;
    if (!r.GameNoIsText && !IsDigits(r.GameNo)) return std::nullopt;
    if (!number(r.Time) || !number(r.Moves) || !number(r.Score) || !number(r.Won))
        return std::nullopt;
    if (f.Next() || f.Failed()) return std::nullopt; // more than seven fields
    r.GameName = SharedName(gameName, names);
    return r;
}

} // namespace

std::optional<ScoreRecord> ParseLine(QStringView line) {
    return Parse(line, nullptr);
}

std::optional<QString> ReadText(const QString& path, QString* error) {
    FileRead read = ReadRegularFile(path, MaxFileSize);
    if (!read.Bytes) {
        if (error) *error = read.Missing ? QString() : read.Error;
        return std::nullopt;
    }
    return DecodeFileText(*read.Bytes);
}

qsizetype LineCount(const QString& text) {
    // A plain loop the compiler turns into wide compares; the general search is far slower.
    const ushort* p = text.utf16();
    return std::count(p, p + text.size(), u'\n') + 1;
}

int ParseInto(const QString& text, const QString& player, QVector<ScoreRecord>& records) {
    NameSet names;
    int skipped = 0;
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0) end = all.size();
        QStringView line = all.mid(start, end - start);
        if (line.endsWith(u'\r')) line.chop(1);
        start = end + 1;
        if (line.trimmed().isEmpty()) continue;
        if (auto r = Parse(line, &names)) {
            r->Player = player;
            records.append(std::move(*r));
        } else {
            ++skipped;
        }
    }
    return skipped;
}

ReadResult ReadInto(const QString& path, const QString& player, QVector<ScoreRecord>& records) {
    ReadResult result;
    const auto text = ReadText(path, &result.Error);
    if (!text) return result;
    result.Exists = true;
    records.reserve(records.size() + LineCount(*text));
    result.Skipped = ParseInto(*text, player, records);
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
