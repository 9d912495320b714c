/*
 * Checks the statistics commands and their export in a running program, each test slot getting a
 * fresh RunningProgram that cleanup drops. The export test scripts CommonDialog to return a path
 * and then reads the board's cd1, while the title test compares the titles of real file dialogs,
 * each cancelled, before an export, after a cancelled one and after a made one.
 */
#include "CommonDialog.h"
#include "ModalDialog.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestMain.h"
#include "cScore.h"
#include "frmBackGround.h"
#include "frmGameStat.h"
#include "frmSounds.h"
#include "mAction.h"
#include "mCustomize.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

using orvane::test::ModalDialog;

namespace {

// The title of the file dialog that `open` shows; the dialog is cancelled.
QString FileDialogTitle(const std::function<void()>& open) {
    // Returned when `open` shows no QFileDialog, so that case fails the comparison with a readable
    // text.
    QString title = QStringLiteral("(no file dialog)");
    ModalDialog::Run(open, [&](QDialog* d) {
        if (qobject_cast<QFileDialog*>(d)) title = d->windowTitle();
    });
    return title;
}

} // namespace

// The statistics commands in the running program: always enabled, and the export going through
// the board window's one file dialog.
class TestStatsMenu : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;

private slots:
    // QtTest calls init before every test function and cleanup after it, so no program state
    // passes from one test to the next.
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() { p_.reset(); }

    void statisticsCommandsAreAlwaysEnabled() {
        QVERIFY(mAction::IsAvailable("GameStat"));
        QVERIFY(mAction::IsAvailable("SessionStat"));
        TvxMenuIcon& menu = p_->form->Menu1;
        // The enabled state is read after MenuTick, and checked again after Deal(5), so it is
        // checked with a game on the board and without one.
        p_->form->MenuTick();
        QVERIFY(menu.Action("mStat(4)")->isEnabled());
        QVERIFY(menu.Action("mStat(6)")->isEnabled());
        QVERIFY(p_->Deal(5));
        p_->form->MenuTick();
        QVERIFY(menu.Action("mStat(4)")->isEnabled());
        QVERIFY(menu.Action("mStat(6)")->isEnabled());
    }

    void exportUsesTheBoardsFileDialog() {
        orvane::test::ScriptedPrompter prompter;
        const QString path = p_->home->Root() + "/board-export.txt";
        // Every CommonDialog answers with `path` until the script is reset, so the export writes
        // there without showing a dialog.
        CommonDialog::SetScript([&](const CommonDialog&, bool) { return path; });
        {
            // The inner block destroys the dialog before the file and cd1 are checked.
            frmGameStat d;
            d.show();
            QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        }
        CommonDialog::SetScript(nullptr);
        // The board's cd1 holding the export's path shows that the export went through it.
        QCOMPARE(p_->form->cd1.FileName(), path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(gScore->ScoreTop(), 0);
    }

    // The export's title belongs to the export: every later use of the board's file dialog
    // shows its own, after an export cancelled or made. Real file dialogs, cancelled.
    void laterFileDialogsCarryTheirOwnTitles_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("title");
        // Every row expects "Open", so a title left over from an export would fail each of them.
        QTest::newRow("open game") << "open"
                                   << "Open";
        QTest::newRow("sounds browse") << "sounds"
                                       << "Open";
        QTest::newRow("background add") << "background"
                                        << "Open";
    }
    void laterFileDialogsCarryTheirOwnTitles() {
        QFETCH(QString, use);
        QFETCH(QString, title);
        orvane::test::ScriptedPrompter prompter;
        // Run three times, so that each of the later uses opens its own dialog anew.
        const auto later = [&] {
            if (use == "open") return FileDialogTitle([] { mAction::DoAction("Open"); });
            if (use == "sounds") {
                frmSounds d(gMain);
                d.show();
                const auto found =
                    d.tvSound->findItems("Undo", Qt::MatchExactly | Qt::MatchRecursive);
                // A readable value for when the Undo item is missing, rather than clicking
                // nowhere.
                if (found.isEmpty()) return QString("(no Undo)");
                // Every parent is expanded so that the item has a visible rectangle to click.
                for (QTreeWidgetItem* p = found.first()->parent(); p; p = p->parent())
                    p->setExpanded(true);
                d.tvSound->scrollToItem(found.first());
                QTest::mouseClick(d.tvSound->viewport(), Qt::LeftButton, {},
                                  d.tvSound->visualItemRect(found.first()).center());
                return FileDialogTitle([&] { QTest::mouseClick(d.cmdBrowse, Qt::LeftButton); });
            }
            frmBackGround d(gMain);
            d.show();
            QTabBar* tabs = d.SSTab1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
            return FileDialogTitle([&] { QTest::mouseClick(d.cmdAddPic, Qt::LeftButton); });
        };
        QCOMPARE(later(), title); // before any export

        frmGameStat stats;
        stats.show();
        // A real dialog, since no script is set; FileDialogTitle cancels it after reading "Export
        // Statistics".
        QCOMPARE(FileDialogTitle([&] { QTest::mouseClick(stats.cmdExport, Qt::LeftButton); }),
                 QString("Export Statistics"));
        QCOMPARE(later(), title); // after a cancelled export

        const QString path = p_->home->Root() + "/made.txt";
        // The second export is made, with a scripted path, so that later() also runs after a file
        // has been written.
        CommonDialog::SetScript([&](const CommonDialog&, bool) { return path; });
        QTest::mouseClick(stats.cmdExport, Qt::LeftButton);
        CommonDialog::SetScript(nullptr);
        QVERIFY(QFile::exists(path));
        QCOMPARE(later(), title); // after a made one
    }
};

ORVANE_TEST_MAIN(TestStatsMenu)
#include "tst_statsmenu.moc"
