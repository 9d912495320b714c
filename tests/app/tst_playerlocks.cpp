// Players renamed and deleted while other copies of the program run on the same home: the
// program started as the player starts it (Main, the splash, the board), each copy a process of
// its own; another copy that makes a player current; and a copy stopped by SIGSTOP while it holds
// the score files' lock, as a suspended or hung program does.
#include "KeptGameCopy.h"
#include "RegistryHive.h"
#include "ScoreFileLock.h"
#include "SettingsSection.h"
#include "TaggedResult.h"
#include "TestData.h"
#include "TestFiles.h"
#include "cScore.h"
#include "dlGInput.h"
#include "frmPlayers.h"
#include "mCustomize.h"
#include "mPlayers.h"
#include "mScoreFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using orvane::test::CopyProcess;
using orvane::test::Say;
using orvane::test::kept::Copy;

frmPlayers* PlayersDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmPlayers*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Counts the board's paints while no box is up: a wait that keeps the board painted lets a
// repaint asked for before it through.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && gMain &&
            (widget == gMain || gMain->isAncestorOf(widget)) &&
            !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            ++paints;
        return false;
    }
};

// The commands of the kept-game copies, and the players dialog's:
//   players      the command "Players" (the dialog stays open)    "ok"
//   pick NAME    NAME's row chosen in it                           "ok" / "none"
//   delete       its Delete pressed (the question follows)         "ok"
//   yes          the Yes of the question that is open              "clicked" / "no box"
//   rename NAME  Edit pressed, NAME typed and OK pressed; the
//                board's paints in the meantime, boxes aside       "renamed <paints>"
void RunCommand(const QString& command) {
    const QString verb = command.section(' ', 0, 0);
    const QString arg = command.section(' ', 1);
    frmPlayers* dialog = PlayersDialog();
    if (verb == "players") {
        Say("ok");
        mAction::DoAction("Players");
    } else if (verb == "pick") {
        const auto found =
            dialog ? dialog->lvPlayer->findItems(arg, Qt::MatchExactly) : QList<QListWidgetItem*>();
        if (!found.isEmpty()) dialog->lvPlayer->setCurrentItem(found.first());
        Say(found.isEmpty() ? "none" : "ok");
    } else if (verb == "delete") {
        Say("ok");
        if (dialog) dialog->cmdDelete->click();
    } else if (verb == "yes") {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        Say(box ? "clicked" : "no box");
        if (box) box->button(QMessageBox::Yes)->click();
    } else if (verb == "rename") {
        if (!dialog) return Say("none");
        dialog->cmdEdit->click();
        dlGInput* input = dialog->InputDialog();
        if (!input) return Say("none");
        input->Text1->setText(arg);
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        gMain->update();
        input->OKButton->click();
        qApp->removeEventFilter(&counter);
        Say(QStringLiteral("renamed %1").arg(counter.paints));
    } else {
        orvane::test::kept::RunCommand(command);
    }
}

[[noreturn]] void RunCopy(int argc, char** argv) {
    orvane::test::RunProgramCopy(
        argc, argv, RunCommand, "select",
        [] {
            // The wait for a held lock, shortened so that a test waits no longer than it must.
            if (qEnvironmentVariableIsSet("ORVANE_TEST_SCORE_LOCK_WAIT"))
                ScoreFileLock::SetDefaultWait(
                    qEnvironmentVariableIntValue("ORVANE_TEST_SCORE_LOCK_WAIT"));
        },
        [] {
            if (gMain) gMain->FinishAnimation();
            Say("started");
        });
}

// A copy that takes the score files' lock, says so and keeps it until its input ends.
int HoldLock(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    orvane::test::TestData data;
    const ScoreFileLock lock(cScore::ScoreFile(QString()), 0);
    Say(lock.Held() ? "locked" : "not locked");
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

// A copy of the program that holds the score files' lock and is then stopped, as a suspended
// program is: it keeps the lock, and never lets go of it by itself.
class StoppedHolder {
public:
    StoppedHolder() : copy_(QProcessEnvironment::systemEnvironment(), {"--hold-lock"}) {
        held_ = copy_.Started() && copy_.ReadLine(60000) == "locked" &&
                ::kill(pid_t(copy_.Pid()), SIGSTOP) == 0;
    }
    bool Held() const { return held_; }
    // Killed (a stopped process too): its lock goes with it.
    void Kill() { copy_.Kill(); }

private:
    CopyProcess copy_;
    bool held_ = false;
};

using orvane::test::TaggedResult;

bool Record(const QString& path, const QStringList& tags) {
    for (const QString& tag : tags)
        if (!mScoreFile::Append(path, TaggedResult(tag))) return false;
    return true;
}

QStringList TagsIn(const QString& path) {
    QStringList tags;
    if (const auto bytes = mScoreFile::ReadBytes(path))
        mScoreFile::ReadLines(
            *bytes,
            [&](const mScoreFile::WrittenLine& w) { tags << mScoreFile::ToRecord(w).GameNo; },
            [&](ScoreRecord&& r) { tags << r.GameNo; });
    return tags;
}

// Every file beside the score files that holds results (score files and a join's note), by
// name, with the tags of its results.
QStringList ResultFiles() {
    const QFileInfo any(cScore::ScoreFile(QString()));
    QStringList out;
    for (const QString& name :
         QDir(any.path()).entryList({any.completeBaseName() + "*.sre*"}, QDir::Files))
        out << name + ": " + TagsIn(QDir(any.path()).filePath(name)).join(',');
    return out;
}

QStringList Listed() {
    RegistryHive::UseFile(); // the store as the copies left it
    QStringList out;
    for (int slot = 1; slot <= 20; ++slot)
        if (!mCustomize::GetPlayer(slot).isEmpty()) out << mCustomize::GetPlayer(slot);
    return out;
}

void SetPlayers(const QStringList& names, const QString& current) {
    for (int slot = 1; slot <= 20; ++slot)
        mCustomize::SetPlayer(slot, names.value(slot - 1), false);
    mCustomize::SetCurPlayer(current);
}

QString Mark() {
    RegistryHive::UseFile();
    return SettingsSection::Get(SettingsSection::RenameFrom) + "->" +
           SettingsSection::Get(SettingsSection::RenameTo);
}

// The next line that is no box, the boxes on the way left open and kept in `boxes`.
QString NextLine(Copy& copy, QStringList& boxes) {
    for (;;) {
        const QString line = copy.ReadLine(60000);
        if (!line.startsWith("box: ")) return line;
        boxes << line.mid(5);
    }
}

} // namespace

class TestPlayerLocks : public QObject {
    Q_OBJECT

private slots:
    // Player1 was renamed Bob and the program killed before the rename's mark went: Bob is
    // listed, and Player1's results have moved into Bob's file, or sit in the note of a join
    // into it, or have not moved yet. The next start finds the score files' lock held by a
    // stopped copy. It never gives the player the old name back (where the results have moved,
    // that would list a player without them); what it can't finish without the lock waits for
    // a later start, which it says, and that start finishes it.
    void aLeftRenameWaitsForTheLockAndIsNeverUndone_data() {
        QTest::addColumn<QString>("moved"); // "file", "note" or "no"
        QTest::addColumn<bool>("told");     // the start says the renaming is left for later
        QTest::newRow("moved into Bob's file") << "file" << false;
        QTest::newRow("in a join note") << "note" << true;
        QTest::newRow("not moved yet") << "no" << true;
    }
    void aLeftRenameWaitsForTheLockAndIsNeverUndone() {
        QFETCH(QString, moved);
        QFETCH(bool, told);
        orvane::test::TestHome home;
        orvane::test::TestData data;
        SetPlayers({"Bob"}, "Bob");
        QVERIFY(SettingsSection::Set(SettingsSection::RenameFrom, QStringLiteral("Player1")));
        QVERIFY(SettingsSection::Set(SettingsSection::RenameTo, QStringLiteral("Bob")));
        const QString oldFile = cScore::ScoreFile("Player1"), bobFile = cScore::ScoreFile("Bob");
        const QStringList old{"p1", "p2", "p3"}, bob{"bob1", "bob2"};
        if (moved == "file") {
            QVERIFY(Record(bobFile, bob + old));
        } else {
            QVERIFY(Record(bobFile, bob));
            QVERIFY(Record(oldFile, old));
        }
        if (moved == "note") {
            // As the join notes it: the name, the identity and the size of Bob's file then.
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(bobFile).constData(), &st) == 0);
            QVERIFY(QFile::rename(
                oldFile,
                bobFile +
                    QStringLiteral(".join-%1-%2").arg(quint64(st.st_ino)).arg(qint64(st.st_size))));
        }
        QStringList all = bob + old;
        all.sort();

        StoppedHolder holder;
        QVERIFY(holder.Held());
        {
            Copy copy;
            QVERIFY(copy.WaitForStart());
            const QStringList boxes = copy.Boxes();
            QVERIFY2(boxes.filter("keeps the name").isEmpty(), qPrintable(boxes.join('\n')));
            QCOMPARE(boxes.filter("is not finished yet").size(), told ? 1 : 0);
            QVERIFY(copy.Close());
        }
        QCOMPARE(Listed(), QStringList{"Bob"});
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Bob"));
        QCOMPARE(Mark(), told ? QString("Player1->Bob") : QString("->"));
        QStringList kept;
        for (const QString& file : ResultFiles()) kept << file.section(": ", 1).split(',');
        kept.sort();
        QCOMPARE(kept, all);

        // Once the lock is free, the next start finishes the renaming without a word.
        holder.Kill();
        {
            Copy copy;
            QVERIFY(copy.WaitForStart());
            QVERIFY2(copy.Boxes().isEmpty(), qPrintable(copy.Boxes().join('\n')));
            QVERIFY(copy.Close());
        }
        QCOMPARE(Listed(), QStringList{"Bob"});
        QCOMPARE(Mark(), QString("->"));
        QStringList joined = TagsIn(bobFile);
        joined.sort();
        QCOMPARE(joined, all);
        QCOMPARE(ResultFiles().size(), 1);
    }

    // The players dialog asks whether Robert is to be deleted; meanwhile another copy makes
    // Robert its current player. Yes then deletes no one: the player is told that Robert is
    // current, and Robert keeps his place and his results.
    void aPlayerAnotherCopyMakesCurrentIsNotDeleted() {
        orvane::test::TestHome home;
        orvane::test::TestData data;
        SetPlayers({"Alice", "Robert"}, "Alice");
        const QString robert = cScore::ScoreFile("Robert");
        QVERIFY(Record(robert, {"r1"}));

        Copy copy;
        QVERIFY(copy.WaitForStart());
        QStringList boxes;
        copy.Send("players");
        QCOMPARE(NextLine(copy, boxes), QString("ok"));
        copy.Send("pick Robert");
        QCOMPARE(NextLine(copy, boxes), QString("ok"));
        copy.Send("delete");
        QCOMPARE(NextLine(copy, boxes), QString("ok"));
        QCOMPARE(copy.WaitForBox(), QString("Are you sure you want to delete this player"));

        // The other copy: this test program, on the same store.
        RegistryHive::UseFile();
        QVERIFY(mCustomize::SetListedCurPlayer("Robert"));

        copy.Send("yes");
        QCOMPARE(NextLine(copy, boxes), QString("clicked"));
        QCOMPARE(copy.WaitForBox(), mPlayers::CurrentPlayerText("Robert"));
        copy.Send("ok");
        QCOMPARE(NextLine(copy, boxes), QString("clicked"));
        QVERIFY(copy.Close());

        QCOMPARE(Listed(), (QStringList{"Alice", "Robert"}));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Robert"));
        QCOMPARE(TagsIn(robert), QStringList{"r1"});
    }

    // A rename in the players dialog while a stopped copy holds the score files' lock: the
    // program waits for it once, the board is painted meanwhile, and when the wait runs out
    // the player is told once, the player keeps the old name and its results, and no mark of
    // the rename is left.
    void aRenameWhileTheLockIsHeldKeepsTheBoardPaintedAndChangesNothing() {
        orvane::test::TestHome home;
        orvane::test::TestData data;
        SetPlayers({"Player1"}, "Player1");
        QVERIFY(Record(cScore::ScoreFile("Player1"), {"p1", "p2"}));

        StoppedHolder holder;
        QVERIFY(holder.Held());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVANE_TEST_SCORE_LOCK_WAIT", "1000");
        Copy copy(env);
        QVERIFY(copy.WaitForStart());
        QStringList boxes;
        copy.Send("players");
        QCOMPARE(NextLine(copy, boxes), QString("ok"));
        copy.Send("pick Player1");
        QCOMPARE(NextLine(copy, boxes), QString("ok"));
        copy.Send("rename Bob");
        const QString box = copy.WaitForBox();
        QVERIFY2(box.contains("Player1 could not be renamed Bob") &&
                     box.contains("The player keeps the name Player1."),
                 qPrintable(box));
        copy.Send("ok");
        QCOMPARE(NextLine(copy, boxes), QString("clicked"));
        const QString renamed = NextLine(copy, boxes);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
        QVERIFY2(renamed.startsWith("renamed ") && renamed.section(' ', 1).toInt() > 0,
                 qPrintable(renamed));
        QVERIFY(copy.Close());

        QCOMPARE(Listed(), QStringList{"Player1"});
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Player1"));
        QCOMPARE(Mark(), QString("->"));
        QCOMPARE(ResultFiles(), QStringList{"Orvane 5.0Player1.sre: p1,p2"});
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "--kept-copy") == 0) RunCopy(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--hold-lock") == 0) return HoldLock(argc, argv);
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    TestPlayerLocks tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_playerlocks.moc"
