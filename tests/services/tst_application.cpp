#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "SideConnection.h"
#include "TestData.h"
#include "TestHome.h"
#include "TestMain.h"
#include "mRegistry.h"

#include <QPushButton>
#include <QTest>

using orvane::test::ScriptedPrompter;
using orvane::test::TestData;
using orvane::test::TestHome;

// A settings write that fails inside a widget's handler lets the handler finish; the player is
// told once, after the event, and the program goes on.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void failedWriteFromAButtonIsToldAfterTheClick() {
        TestHome home;
        TestData data;
        QVERIFY(mRegistry::SaveNumber("Options", "ShowToolbar", 1));
        QVERIFY(orvane::test::RunSql(RegistryHive::DefaultFile(), orvane::test::RefuseValues()));

        ScriptedPrompter prompter;
        QPushButton button("Toolbar");
        int clicks = 0;
        QList<bool> written;
        QStringList shownDuringClick;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            written << mRegistry::SaveNumber("Options", "ShowToolbar", 0);
            written << mRegistry::SaveNumber("Options", "ShowToolbar", 0);
            shownDuringClick = prompter.Texts();
            ++clicks;
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1); // the handler ran to its end
        QCOMPARE(written, (QList<bool>{false, false}));
        QCOMPARE(shownDuringClick, QStringList());
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts(),
                 QStringList{"Failed to set registry value Key: '-2147483647',Section: "
                             "'Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options',Key: "
                             "'ShowToolbar' to value: '0'"});
        QCOMPARE(prompter.Log().at(0).icon, Prompter::Icon::Critical);

        QCOMPARE(mRegistry::GetNumber("Options", "ShowToolbar", 5), qint16(1));

        // ...and the program goes on: the button still works, and writes once the store can.
        prompter.Clear();
        QVERIFY(orvane::test::RunSql(RegistryHive::DefaultFile(),
                                     {"DROP TRIGGER refuse", "DROP TRIGGER refuse2"}));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 2);
        QCOMPARE(written, (QList<bool>{false, false, true, true}));
        QCOMPARE(prompter.Texts(), QStringList());
        QCOMPARE(mRegistry::GetNumber("Options", "ShowToolbar", 1), qint16(0));
    }
};

ORVANE_TEST_MAIN(TestApplication)
#include "tst_application.moc"
