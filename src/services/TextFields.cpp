/*
 * Splits a line into fields in place. Next moves a position along the line and picks the quoted,
 * hash or bare rule from the field's first non-blank character. Read copies each field out, and
 * AppendQuoted writes the quoted form that Read takes back.
 */
#include "TextFields.h"

namespace TextFields {

bool Reader::Next() {
    if (done_ || failed_) return false;
    const auto fail = [this] {
        failed_ = true;
        return false;
    };
    // Reset for each field, so a copy made for an earlier field is not returned for this one.
    unescaped_ = false;
    while (pos_ < line_.size() && line_[pos_] == u' ') ++pos_;
    if (pos_ < line_.size() && line_[pos_] == u'"') {
        kind_ = Field::Quoted;
        const qsizetype start = ++pos_;
        for (;;) {
            const qsizetype q = line_.indexOf(u'"', pos_);
            if (q < 0) return fail();
            const qsizetype after = q + 1;
            if (after >= line_.size() || line_[after] == u',') {
                if (unescaped_)
                    copy_ += line_.mid(pos_, q - pos_);
                else
                    view_ = line_.mid(start, q - start);
                pos_ = after;
                break;
            }
            // A doubled quote is one quote; a lone one (older files) stands as it is.
            if (!unescaped_) {
                // The first inner quote starts copying. For "a""b",x it gives copy_ a" with pos_
                // past the doubled quote, and the closing quote then adds b, giving a"b.
                copy_.clear();
                unescaped_ = true;
            }
            copy_ += line_.mid(pos_, q - pos_);
            copy_ += u'"';
            pos_ = line_[after] == u'"' ? after + 1 : after;
        }
    } else if (pos_ < line_.size() && line_[pos_] == u'#') {
        kind_ = Field::Hash;
        const qsizetype q = line_.indexOf(u'#', pos_ + 1);
        if (q < 0) return fail();
        view_ = line_.mid(pos_ + 1, q - pos_ - 1);
        pos_ = q + 1;
        while (pos_ < line_.size() && line_[pos_] == u' ') ++pos_;
        // Only blanks may come between the closing hash and the comma; anything else fails the
        // line.
        if (pos_ < line_.size() && line_[pos_] != u',') return fail();
    } else {
        kind_ = Field::Bare;
        qsizetype end = line_.indexOf(u',', pos_);
        if (end < 0) end = line_.size();
        view_ = line_.mid(pos_, end - pos_).trimmed();
        pos_ = end;
    }
    // A trailing comma leaves pos_ at the line's end without setting done_, so "a," yields a
    // second, empty bare field, and an empty line yields one empty field.
    if (pos_ >= line_.size())
        done_ = true;
    else
        ++pos_; // the comma
    return true;
}

std::optional<QList<Field>> Read(QStringView line) {
    QList<Field> fields;
    Reader reader(line);
    while (reader.Next()) fields.append(Field{reader.Kind(), reader.Text().toString()});
    if (reader.Failed()) return std::nullopt;
    return fields;
}

void AppendQuoted(QByteArray& out, const QString& text) {
    out += '"';
    const QByteArray bytes = text.toUtf8();
    // Working byte by byte is sound for UTF-8, since quote, CR and LF bytes never occur inside a
    // multi-byte sequence.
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

std::optional<qint64> DigitsValue(QStringView text, int maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits) return std::nullopt;
    qint64 n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace TextFields
