#include "EngineLink.h"
#include "RegistryHive.h"
#include "TestMain.h"
#include "TvxCard.h"
#include "TvxEmpty.h"
#include "cGamePlay.h"
#include "cTable.h"
#include "frmMain.h"
#include "mAction.h"
#include "mFreecell.h"
#include "mPlay.h"
#include "m_Main.h"

#include <QLabel>
#include <memory>

// A real game played through the board window with the mouse.
class TestBoardPlay : public QObject {
    Q_OBJECT

    std::unique_ptr<orvane::test::TestHome> home_;
    std::unique_ptr<frmMain> form_;

    cEngine& E() { return EngineLink::Table().Engine(); }

    // Drags card `id` so that its top-left corner lands on `target` (board pixels).
    void Drag(int id, QPoint target) {
        TvxCard* card = form_->PicCards[id];
        const QPoint grab(20, 12);
        QTest::mousePress(card, Qt::LeftButton, {}, grab);
        // Half way, then onto the target: the card and its riders follow the mouse.
        const QPoint half = (target - card->pos()) / 2;
        QTest::mouseMove(card, grab + half);
        QTest::mouseMove(card, grab + (target - card->pos()));
        QTest::mouseRelease(card, Qt::LeftButton, {}, grab);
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

private slots:
    void init() {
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
    void cleanup() {
        EngineLink::AttachView(nullptr);
        form_->SetUnloadHandler(nullptr);
        form_.reset();
        gMain = nullptr;
        m_Main::ReleaseGlobals();
        home_.reset();
    }

    // The ticks keep what they read until a setting changes, here or in another running copy.
    void statusTextsFollowTheClockAndAnotherCopysOptions() {
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(1)));
        form_->FinishAnimation();
        form_->StatusTick();
        QLabel* time = form_->StatusItem("mTime");
        QCOMPARE(time->text(), QStringLiteral("Time:%1").arg(gGamePlay->TimeString()));
        form_->ClockTick();
        form_->StatusTick();
        QCOMPARE(time->text(), QStringLiteral("Time:%1").arg(gGamePlay->TimeString()));
        QVERIFY(gGamePlay->Time() > 0);

        RegistryHive other(RegistryHive::DefaultFile());
        RegistryHive::Value hidden;
        hidden.type = RegistryHive::Type::Number;
        hidden.number = 0;
        QCOMPARE(other.Write("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options", "ShowTime",
                             hidden),
                 RegistryHive::WriteResult::Ok);
        QCoreApplication::processEvents();
        form_->StatusTick();
        QCOMPARE(time->text(), QString());
        QVERIFY(form_->StatusItem("mMoves")->text().startsWith("Moves:"));
    }

    void playAGameWithTheMouse() {
        const RunMove run = FindRunMove();
        QVERIFY(run.card >= 0);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(run.no)));
        form_->FinishAnimation();
        const QString caption = QStringLiteral("Orvane 5.0 [Freecell] [Player1] [%1]").arg(run.no);
        QCOMPARE(form_->windowTitle(), caption);
        const int moves0 = gGamePlay->Moves(); // autoplay may have sent aces home
        QCOMPARE(Moves(), QStringLiteral("Moves:%1").arg(moves0));

        // 1. A card to a free cell (a pile other than the run's own and its target).
        int pile = 0;
        while (pile == E().Card(run.card).Pile || pile == run.toPile) ++pile;
        const int single = Top(pile);
        Drag(single, form_->PicRes[0]->pos());
        QCOMPARE(E().Card(single).Cell, int(CellRes));
        QCOMPARE(form_->PicCards[single]->pos(), form_->PicRes[0]->pos());
        QCOMPARE(form_->PicCards[single]->Cell(), int(CellRes));
        const int moves1 = gGamePlay->Moves();
        QVERIFY(moves1 > moves0);
        QCOMPARE(Moves(), QStringLiteral("Moves:%1").arg(moves1));

        // 2. The run onto another pile: the riders travel with it.
        const int target = Top(run.toPile);
        QList<int> riders;
        for (int i = 1; i <= run.riders; ++i) riders << EngineLink::Rider(run.card, i);
        Drag(run.card, form_->PicCards[target]->pos());
        QCOMPARE(E().Card(run.card).Pile, run.toPile);
        for (int i = 0; i < riders.size(); ++i) {
            QCOMPARE(E().Card(riders[i]).Pile, run.toPile);
            QCOMPARE(E().Card(riders[i]).Pos, E().Card(run.card).Pos + i + 1);
        }
        const int moves2 = gGamePlay->Moves();
        QVERIFY(moves2 > moves1);

        // 3. An illegal drop (the open board below the piles): back to its place, no move.
        const int back = Top(run.toPile == 7 ? 6 : 7);
        const QPoint before = form_->PicCards[back]->pos();
        const CardState was = E().Card(back);
        Drag(back, QPoint(480, 660));
        QCOMPARE(form_->PicCards[back]->pos(), before);
        QCOMPARE(E().Card(back).Pile, was.Pile);
        QCOMPARE(E().Card(back).Pos, was.Pos);
        QCOMPARE(gGamePlay->Moves(), moves2);

        // 4. Undo and redo, through the menu items' commands.
        mAction::DoAction("Undo");
        form_->FinishAnimation();
        QVERIFY(gGamePlay->Moves() < moves2);
        QCOMPARE(Moves(), QStringLiteral("Moves:%1").arg(gGamePlay->Moves()));
        mAction::DoAction("Redo");
        form_->FinishAnimation();
        QCOMPARE(gGamePlay->Moves(), moves2);
        QCOMPARE(E().Card(run.card).Pile, run.toPile);
        QCOMPARE(form_->PicCards[run.card]->pos(),
                 QPoint(E().CordX(CellHome, run.toPile, E().Card(run.card).Pos) / kTwips,
                        E().CordY(CellHome, run.toPile, E().Card(run.card).Pos) / kTwips));
        QCOMPARE(form_->windowTitle(), caption);

        // A press on a card while paused resumes the game.
        mAction::DoAction("Pause");
        QVERIFY(form_->windowTitle().endsWith("[Game Paused]"));
        Drag(back, QPoint(480, 660));
        QCOMPARE(form_->windowTitle(), caption);
        QVERIFY(form_->tmrGame.isActive());
    }

    void noInputWithoutAGame() {
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(1)));
        form_->FinishAnimation();
        const int id = Top(0);
        const QPoint before = form_->PicCards[id]->pos();
        mAction::DoAction("Close");
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QTest::mousePress(form_->PicCards[id], Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(form_->PicCards[id], QPoint(100, 100));
        QCOMPARE(form_->PicCards[id]->pos(), before);
        form_->StatusTick();
        QCOMPARE(form_->StatusItem("mMoves")->text(), QString());
    }
};

ORVANE_TEST_MAIN(TestBoardPlay)
#include "tst_boardplay.moc"
