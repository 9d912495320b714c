/*
 * Tests the card widget TvxCard, the empty-place widget TvxEmpty and the cell names from mGen1.
 * Each slot builds a fresh widget, drives it through its setters or through simulated mouse input,
 * and then checks its getters. The Redraws counter shows which calls repaint. The cacheKey of
 * Shown shows which pixmap is on display. QSignalSpy catches the signals. The _data slots feed
 * rows to their matching slots through QFETCH.
 */
#include "TestMain.h"
#include "TvxCard.h"
#include "TvxEmpty.h"
#include "mGen1.h"

#include <QSignalSpy>

namespace {

// Gives a card-sized pixmap, 71x96 as checked at construction; each call makes a new pixmap with
// its own cacheKey, so Shown can be matched to a given picture.
QPixmap Picture(Qt::GlobalColor color) {
    QPixmap p(71, 96);
    p.fill(color);
    return p;
}

} // namespace

class TestBoardControls : public QObject {
    Q_OBJECT
private slots:
    void newCardIsBlankAndFaceDown() {
        TvxCard card;
        QCOMPARE(card.size(), QSize(71, 96));
        QCOMPARE(card.FaceMode(), 1);
        QCOMPARE(card.Selected(), 0);
        QCOMPARE(card.Suit() + card.Num() + card.Suitpile(), 0);
        QCOMPARE(card.Cell() + card.Pile() + card.Pos(), 0);
        QVERIFY(card.Shown().isNull());
        QCOMPARE(card.Redraws(), 0);
    }

    void colorFollowsTheSuit_data() {
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("color");
        // Even suits give colour 1 and odd suits give colour 2; the same rows also check that
        // SetValue stores its three arguments unchanged.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 2;
    }
    void colorFollowsTheSuit() {
        QFETCH(int, suit);
        QFETCH(int, color);
        TvxCard card;
        card.SetValue(suit, 11, suit + 4);
        QCOMPARE(card.Suit(), suit);
        QCOMPARE(card.Num(), 11);
        QCOMPARE(card.Suitpile(), suit + 4);
        QCOMPARE(card.Color(), color);
    }

    // Which member redraws: a value, a picture and a change of face or selection do; a place,
    // an empty picture and setting a state to what it is do not.
    void redrawOnlyOnChange() {
        TvxCard card;
        const QPixmap back = Picture(Qt::blue), face = Picture(Qt::white);
        card.SetValue(1, 2, 3);
        // Running count: SetValue makes 1, SetLoc leaves it, the two pictures make 3, the empty
        // pictures and the unchanged face and selection leave 3, the turn face up makes 4 and
        // Refreshcard makes 5.
        QCOMPARE(card.Redraws(), 1);
        card.SetLoc(3, 2, 1);
        QCOMPARE(card.Redraws(), 1);
        QCOMPARE(card.Cell(), 3);
        QCOMPARE(card.Pile(), 2);
        QCOMPARE(card.Pos(), 1);
        card.DeckPic(back);
        card.MainPic(face);
        QCOMPARE(card.Redraws(), 3);
        card.DeckPic(QPixmap());
        card.MainPic(QPixmap());
        QCOMPARE(card.Redraws(), 3);
        QCOMPARE(card.Shown().cacheKey(), back.cacheKey()); // face down: the old back stays
        card.SetFaceMode(1);
        card.SetSelected(0);
        QCOMPARE(card.Redraws(), 3);
        card.SetFaceMode(0);
        QCOMPARE(card.Redraws(), 4);
        QCOMPARE(card.Shown().cacheKey(), face.cacheKey());
        // Refreshcard redraws even though nothing has changed.
        card.Refreshcard();
        QCOMPARE(card.Redraws(), 5);
    }

    void selectedFaceIsShownInverted() {
        TvxCard card;
        const QPixmap face = Picture(Qt::white);
        card.MainPic(face);
        card.SetFaceMode(0);
        card.SetSelected(-1);
        QCOMPARE(card.Selected(), -1);
        // The inverted face is a new pixmap of the same size, so its cacheKey differs from the
        // face's own.
        QVERIFY(card.Shown().cacheKey() != face.cacheKey());
        QCOMPARE(card.Shown().size(), face.size());
        card.SetFaceMode(1); // a selected card face down shows its back as it is
        // No DeckPic was set on this card, so its back, shown unchanged, is a null pixmap.
        QVERIFY(card.Shown().isNull());
        card.SetFaceMode(0);
        card.SetSelected(0);
        QCOMPARE(card.Shown().cacheKey(), face.cacheKey());
    }

    void mouseReportsTwipsInsideTheCard() {
        TvxCard card;
        card.show();
        QSignalSpy down(&card, &TvxCard::MouseDown), up(&card, &TvxCard::MouseUp),
            dbl(&card, &TvxCard::DblClick);
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseRelease(&card, Qt::RightButton, {}, QPoint(30, 40));
        QCOMPARE(down.size(), 1);
        // Positions come out in twips at 15 per pixel: 10 and 20 pixels give 150 and 300.
        QCOMPARE(down[0][0].toFloat(), 150.0f);
        QCOMPARE(down[0][1].toFloat(), 300.0f);
        QCOMPARE(up.size(), 1);
        // MouseUp is emitted for the right button too.
        QCOMPARE(up[0][0].toFloat(), 450.0f);
        QCOMPARE(up[0][1].toFloat(), 600.0f);
        // A double click as the window system gives it: press, release, then a second press
        // that Qt turns into the double click. Both presses count.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Goes through the window handle so that Qt itself forms the double click, which needs the
        // window exposed first.
        QTest::mouseDClick(card.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(dbl.size(), 1);
        QCOMPARE(down.size(), 3);
        // The second press at 5 pixels gives 75 twips.
        QCOMPARE(down[2][0].toFloat(), 75.0f);
        QCOMPARE(up.size(), 3);
    }

    void placeholderKeepsItsPictureAndClicks() {
        TvxEmpty place;
        QCOMPARE(place.size(), QSize(71, 96));
        QCOMPARE(place.Mode(), 0);
        const QPixmap mark = Picture(Qt::green);
        place.Pic(mark);
        place.Pic(QPixmap());
        QCOMPARE(place.Shown().cacheKey(), mark.cacheKey());
        // Only the first Pic counted; the null pixmap neither replaced the mark nor redrew.
        QCOMPARE(place.Redraws(), 1);
        place.SetMode(3);
        QCOMPARE(place.Mode(), 3);
        QCOMPARE(place.Redraws(), 2);

        place.show();
        QSignalSpy click(&place, &TvxEmpty::Click);
        QTest::mouseClick(&place, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(click.size(), 1);
        // Pressed on the place but let go beside it: no click.
        QTest::mousePress(&place, Qt::LeftButton, {}, QPoint(30, 30));
        // x 200 lies outside the 71-pixel width of the place.
        QTest::mouseRelease(&place, Qt::LeftButton, {}, QPoint(200, 30));
        QCOMPARE(click.size(), 1);
    }

    void cellNames_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Tableau";
        QTest::newRow("1") << 1 << "Stock";
        QTest::newRow("2") << 2 << "Waste";
        QTest::newRow("3") << 3 << "Foundation";
        QTest::newRow("4") << 4 << "Reserve";
        // Numbers outside 0 to 4 give an empty name, both above the range (7) and below it (-1).
        QTest::newRow("7") << 7 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void cellNames() {
        QFETCH(int, cell);
        QFETCH(QString, name);
        QCOMPARE(mGen1::GetCellName(cell), name);
    }
};

ORVANE_TEST_MAIN(TestBoardControls)
#include "tst_boardcontrols.moc"
