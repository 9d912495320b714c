#include "GamePreviews.h"
#include "QtPictureProvider.h"
#include "TestMain.h"
#include "cGames.h"

class TestGamePreviews : public QObject {
    Q_OBJECT
private slots:
    // Every game of the catalogue has its picture at the size asked for, at both ratios.
    void everyGameHasAPreview_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }
    void everyGameHasAPreview() {
        QFETCH(qreal, ratio);
        QtPictureProvider pictures;
        pictures.SetDevicePixelRatio(ratio);
        for (int gid = 1; gid <= 62; ++gid) {
            const QPixmap p = GamePreviews::Draw(gid, QSize(243, 295), ratio, pictures);
            QVERIFY2(!p.isNull(), qPrintable(QString::number(gid)));
            QCOMPARE(QSizeF(p.size()) / p.devicePixelRatio(), QSizeF(243, 295));
        }
    }

    void noGameNoPicture() {
        QtPictureProvider pictures;
        QVERIFY(GamePreviews::Draw(0, QSize(243, 295), 1, pictures).isNull());
        QVERIFY(GamePreviews::Draw(63, QSize(243, 295), 1, pictures).isNull());
        QVERIFY(GamePreviews::Draw(1, QSize(), 1, pictures).isNull());
    }

    // Drawing a preview while a game is played leaves that game's state alone.
    void thePlayedGameIsNotTouched() {
        QtPictureProvider pictures;
        gGoalBase = 5;
        GamePreviews::Draw(30, QSize(243, 295), 1, pictures);
        QCOMPARE(gGoalBase, 5);
    }

    // Installed, the provider shows the deal; each game differs from the others and from the
    // picture of no game.
    void installedInTheProvider() {
        QtPictureProvider pictures;
        pictures.SetDevicePixelRatio(1);
        int asked = 0;
        GamePreviews::Install(pictures, [&] {
            ++asked;
            return 3;
        });
        const QImage a = pictures.GetGamePreview(1).toImage();
        const QImage b = pictures.GetGamePreview(2).toImage();
        QCOMPARE(asked, 2);
        QVERIFY(a != b);
        QVERIFY(a != pictures.GetGamePreview(63).toImage());
    }
};

ORVANE_TEST_MAIN(TestGamePreviews)
#include "tst_gamepreviews.moc"
