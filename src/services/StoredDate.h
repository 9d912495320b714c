#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>
#include <vector>

// Dates kept in files (score lines, favourites, exports) are written in one form,
// "yyyy-MM-dd HH:mm:ss" local time, so a file reads the same under every locale. Files from
// older versions hold the locale's own text instead; the reader accepts that too.
QString StoredDateText(const QDateTime& when);

// A date in the stored form read straight from a file's bytes: its day, and its time as seconds
// in the day. False for any other text.
bool ReadStoredForm(QByteArrayView text, QDate* day, int* seconds);
// The stored form of a day and a time of day, as ReadStoredForm reads it.
QString StoredFormText(const QDate& day, int seconds);

// The stored form first (fast: it is what every new line holds), then the locale's short and
// long date-and-time and date forms, then the common forms of older files (US month first,
// day first with slashes or dots, ISO with a "T"), each with or without a time and with a
// 12- or 24-hour clock. No value when none of them reads the text.
std::optional<QDateTime> ParseStoredDate(const QString& text);

// The day of many stored dates, each read once as the results are loaded: it gives the date
// that ParseStoredDate gives, in a small part of the time. An older file holds one form on
// every line, and trying some twenty forms through the general parser on each of 100,000
// lines takes seconds. So the reader learns, for each shape of text (its digits blanked),
// which of the forms can read that shape at all, and reads a date made only of numbers by
// hand. A shape's forms are looked for in their order only as far as a date needs (almost
// always up to the first that reads it), and what was learned is kept for the readers after
// it under the same locale: the general parser asks the C library for the time zone at every
// try, and learning each shape afresh at each loading was much of its time. One reader serves
// one loading (and one thread), under the locale of that moment.
class StoredDateReader {
public:
    StoredDateReader();
    ~StoredDateReader();
    StoredDateReader(const StoredDateReader&) = delete;
    StoredDateReader& operator=(const StoredDateReader&) = delete;

    // An invalid date when no form reads the text.
    QDate Day(const QString& text);
    // The same for a text in Latin-1, as a score file's bytes hold it.
    QDate Day(QByteArrayView latin1);

    struct Form;
    // What is known of the forms that read a shape: of the forms [0, tried), those that read it,
    // in trying order.
    struct Learned {
        QVector<int> forms;
        int tried = 0;
    };

private:
    Learned& FormsFor(const QString& shape);
    // The next form that reads the shape, after those learned; false when there is none.
    bool LearnMore(Learned& learned, const QString& shape) const;
    // Day of a trimmed text: a QStringView or a QLatin1StringView.
    template <typename Text> QDate Read(Text text);

    std::vector<Form> forms_;
    QString formsKey_; // the forms and their locales, which what is learned holds for
    QHash<QString, Learned> byShape_; // shape -> its forms
    QString shape_;                   // of the date being read
};
