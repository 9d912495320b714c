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
};

ORVANE_TEST_MAIN(TestFullMoveLog)
#include "tst_fullmovelog.moc"
