#include "StoredDate.h"
#include "TestMain.h"

class TestStoredDate : public QObject {
    Q_OBJECT
private slots:
    void writesTheOneStoredForm() {
        const QDateTime when(QDate(2024, 3, 7), QTime(0, 0, 0));
        QCOMPARE(StoredDateText(when), QString("2024-03-07 00:00:00"));
        QCOMPARE(ParseStoredDate(StoredDateText(when)), std::optional<QDateTime>(when));
    }

    void readsOlderForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime t(QDate(2009, 3, 14), QTime(15, 9, 26));
        const QDateTime day(QDate(2009, 3, 14), QTime(0, 0));
        QTest::newRow("stored") << "2009-03-14 15:09:26" << t;
        QTest::newRow("blanks around") << "  2009-03-14 15:09:26 " << t;
        QTest::newRow("iso T") << "2009-03-14T15:09:26" << t;
        QTest::newRow("US 12-hour") << "3/14/2009 3:09:26 PM" << t;
        QTest::newRow("US 24-hour") << "3/14/2009 15:09:26" << t;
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

    void unreadableTextGivesNoDate_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "yesterday";
        QTest::newRow("bad month") << "2009-13-14 15:09:26";
        QTest::newRow("bad day") << "2009-02-30 10:00:00";
        QTest::newRow("bad hour") << "2009-03-14 25:09:26";
    }
    void unreadableTextGivesNoDate() {
        QFETCH(QString, text);
        QVERIFY(!ParseStoredDate(text).has_value());
    }
};

ORVANE_TEST_MAIN(TestStoredDate)
#include "tst_storeddate.moc"
