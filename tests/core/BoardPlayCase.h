#pragma once

#include "AppIcon.h"
#include "EngineLink.h"
#include "FakePictureProvider.h"
#include "GameFile.h"
#include "GamePreviews.h"
#include "LongGame.h"
#include "RecordingSoundPlayer.h"
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "SoundPlayer.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TvxCard.h"
#include "TvxEmpty.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "cTable.h"
#include "frmMain.h"
#include "mAction.h"
#include "mFreecell.h"
#include "mFunc.h"
#include "mOptions.h"
#include "mPlay.h"
#include "mToolbar.h"
#include "m_Main.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

// The board window of a real game, played with the mouse: the program's objects in a fresh home
// and its board window, made again for each case, with what the cases of the board's play use to
// find deals and to move and check cards.
class BoardPlayCase : public QObject {
protected:
    std::unique_ptr<orvane::test::TestHome> home_;
    std::unique_ptr<frmMain> form_;

    cEngine& E() { return EngineLink::Table().Engine(); }

    // Where the engine puts a card's top-left corner at `place`, in board pixels.
    QPoint PixelOf(const mPlay::Place& place) {
        return {int(std::lround(E().CordX(place.Cell, place.Pile, place.Pos) / double(kTwips))),
                int(std::lround(E().CordY(place.Cell, place.Pile, place.Pos) / double(kTwips)))};
    }

    // Drags card `id` so that its top-left corner lands on `target` (board pixels) and lets
    // go; what the drop sets moving is left moving.
    void DragAndDrop(int id, QPoint target) {
        TvxCard* card = form_->PicCards[id];
        const QPoint grab(20, 12);
        QTest::mousePress(card, Qt::LeftButton, {}, grab);
        // Half way, then onto the target: the card and its riders follow the mouse.
        const QPoint half = (target - card->pos()) / 2;
        QTest::mouseMove(card, grab + half);
        QTest::mouseMove(card, grab + (target - card->pos()));
        QTest::mouseRelease(card, Qt::LeftButton, {}, grab);
    }
    // The same, and every card it sets moving lands.
    void Drag(int id, QPoint target) {
        DragAndDrop(id, target);
        form_->FinishAnimation();
    }

    QString Moves() {
        form_->StatusTick();
        return form_->StatusItem("mMoves")->text();
    }

    int Top(int pile) { return E().GetTopPicID(CellHome, pile); }

    // A deal of "Freecell" whose tableau has a run that another pile takes at once.
    struct RunMove {
        qint64 no = 0;
        int card = -1, riders = 0, toPile = -1;
    };
    RunMove FindRunMove() {
        for (qint64 no = 1; no < 400; ++no) {
            cTable t;
            t.Deal("Freecell", *GameNo::FromNumber(no));
            const cEngine& e = t.Engine();
            for (int pile = 0; pile < 8; ++pile)
                for (int pos = e.GetTop(CellHome, pile) - 1; pos >= 0; --pos) {
                    const int id = e.GetPicID(CellHome, pile, pos);
                    const mPlay::Press press = mPlay::StartDrag(e, id);
                    if (press.Kind != mPlay::PressKind::Lift || press.DragCount == 0) break;
                    for (int to = 0; to < 8; ++to)
                        if (to != pile && e.GetTop(CellHome, to) >= 0 &&
                            mPlay::Takes(e, id, press.DragCount, CellHome, to))
                            return {no, id, press.DragCount, to};
                }
        }
        return {};
    }

    // A deal of "Freecell" whose autoplay sends a card home before the first move.
    static qint64 DealWithCardsHomeAtOnce() {
        for (qint64 no = 1;; ++no) {
            cTable t;
            t.Deal("Freecell", *GameNo::FromNumber(no));
            if (t.CardsHome() > 0) return no;
        }
    }

    // A deal of "Freecell" where, once the top card of a pile has gone to a free cell, the
    // run left on top of that pile can go onto another pile: the card that went away is the
    // one an undo puts back on the run.
    struct UncoveredRun {
        qint64 no = 0;
        int single = -1; // the top card that goes to the free cell first
        RunMove run;
    };
    UncoveredRun FindUncoveredRun() {
        for (qint64 no = 1; no < 400; ++no) {
            for (int pile = 0; pile < 8; ++pile) {
                cTable t;
                t.Deal("Freecell", *GameNo::FromNumber(no));
                cEngine& e = t.Engine();
                const int single = e.GetTopPicID(CellHome, pile);
                if (t.Lift(single) != cTable::LiftResult::Lifted ||
                    !t.Drop(e.CordX(CellRes, 0, 0), e.CordY(CellRes, 0, 0)) ||
                    e.Card(single).Cell != CellRes)
                    continue;
                const int top = e.GetTop(CellHome, pile);
                for (int pos = top - 1; pos >= 0; --pos) {
                    const int id = e.GetPicID(CellHome, pile, pos);
                    const mPlay::Press press = mPlay::StartDrag(e, id);
                    if (press.Kind != mPlay::PressKind::Lift) break;
                    for (int to = 0; to < 8; ++to)
                        if (to != pile && e.GetTop(CellHome, to) >= 0 &&
                            mPlay::Takes(e, id, press.DragCount, CellHome, to))
                            return {no, single, {no, id, press.DragCount, to}};
                }
            }
        }
        return {};
    }

    // A deal of "Freecell" and a drop after which autoplay sends at least `chain` cards home.
    struct AutoPlayDrop {
        qint64 no = 0;
        int card = -1;
        mPlay::Place to{};
    };
    static AutoPlayDrop FindAutoPlayDrop(int chain) {
        for (qint64 no = 1; no < 3000; ++no) {
            cTable t;
            t.Deal("Freecell", *GameNo::FromNumber(no));
            for (const mPlay::Choice& c : mPlay::LegalMoves(t.Engine())) {
                if (c.Cell < 0 || c.Cell == CellGoal) continue;
                cTable u;
                u.Deal("Freecell", *GameNo::FromNumber(no));
                const int before = u.CardsHome();
                const cEngine& e = u.Engine();
                if (u.Lift(c.PicID) != cTable::LiftResult::Lifted ||
                    !u.Drop(e.CordX(c.Cell, c.Pile, c.Pos), e.CordY(c.Cell, c.Pile, c.Pos)))
                    continue;
                if (u.CardsHome() - before >= chain) return {no, c.PicID, {c.Cell, c.Pile, c.Pos}};
            }
        }
        return {};
    }

    // Where card `id`'s control stands when it shows the card at its engine place.
    QPoint PlaceOf(int id) {
        const CardState& c = E().Card(id);
        return QPoint(int(std::lround(E().CordX(c.Cell, c.Pile, c.Pos) / double(kTwips))),
                      int(std::lround(E().CordY(c.Cell, c.Pile, c.Pos) / double(kTwips))));
    }
    bool Landed(int id) { return form_->PicCards[id]->pos() == PlaceOf(id); }

    // A point on a card in the coordinates of the board window, for input through the window
    // system, where Qt finds double clicks.
    QPoint OnCard(int id) { return form_->PicCards[id]->mapTo(form_.get(), QPoint(20, 12)); }
    void ShowBoard() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    // Every card the engine holds lies in its pile without gaps, and its control shows it
    // there, face and place.
    void VerifyBoardMatchesEngine() {
        for (int id = 0; id < E().Games().TotalCards(); ++id) {
            const CardState& c = E().Card(id);
            if (!c.OnBoard) continue;
            QCOMPARE(E().GetPicID(c.Cell, c.Pile, c.Pos), id);
            for (int pos = 0; pos < c.Pos; ++pos)
                QVERIFY2(E().GetPicID(c.Cell, c.Pile, pos) != NoCard,
                         qPrintable(QStringLiteral("card %1 floats over a gap").arg(id)));
            const TvxCard* card = form_->PicCards[id];
            const QPoint at(int(std::lround(E().CordX(c.Cell, c.Pile, c.Pos) / double(kTwips))),
                            int(std::lround(E().CordY(c.Cell, c.Pile, c.Pos) / double(kTwips))));
            QCOMPARE(card->pos(), at);
            QCOMPARE(card->Cell(), c.Cell);
            QCOMPARE(card->Pile(), c.Pile);
            QCOMPARE(card->Pos(), c.Pos);
        }
    }

    // For the cases' init and cleanup.
    void SetUpBoard() {
        home_ = std::make_unique<orvane::test::TestHome>();
        m_Main::hooks() = {};
        m_Main::hooks().SelectGame = [] {};
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        form_ = std::make_unique<frmMain>();
        gMain = form_.get();
        m_Main::LoadMain(form_.get());
        form_->resize(1100, 860);
    }
    void TearDownBoard() {
        EngineLink::AttachView(nullptr);
        form_->SetUnloadHandler(nullptr);
        form_.reset();
        gMain = nullptr;
        m_Main::ReleaseGlobals();
        home_.reset();
    }
};
