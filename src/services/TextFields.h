#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// Lines of comma-separated fields, as the score and favourite files hold them. A text stands
// between double quotes, with a quote inside it written twice; a date may stand between "#"
// characters; anything else is bare and read without its surrounding blanks.
namespace TextFields {

struct Field {
    enum Kind { Bare, Quoted, Hash } kind = Bare;
    QString text;
};

// Reads the fields of one line one by one, without copying what needs no change: the readers
// of long files (a score file holds a line per game ever played) go through here.
class Reader {
public:
    explicit Reader(QStringView line) : line_(line) {}
    // Moves to the next field; false after the last one, or when a field never closes
    // (Failed() then tells).
    bool Next();
    Field::Kind Kind() const { return kind_; }
    // The field's text, quotes removed; valid until the next call of Next.
    QStringView Text() const { return unescaped_ ? QStringView(copy_) : view_; }
    bool Failed() const { return failed_; }

private:
    QStringView line_;
    qsizetype pos_ = 0;
    bool done_ = false;
    bool failed_ = false;
    Field::Kind kind_ = Field::Bare;
    QStringView view_;
    QString copy_;
    bool unescaped_ = false;
};

// The fields of one line (without its line end). A quoted text ends at a quote followed by a
// comma or the line's end; a lone quote inside it, as older versions wrote them, is kept as it
// stands. No value when a quoted text or a "#" field never closes: the line was cut short.
std::optional<QList<Field>> Read(QStringView line);

// A number written as 1 to `maxDigits` ASCII digits and nothing else: no sign, no blank, and none
// of the other scripts' digits that QChar::isDigit and QString::toLongLong would let in. Up to
// 18 digits always fit.
std::optional<qint64> DigitsValue(QStringView text, int maxDigits);

// A text between quotes, quotes doubled. A line end inside the text would end the line early,
// so it becomes a blank.
void AppendQuoted(QByteArray& out, const QString& text);

} // namespace TextFields
