// Where the customisation, players and statistics dialogs open, each from its command, with
// the board moved away from the middle of a large screen: those that belong over the board
// open centred on it, the others centred on the screen.
#include "CustomiseHooks.h"
#include "ModalDialog.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"
#include "mAction.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <memory>

using orvane::test::ModalDialog;

class TestDialogPlacement : public QObject {
    Q_OBJECT
private slots:
    void opensWhereItBelongs_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("onBoard");
        for (const char* key : {"Animation", "Toolbar", "Background", "Sounds", "Players",
                                "HighScore", "LogStat", "SessionStat"})
            QTest::newRow(key) << key << true;
        for (const char* key : {"Deck", "Options", "About", "GameStat"})
            QTest::newRow(key) << key << false;
    }
    void opensWhereItBelongs() {
        QFETCH(QString, key);
        QFETCH(bool, onBoard);
        RunningProgram p;
        orvane::test::ScriptedPrompter prompter;
        CustomiseHooks::Install([] {});
        const QRect screen = p.form->screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1920, 1200));
        // The board in the lower right part of the screen, as a player may have moved it.
        p.form->showNormal();
        p.form->setGeometry(1000, 560, 800, 600);
        QApplication::processEvents();
        const QPoint board = p.form->frameGeometry().center();
        QVERIFY((board - screen.center()).manhattanLength() > 500);

        QRect opened;
        QWidget* owner = nullptr;
        QVERIFY(ModalDialog::Run([&] { mAction::DoAction(key); },
                                 [&](QDialog* d) {
                                     opened = d->frameGeometry();
                                     owner = d->parentWidget();
                                 }));
        const QPoint expected = onBoard ? board : screen.center();
        QVERIFY2((opened.center() - expected).manhattanLength() <= 2,
                 qPrintable(QString("opened at %1,%2 %3x%4; its middle should be %5,%6")
                                .arg(opened.x())
                                .arg(opened.y())
                                .arg(opened.width())
                                .arg(opened.height())
                                .arg(expected.x())
                                .arg(expected.y())));
        QCOMPARE(owner, onBoard ? static_cast<QWidget*>(p.form.get()) : nullptr);
    }
};

int main(int argc, char** argv) {
    auto home = std::make_unique<orvane::test::TestHome>();
    // One screen larger than the default, so that a dialog centred on a board away from its
    // middle still fits and is not pushed back onto it.
    const QString config = home->Root() + "/screens.json";
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920,
                    "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <= 0)
        return 2;
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDialogPlacement tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_dialogplacement.moc"
