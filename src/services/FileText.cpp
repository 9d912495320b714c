#include "FileText.h"

#include <QByteArrayView>

QString DecodeFileText(const QByteArray& bytes) {
    // The check stops at the first byte that is not UTF-8, so a file in another code page (or
    // no text at all) goes to Latin-1 at once instead of being decoded twice.
    if (!QByteArrayView(bytes).isValidUtf8()) return QString::fromLatin1(bytes);
    // A byte-order mark is no part of the text.
    const QByteArrayView bom("\xEF\xBB\xBF");
    return QString::fromUtf8(bytes.startsWith(bom) ? QByteArrayView(bytes).sliced(3)
                                                   : QByteArrayView(bytes));
}
