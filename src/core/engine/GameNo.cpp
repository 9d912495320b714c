/*
 * Makes game numbers either from a value in 0..MaxNumber or from trimmed digit text, which is kept
 * so that ToText returns it as given.
 */
#include "GameNo.h"

#include "TextFields.h"

std::optional<GameNo> GameNo::FromNumber(qint64 number) {
    if (number < 0 || number > MaxNumber) return std::nullopt;
    GameNo g;
    g.number_ = number;
    return g;
}

std::optional<GameNo> GameNo::FromText(const QString& text) {
    const QString t = text.trimmed();
    const std::optional<qint64> n = TextFields::DigitsValue(t, MaxDigits);
    if (!n) return std::nullopt;
    GameNo g;
    g.number_ = *n;
    // The trimmed text is stored, so surrounding blanks never reach ToText.
    g.text_ = t;
    g.isText_ = true;
    return g;
}

QString GameNo::ToText() const {
    return isText_ ? text_ : QString::number(number_);
}
