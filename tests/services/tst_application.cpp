#include "OrvaneApplication.h"
#include "RegistryError.h"
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "TestData.h"
#include "TestHome.h"
#include "mRegistry.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>

using orvane::test::ScriptedPrompter;
using orvane::test::TestData;
using orvane::test::TestHome;

namespace {
class Throwing : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw RegistryError(RegistryError::ErrCreateKey, "orvane.cRegistry", "it failed");
        return QObject::event(e);
    }
};
} // namespace

// The application object catches a failed settings write wherever it comes from, shows its
// description and lets the program go on.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void eventHandlerErrorIsShownAndSwallowed() {
        ScriptedPrompter prompter;
        Throwing target;
        QEvent event(QEvent::User);
        QCOMPARE(QCoreApplication::sendEvent(&target, &event), false);
        QCOMPARE(prompter.Texts(), QStringList{"it failed"});
        QCOMPARE(prompter.Log().at(0).icon, Prompter::Icon::Critical);
    }

    void failedWriteFromAButtonShowsItsDescription() {
        TestHome home;
        TestData data;
        QFile blocker(home.Root() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RegistryHive::UseFile(blocker.fileName() + "/registry.sqlite");

        ScriptedPrompter prompter;
        QPushButton button("Toolbar");
        bool after = false;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            mRegistry::SaveNumber("Options", "ShowToolbar", 0);
            after = true;
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!after); // the handler stopped at the failed write
        QCOMPARE(prompter.Texts(),
                 QStringList{"Failed to set registry value Key: '-2147483647',Section: "
                             "'Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options',Key: "
                             "'ShowToolbar' to value: '0'"});
        // ...and the program goes on: the button still works.
        prompter.Clear();
        RegistryHive::UseFile();
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(after);
        QCOMPARE(prompter.Texts(), QStringList());
        QCOMPARE(mRegistry::GetNumber("Options", "ShowToolbar", 1), qint16(0));
    }

    void startUpWorkIsGuardedToo() {
        ScriptedPrompter prompter;
        bool ranOn = false;
        OrvaneApplication::Guarded(
            [] { throw RegistryError(RegistryError::ErrSetValue, "orvane.cRegistry", "late"); });
        ranOn = true;
        QVERIFY(ranOn);
        QCOMPARE(prompter.Texts(), QStringList{"late"});
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<TestHome>();
    OrvaneApplication app(argc, argv);
    TestApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_application.moc"
