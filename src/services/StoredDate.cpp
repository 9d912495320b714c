#include "StoredDate.h"

#include "TextFields.h"

#include <QLocale>
#include <array>
#include <cstring>

namespace {

constexpr auto kStoredForm = "yyyy-MM-dd HH:mm:ss";

int Digits(const QString& s, int from, int count) {
    return int(TextFields::DigitsValue(QStringView(s).mid(from, count), count).value_or(-1));
}

// "yyyy-MM-dd HH:mm:ss" read by hand: the statistics read every loaded line's date, and the
// general parser is far slower than this.
std::optional<QDateTime> ParseStoredForm(const QString& s) {
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' ||
        s[16] != u':')
        return std::nullopt;
    const QDate d(Digits(s, 0, 4), Digits(s, 5, 2), Digits(s, 8, 2));
    const QTime t(Digits(s, 11, 2), Digits(s, 14, 2), Digits(s, 17, 2));
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return QDateTime(d, t);
}

// Forms of older files, most likely first. A locale that writes the day first is tried
// before these through the locale forms, so "3/4/2009" reads as that locale means it.
constexpr std::array kDateTimeForms{
    "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy/MM/dd HH:mm:ss", "M/d/yyyy h:mm:ss AP",
    "M/d/yyyy h:mm AP",    "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm",       "d/M/yyyy H:mm:ss",
    "d/M/yyyy h:mm:ss AP", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm",       "d-M-yyyy H:mm:ss",
    "M/d/yy h:mm:ss AP",   "M/d/yy H:mm:ss",
};
constexpr std::array kDateForms{"yyyy-MM-dd", "yyyy/MM/dd", "M/d/yyyy", "d/M/yyyy",
                                "d.M.yyyy",   "d-M-yyyy",   "M/d/yy"};

// Two-digit years of older files mean this century's first half or the last one's second.
QDateTime FixCentury(QDateTime dt, const char* form) {
    if (std::strstr(form, "yyyy")) return dt;
    if (dt.date().year() < 1950) dt = dt.addYears(100);
    return dt;
}

} // namespace

QString StoredDateText(const QDateTime& when) {
    return when.toString(QLatin1String(kStoredForm));
}

std::optional<QDateTime> ParseStoredDate(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (auto dt = ParseStoredForm(text)) return dt;

    const QLocale locale = QLocale::system();
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        QDateTime dt = locale.toDateTime(text, format);
        if (dt.isValid()) return dt;
        const QDate d = locale.toDate(text, format);
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    const QLocale c = QLocale::c();
    for (const char* form : kDateTimeForms) {
        const QDateTime dt = c.toDateTime(text, QLatin1String(form));
        if (dt.isValid()) return FixCentury(dt, form);
    }
    for (const char* form : kDateForms) {
        const QDate d = c.toDate(text, QLatin1String(form));
        if (d.isValid()) return FixCentury(QDateTime(d, QTime(0, 0)), form);
    }
    return std::nullopt;
}
