#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Dates kept in files (score lines, favourites, exports) are written in one form,
// "yyyy-MM-dd HH:mm:ss" local time, so a file reads the same under every locale. Files from
// older versions hold the locale's own text instead; the reader accepts that too.
QString StoredDateText(const QDateTime& when);

// The stored form first (fast: it is what every new line holds), then the locale's short and
// long date-and-time and date forms, then the common forms of older files (US month first,
// day first with slashes or dots, ISO with a "T"), each with or without a time and with a
// 12- or 24-hour clock. No value when none of them reads the text.
std::optional<QDateTime> ParseStoredDate(const QString& text);
