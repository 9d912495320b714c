/*
 * Drives the options dialog over a live board. Each check box writes its mOptions setting as soon
 * as it is clicked, and the range combo writes its position the same way. The clear buttons ask
 * through the scripted prompter before emptying a recent list. The table of check boxes pairs each
 * widget name with its getter, so one data-driven test covers every box. init() installs a
 * customise hook that counts refreshes, which lets a test tell whether the board was asked to
 * update.
 */
#include "CustomiseBoard.h"
#include "CustomiseHooks.h"
#include "ScriptedPrompter.h"
#include "cFunc.h"
#include "cGamePlay.h"
#include "frmOptions.h"
#include "mOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

// A check box takes clicks on its mark and its text, not on the room beyond the text.
void ClickBox(QCheckBox* box) {
    // x = 6 lands on the check mark itself, so the click toggles the box whatever width its text
    // gives it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Pairs a check box's object name with the getter for the option it writes. The getter returns 1
// when the option is on and 0 when it is off.
struct Box {
    const char* name;
    qint16 (*get)();
};
// Holds every check box the dialog exposes, in tab order. The defaults turn each of them on.
const Box kBoxes[] = {
    {"chkTime", mOptions::GetShowTime},     {"chkScore", mOptions::GetShowScore},
    {"chkMoves", mOptions::GetShowMoves},   {"chkCardsLeft", mOptions::GetShowCardsLeft},
    {"chkGameSave", mOptions::GetGameSave}, {"chkInc", mOptions::GetEnableInc},
    {"chkFin", mOptions::GetEnableFin},
};

} // namespace

class TestOptions : public QObject {
    Q_OBJECT

    std::unique_ptr<CustomiseBoard> board_;
    // Counts calls to the hook installed in init(). It is reset for each test so that the counts
    // never carry over.
    int refreshes_ = 0;

private slots:
    void init() {
        board_ = std::make_unique<CustomiseBoard>();
        refreshes_ = 0;
        CustomiseHooks::Install([this] { ++refreshes_; });
    }
    void cleanup() { board_.reset(); }

    void opensOnTheDefaults() {
        // The range's numbers are grouped in the locale's form: here the US one.
        const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString sound = board_->GiveSound("Options");
        frmOptions d;
        d.show();
        QCOMPARE(board_->sounds.Played(), QStringList{sound});
        QCOMPARE(d.SSTab1->count(), 4);
        QCOMPARE(d.SSTab1->tabText(1), QStringLiteral("Random "));
        for (const Box& b : kBoxes) QVERIFY2(d.findChild<QCheckBox*>(b.name)->isChecked(), b.name);
        // Item i holds i+1 nines: item 3 is 9999, shown as "9,999". Index 5 is the sixth entry,
        // six nines, and it matches stored range 6. The stored value therefore counts from 1 while
        // the combo counts from 0.
        QCOMPARE(d.imcRange->count(), 15);
        QCOMPARE(d.imcRange->currentIndex(), 5);
        QCOMPARE(d.imcRange->currentText(), QStringLiteral("999,999"));
        QCOMPARE(d.imcRange->itemText(0), QStringLiteral("9"));
        QCOMPARE(d.imcRange->itemText(3), QStringLiteral("9,999"));
        QCOMPARE(d.imcRange->itemText(14), QStringLiteral("999,999,999,999,999"));
        // Showing the settings wrote none of them.
        QCOMPARE(mOptions::GetRangeIndex(), qint16(6));
    }

    // Each number of the range is grouped by thousands with the locale's own separator.
    void theRangeIsGroupedAsTheLocaleGroups_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("shown"); // the entries 1, 4, 6 and 15
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                    << QStringList{"9", "9,999", "999,999", "999,999,999,999,999"};
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringList{"9", "9.999", "999.999", "999.999.999.999.999"};
    }
    void theRangeIsGroupedAsTheLocaleGroups() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, shown);
        const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
        QLocale::setDefault(locale);
        // The dialog is never shown, so the list and its current entry are already filled once it
        // is constructed.
        frmOptions d;
        QCOMPARE(d.imcRange->count(), 15);
        const QStringList entries{d.imcRange->itemText(0), d.imcRange->itemText(3),
                                  d.imcRange->itemText(5), d.imcRange->itemText(14)};
        QCOMPARE(entries, shown);
        QCOMPARE(d.imcRange->currentText(), shown[2]);
    }

    void eachCheckBoxWritesItsOptionAtOnce_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kBoxes)); ++i) QTest::newRow(kBoxes[i].name) << i;
    }
    void eachCheckBoxWritesItsOptionAtOnce() {
        QFETCH(int, row);
        const Box& b = kBoxes[row];
        frmOptions d;
        d.show();
        auto* box = d.findChild<QCheckBox*>(b.name);
        // Makes the box's parent tab page current so the box is visible and can take the mouse
        // click.
        d.SSTab1->setCurrentWidget(box->parentWidget());
        ClickBox(box);
        // Every option starts at 1, so the one click turns this option off and leaves the rest on.
        QCOMPARE(b.get(), qint16(0));
        // The others are untouched.
        for (const Box& other : kBoxes)
            if (&other != &b) QCOMPARE(other.get(), qint16(1));
        ClickBox(box);
        QCOMPARE(b.get(), qint16(1));
    }

    void aStoredOptionShowsUnchecked() {
        mOptions::SetShowScore(0);
        mOptions::SetEnableFin(0);
        frmOptions d;
        QVERIFY(!d.chkScore->isChecked());
        QVERIFY(!d.chkFin->isChecked());
        QVERIFY(d.chkTime->isChecked());
    }

    void theRangeWritesItsPosition_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("stored");
        // Home selects combo index 0, stored as 1, and End selects index 14, stored as 15. Down
        // moves from the default index 5 to 6, stored as 7.
        QTest::newRow("the first, 9") << int(Qt::Key_Home) << 1;
        QTest::newRow("the last") << int(Qt::Key_End) << 15;
        QTest::newRow("one down") << int(Qt::Key_Down) << 7;
    }
    void theRangeWritesItsPosition() {
        QFETCH(int, key);
        QFETCH(int, stored);
        frmOptions d;
        d.show();
        d.SSTab1->setCurrentIndex(1);
        QTest::keyClick(d.imcRange, Qt::Key(key));
        QCOMPARE(mOptions::GetRangeIndex(), qint16(stored));
    }

    // A stored range the list does not hold selects nothing and is left as it is.
    void aForeignRangeSelectsNothing() {
        // 40 lies outside the stored range of 1 to 15, which the fifteen entries cover.
        mOptions::SetRangeIndex(40);
        frmOptions d;
        QCOMPARE(d.imcRange->currentIndex(), -1);
        QCOMPARE(mOptions::GetRangeIndex(), qint16(40));
    }

    void clearNowButtonsFollowTheLists() {
        // Lists 0 and 1 each get an entry while list 2 stays empty, so only the button tied to
        // list 2 is disabled.
        gFunc->AddtoMRU(0, "Freecell - 1");
        gFunc->AddtoMRU(1, "/tmp/a.vq0");
        frmOptions d;
        QVERIFY(d.cmdrPlay->isEnabled());
        QVERIFY(d.cmdrSave->isEnabled());
        QVERIFY(!d.cmdrOpen->isEnabled());
    }

    void clearingAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no keeps the list") << false;
        QTest::newRow("yes empties it") << true;
    }
    void clearingAsksFirst() {
        QFETCH(bool, yes);
        orvane::test::ScriptedPrompter prompter;
        // Queues the answer to the one yes/no question the clear button asks. A "yes" then brings
        // an information message, which is why the log holds two entries.
        prompter.QueueYesNo(yes);
        gFunc->AddtoMRU(2, "/tmp/a.vq0");
        // Two entries in list 2 let the "no" case confirm that nothing was removed.
        gFunc->AddtoMRU(2, "/tmp/b.vq0");
        gFunc->AddtoMRU(0, "Freecell - 1");
        frmOptions d;
        d.show();
        // Tab 3 holds the clear buttons, and it must be current for the click to reach cmdrOpen.
        d.SSTab1->setCurrentIndex(3);
        QTest::mouseClick(d.cmdrOpen, Qt::LeftButton);
        QVERIFY(prompter.Log().size() >= 1);
        QCOMPARE(prompter.Log()[0].text,
                 QStringLiteral("Are you sure you want to clear this recent list ?"));
        QCOMPARE(prompter.Log()[0].caption, QStringLiteral("Orvane 5.0"));
        if (yes) {
            QCOMPARE(prompter.Log().size(), 2);
            QCOMPARE(prompter.Log()[1].text, QStringLiteral("Successfully Cleared"));
            QCOMPARE(prompter.Log()[1].icon, Prompter::Icon::Information);
        } else {
            QCOMPARE(prompter.Log().size(), 1);
        }
        QCOMPARE(int(gFunc->GetMRUCount(2)), yes ? 0 : 2);
        QCOMPARE(d.cmdrOpen->isEnabled(), !yes);
        // Only an actual clear calls the refresh hook, and it does so once.
        QCOMPARE(refreshes_, yes ? 1 : 0);
        // The other lists stay as they were.
        QCOMPARE(int(gFunc->GetMRUCount(0)), 1);
        QVERIFY(d.cmdrPlay->isEnabled());
    }

    // The board's status texts follow at their next update, while the dialog stays open.
    void theBoardHidesTheTimeAtOnce() {
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(1)));
        board_->form->FinishAnimation();
        // The status labels take their text on a tick, so one tick fills "Time:" before the option
        // is changed.
        board_->form->StatusTick();
        QLabel* time = board_->form->StatusItem("mTime");
        QVERIFY(time->text().startsWith("Time:"));
        frmOptions d;
        d.show();
        ClickBox(d.chkTime);
        // The label empties on the next tick, without waiting for the dialog to close.
        board_->form->StatusTick();
        QVERIFY(d.isVisible());
        QCOMPARE(time->text(), QString());
        QVERIFY(board_->form->StatusItem("mMoves")->text().startsWith("Moves:"));
    }

    void closeAndEscapeCloseIt() {
        frmOptions d;
        d.show();
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        // The same dialog is shown again so that Escape is checked on a visible window.
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    }
};

ORVANE_TEST_MAIN(TestOptions)
#include "tst_options.moc"
