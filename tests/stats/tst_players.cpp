/*
 * Tests the players dialog and its name box over stored player slots and per-player score files.
 * Most tests fill slots with SetPlayers, write a score file with WriteScores, then drive the
 * dialog with simulated clicks and keys. They check the result three ways: the stored slots
 * through Slots, the list through Listed and Selected, and the files on disk through ReadScores
 * and directory listings. ScriptedPrompter records every message the dialog shows, and QueueYesNo
 * answers its questions ahead of time, so a refusal is checked by its exact text and nothing waits
 * on a real message box. A few tests call mPlayers directly to see what the store itself refuses.
 */
#include "ScriptedPrompter.h"
#include "StatsHooks.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "TestMain.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "dlGInput.h"
#include "frmPlayers.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mPlayers.h"
#include "m_Main.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Fills slots 1..names.size() only; any slot past the list is left as it was, not cleared.
void SetPlayers(const QStringList& names, const QString& current) {
    for (int i = 0; i < names.size(); ++i) mCustomize::SetPlayer(i + 1, names[i], false);
    mCustomize::SetCurPlayer(current);
}

// Slots 1..20 as stored, trailing empty ones left out.
QStringList Slots() {
    QStringList out;
    // All 20 slots are read, empty ones too, so a gap in the middle still shows; for example Ann,
    // "", Cy, then blanks gives {"Ann", "", "Cy"}.
    for (int slot = 1; slot <= 20; ++slot) out << mCustomize::GetPlayer(slot);
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

QStringList Listed(const frmPlayers& d) {
    QStringList out;
    // The rows in display order; comparing them with Slots() checks that the list was refilled
    // from the store.
    for (int i = 0; i < d.lvPlayer->count(); ++i) out << d.lvPlayer->item(i)->text();
    return out;
}

QString Selected(const frmPlayers& d) {
    // Gives an empty string when no row is current, so a comparison fails cleanly instead of
    // dereferencing null.
    return d.lvPlayer->currentItem() ? d.lvPlayer->currentItem()->text() : QString();
}

void Click(QListWidget* lv, int row) {
    QListWidgetItem* item = lv->item(row);
    QVERIFY(item);
    // Clicks the row's centre in the viewport, so the dialog's own selection handling runs as it
    // would for a player. A failing QVERIFY here returns only from this helper; the calling test
    // goes on.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
}

// A score file holding `content`, for a player.
void WriteScores(const QString& player, const QByteArray& content) {
    QFile f(cScore::ScoreFile(player));
    // WriteOnly truncates an existing file, so the content replaces anything there rather than
    // adding to it.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray ReadScores(const QString& player) {
    QFile f(cScore::ScoreFile(player));
    // "(none)" marks a file that could not be opened, which keeps it apart from an empty file that
    // reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// One complete score line ending in CR LF; tests compare files against it byte for byte after a
// rename or delete.
const QByteArray kBobLine = "\"2024-03-07 21:15:00\",\"Freecell\",17,60,40,370,1\r\n";

} // namespace

// The players dialog and its name box over the real settings and score files.
class TestPlayers : public QObject {
    Q_OBJECT
private slots:
    // An empty edit means Add is clicked rather than Edit; an empty refusal means OK is expected
    // to be accepted; stored is the slot list expected afterwards.
    void nameBoxChecksAndStores_data() {
        QTest::addColumn<QString>("edit"); // the name being edited; empty to add
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("stored");
        const QStringList start{"Ann", "Bob", "Cy"};
        QTest::newRow("empty") << ""
                               << ""
                               << "Please Enter a Valid Name" << start;
        QTest::newRow("listed") << ""
                                << "Bob"
                                << "Player Exists !" << start;
        // Names are compared case-sensitively, so "bob" is added beside Bob; blanks and slashes
        // are stored exactly as typed.
        QTest::newRow("other case") << ""
                                    << "bob"
                                    << "" << start + QStringList{"bob"};
        QTest::newRow("blanks") << ""
                                << "   "
                                << "" << start + QStringList{"   "};
        QTest::newRow("slash") << ""
                               << "a/../b"
                               << "" << start + QStringList{"a/../b"};
        // Keeping a name unchanged while editing it is refused as an existing player.
        QTest::newRow("edit unchanged") << "Bob"
                                        << "Bob"
                                        << "Player Exists !" << start;
        QTest::newRow("edit empty") << "Bob"
                                    << ""
                                    << "Please Enter a Valid Name" << start;
        QTest::newRow("rename") << "Bob"
                                << "Rob"
                                << "" << QStringList{"Ann", "Rob", "Cy"};
    }
    void nameBoxChecksAndStores() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, stored);
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        SetPlayers({"Ann", "Bob", "Cy"}, "Ann");
        WriteScores("Bob", kBobLine);

        frmPlayers d;
        d.show();
        if (edit.isEmpty()) {
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        } else {
            // The row index equals the slot index here because the starting slots have no gaps.
            Click(d.lvPlayer, int(Slots().indexOf(edit)));
            QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
        }
        dlGInput* input = d.InputDialog();
        QVERIFY(input);
        QVERIFY(input->isVisible());
        QCOMPARE(input->windowTitle(), QString("Orvane 5.0"));
        QCOMPARE(input->Label1->text(), edit.isEmpty() ? QString("Add Player") : "Edit Player");
        QCOMPARE(input->Text1->text(), edit);
        // The box opens with the edited name filled in and wholly selected, so typing replaces it.
        QCOMPARE(input->Text1->selectedText(), edit);
        input->Text1->setText(typed);
        QTest::mouseClick(input->OKButton, Qt::LeftButton);

        QCOMPARE(Slots(), stored);
        if (!refusal.isEmpty()) {
            QCOMPARE(prompter.Texts(), QStringList{refusal});
            // Log()[0] is the one prompt expected, and a refusal uses the critical icon.
            QCOMPARE(prompter.Log()[0].icon, Prompter::Icon::Critical);
            QVERIFY(input->isVisible()); // stays open for another try
            QTest::mouseClick(input->CancelButton, Qt::LeftButton);
        } else {
            QVERIFY(prompter.Log().isEmpty());
        }
        // Runs pending deferred deletions, so the closed box is destroyed before InputDialog() is
        // checked to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d.InputDialog());
        // Refilled after the box closes, the current player selected and not deletable.
        QCOMPARE(Listed(d), stored);
        QCOMPARE(Selected(d), QString("Ann"));
        QVERIFY(!d.cmdDelete->isEnabled());
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Ann"));
        // The score file followed a rename; nobody else's file appeared.
        const QString owner = stored.contains("Rob") ? "Rob" : "Bob";
        QCOMPARE(ReadScores(owner), kBobLine);
        const QStringList files =
            QDir(QFileInfo(cScore::ScoreFile("x")).path()).entryList({"*.sre"}, QDir::Files);
        // Exactly one .sre file in the folder shows that no file was made for an added or refused
        // name.
        QCOMPARE(files, QStringList{"Orvane 5.0" + owner + ".sre"});
    }

    // A new name whose score file is already there gets the old results after its own; a pipe
    // in its place is refused by name, and both files stay as they were.
    void renameOntoAnExistingScoreFile_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("regular file") << false;
        QTest::newRow("named pipe") << true;
    }
    void renameOntoAnExistingScoreFile() {
        QFETCH(bool, pipe);
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        SetPlayers({"Ann", "Bob"}, "Ann");
        WriteScores("Bob", kBobLine);
        const QByteArray robLine = "\"2024-03-08 10:00:00\",\"Penguin\",5,9,0,0,0\r\n";
        const QString robFile = cScore::ScoreFile("Rob");
        // A named pipe stands where Rob's score file would be; otherwise Rob gets a regular file
        // with one line of his own.
        if (pipe)
            QVERIFY(orvane::test::MakeAttack(orvane::test::Attack::Fifo, robFile, {}, 0, 0));
        else
            WriteScores("Rob", robLine);
        frmPlayers d;
        d.show();
        Click(d.lvPlayer, int(Slots().indexOf("Bob")));
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
        d.InputDialog()->Text1->setText("Rob");
        QTest::mouseClick(d.InputDialog()->OKButton, Qt::LeftButton);
        if (pipe) {
            // Bob's results can't follow him: he keeps his name, and his results with it.
            QCOMPARE(Slots(), (QStringList{"Ann", "Bob"}));
            QCOMPARE(prompter.Texts().size(), 1);
            QVERIFY(prompter.Texts()[0].contains(QDir::toNativeSeparators(robFile)));
            QCOMPARE(ReadScores("Bob"), kBobLine);
            // Rob's path must still not be a regular file: the refused join left the pipe alone.
            QVERIFY(QFileInfo(robFile).isSymLink() || !QFileInfo(robFile).isFile());
        } else {
            QCOMPARE(Slots(), (QStringList{"Ann", "Rob"}));
            QVERIFY(prompter.Log().isEmpty());
            // A join puts the target's existing lines first and the renamed player's lines after
            // them, then removes the old file.
            QCOMPARE(ReadScores("Rob"), robLine + kBobLine);
            QVERIFY(!QFile::exists(cScore::ScoreFile("Bob")));
        }
    }

    void nameBoxTakesAtMost25Characters() {
        orvane::test::DataHome h;
        dlGInput input;
        input.ShowInputDlg("Add Player", "");
        // Thirty characters typed, twenty-five kept: the box caps a name's length.
        QTest::keyClicks(input.Text1, QString(30, 'x'));
        QCOMPARE(input.Text1->text(), QString(25, 'x'));
        input.reject();
    }

    void renamingTheCurrentPlayerKeepsItCurrent() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        SetPlayers({"Ann", "Bob"}, "Ann");
        WriteScores("Ann", kBobLine);
        frmPlayers d;
        d.show();
        // No row is clicked; the dialog opens with the current player selected, so Edit works on
        // Ann.
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton); // the current player is selected
        d.InputDialog()->Text1->setText("Anna");
        QTest::mouseClick(d.InputDialog()->OKButton, Qt::LeftButton);
        QCOMPARE(Slots(), (QStringList{"Anna", "Bob"}));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Anna"));
        QCOMPARE(Selected(d), QString("Anna"));
        QCOMPARE(ReadScores("Anna"), kBobLine);
        QVERIFY(!QFile::exists(cScore::ScoreFile("Ann")));
    }

    // The board's caption names the current player: a rename shows at once, not at the next
    // game.
    void renamingTheCurrentPlayerRefreshesTheCaption() {
        // The program's objects without the statistics' commands, which stay unwired here.
        orvane::test::TestHome home;
        orvane::test::ScriptedPrompter prompter;
        // The hooks are cleared before CreateGlobals so the statistics commands stay unwired; the
        // scope guard releases the globals even if a check returns early.
        m_Main::hooks() = {};
        m_Main::CreateGlobals();
        const auto release = qScopeGuard([] { m_Main::ReleaseGlobals(); });
        mFreecell::InitCatalogue();
        SetPlayers({"Ann", "Bob"}, "Ann");
        QString caption;
        // Every caption the game sets is captured here; the first, from Play, holds game name,
        // player and game number.
        gGamePlay->hooks().SetCaption = [&caption](const QString& c) { caption = c; };
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(7)));
        QCOMPARE(caption, QString("Orvane 5.0 [Freecell] [Ann] [7]"));
        frmPlayers d;
        d.show();
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton); // the current player is selected
        d.InputDialog()->Text1->setText("Anna");
        QTest::mouseClick(d.InputDialog()->OKButton, Qt::LeftButton);
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Anna"));
        QCOMPARE(caption, QString("Orvane 5.0 [Freecell] [Anna] [7]"));
    }

    void renamingOntoALeftoverFileKeepsBothResults() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        SetPlayers({"Ann", "Bob"}, "Ann");
        WriteScores("Bob", kBobLine);
        // Without a line end, the join has to add CR LF before appending Bob's line, or the two
        // records would run together; ScoreTop() of 2 after OpenAllScore shows both were read as
        // separate records.
        const QByteArray leftover = "\"2023-01-02 10:00:00\",\"Penguin\",5,30,20,100,0"; // no CR LF
        WriteScores("Rob", leftover);
        frmPlayers d;
        d.show();
        Click(d.lvPlayer, 1);
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
        d.InputDialog()->Text1->setText("Rob");
        QTest::mouseClick(d.InputDialog()->OKButton, Qt::LeftButton);
        QVERIFY(prompter.Log().isEmpty());
        QCOMPARE(ReadScores("Rob"), leftover + "\r\n" + kBobLine);
        QVERIFY(!QFile::exists(cScore::ScoreFile("Bob")));
        cScore s;
        s.OpenAllScore();
        QCOMPARE(s.ScoreTop(), 2);
    }

    // Another copy gives a player the new name after the name box looked and before the rename
    // is stored (two renames onto one name at the same moment): the rename is refused where it
    // is stored, and no two slots hold one name.
    void aRenameOntoANameListedMeanwhileIsRefused() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        SetPlayers({"Ann", "Bob"}, "Ann");
        WriteScores("Ann", kBobLine);
        // Rename called directly, bypassing the name box: a target already in a slot is refused
        // where the rename is stored, no file moves and Ann stays current.
        QVERIFY(!mPlayers::Rename("Ann", "Bob"));
        QCOMPARE(Slots(), (QStringList{"Ann", "Bob"}));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Ann"));
        QCOMPARE(ReadScores("Ann"), kBobLine);
        // "(none)" shows that no score file was created for Bob.
        QCOMPARE(ReadScores("Bob"), QByteArray("(none)"));
    }

    void deleteAsksThenClosesTheGap() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        SetPlayers({"Ann", "Bob", "Cy", "Dee", "Eve"}, "Ann");
        WriteScores("Cy", kBobLine);
        WriteScores("Dee", kBobLine);
        frmPlayers d;
        d.show();
        // Delete is disabled while the current player is the selected row, which is how the dialog
        // opens.
        QVERIFY(!d.cmdDelete->isEnabled());
        Click(d.lvPlayer, 2);
        QVERIFY(d.cmdDelete->isEnabled());

        // The first answer is No: the question is asked with the program's caption, and nothing is
        // deleted.
        prompter.QueueYesNo(false);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{"Are you sure you want to delete this player"});
        QCOMPARE(prompter.Log()[0].caption, QString("Orvane 5.0"));
        QCOMPARE(Slots().size(), 5);
        QVERIFY(QFile::exists(cScore::ScoreFile("Cy")));

        prompter.QueueYesNo(true);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        // Cy goes, Dee and Eve move up one slot, Dee's score file stays untouched, and the
        // selection returns to the current player.
        QCOMPARE(Slots(), (QStringList{"Ann", "Bob", "Dee", "Eve"}));
        QCOMPARE(Listed(d), Slots());
        QCOMPARE(Selected(d), QString("Ann"));
        QVERIFY(!d.cmdDelete->isEnabled());
        QVERIFY(!QFile::exists(cScore::ScoreFile("Cy")));
        QCOMPARE(ReadScores("Dee"), kBobLine);

        // Clicking the current player never offers its deletion.
        Click(d.lvPlayer, 3);
        // Row 3 is Eve, so Delete is offered; row 0 is Ann, the current player, so it is not.
        QVERIFY(d.cmdDelete->isEnabled());
        Click(d.lvPlayer, 0);
        QVERIFY(!d.cmdDelete->isEnabled());
    }

    void twentyPlayersAreTheMost() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        QStringList names;
        for (int i = 1; i <= 20; ++i) names << QString("P%1").arg(i);
        SetPlayers(names, "P1");
        frmPlayers d;
        d.show();
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        // With all 20 slots full, Add refuses before the name box opens.
        QCOMPARE(prompter.Texts(), QStringList{"Maximum 20 Players Only!"});
        QVERIFY(!d.InputDialog());
    }

    void selectMakesTheChosenPlayerCurrent() {
        orvane::test::DataHome h;
        SetPlayers({"Ann", "Bob"}, "Ann");
        {
            frmPlayers d;
            d.show();
            Click(d.lvPlayer, 1);
            // Cancel rejects the dialog, so a row merely clicked does not become current; the
            // block ends the first dialog before the second opens.
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(mCustomize::GetCurPlayer(), QString("Ann"));
        }
        frmPlayers d;
        d.show();
        Click(d.lvPlayer, 1);
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Bob"));
    }

    void theCommandsAreWired() {
        // The Players command is unavailable until StatsHooks::Install runs, and installing it
        // makes it available.
        QVERIFY(!mAction::IsAvailable("Players"));
        StatsHooks::Install();
        QVERIFY(mAction::IsAvailable("Players"));
    }
};

ORVANE_TEST_MAIN(TestPlayers)
#include "tst_players.moc"
