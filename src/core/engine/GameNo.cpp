#include "GameNo.h"

std::optional<GameNo> GameNo::FromNumber(qint64 number) {
    if (number < 0 || number > MaxNumber) return std::nullopt;
    GameNo g;
    g.number_ = number;
    return g;
}

std::optional<GameNo> GameNo::FromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > MaxDigits) return std::nullopt;
    qint64 n = 0;
    for (const QChar c : t) {
        // Only ASCII digits: QChar::isDigit would also let other scripts' digits in.
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    GameNo g;
    g.number_ = n;
    g.text_ = t;
    g.isText_ = true;
    return g;
}

QString GameNo::ToText() const {
    return isText_ ? text_ : QString::number(number_);
}
