// The players dialog driven from a script, for the kill sweep of a rename (kill-rename.py). It
// starts as the program does on the home the environment gives (XDG_CONFIG_HOME,
// XDG_DATA_HOME, HOME), with no dialog waiting at the start, and ends without the close's
// writes, as a kill would.
//
//   players_driver setup K J     K games of Player1 and J of a player "Bob" who is not listed
//                                (his file stayed), each dealt, moved and ended with "Close".
//   players_driver rename A B    opens the players dialog, selects A, presses Edit, types B and
//                                presses OK, with the step counter of killpoint_preload.c (when
//                                it is loaded) armed around the OK: "STEPS n" after it.
//   players_driver check         says what the start finds: "current C", then one line
//                                "player NAME RESULTS" per listed player, one line
//                                "file NAME LINES" per score file, and every message shown.
#include "BoardProcess.h"
#include "EngineLink.h"
#include "LibraryHooks.h"
#include "Prompter.h"
#include "StatsHooks.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "cTable.h"
#include "dlGInput.h"
#include "frmMain.h"
#include "frmPlayers.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "m_Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using orvane::test::Say;

// Every box the program would show is said instead: nothing waits for a click.
class SayingPrompter : public Prompter {
public:
    void Message(const QString& text, Icon, const QString&) override {
        Say(QStringLiteral("message ") + QString(text).replace(QLatin1Char('\n'), u' '));
    }
    bool AskYesNo(const QString& text, const QString&) override {
        Say(QStringLiteral("question ") + text);
        return true;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

void MoveOne(frmMain& form) {
    cTable& t = EngineLink::Table();
    cEngine& e = t.Engine();
    for (int pile = 0; pile < 8; ++pile) {
        const int top = e.GetTopPicID(CellHome, pile);
        if (top != NoCard && t.Lift(top) == cTable::LiftResult::Lifted &&
            t.Drop(e.CordX(CellRes, 0, 0), e.CordY(CellRes, 0, 0))) {
            form.FinishAnimation();
            return;
        }
    }
}

void PlayAndEnd(frmMain& form, int count, qint64 first) {
    for (int i = 0; i < count; ++i) {
        gGamePlay->Play(QStringLiteral("Freecell"), *GameNo::FromNumber(first + i));
        form.FinishAnimation();
        MoveOne(form);
        mAction::DoAction(QStringLiteral("Close"));
    }
}

int Lines(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) : 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    SayingPrompter prompter;
    Prompter::Install(&prompter);
    auto* form = orvane::test::StartBoard([] {});

    if (mode == QLatin1String("setup")) {
        PlayAndEnd(*form, args.value(2).toInt(), 100);
        mCustomize::SetCurPlayer(QStringLiteral("Bob"));
        PlayAndEnd(*form, args.value(3).toInt(), 200);
        mCustomize::SetCurPlayer(QStringLiteral("Player1"));
        Say(QStringLiteral("SETUP"));
    } else if (mode == QLatin1String("rename")) {
        using Arm = void (*)();
        using Disarm = long (*)();
        const auto arm = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "killpoint_arm"));
        const auto disarm = reinterpret_cast<Disarm>(dlsym(RTLD_DEFAULT, "killpoint_disarm"));
        frmPlayers d;
        d.show();
        const auto found = d.lvPlayer->findItems(args.value(2), Qt::MatchExactly);
        if (found.isEmpty()) {
            Say(QStringLiteral("NOPLAYER"));
            ::_exit(2);
        }
        d.lvPlayer->setCurrentItem(found.first());
        d.cmdEdit->click();
        d.InputDialog()->Text1->setText(args.value(3));
        if (arm) arm();
        d.InputDialog()->OKButton->click();
        const long steps = disarm ? disarm() : -1;
        Say(QStringLiteral("STEPS %1").arg(steps));
    } else if (mode == QLatin1String("check")) {
        Say(QStringLiteral("current ") + mCustomize::GetCurPlayer());
        cScore scores;
        for (int slot = 1; slot <= 20; ++slot) {
            const QString name = mCustomize::GetPlayer(slot);
            if (name.isEmpty()) continue;
            scores.CloseScore();
            scores.OpenScore(name);
            Say(QStringLiteral("player %1 %2").arg(name).arg(scores.ScoreTop()));
        }
        const QString maker = QFileInfo(gData->AppDir()).path();
        const QString prefix = gData->ProdName();
        for (const QString& file :
             QDir(maker).entryList({QStringLiteral("*.sre")}, QDir::Files, QDir::Name))
            Say(QStringLiteral("file %1 %2")
                    .arg(file.mid(prefix.size()).chopped(4))
                    .arg(Lines(QDir(maker).filePath(file))));
    }
    ::_exit(0);
}
