#include "BoardPlayCase.h"

// At the longest game the move log holds, a real game of that length opened from its file, every
// other move the player starts on the board window is refused and told (the drop is in
// tst_fullmovelog).
class TestFullMoveLogRefusals : public BoardPlayCase {
    Q_OBJECT

private slots:
    void init() { SetUpBoard(); }
    void cleanup() { TearDownBoard(); }

    // A deal of "Freecell" with a card that autoplay would send home at once, when autoplay
    // is off while it is dealt and the top card of the first pile is carried to and fro.
    static qint64 DealWithACardForHome() {
        for (qint64 no = 1; no < 2000; ++no) {
            cTable t;
            t.SetAutoPlayOption(false);
            t.Deal("Freecell", *GameNo::FromNumber(no));
            const cEngine& e = t.Engine();
            for (int pile = 1; pile < 8; ++pile)
                for (int goal = 0; goal < 4; ++goal)
                    if (mPlay::Takes(e, e.GetTopPicID(CellHome, pile), 0, CellGoal, goal))
                        return no;
        }
        return 0;
    }

    // At the longest game the move log holds, every other move the player starts is refused
    // as a drop is: a press on the stock (also the quick second press that Qt makes a double
    // click), and autoplay switched on with a card ready to go home. Nothing moves, nothing is
    // recorded, and the player is told once for each refusal.
    void aMoveAtTheFullMoveLogIsRefusedAndTold_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<qint64>("no");
        QTest::addColumn<bool>("stock"); // pressed on the stock, else F7
        QTest::newRow("Cascade, a card to the waste") << "Cascade" << qint64(1) << true;
        QTest::newRow("Milligan Cell, a row from the stock")
            << "Milligan Cell" << qint64(2) << true;
        QTest::newRow("Freecell, autoplay switched on")
            << "Freecell" << DealWithACardForHome() << false;
    }
    void aMoveAtTheFullMoveLogIsRefusedAndTold() {
        QFETCH(QString, game);
        QFETCH(qint64, no);
        QFETCH(bool, stock);
        QVERIFY(no > 0);
        ShowBoard();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        orvane::test::ScriptedPrompter prompter;
        const QString path = home_->Root() + "/long.vq0";
        QVERIFY(WriteLongGameOf(game, path, no, cEngine::MaxRecords));
        mOptions::SetAutoPlay(0);
        QVERIFY(gGamePlay->PlayFile(path));
        form_->FinishAnimation();
        QCOMPARE(E().GetTransID(), cEngine::MaxRecords);
        const int moves = gGamePlay->Moves();
        const int cardsHome = E().TotalGoalCards();
        using Place = std::tuple<int, int, int, int>;
        const auto places = [this] {
            QList<Place> out;
            for (int id = 0; id < E().Games().TotalCards(); ++id) {
                const CardState& c = E().Card(id);
                out << Place{c.Cell, c.Pile, c.Pos, c.FaceMode};
            }
            return out;
        };
        const QList<Place> before = places();
        const auto verifyNothingMoved = [&] {
            QCOMPARE(places(), before);
            QCOMPARE(E().GetTransID(), cEngine::MaxRecords);
            QCOMPARE(E().GetTransTop(), cEngine::MaxRecords);
            QCOMPARE(gGamePlay->Moves(), moves);
            QCOMPARE(E().TotalGoalCards(), cardsHome);
            VerifyBoardMatchesEngine();
        };
        const auto verifyTold = [&](int times) {
            QCOMPARE(prompter.Log().size(), times);
            for (const auto& asked : prompter.Log())
                QVERIFY2(asked.text.startsWith("This game can take no more moves: it holds the "
                                               "most moves a game can keep ("),
                         qPrintable(asked.text));
        };

        if (stock) {
            const int top = E().GetTopPicID(CellStock, 0);
            QVERIFY(top != NoCard);
            const QPoint at = OnCard(top);
            QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, at);
            form_->FinishAnimation();
            verifyNothingMoved();
            verifyTold(1);
            // A quick second press, which Qt delivers as a double click, is refused as well.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, at);
            form_->FinishAnimation();
            verifyNothingMoved();
            verifyTold(2);
        } else {
            QTest::keyClick(form_.get(), Qt::Key_F7);
            form_->FinishAnimation();
            QCOMPARE(mOptions::GetAutoPlay(), qint16(1));
            verifyNothingMoved();
            verifyTold(1);
        }
    }
};

ORVANE_TEST_MAIN(TestFullMoveLogRefusals)
#include "tst_fullmovelogrefusals.moc"
