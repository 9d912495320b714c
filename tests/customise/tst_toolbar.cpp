/*
 * Drives the toolbar dialog against the board's live toolbar. Each row of the dialog's list stands
 * for one toolbar button and keeps the button's key in its user data. Checking or unchecking a row
 * writes the key under "Toolbar" in the registry and shows or hides the button right away. Select
 * All and Defaults rewrite every row at once. The helpers read the checked keys and the visible
 * buttons in row order, so both can be compared with the same ordered default list.
 */
#include "CustomiseBoard.h"
#include "CustomiseHooks.h"
#include "frmToolbar.h"
#include "mAction.h"
#include "mRegistry.h"
#include "mToolbar.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace {

QStringList Shown(QToolBar* toolbar) {
    QStringList keys;
    // Rows are numbered from 1 to ButtonCount, and a button counts only when its widget is
    // visible.
    for (int row = 1; row <= mToolbar::ButtonCount; ++row) {
        const QString key = mToolbar::GetToolButton(row).Key;
        if (mToolbar::Button(toolbar, key)->isVisible()) keys << key;
    }
    return keys;
}

QStringList Checked(QListWidget* lv) {
    QStringList keys;
    for (int i = 0; i < lv->count(); ++i)
        if (lv->item(i)->checkState() == Qt::Checked)
            keys << lv->item(i)->data(Qt::UserRole).toString();
    return keys;
}

QListWidgetItem* ItemOf(QListWidget* lv, const QString& caption) {
    const auto found = lv->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The keys checked by default, in row order, which is the order Shown and Checked both return.
const QStringList kDefaults{"New",      "Select",     "Restart",  "Open",   "Save",
                            "Undo",     "Redo",       "AutoPlay", "Pause",  "Back",
                            "Stop",     "Forward",    "MovesMan", "AddFav", "AddPend",
                            "GameStat", "Background", "Options",  "Rules"};

} // namespace

// The toolbar dialog over the running board: each change is stored and shown at once.
class TestToolbarDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<CustomiseBoard> p_;
    QToolBar* toolbar() const { return p_->form->Toolbar1; }

private slots:
    void init() { p_ = std::make_unique<CustomiseBoard>(); }
    void cleanup() { p_.reset(); }

    void wiredToItsCommand() {
        CustomiseHooks::Install({});
        QVERIFY(mAction::IsAvailable("Toolbar"));
    }

    void opensWithTheDefaultsChecked() {
        const QString sound = p_->GiveSound("Toolbar");
        frmToolbar d;
        d.show();
        QCOMPARE(p_->sounds.Played(), QStringList{sound});
        QCOMPARE(d.windowTitle(), QString("Customize Toolbar"));
        QCOMPARE(d.lvTool->count(), 30);
        QCOMPARE(d.lvTool->item(10)->text(), QString("PauseGame"));
        QCOMPARE(Checked(d.lvTool), kDefaults);
        QVERIFY(!d.lvTool->item(0)->icon().isNull());
        // Opening and closing stores nothing and leaves the board as it was.
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        // -7 comes back only when no value is stored, so this confirms that closing stored
        // nothing.
        QCOMPARE(mRegistry::GetNumber("Toolbar", "Undo", -7), qint16(-7));
        QCOMPARE(Shown(toolbar()), kDefaults);
    }

    void uncheckingHidesTheButtonAtOnce() {
        frmToolbar d;
        d.show();
        QListWidgetItem* undo = ItemOf(d.lvTool, "Undo");
        d.lvTool->setCurrentItem(undo);
        QTest::keyClick(d.lvTool, Qt::Key_Space); // the player toggles the check box
        QCOMPARE(undo->checkState(), Qt::Unchecked);
        QCOMPARE(mRegistry::GetNumber("Toolbar", "Undo", -7), qint16(0));
        QVERIFY(!mToolbar::Button(toolbar(), "Undo")->isVisible());
        QVERIFY(d.isVisible());

        // Hiding the whole group of "Sounds" and "Background" hides its separator too.
        ItemOf(d.lvTool, "Customize Backgrounds")->setCheckState(Qt::Unchecked);
        QVERIFY(!mToolbar::Button(toolbar(), "Sep11")->isVisible());
        ItemOf(d.lvTool, "Customize Sounds")->setCheckState(Qt::Checked);
        QCOMPARE(mRegistry::GetNumber("Toolbar", "Sounds", -7), qint16(1));
        QVERIFY(mToolbar::Button(toolbar(), "Sep11")->isVisible());
    }

    void selectAllThenDefaults() {
        frmToolbar d;
        d.show();
        QTest::mouseClick(d.cmdSelectAll, Qt::LeftButton);
        QCOMPARE(Checked(d.lvTool).size(), 30);
        QCOMPARE(Shown(toolbar()).size(), 30);
        // "Contents" is not one of the defaults, so Select All stores it as 1 and Defaults then
        // stores 0.
        QCOMPARE(mRegistry::GetNumber("Toolbar", "Contents", -7), qint16(1));

        QTest::mouseClick(d.cmdDefault, Qt::LeftButton);
        QCOMPARE(Checked(d.lvTool), kDefaults);
        QCOMPARE(Shown(toolbar()), kDefaults);
        // The defaults are now stored values, not missing ones.
        QCOMPARE(mRegistry::GetNumber("Toolbar", "Contents", -7), qint16(0));
        QCOMPARE(mRegistry::GetNumber("Toolbar", "New", -7), qint16(1));
    }
};

ORVANE_TEST_MAIN(TestToolbarDialog)
#include "tst_toolbar.moc"
