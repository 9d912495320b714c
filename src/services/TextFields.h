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

// The fields of one line (without its line end). A quoted text ends at a quote followed by a
// comma or the line's end; a lone quote inside it, as older versions wrote them, is kept as it
// stands. No value when a quoted text or a "#" field never closes: the line was cut short.
std::optional<QList<Field>> Read(QStringView line);

// A text between quotes, quotes doubled. A line end inside the text would end the line early,
// so it becomes a blank.
void AppendQuoted(QByteArray& out, const QString& text);

} // namespace TextFields
