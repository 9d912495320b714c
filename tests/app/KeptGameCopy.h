#pragma once

// A copy of the program as the player starts it (Main, the splash, the board), in a process of
// its own on a home of the test's choosing: the test program started again with "--kept-copy".
// It runs the commands its parent writes on its standard input while its event loop runs, so a
// box it shows stays open, modal, until the test answers it as a player would.
#include "BoardProcess.h"
#include "CopyCommands.h"
#include "CopyProcess.h"
#include "Prompter.h"
#include "StoreFolder.h"
#include "TestHome.h"
#include "cGamePlay.h"
#include "frmMain.h"
#include "mAction.h"
#include "m_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <unistd.h>

namespace orvane::test::kept {

// Commands, each answered with one line once it is done: those of RunPlayerCommand, and
//   pending       the command "Move to Pending List"        "ok"
//   open P        the game file P opened (File > Open)      "ok" / "failed"
//   playpending P the pending-list file P played            "ok" / "failed"
//   status        "status <Game_Status> <name> <number> <load type>"
// Besides: "box: <text>" for each box as it opens, "select" where the start would show the
// selection dialog (the board stays empty), and "started" once the start is over.
inline void RunCommand(const QString& command) {
    const QString verb = command.section(' ', 0, 0);
    const QString arg = command.section(' ', 1);
    if (RunPlayerCommand(verb, arg)) return;
    if (verb == "pending") {
        mAction::DoAction("AddPend");
        gMain->FinishAnimation();
        Say("ok");
    } else if (verb == "open" || verb == "playpending") {
        const bool ok = verb == "open" ? gGamePlay->PlayFile(arg) : gGamePlay->PlayPendFile(arg);
        gMain->FinishAnimation();
        Say(ok ? "ok" : "failed");
    } else if (verb == "status") {
        Say(QStringLiteral("status %1 %2 %3 %4")
                .arg(gGamePlay->Game_Status())
                .arg(gGamePlay->GameName(), gGamePlay->GameNo_().ToText())
                .arg(gGamePlay->Game_LoadingType()));
    } else {
        Say("unknown");
    }
}

inline int RunCopy(int argc, char** argv) {
    // Started by root for a file its owner may not read: the start reads files as their owner.
    std::optional<OwnerRightsOnly> rights;
    RunProgramCopy(
        argc, argv, RunCommand, "select",
        [&rights] {
            if (qEnvironmentVariableIsSet("ORVANE_TEST_OWNER_RIGHTS")) rights.emplace();
        },
        // The board has loaded, and the start has run to its end.
        [&rights] {
            if (gMain) gMain->FinishAnimation();
            rights.reset();
            Say("started");
        });
}

// The folders of a home of its own, for copies that run side by side.
struct Home {
    QString root;
    QString Config() const { return root + "/home/.config"; }
    QString Data() const { return root + "/home/.local/share"; }
    QString AppDir() const { return Data() + "/Tarvex Technologies/Orvane 5.0"; }
    QString Unfin() const { return AppDir() + "/Unfin.vq0"; }
    QString Pending() const { return AppDir() + "/Pending List"; }
    QString Store() const { return Config() + "/Tarvex Technologies/registry.sqlite"; }

    void Make() const {
        QDir r(root);
        for (const char* d : {"home/.config", "home/.local/share", "home/.cache", "home/Documents"})
            r.mkpath(d);
        r.mkpath("run");
        QFile::setPermissions(root + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        QFile dirs(Config() + "/user-dirs.dirs");
        if (dirs.open(QIODevice::WriteOnly)) dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    }
    QProcessEnvironment Env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", root + "/home");
        env.insert("XDG_CONFIG_HOME", Config());
        env.insert("XDG_DATA_HOME", Data());
        env.insert("XDG_CACHE_HOME", root + "/home/.cache");
        env.insert("XDG_RUNTIME_DIR", root + "/run");
        return env;
    }
};

// A copy started by the test.
class Copy : public CopyProcess {
public:
    explicit Copy(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                  const std::function<void()>& inChild = {})
        : CopyProcess(env, {QStringLiteral("--kept-copy")}, inChild) {}

    // The next line the copy says that is no box and no answer to "ok". Each box on the way is
    // kept and answered with OK, as a player would.
    QString Next(int ms = 60000) {
        for (;;) {
            const QString line = ReadLine(ms);
            if (line == "clicked" || line == "no box") continue;
            if (!line.startsWith("box: ")) return line;
            boxes_ << line.mid(5);
            Send("ok");
        }
    }
    // The start to its end, boxes answered; false when the copy never got there (killed).
    bool WaitForStart(int ms = 60000) {
        for (;;) {
            const QString line = Next(ms);
            if (line == "started") return true;
            if (line == "no answer") return false;
            said_ << line;
        }
    }
    // The next box the copy shows, left open.
    QString WaitForBox(int ms = 60000) {
        for (;;) {
            const QString line = ReadLine(ms);
            if (line == "no answer") return "no box";
            if (line.startsWith("box: ")) {
                boxes_ << line.mid(5);
                return line.mid(5);
            }
        }
    }
    QString Ask(const QString& command) {
        Send(command);
        return Next();
    }
    bool Close() { return Ask("close") == "closed" && Finished(); }
    const QStringList& Boxes() const { return boxes_; }
    // The other lines of the start ("select" when it came to the selection dialog).
    const QStringList& Said() const { return said_; }
    void ClearBoxes() { boxes_.clear(); }

private:
    QStringList boxes_, said_;
};

} // namespace orvane::test::kept

// Like ORVANE_TEST_MAIN, and the same program serves as the copies.
#define ORVANE_TEST_MAIN_WITH_KEPT_COPY(TestObject)                                                \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        if (argc == 2 && qstrcmp(argv[1], "--kept-copy") == 0)                                     \
            return orvane::test::kept::RunCopy(argc, argv);                                        \
        auto home = std::make_unique<orvane::test::TestHome>();                                    \
        QApplication app(argc, argv);                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
