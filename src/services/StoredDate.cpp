#include "StoredDate.h"

#include <QLocale>
#include <QMutex>
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

constexpr auto kStoredForm = "yyyy-MM-dd HH:mm:ss";

char16_t Code(QChar c) {
    return c.unicode();
}
char16_t Code(char c) {
    return uchar(c);
}
char16_t Code(QLatin1Char c) {
    return c.unicode();
}

// `count` ASCII digits from `from` on; -1 when any is something else.
template <typename Text> int Digits(const Text& s, int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = Code(s[i]);
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "yyyy-MM-dd HH:mm:ss" read by hand, from a text or straight from a file's bytes: the
// statistics read every loaded line's date, and the general parser is far slower than this.
// The day and the time come apart: making a local date-and-time asks the C library for the
// time zone, which looks at the zone file each time.
template <typename Text> std::optional<std::pair<QDate, QTime>> ParseStoredForm(const Text& s) {
    if (s.size() != 19 || Code(s[4]) != u'-' || Code(s[7]) != u'-' || Code(s[10]) != u' ' ||
        Code(s[13]) != u':' || Code(s[16]) != u':')
        return std::nullopt;
    const QDate d(Digits(s, 0, 4), Digits(s, 5, 2), Digits(s, 8, 2));
    const QTime t(Digits(s, 11, 2), Digits(s, 14, 2), Digits(s, 17, 2));
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return std::pair(d, t);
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

// A form read by hand: its fields and the characters between them.
struct Token {
    enum Kind { Literal, Day, Month, Year2, Year4, Hour12, Hour24, Minute, Second, AmPm } kind;
    QChar ch; // of a literal
};

// The tokens of a format made only of numbers, separators and an AM/PM mark; no value for
// any other (names of months and days, time zones, quoted text, two numbers side by side):
// those are left to the general parser.
std::optional<std::vector<Token>> Tokens(const QString& format) {
    const bool twelve = format.contains(u'A') || format.contains(u'a');
    std::vector<Token> out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype n = 1;
        while (i + n < format.size() && format[i + n] == c) ++n;
        i += n;
        Token::Kind kind;
        if (c == u'd' && n <= 2)
            kind = Token::Day;
        else if (c == u'M' && n <= 2)
            kind = Token::Month;
        else if (c == u'y' && n == 2)
            kind = Token::Year2;
        else if (c == u'y' && n == 4)
            kind = Token::Year4;
        else if (c == u'h' && n <= 2)
            kind = twelve ? Token::Hour12 : Token::Hour24;
        else if (c == u'H' && n <= 2)
            kind = Token::Hour24;
        else if (c == u'm' && n <= 2)
            kind = Token::Minute;
        else if (c == u's' && n <= 2)
            kind = Token::Second;
        else if ((c == u'A' || c == u'a') && n == 1 && i < format.size() &&
                 (format[i] == u'P' || format[i] == u'p')) {
            ++i;
            kind = Token::AmPm;
        } else if ((c == u'A' || c == u'a') && n == 1)
            kind = Token::AmPm;
        else if ((c.isLetter() && c != u'T') || c == u'\'')
            return std::nullopt;
        else {
            for (qsizetype k = 0; k < n; ++k) out.push_back({Token::Literal, c});
            continue;
        }
        if (kind != Token::AmPm && !out.empty() && out.back().kind != Token::Literal &&
            out.back().kind != Token::AmPm)
            return std::nullopt;
        out.push_back({kind, QChar()});
    }
    return out;
}

} // namespace

// One form the reader tries after the stored one.
struct StoredDateReader::Form {
    QLocale locale;
    QString format;
    bool dateOnly;
    bool fixCentury; // a two-digit year
    std::optional<std::vector<Token>> tokens;
    QString amText, pmText; // the locale's, asked once rather than for every date

    Form(const QLocale& l, const QString& f, bool date)
        : locale(l), format(f), dateOnly(date), fixCentury(!f.contains("yyyy") && f.contains("yy")),
          tokens(Tokens(f)), amText(l.amText()), pmText(l.pmText()) {}

    // A two-digit year (older files, and the short forms of many locales) means this
    // century's first half or the last one's second: no game was played in 1926.
    QDate Fixed(QDate d) const {
        if (fixCentury && d.year() < 1950) d = d.addYears(100);
        return d;
    }

    std::optional<QDateTime> Read(const QString& text) const {
        if (dateOnly) {
            const QDate d = locale.toDate(text, format);
            if (!d.isValid()) return std::nullopt;
            return QDateTime(Fixed(d), QTime(0, 0));
        }
        const QDateTime dt = locale.toDateTime(text, format);
        if (!dt.isValid()) return std::nullopt;
        return QDateTime(Fixed(dt.date()), dt.time());
    }

    // The day by hand, for a format of numbers; no value when the text doesn't have the
    // format's build at all (the general parser then decides), an invalid date when it has
    // but its numbers make no date or time.
    // The text is a QStringView, or a QLatin1StringView as a score file's bytes hold it.
    template <typename Text> std::optional<QDate> ReadByHand(Text text) const {
        int day = 1, month = 1, year = 1900, hour = 0, minute = 0, second = 0;
        bool pm = false, am = false;
        qsizetype at = 0;
        for (const Token& t : *tokens) {
            if (t.kind == Token::Literal) {
                if (at >= text.size() || Code(text[at]) != t.ch.unicode()) return std::nullopt;
                ++at;
                continue;
            }
            if (t.kind == Token::AmPm) {
                const Text rest = text.mid(at);
                if (!amText.isEmpty() && rest.startsWith(amText, Qt::CaseInsensitive)) {
                    am = true;
                    at += amText.size();
                } else if (!pmText.isEmpty() && rest.startsWith(pmText, Qt::CaseInsensitive)) {
                    pm = true;
                    at += pmText.size();
                } else {
                    return std::nullopt;
                }
                continue;
            }
            qsizetype end = at;
            int v = 0;
            for (; end < text.size() && Code(text[end]) >= u'0' && Code(text[end]) <= u'9'; ++end)
                v = end - at < 4 ? v * 10 + (Code(text[end]) - u'0') : v;
            const int width = int(end - at);
            const int most = t.kind == Token::Year4 ? 4 : 2;
            if (width == 0 || width > most || (t.kind == Token::Year2 && width != 2))
                return std::nullopt;
            at = end;
            // The field each kind of token fills, in the order of Token::Kind.
            int* const field[] = {nullptr, &day,  &month,  &year,   &year,
                                  &hour,   &hour, &minute, &second, nullptr};
            *field[t.kind] = t.kind == Token::Year2 ? 1900 + v : v;
            // A 12-hour clock takes 0 as well as 12.
            if (t.kind == Token::Hour12 && v > 12) return QDate();
        }
        if (at != text.size()) return std::nullopt;
        if (pm && hour < 12) hour += 12;
        if (am && hour == 12) hour = 0;
        const QDate d(year, month, day);
        if (!d.isValid() || !QTime(hour, minute, second).isValid()) return QDate();
        return Fixed(d);
    }
};

namespace {

// Every form after the stored one, in the order they are tried.
std::vector<StoredDateReader::Form> Forms(const QLocale& locale) {
    std::vector<StoredDateReader::Form> forms;
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        forms.emplace_back(locale, locale.dateTimeFormat(format), false);
        forms.emplace_back(locale, locale.dateFormat(format), true);
    }
    const QLocale c = QLocale::c();
    for (const char* form : kDateTimeForms) forms.emplace_back(c, QLatin1String(form), false);
    for (const char* form : kDateForms) forms.emplace_back(c, QLatin1String(form), true);
    return forms;
}

// A text's shape: its digits blanked to "1", which every field of a date reads as a valid
// value (day, month, year, hour, minute). Whether a form can read a text at all depends on
// its shape only, as long as it holds no names (a weekday must agree with its date); texts
// with letters other than those of AM and PM (and the "T" of ISO dates) are therefore not
// given one (false). It is written into `shape`, a buffer kept from one date to the next, so
// reading 100,000 dates makes no text of its own for each.
template <typename Text> bool Shape(Text text, QString& shape) {
    shape.resize(text.size());
    QChar* out = shape.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c(Code(text[i]));
        if (c >= u'0' && c <= u'9')
            *out++ = u'1';
        else if (c.isLetter() && !QStringView(u"AaPpMmT").contains(c))
            return false;
        else
            *out++ = c;
    }
    return true;
}

} // namespace

QString StoredDateText(const QDateTime& when) {
    return when.toString(QLatin1String(kStoredForm));
}

bool ReadStoredForm(QByteArrayView text, QDate* day, int* seconds) {
    const auto dt = ParseStoredForm(text);
    if (!dt) return false;
    *day = dt->first;
    *seconds = dt->second.msecsSinceStartOfDay() / 1000;
    return true;
}

QString StoredFormText(const QDate& day, int seconds) {
    // Every field at its full width, as the form has it: the text is the one that was read.
    char text[32];
    const int n =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(),
                      day.day(), seconds / 3600, seconds / 60 % 60, seconds % 60);
    return QString::fromLatin1(text, n);
}

std::optional<QDateTime> ParseStoredDate(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (const auto dt = ParseStoredForm(text)) return QDateTime(dt->first, dt->second);
    for (const StoredDateReader::Form& form : Forms(QLocale()))
        if (auto dt = form.Read(text)) return dt;
    return std::nullopt;
}

namespace {

// What the readers learned, kept for the next ones: by the forms they try (which hang on the
// locale), the forms of each shape. Readers run side by side on threads of their own.
struct LearnedShapes {
    QMutex lock;
    QHash<QString, QHash<QString, StoredDateReader::Learned>> byForms;
};

LearnedShapes& Kept() {
    static LearnedShapes kept;
    return kept;
}

// Shapes kept at most for each locale: a file of damaged dates can hold any number of shapes,
// and only the few of real dates are worth keeping.
constexpr qsizetype kMostKeptShapes = 256;

} // namespace

StoredDateReader::StoredDateReader() : forms_(Forms(QLocale())) {
    for (const Form& form : forms_) formsKey_ += form.locale.name() + u'\n' + form.format + u'\n';
    LearnedShapes& kept = Kept();
    const QMutexLocker locked(&kept.lock);
    byShape_ = kept.byForms.value(formsKey_);
}

StoredDateReader::~StoredDateReader() {
    LearnedShapes& kept = Kept();
    const QMutexLocker locked(&kept.lock);
    QHash<QString, Learned>& shapes = kept.byForms[formsKey_];
    for (auto it = byShape_.cbegin(); it != byShape_.cend(); ++it) {
        auto known = shapes.find(it.key());
        if (known == shapes.end() && shapes.size() < kMostKeptShapes)
            shapes.insert(it.key(), *it);
        else if (known != shapes.end() && known->tried < it->tried)
            *known = *it;
    }
}

StoredDateReader::Learned& StoredDateReader::FormsFor(const QString& shape) {
    auto it = byShape_.find(shape);
    if (it == byShape_.end()) it = byShape_.insert(shape, Learned{});
    return *it;
}

bool StoredDateReader::LearnMore(Learned& learned, const QString& shape) const {
    while (learned.tried < int(forms_.size())) {
        const int i = learned.tried++;
        if (forms_[std::size_t(i)].Read(shape)) {
            learned.forms.append(i);
            return true;
        }
    }
    return false;
}

QDate StoredDateReader::Day(QByteArrayView latin1) {
    if (const auto dt = ParseStoredForm(latin1)) return dt->first;
    // Read as it stands when it is plain ASCII, whose blanks are the same to every reader;
    // anything else as the text it decodes to.
    if (std::any_of(latin1.begin(), latin1.end(), [](char c) { return uchar(c) >= 0x80; }))
        return Day(QString::fromLatin1(latin1));
    return Read(QLatin1StringView(latin1).trimmed());
}

QDate StoredDateReader::Day(const QString& input) {
    return Read(QStringView(input).trimmed());
}

template <typename Text> QDate StoredDateReader::Read(Text text) {
    if (text.isEmpty()) return QDate();
    if (const auto dt = ParseStoredForm(text)) return dt->first;
    if (!Shape(text, shape_)) {
        const QString whole = text.toString();
        for (const Form& form : forms_)
            if (const auto dt = form.Read(whole)) return dt->date();
        return QDate();
    }
    Learned& learned = FormsFor(shape_);
    for (int k = 0; k < learned.forms.size() || LearnMore(learned, shape_); ++k) {
        const Form& form = forms_[std::size_t(learned.forms[k])];
        if (form.tokens) {
            if (const auto day = form.ReadByHand(text)) {
                if (day->isValid()) return *day;
                continue;
            }
        }
        if (const auto dt = form.Read(text.toString())) return dt->date();
    }
    return QDate();
}
