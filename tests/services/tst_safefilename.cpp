/*
 * Checks the two-way mapping between a name and the text used for it in a file name. SafeFileName
 * keeps ordinary text, including most punctuation, and percent-escapes slashes, backslashes,
 * percent signs, control characters and the bare "." and ".." names. OriginalName turns every
 * escaped form back into the name. ListedFileName is checked as a variant that also escapes a
 * leading dot. The folder test writes each encoded name into a temporary directory and proves that
 * it lands there as one file.
 */
#include "SafeFileName.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TestSafeFileName : public QObject {
    Q_OBJECT
private slots:
    // These rows go past letters on purpose: a doubled dot inside, a leading dot and the
    // characters ?:*<>|" all count as ordinary, so none of them is escaped.
    void ordinaryNamesStayExactly_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Player1";
        QTest::newRow("blank and apostrophe") << "Baker's Game";
        QTest::newRow("game and number") << "Freecell-8342-(1)";
        QTest::newRow("accents") << QString::fromUtf8("Zoë Ångström");
        QTest::newRow("dots inside") << "a..b";
        QTest::newRow("leading dot") << ".hidden";
        QTest::newRow("punctuation") << "What? Me: *worried* <no> | \"yes\"";
        // An empty name maps to an empty name in both directions.
        QTest::newRow("empty") << "";
    }
    void ordinaryNamesStayExactly() {
        QFETCH(QString, name);
        // Both directions must give back the input unchanged, so OriginalName leaves text with no
        // percent sign as it is.
        QCOMPARE(SafeFileName(name), name);
        QCOMPARE(OriginalName(name), name);
    }

    // Each hostile name gets a file of its own inside the folder, and reads back as itself.
    void hostileNamesStayInsideTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("slash") << "a/b"
                               << "a%2Fb";
        // The bare dot names are escaped dot by dot because as whole names they mean the folder or
        // its parent, while "a..b" above stays unchanged.
        QTest::newRow("parent") << ".."
                                << "%2E%2E";
        QTest::newRow("self") << "."
                              << "%2E";
        // Only the slashes change here; once they are escaped, the dots are plain characters of a
        // single name and "..%2F" can't climb out of the folder.
        QTest::newRow("climb") << "../../etc/passwd"
                               << "..%2F..%2Fetc%2Fpasswd";
        QTest::newRow("backslash") << "..\\x"
                                   << "..%5Cx";
        // Percent itself becomes %25, which keeps the mapping reversible: the typed name "a%2Fb"
        // becomes "a%252Fb" and so can't collide with the encoding of "a/b".
        QTest::newRow("percent") << "100%"
                                 << "100%25";
        QTest::newRow("looks escaped") << "a%2Fb"
                                       << "a%252Fb";
        // Controls become two uppercase hex digits (tab 09, newline 0A, NUL 00); QChar(0) is
        // appended on its own because the const char* constructor stops at a NUL.
        QTest::newRow("control") << QString("tab\there\nnul") + QChar(0) << "tab%09here%0Anul%00";
        // DEL (0x7F) is escaped like the other controls.
        QTest::newRow("delete") << QString("x") + QChar(0x7F) << "x%7F";
    }
    void hostileNamesStayInsideTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, encoded);
        const QString safe = SafeFileName(name);
        QCOMPARE(safe, encoded);
        QCOMPARE(OriginalName(safe), name);

        // Text is added before and after the encoded name; the file must open, its directory must
        // be the temporary folder itself, and exactly one file must appear, so no encoded name
        // makes a subfolder or writes elsewhere.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("Orvane 5.0" + safe + ".sre");
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
        f.close();
        QCOMPARE(QFileInfo(path).absoluteDir(), QDir(dir.path()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void differentNamesNeverShareAFile() {
        // Each raw name here sits beside the text that another name's encoding would produce, so
        // the set keeps all eight entries only if every encoding differs.
        const QStringList names{"a/b", "a%2Fb", "a%252Fb", "a\\b", "a%5Cb", "..", "%2E%2E", "."};
        QSet<QString> seen;
        for (const QString& n : names) seen.insert(SafeFileName(n));
        QCOMPARE(seen.size(), names.size());
    }

    // A name the player picks from a list again never makes a hidden file; every other name
    // comes out as SafeFileName makes it.
    void listedNamesAreNeverHidden_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoded");
        // ListedFileName escapes a leading dot that SafeFileName keeps; only the first dot
        // changes, so "..." becomes "%2E..".
        QTest::newRow("leading dot") << ".Mine"
                                     << "%2EMine";
        QTest::newRow("dots") << "..."
                              << "%2E..";
        QTest::newRow("parent") << ".."
                                << "%2E%2E";
        // A dot that is not first stays as it is.
        QTest::newRow("dot inside") << "a.b"
                                    << "a.b";
        QTest::newRow("slash") << "./x"
                               << "%2E%2Fx";
    }
    void listedNamesAreNeverHidden() {
        QFETCH(QString, name);
        QFETCH(QString, encoded);
        QCOMPARE(ListedFileName(name), encoded);
        // OriginalName also reads back the listed form, so one decoder serves both encoders.
        QCOMPARE(OriginalName(encoded), name);
    }

    // A percent sign not followed by two hex digits stays literal: at the end of the text, before
    // the non-hex "G", or with only one digit left.
    void strayPercentReadsAsItStands() {
        QCOMPARE(OriginalName("50%"), QString("50%"));
        QCOMPARE(OriginalName("%G1x"), QString("%G1x"));
        QCOMPARE(OriginalName("%4"), QString("%4"));
    }
};

ORVANE_TEST_MAIN(TestSafeFileName)
#include "tst_safefilename.moc"
