#include "ShownText.h"

#include <QLocale>
#include <algorithm>

QString ShownText(const QString& text, int most, int kept) {
    if (text.size() <= most) return text;
    qsizetype cut = std::max(1, kept > 0 ? std::min(kept, most) : most);
    // A character beyond the first plane is two units: it is kept whole or left out.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut) +
           QStringLiteral("… (%1 characters)").arg(QLocale().toString(text.size()));
}
