#include "CommonDialog.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestMain.h"
#include "cScore.h"
#include "frmGameStat.h"
#include "mAction.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

// The statistics commands in the running program: always enabled, and the export going through
// the board window's one file dialog.
class TestStatsMenu : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;

private slots:
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() { p_.reset(); }

    void statisticsCommandsAreAlwaysEnabled() {
        QVERIFY(mAction::IsAvailable("GameStat"));
        QVERIFY(mAction::IsAvailable("SessionStat"));
        TvxMenuIcon& menu = p_->form->Menu1;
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
        CommonDialog::SetScript([&](const CommonDialog&, bool) { return path; });
        {
            frmGameStat d;
            d.show();
            QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        }
        CommonDialog::SetScript(nullptr);
        QCOMPARE(p_->form->cd1.FileName(), path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(gScore->ScoreTop(), 0);
    }
};

ORVANE_TEST_MAIN(TestStatsMenu)
#include "tst_statsmenu.moc"
