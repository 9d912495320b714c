#include "TestMain.h"
#include "TextFields.h"

class TestTextFields : public QObject {
    Q_OBJECT
private slots:
    // The game numbers, the numbers of a game file and the dates of every stored file are read
    // through here: anything but plain ASCII digits within the limit is no number.
    void digitsValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<qint64>("value"); // -1: no number
        QTest::newRow("zero") << "0" << 5 << qint64(0);
        QTest::newRow("leading zeros") << "0042" << 5 << qint64(42);
        QTest::newRow("at the limit") << "12345" << 5 << qint64(12345);
        QTest::newRow("one digit over") << "123456" << 5 << qint64(-1);
        QTest::newRow("eighteen nines fit")
            << "999999999999999999" << 18 << qint64(999999999999999999);
        QTest::newRow("empty") << "" << 5 << qint64(-1);
        QTest::newRow("sign") << "-1" << 5 << qint64(-1);
        QTest::newRow("plus") << "+1" << 5 << qint64(-1);
        QTest::newRow("blank") << " 1" << 5 << qint64(-1);
        QTest::newRow("letter") << "12a" << 5 << qint64(-1);
        QTest::newRow("arabic-indic digits")
            << QString::fromUtf8("\u0661\u0662") << 5 << qint64(-1);
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF11") << 5 << qint64(-1);
    }
    void digitsValue() {
        QFETCH(QString, text);
        QFETCH(int, maxDigits);
        QFETCH(qint64, value);
        QCOMPARE(TextFields::DigitsValue(text, maxDigits).value_or(-1), value);
    }
};

ORVANE_TEST_MAIN(TestTextFields)
#include "tst_textfields.moc"
