/*
 * Tests the animation dialog's four speed sliders against the four speeds stored through
 * mCustomize, each slot on a fresh CustomiseBoard. Stored() reads the speeds in slider order
 * (card, undo, undo-all, replay), and Sliders() reads Slider(1) to Slider(4) in the same order.
 * Together the tests fix one relation: a slider shows 50 minus its stored speed, held inside 0 to
 * 50. OK writes 50 minus each slider back, and Cancel writes nothing.
 */
#include "CustomiseBoard.h"
#include "frmAnimation.h"
#include "mCustomize.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSlider>

class TestAnimation : public QObject {
    Q_OBJECT

    std::unique_ptr<CustomiseBoard> board_;

    static QList<int> Stored() {
        return {mCustomize::GetCardSpeed(), mCustomize::GetUndoSpeed(),
                mCustomize::GetUndoallSpeed(), mCustomize::GetReplaySpeed()};
    }
    static QList<int> Sliders(const frmAnimation& d) {
        QList<int> v;
        for (int i = 1; i <= 4; ++i)
            v << d.findChild<QSlider*>(QStringLiteral("Slider(%1)").arg(i))->value();
        return v;
    }

private slots:
    void init() { board_ = std::make_unique<CustomiseBoard>(); }
    void cleanup() { board_.reset(); }

    void opensWithTheStoredSpeedsReversedAndItsSound() {
        const QString sound = board_->GiveSound("Animation");
        frmAnimation d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Animation"));
        // The board's stored speeds are card 5, undo 5, undo-all 2 and replay 7, so the sliders
        // show 50 minus each: 45, 45, 48, 43.
        QCOMPARE(Sliders(d), (QList<int>{45, 45, 48, 43}));
        QCOMPARE(d.findChild<QGroupBox*>("Frame1")->title(),
                 QStringLiteral("Card Moving Speed : 45"));
        QCOMPARE(d.findChild<QGroupBox*>("Frame3")->title(),
                 QStringLiteral("Undoall/Redoall Speed : 48"));
        QCOMPARE(board_->sounds.Played(), QStringList{sound});
    }

    // Home puts a slider fully left (slowest, 50 steps), End fully right (0 steps: a jump).
    void okStoresFiftyMinusEachSlider_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("stored");
        QTest::newRow("fully right jumps") << int(Qt::Key_End) << 0;
        QTest::newRow("fully left is slowest") << int(Qt::Key_Home) << 50;
        // From 45, one step right gives 46, and OK stores 50 - 46 = 4.
        QTest::newRow("one step right") << int(Qt::Key_Right) << 4;
    }
    void okStoresFiftyMinusEachSlider() {
        QFETCH(int, key);
        QFETCH(int, stored);
        frmAnimation d;
        d.show();
        for (int i = 1; i <= 4; ++i) {
            auto* s = d.findChild<QSlider*>(QStringLiteral("Slider(%1)").arg(i));
            // Start every slider from the card speed's 45, so one key gives one expected value.
            s->setValue(45);
            QTest::keyClick(s, Qt::Key(key));
        }
        // The frame title shows the slider value, which is 50 minus what OK will store: End gives
        // 50, Home gives 0, and one Right gives 46.
        QCOMPARE(d.findChild<QGroupBox*>("Frame4")->title(),
                 QStringLiteral("Replay Speed : %1").arg(50 - stored));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Stored(), (QList<int>{stored, stored, stored, stored}));
    }

    void cancelKeepsEverySpeed() {
        mCustomize::SetUndoSpeed(12);
        frmAnimation d;
        d.show();
        for (int i = 1; i <= 4; ++i)
            QTest::keyClick(d.findChild<QSlider*>(QStringLiteral("Slider(%1)").arg(i)),
                            Qt::Key_Home);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Home moved every slider to 0, but Cancel drops that, so the board's speeds stay, with
        // undo at the 12 set above.
        QCOMPARE(Stored(), (QList<int>{5, 12, 2, 7}));
    }

    // A stored value beyond the slider's range shows at the nearest end and OK stores that end.
    void outOfRangeStepsShowAtTheEnds() {
        mCustomize::SetCardSpeed(80);
        mCustomize::SetUndoSpeed(-3);
        frmAnimation d;
        d.show();
        // Card 80 gives 50 - 80 = -30, shown at 0; undo -3 gives 53, shown at 50.
        QCOMPARE(Sliders(d).mid(0, 2), (QList<int>{0, 50}));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        // OK stores from the clamped sliders (50 - 0 = 50 and 50 - 50 = 0), so the 80 and -3 are
        // lost.
        QCOMPARE(Stored().mid(0, 2), (QList<int>{50, 0}));
    }
};

ORVANE_TEST_MAIN(TestAnimation)
#include "tst_animation.moc"
