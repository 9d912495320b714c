#include "ScriptedPrompter.h"
#include "TestMain.h"

#include <QStandardPaths>

using orvane::test::ScriptedPrompter;
using orvane::test::TestHome;

class TestSupport : public QObject {
    Q_OBJECT
private slots:
    void homeIsFreshAndPrivate() {
        TestHome home;
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                 home.ConfigHome());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                 home.DataHome());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                 home.Documents());
        QString first = home.Root();
        {
            TestHome inner;
            QVERIFY(inner.Root() != first);
        }
    }

    void scriptedPrompterAnswersInOrderAndRecords() {
        Prompter::SetApplicationTitle("Orvane 5.0");
        ScriptedPrompter p;
        p.QueueYesNo(true);
        p.QueueInput(QString("Ann"));
        QVERIFY(Prompter::Current().AskYesNo("Delete?"));
        QVERIFY(!Prompter::Current().AskYesNo("Again?")); // script ran out: no
        QCOMPARE(Prompter::Current().Input("Name", "Players").value(), QString("Ann"));
        QVERIFY(!Prompter::Current().Input("Name").has_value());
        Prompter::Current().Message("Done", Prompter::Icon::Warning);
        QCOMPARE(p.Log().size(), 5);
        QCOMPARE(p.Log()[0].caption, QString("Orvane 5.0"));
        QCOMPARE(p.Log()[2].caption, QString("Players"));
        QCOMPARE(p.Texts().last(), QString("Done"));
    }
};

ORVANE_TEST_MAIN(TestSupport)
#include "tst_support.moc"
