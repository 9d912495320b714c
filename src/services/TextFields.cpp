#include "TextFields.h"

namespace TextFields {

std::optional<QList<Field>> Read(QStringView line) {
    QList<Field> fields;
    qsizetype pos = 0;
    for (;;) {
        while (pos < line.size() && line[pos] == u' ') ++pos;
        Field f;
        if (pos < line.size() && line[pos] == u'"') {
            f.kind = Field::Quoted;
            ++pos;
            for (;;) {
                const qsizetype q = line.indexOf(u'"', pos);
                if (q < 0) return std::nullopt;
                f.text += line.mid(pos, q - pos);
                pos = q + 1;
                if (pos < line.size() && line[pos] == u'"') {
                    f.text += u'"';
                    ++pos;
                } else if (pos >= line.size() || line[pos] == u',') {
                    break;
                } else {
                    f.text += u'"';
                }
            }
        } else if (pos < line.size() && line[pos] == u'#') {
            f.kind = Field::Hash;
            const qsizetype q = line.indexOf(u'#', pos + 1);
            if (q < 0) return std::nullopt;
            f.text = line.mid(pos + 1, q - pos - 1).toString();
            pos = q + 1;
            while (pos < line.size() && line[pos] == u' ') ++pos;
            if (pos < line.size() && line[pos] != u',') return std::nullopt;
        } else {
            qsizetype end = line.indexOf(u',', pos);
            if (end < 0) end = line.size();
            f.text = line.mid(pos, end - pos).trimmed().toString();
            pos = end;
        }
        fields.append(std::move(f));
        if (pos >= line.size()) return fields;
        ++pos; // the comma
    }
}

void AppendQuoted(QByteArray& out, const QString& text) {
    out += '"';
    const QByteArray bytes = text.toUtf8();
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

} // namespace TextFields
