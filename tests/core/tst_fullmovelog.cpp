#include "BoardPlayCase.h"

// The longest game the move log holds, a real game of that length opened from its file and
// played on through the board window.
class TestFullMoveLog : public BoardPlayCase {
    Q_OBJECT

private slots:
    void init() { SetUpBoard(); }
    void cleanup() { TearDownBoard(); }

    // The status texts show the largest values a game can hold whole: the longest time and
    // the most moves a game file keeps, here a real game of that length opened from its file.
    void statusTextsShowTheLargestValuesWhole() {
        const QString path = home_->Root() + "/longest.vq0";
        QVERIFY(WriteLongGame(path, 5, cEngine::MaxRecords, int(GameFile::MaxTime)));
        QVERIFY(gGamePlay->PlayFile(path));
        form_->FinishAnimation();
        form_->StatusTick();
        const QString time = QStringLiteral("Time:") + mFunc::FormatSeconds(int(GameFile::MaxTime));
        QCOMPARE(form_->StatusItem("mTime")->text(), time);
        QCOMPARE(form_->StatusItem("mMoves")->text(), QStringLiteral("Moves:100000"));
        for (const char* item : {"mScore", "mTime", "mMoves", "mCardsLeft"}) {
            const QLabel* label = form_->StatusItem(item);
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        }
    }

    // At the longest game the move log holds, a drop onto a place that would take the card
    // is refused: the cards are shown back where they lay, nothing is recorded, and the player
    // is told once that the game can take no more moves.
    void aDropAtTheFullMoveLogGoesBack() {
        orvane::test::ScriptedPrompter prompter;
        const QString path = home_->Root() + "/long.vq0";
        QVERIFY(WriteLongGame(path, 5, cEngine::MaxRecords));
        mOptions::SetAutoPlay(0);
        QVERIFY(gGamePlay->PlayFile(path));
        form_->FinishAnimation();
        QCOMPARE(E().GetTransID(), cEngine::MaxRecords);
        const int moves = gGamePlay->Moves();

        const int single = Top(1);
        const QPoint before = form_->PicCards[single]->pos();
        Drag(single, form_->PicRes[2]->pos());
        QCOMPARE(E().Card(single).Cell, int(CellHome));
        QCOMPARE(form_->PicCards[single]->pos(), before);
        QCOMPARE(E().GetTransID(), cEngine::MaxRecords);
        QCOMPARE(gGamePlay->Moves(), moves);
        QCOMPARE(prompter.Log().size(), 1);
        QVERIFY2(prompter.Log()[0].text.contains("can take no more moves"),
                 qPrintable(prompter.Log()[0].text));
        VerifyBoardMatchesEngine();

        // A drop that no place takes is no refusal: the cards go back without a word.
        Drag(single, QPoint(480, 660));
        QCOMPARE(prompter.Log().size(), 1);
    }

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

ORVANE_TEST_MAIN(TestFullMoveLog)
#include "tst_fullmovelog.moc"
