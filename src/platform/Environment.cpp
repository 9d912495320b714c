/*
 * Expands "%NAME%" references in text by scanning for pairs of "%" signs, copying the text between
 * them unchanged.
 */
#include "Environment.h"

#include <QtGlobal>

namespace Environment {

QString ExpandStrings(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), i);
        if (open < 0) break;
        out += QStringView(text).mid(i, open - i);
        const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            i = open;
            break;
        }
        const QString name = text.mid(open + 1, close - open - 1);
        const QByteArray key = name.toLocal8Bit();
        if (!name.isEmpty() && qEnvironmentVariableIsSet(key.constData())) {
            out += qEnvironmentVariable(key.constData());
            i = close + 1;
        } else {
            // Not a variable: keep the "%" and let the closing one start the next reference.
            out += QLatin1Char('%');
            out += name;
            // A closing "%" that fails to match is reused as an opener. For example, "%NOPE%HOME%"
            // keeps "%NOPE" and then expands "%HOME%".
            i = close;
        }
    }
    out += QStringView(text).mid(i);
    return out;
}

} // namespace Environment
