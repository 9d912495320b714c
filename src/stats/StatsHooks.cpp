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

// The ended game's result as it was fixed at its end.
ScoreRecord EndedResult(const cGamePlay::Ending& e) {
    ScoreRecord r;
    r.Date = e.Date;
    r.GameName = e.GameName;
    r.GameNo = e.GameNo;
    r.GameNoIsText = e.GameNoIsText;
    r.Time = e.Time;
    r.Moves = e.Moves;
    r.Score = e.Score;
    r.Won = e.Won;
    r.Player = e.Player;
    return r;
}

} // namespace

void Install() {
    auto& h = m_Main::hooks();
    h.CreateScore = [] { gScore = new cScore; };
    h.FinishPlayers = &mPlayers::FinishRename;
    h.ReadScoresAhead = [] {
        if (gScore) gScore->ReadAhead();
    };
    h.WaitScoresRead = [] {
        if (gScore) gScore->WaitReadAhead();
    };
    h.ReleaseScore = [] {
        delete gScore;
        gScore = nullptr;
    };
    h.WireGamePlay.push_back([](cGamePlay& session) {
        session.hooks().RecordResult = [](cGamePlay::Ending& ended) {
            if (!gScore) return false;
            const ScoreRecord r = EndedResult(ended);
            const bool recorded = gScore->AddEnded(r, ended.Again, ended.Kept, &ended.Told);
            // A game finished at a start ended in an earlier session. One of this session is
            // in its list even when its line waits for a later start.
            if (!ended.Again) gScore->AddSesGame(r, r.Won);
            return recorded;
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
