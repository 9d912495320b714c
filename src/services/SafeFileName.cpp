#include "SafeFileName.h"

namespace {

bool MustEncode(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == u'/' || u == u'\\' || u == u'%';
}

void AppendEscape(QString& out, char16_t u) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += QLatin1Char('%');
    // Only the low byte is written; MustEncode picks only characters below 0x80, so two hex digits
    // hold each one, as "/" (0x2F) gives "%2F".
    out += QLatin1Char(kHex[(u >> 4) & 0xF]);
    out += QLatin1Char(kHex[u & 0xF]);
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

} // namespace

QString SafeFileName(const QString& name) {
    // "." and ".." name the folder itself and its parent, whatever follows them.
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        QString out;
        // Each dot is escaped, so ".." becomes "%2E%2E" and the name can no longer mean a folder.
        for (int i = 0; i < name.size(); ++i) AppendEscape(out, u'.');
        return out;
    }
    qsizetype i = 0;
    while (i < name.size() && !MustEncode(name[i])) ++i;
    if (i == name.size()) return name; // the usual case: nothing to change
    QString out = name.left(i);
    out.reserve(name.size() + 8);
    for (; i < name.size(); ++i) {
        if (MustEncode(name[i]))
            AppendEscape(out, name[i].unicode());
        else
            out += name[i];
    }
    return out;
}

QString OriginalName(const QString& fileName) {
    if (!fileName.contains(QLatin1Char('%'))) return fileName;
    QString out;
    out.reserve(fileName.size());
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        // A "%" needs two hex digits after it, upper or lower case; "%2F" reads back as "/", while
        // a "%" near the end or before non-hex stays as it is.
        if (fileName[i] == QLatin1Char('%') && i + 2 < fileName.size() &&
            HexValue(fileName[i + 1]) >= 0 && HexValue(fileName[i + 2]) >= 0) {
            out += QChar(char16_t(HexValue(fileName[i + 1]) * 16 + HexValue(fileName[i + 2])));
            i += 2;
        } else {
            out += fileName[i];
        }
    }
    return out;
}

QString ListedFileName(const QString& name) {
    QString out = SafeFileName(name);
    // SafeFileName leaves a single leading dot alone unless the whole name is "." or "..", which
    // already start with "%"; ".fav" becomes "%2Efav" here, and OriginalName gives ".fav" back.
    if (out.startsWith(QLatin1Char('.'))) out.replace(0, 1, QStringLiteral("%2E"));
    return out;
}

bool IsValidName(const QString& name) {
    // Control characters and the names "." and ".." pass this check; SafeFileName encodes those.
    static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name)
        if (kRefused.contains(c)) return false;
    return true;
}
