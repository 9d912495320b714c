#include "StatsHooks.h"

#include "cGamePlay.h"
#include "cScore.h"
#include "frmGameStat.h"
#include "frmHighScore.h"
#include "frmLogStat.h"
#include "frmMain.h"
#include "frmPlayers.h"
#include "frmSesStat.h"
#include "mAction.h"
#include "mPlayers.h"
#include "m_Main.h"

namespace StatsHooks {
namespace {

// The ended game as the session holds it at this moment.
ScoreRecord SessionResult(const cGamePlay& session) {
    ScoreRecord r;
    r.GameName = session.GameName();
    const GameNo no = session.GameNo_();
    r.GameNo = no.ToText();
    r.GameNoIsText = no.IsText();
    r.Time = session.Time();
    r.Moves = session.Moves();
    r.Score = session.Score();
    return r;
}

} // namespace

void Install() {
    auto& h = m_Main::hooks();
    h.CreateScore = [] { gScore = new cScore; };
    h.FinishPlayers = &mPlayers::FinishRename;
    h.ReleaseScore = [] {
        delete gScore;
        gScore = nullptr;
    };
    h.WireGamePlay.push_back([](cGamePlay& session) {
        session.hooks().RecordResult = [&session](int win) {
            if (!gScore) return;
            const ScoreRecord r = SessionResult(session);
            gScore->AddScore(r, qint16(win));
            gScore->AddSesGame(r, qint16(win));
        };
    });

    // The statistics and players dialogs, each opened modally over the board and owned by it,
    // so that they open centred on it wherever it has been moved. Game Statistics is the one
    // wide window that opens without an owner, centred on the screen.
    mAction::SetHandler(QStringLiteral("Players"), [] {
        frmPlayers dialog(gMain);
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("HighScore"), [] {
        frmHighScore dialog(gMain);
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("LogStat"), [] {
        frmLogStat dialog(gMain);
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("GameStat"), [] {
        frmGameStat dialog;
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("SessionStat"), [] {
        frmSesStat dialog(gMain);
        dialog.exec();
    });
}

} // namespace StatsHooks
