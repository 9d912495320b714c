#pragma once

// A copy of the program for the tests of ended games, started as the player starts it (Main,
// the splash, the board): this test program started again with "--copy". It runs the commands
// its parent writes on its standard input while its event loop runs, so that a box it shows
// stays open until the test answers it, as a player's would.
#include "BoardProcess.h"
#include "CopyProcess.h"
#include "EngineLink.h"
#include "LibraryHooks.h"
#include "Prompter.h"
#include "RegistryHive.h"
#include "StatsHooks.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "cData.h"
#include "cGamePlay.h"
#include "frmMain.h"
#include "mAction.h"
#include "mScoreFile.h"
#include "m_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <memory>
#include <signal.h>
#include <unistd.h>

namespace orvane::test::ending {

using orvane::test::Say;

inline const QString kBase = QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\");
inline constexpr int kSlots = 32;

using orvane::test::SayingPrompter;

// One copy. Commands, each answered with one line once it is done:
//   deal N        a new Freecell deal N               "ok" / "failed"
//   move          one card into a free cell           "ok"
//   new           the command of F2 (a new deal)      "ok"
//   end           the command "Close"                 "ok"
//   end-killed    "Close", the copy killed before the score line is written
//   win-killed    the game on the board ends as won, the copy killed before the score line
//   end-written   "Close", the copy killed once the score line is written and synced, before
//                 its mark notes it
//   win           F7, which wins a near-won game: "finish" once the finish dialog is open
//   finish        the finish dialog's "Close", which ends the game as won: "ok"
//   touch PATH    makes the file PATH (a sign in a log of file calls): "ok"
//   ok            the OK of the box that is open      "clicked" / "no box"
//   close         the board window closes, and the copy ends: "closed"
// Besides: "box: <text>" for each box as it opens, and "board" once the start has come to the
// selection or has resumed the game the last close kept (the board is up, whatever it told is
// answered).
inline void RunCommand(const QString& command) {
    const QString verb = command.section(' ', 0, 0);
    const QString arg = command.section(' ', 1);
    if (orvane::test::RunPlayerCommand(verb, arg)) return;
    if (verb == "end-killed" || verb == "win-killed") {
        gGamePlay->hooks().RecordResult = [](const cGamePlay::Ending&) {
            ::kill(::getpid(), SIGKILL);
            return false;
        };
        verb == "win-killed" ? void(gGamePlay->EndGame(1)) : mAction::DoAction("Close");
    } else if (verb == "end-written") {
        auto& h = gGamePlay->hooks();
        h.RecordResult = [record = h.RecordResult](const cGamePlay::Ending& e) {
            cGamePlay::Ending written = e;
            if (record(written)) ::kill(::getpid(), SIGKILL);
            return false;
        };
        mAction::DoAction("Close");
    } else {
        Say("unknown");
    }
}

// The selection dialog would wait for a player: the board stays empty.
inline int RunCopy(int argc, char** argv) {
    orvane::test::RunProgramCopy(argc, argv, RunCommand, "board", {}, [] {
        // A start that resumed a kept game comes to no selection.
        if (gGamePlay && gGamePlay->Game_Status() == 1) {
            gMain->FinishAnimation();
            Say("board");
        }
    });
}

// A copy started by the test.
class Copy : public orvane::test::CopyProcess {
public:
    using CopyProcess::CopyProcess;
    // The next line the copy says that is no box; boxes met on the way are kept.
    QString Next(int ms = 60000) {
        if (!others_.isEmpty()) return others_.takeFirst();
        for (;;) {
            const QString line = ReadLine(ms);
            if (!line.startsWith("box: ")) return line;
            boxes_ << line.mid(5);
        }
    }
    QString Ask(const QString& command) {
        Send(command);
        return Next();
    }
    // Waits for a box to open and gives its text.
    QString WaitForBox(int ms = 60000) {
        while (boxes_.size() <= boxesTaken_) {
            const QString line = ReadLine(ms);
            if (line == "no answer") return "no box";
            if (line.startsWith("box: "))
                boxes_ << line.mid(5);
            else
                others_ << line;
        }
        return boxes_[boxesTaken_++];
    }
    // The start up to the board, each box on the way answered with OK as a player would;
    // true when it got there.
    bool WaitForBoard(int ms = 30000) {
        for (;;) {
            const QString line = ReadLine(ms);
            if (line == "no answer") return false;
            if (line == "board") {
                boxesTaken_ = int(boxes_.size());
                return true;
            }
            if (line.startsWith("box: ")) {
                boxes_ << line.mid(5);
                Send("ok");
                // Its answer ("clicked") is no answer to a command of the test.
                if (ReadLine(ms) == "no answer") return false;
            }
        }
    }
    const QStringList& Boxes() const { return boxes_; }
    bool Close() { return Ask("close") == "closed" && Finished(); }

private:
    QStringList boxes_, others_;
    int boxesTaken_ = 0;
};

inline int LinesFor(const QString& player, const QString& number) {
    const QByteArray bytes = orvane::test::ReadFile(mScoreFile::PathIn(gData->AppDir(), player));
    return int(bytes.count(QStringLiteral(",\"Freecell\",%1,").arg(number).toLatin1()));
}

inline QStringList AutoSaves(const QString& number) {
    return QDir(gData->AutoSaveFolder())
        .entryList({QStringLiteral("Freecell-%1.*").arg(number),
                    QStringLiteral("Freecell-%1-*").arg(number)},
                   QDir::Files | QDir::System, QDir::Name);
}

// The marks the store holds now, in any of its forms, as another program would read them.
inline QStringList MarksLeft() {
    RegistryHive hive(RegistryHive::DefaultFile());
    QStringList marks;
    if (const auto old = hive.Read(kBase + "General", "Ending"); old && !old->text.isEmpty())
        marks << old->text;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (const auto v = hive.Read(kBase + "Endings", QString::number(slot));
            v && !v->text.isEmpty())
            marks << v->text;
    return marks;
}

inline void Store(const QString& key, const QString& name, const QString& text) {
    RegistryHive hive(RegistryHive::DefaultFile());
    QCOMPARE(int(hive.Write(kBase + key, name, {RegistryHive::Type::Text, text, 0})),
             int(RegistryHive::WriteResult::Ok));
}

// A first start makes the player and the folders, as the very first start does.
inline void FirstStart() {
    Copy first;
    QVERIFY(first.WaitForBoard());
    QVERIFY(first.Close());
}

// The home of one test function, with the application data in it; the store is found again
// in each.
class Home {
public:
    void Make() {
        home_ = std::make_unique<TestHome>();
        RegistryHive::UseFile();
        data_ = std::make_unique<TestData>();
    }
    void Drop() {
        data_.reset();
        home_.reset();
        RegistryHive::UseFile();
    }
    TestHome& operator*() { return *home_; }
    TestHome* operator->() { return home_.get(); }

private:
    std::unique_ptr<TestHome> home_;
    std::unique_ptr<TestData> data_;
};

} // namespace orvane::test::ending

// The test program's main: the same program serves as each copy, in the home its parent made.
#define ORVANE_ENDING_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        if (argc == 2 && qstrcmp(argv[1], "--copy") == 0)                                          \
            return orvane::test::ending::RunCopy(argc, argv);                                      \
        QApplication app(argc, argv);                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
