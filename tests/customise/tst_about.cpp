/*
 * Tests the About dialog and the wiring of four customisation commands, each slot running on a
 * fresh CustomiseBoard that init builds and cleanup destroys. The first test checks the dialog's
 * title, name label and image, that showing it plays the sound given to the "About" event, and
 * that OK hides it. The data-driven test installs the customisation hooks with no options. For
 * each command it checks that the command is available, and that after MenuTick the named menu
 * item carries the command's key as its tag and is enabled. Where the row says so, it checks that
 * the toolbar button is enabled too.
 */
#include "CustomiseBoard.h"
#include "CustomiseHooks.h"
#include "frmAbout.h"
#include "mAction.h"
#include "mToolbar.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

class TestAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<CustomiseBoard> board_;

private slots:
    void init() { board_ = std::make_unique<CustomiseBoard>(); }
    void cleanup() { board_.reset(); }

    void showsTheProductNameAndPlaysItsSound() {
        const QString sound = board_->GiveSound("About");
        frmAbout d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("About..."));
        QCOMPARE(d.findChild<QLabel*>("lblName")->text(), QStringLiteral("Orvane 5.0"));
        QVERIFY(d.findChild<QWidget*>("Image1"));
        // The played list must be exactly the one file GiveSound wrote, so showing the dialog
        // plays that sound once and nothing else has played by this point.
        QCOMPARE(board_->sounds.Played(), QStringList{sound});
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }

    // The four commands get their dialogs, and the menu items and buttons come alive.
    void theCommandsAreWiredAndEnabled_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("button");
        QTest::newRow("Animation") << "Animation"
                                   << "mCust(4)" << false;
        QTest::newRow("Deck") << "Deck"
                              << "mCust(8)" << false;
        QTest::newRow("Options") << "Options"
                                 << "mTools(7)" << true;
        QTest::newRow("About") << "About"
                               << "mHelp(4)" << false;
    }
    void theCommandsAreWiredAndEnabled() {
        QFETCH(QString, key);
        QFETCH(QString, item);
        QFETCH(bool, button);
        CustomiseHooks::Install({});
        QVERIFY(mAction::IsAvailable(key));
        // The menu is ticked before any item is read, so the enabled state checked below is the
        // one MenuTick leaves.
        board_->form->MenuTick();
        QAction* a = board_->form->Menu1.Action(item);
        QVERIFY(a);
        QCOMPARE(board_->form->Menu1.ItemTag(item), key);
        QVERIFY(a->isEnabled());
        if (button) {
            QAction* b = mToolbar::Button(board_->form->Toolbar1, key);
            QVERIFY(b);
            QVERIFY(b->isEnabled());
        }
    }
};

ORVANE_TEST_MAIN(TestAbout)
#include "tst_about.moc"
