/*
 * A data-driven test of the file dialog's filter conversion: qtFilters_data lists filter strings
 * with the entries expected, and qtFilters hands each one to a fresh CommonDialog through
 * SetFilter and compares what QtFilters returns.
 */
#include "CommonDialog.h"
#include "TestMain.h"

// The shared file dialog's filter, from the program's "Description|patterns" form into the
// entries Qt's file dialog matches files with.
class TestCommonDialog : public QObject {
    Q_OBJECT
private slots:
    void qtFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("qt");
        // Semicolons between patterns become spaces inside the parentheses, and the description's
        // own "(...)" is replaced by the patterns after the bar.
        QTest::newRow("patterns with semicolons")
            << "Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"
            << QStringList{"Pictures (*.bmp *.jpg *.gif)"};
        QTest::newRow("one pattern")
            << "Sound Files (*.wav)|*.wav" << QStringList{"Sound Files (*.wav)"};
        QTest::newRow("blank after the description")
            << "Text File (*.txt) |*.txt" << QStringList{"Text File (*.txt)"};
        // Each "description|patterns" pair separated by a further bar gives its own entry, in
        // order.
        QTest::newRow("two pairs") << "Orvane 5.0 InComplete Game (*.vq0)|*.vq0|"
                                      "Orvane 5.0 Finished Game (*.vq1)|*.vq1"
                                   << QStringList{"Orvane 5.0 InComplete Game (*.vq0)",
                                                  "Orvane 5.0 Finished Game (*.vq1)"};
        // A description with no parentheses gets the patterns appended in parentheses.
        QTest::newRow("description without patterns")
            << "Pictures|*.bmp;*.jpg" << QStringList{"Pictures (*.bmp *.jpg)"};
        // A parenthesised list in the description that differs from the real patterns is kept as
        // text, and the real patterns follow in a second pair.
        QTest::newRow("description naming other patterns")
            << "Pictures (*.png)|*.bmp;*.gif" << QStringList{"Pictures (*.png) (*.bmp *.gif)"};
        // Blanks around patterns are trimmed, and the empty piece after the last semicolon is
        // dropped.
        QTest::newRow("blanks around patterns")
            << "Pictures| *.bmp ; *.gif ;" << QStringList{"Pictures (*.bmp *.gif)"};
        // An empty pattern list matches everything, as "(*)".
        QTest::newRow("no pattern") << "Everything|" << QStringList{"Everything (*)"};
        // Without a bar there is no pair, so no entries at all.
        QTest::newRow("description alone") << "Pictures" << QStringList{};
    }
    void qtFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, qt);
        CommonDialog cd1;
        cd1.SetFilter(filter);
        QCOMPARE(cd1.QtFilters(), qt);
    }
};

ORVANE_TEST_MAIN(TestCommonDialog)
#include "tst_commondialog.moc"
