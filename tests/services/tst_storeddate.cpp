/*
 * Tests StoredDateText, which writes one "yyyy-MM-dd HH:mm:ss" form, and ParseStoredDate, which
 * also reads older US, day-first, dotted, two-digit-year and ISO forms and gives an empty optional
 * for anything it can't read. StoredDateReader::Day returns only the date. It is compared with the
 * date from ParseStoredDate over a large set of generated texts under three locales, read both as
 * a QString and as Latin-1 bytes. Two-digit years fall in a window: 49 means 2049 and 50 means
 * 1950.
 */
#include "StoredDate.h"
#include "TestMain.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Texts in every form the reader knows, written from a few dates, and each again with one of
// its numbers swapped for a value at or past the edge of its field: the texts that tell a
// quick reader from the full one.
QStringList Texts(const QLocale& locale) {
    // The fixed formats are written in the C locale, so AP gives English AM/PM and no month names
    // appear; the locale's own short and long formats are appended after them.
    QStringList formats{"M/d/yyyy h:mm:ss AP",
                        "M/d/yyyy h:mm AP",
                        "M/d/yyyy H:mm:ss",
                        "d/M/yyyy H:mm:ss",
                        "d.M.yyyy H:mm:ss",
                        "d.M.yyyy H:mm",
                        "d-M-yyyy H:mm:ss",
                        "M/d/yy h:mm:ss AP",
                        "M/d/yy H:mm:ss",
                        "yyyy-MM-ddTHH:mm:ss",
                        "yyyy/MM/dd HH:mm:ss",
                        "M/d/yyyy",
                        "d.M.yyyy",
                        "M/d/yy",
                        "yyyy-MM-dd"};
    for (auto f : {QLocale::ShortFormat, QLocale::LongFormat})
        formats << locale.dateTimeFormat(f) << locale.dateFormat(f);
    // With the first date the day (1) is below the month (3) and the hour is past noon; with the
    // second the day (28) can't be a month, the hour 0 is 12 AM, and the two-digit year is 99.
    const QList<QDateTime> when{QDateTime(QDate(2009, 3, 1), QTime(21, 15)),
                                QDateTime(QDate(1999, 12, 28), QTime(0, 5, 9))};
    // Each value replaces one run of digits at a time; 0, 12, 13, 24, 31 and 60 sit at or just
    // past the limits of months, hours, days and minutes, and "0000" fills a year or a padded
    // field.
    const QStringList edges{"0", "12", "13", "24", "31", "60", "0000"};
    static const QRegularExpression number("\\d+");
    QStringList out;
    for (const QString& format : formats)
        for (const QDateTime& dt : when) {
            // Every text goes in three times: the C text, the same format in the current locale
            // (which may carry local AM/PM or month names), and the C text lowercased, so that
            // "pm" appears beside "PM".
            const QString text = QLocale::c().toString(dt, format);
            out << text << locale.toString(dt, format) << text.toLower();
            // For "3/1/2009 9:15:00 PM" the runs are 3, 1, 2009, 9, 15 and 00, and each takes all
            // seven edge values, which adds 42 texts.
            for (auto m = number.globalMatch(text); m.hasNext();) {
                const auto run = m.next();
                for (const QString& e : edges)
                    out << QString(text).replace(run.capturedStart(), run.capturedLength(), e);
            }
        }
    // Different formats often print the same text, so repeats are dropped.
    out.removeDuplicates();
    return out;
}

} // namespace

class TestStoredDate : public QObject {
    Q_OBJECT
private slots:
    void writesTheOneStoredForm() {
        const QDateTime when(QDate(2024, 3, 7), QTime(0, 0, 0));
        QCOMPARE(StoredDateText(when), QString("2024-03-07 00:00:00"));
        // The stored form reads back to exactly the same date and time.
        QCOMPARE(ParseStoredDate(StoredDateText(when)), std::optional<QDateTime>(when));
    }

    void readsOlderForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime t(QDate(2009, 3, 14), QTime(15, 9, 26));
        const QDateTime day(QDate(2009, 3, 14), QTime(0, 0));
        QTest::newRow("stored") << "2009-03-14 15:09:26" << t;
        // Blanks around the text are ignored.
        QTest::newRow("blanks around") << "  2009-03-14 15:09:26 " << t;
        QTest::newRow("iso T") << "2009-03-14T15:09:26" << t;
        QTest::newRow("US 12-hour") << "3/14/2009 3:09:26 PM" << t;
        QTest::newRow("US 24-hour") << "3/14/2009 15:09:26" << t;
        // A form without a time reads as midnight of its day.
        QTest::newRow("US midnight leaves only the date") << "3/14/2009" << day;
        QTest::newRow("day first") << "14/3/2009 15:09:26" << t;
        QTest::newRow("dotted") << "14.03.2009 15:09:26" << t;
        QTest::newRow("two-digit year") << "3/14/09 3:09:26 PM" << t;
        QTest::newRow("iso date") << "2009-03-14" << day;
    }
    void readsOlderForms() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto got = ParseStoredDate(text);
        QVERIFY2(got.has_value(), qPrintable(text));
        QCOMPARE(*got, expected);
    }

    // The reader of a whole loading gives each text the day the full reader gives it, under
    // locales that write the day or the month first, whether it reads the text or the bytes a
    // score file holds.
    void loadingReaderGivesTheSameDays_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
    }
    void loadingReaderGivesTheSameDays() {
        QFETCH(QString, locale);
        // The default locale drives both the generated texts and the readers; it is set back to C
        // after the loop.
        QLocale::setDefault(QLocale(locale));
        const QStringList texts = Texts(QLocale());
        StoredDateReader reader;
        int read = 0;
        for (const QString& text : texts) {
            const auto full = ParseStoredDate(text);
            const QDate day = reader.Day(text);
            // Where the full reader gives nothing, Day must give an invalid QDate; the message
            // shows the text and both readings in ISO form.
            QVERIFY2(day == (full ? full->date() : QDate()),
                     qPrintable(QString("%1: %2 against %3")
                                    .arg(text, day.toString(Qt::ISODate),
                                         full ? full->date().toString(Qt::ISODate) : "none")));
            // Only texts that survive a Latin-1 round trip are fed as bytes, because toLatin1
            // replaces characters outside Latin-1.
            const QByteArray bytes = text.toLatin1();
            if (QString::fromLatin1(bytes) == text)
                QVERIFY2(reader.Day(QByteArrayView(bytes)) == day, qPrintable(text));
            if (day.isValid()) ++read;
        }
        QLocale::setDefault(QLocale::c());
        // At least a third of the texts must read as valid dates, so the two readers can't agree
        // merely by rejecting everything.
        QVERIFY(read > texts.size() / 3); // most of them are dates
    }

    void twoDigitYearsMeanThisCentury_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        // The window ends at 49: 49 gives 2049 and 50 gives 1950.
        QTest::newRow("49") << "3/14/49 3:09:26 PM" << QDate(2049, 3, 14);
        QTest::newRow("50") << "3/14/50 3:09:26 PM" << QDate(1950, 3, 14);
        QTest::newRow("date only") << "3/14/26" << QDate(2026, 3, 14);
    }
    void twoDigitYearsMeanThisCentury() {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // Both readers apply the same window.
        QCOMPARE(ParseStoredDate(text)->date(), expected);
        QCOMPARE(StoredDateReader().Day(text), expected);
    }

    void unreadableTextGivesNoDate_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "yesterday";
        // Out-of-range fields, including 30 February, give no date rather than rolling over into
        // the next month or day.
        QTest::newRow("bad month") << "2009-13-14 15:09:26";
        QTest::newRow("bad day") << "2009-02-30 10:00:00";
        QTest::newRow("bad hour") << "2009-03-14 25:09:26";
    }
    void unreadableTextGivesNoDate() {
        QFETCH(QString, text);
        QVERIFY(!ParseStoredDate(text).has_value());
        QVERIFY(!StoredDateReader().Day(text).isValid());
    }
};

ORVANE_TEST_MAIN(TestStoredDate)
#include "tst_storeddate.moc"
