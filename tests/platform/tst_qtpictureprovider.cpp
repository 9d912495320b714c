/*
 * Tests of QtPictureProvider, each making its own provider: that every collection is large enough,
 * that each index in range gives a picture while any index past either end gives a null picture, 0
 * or an empty name, that groups list their members, that the deck file is chosen or replaced by
 * drawn faces, that pictures follow the device pixel ratio and are cached per ratio, that released
 * pictures can be asked for again, that previews come from a source callback, and that painting
 * fills a box. The helpers build fake SVG decks, write files, measure logical size and check that
 * an image is fully covered.
 */
#include "QtPictureProvider.h"
#include "TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

using orvane::test::TestHome;

namespace {

// Pixel size divided by the ratio, so a 142x192 pixmap at ratio 2 compares equal to 71x96, the
// card size checked at any ratio.
QSizeF Logical(const QPixmap& p) {
    return QSizeF(p.size()) / p.devicePixelRatio();
}

// A minimal deck: one element per card under the names the deck files use.
QByteArray DeckSvg(int cards) {
    const char* suits[] = {"spade", "heart", "club", "diamond"};
    const char* ranks[] = {"1", "2", "3",  "4",    "5",     "6",   "7",
                           "8", "9", "10", "jack", "queen", "king"};
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1300\" height=\"400\">";
    // Card i (from 0) gets suit i/13 and rank i%13, is placed at column (i%13)*100 and row
    // (i/13)*100, and is filled with i*4 as six zero-padded hex digits. For example, i = 14 gives
    // id "heart_2" at x 100, y 100, fill #000038. Each card has its own colour, and 51 cards leave
    // out "diamond_king", so that deck is incomplete.
    for (int i = 0; i < cards; ++i)
        svg += QStringLiteral("<rect id=\"%1_%2\" x=\"%3\" y=\"%4\" width=\"71\" height=\"96\" "
                              "fill=\"#%5\"/>")
                   .arg(suits[i / 13], ranks[i % 13])
                   .arg((i % 13) * 100)
                   .arg((i / 13) * 100)
                   .arg(i * 4, 6, 16, QChar('0'))
                   .toLatin1();
    return svg + "</svg>";
}

void Write(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A failed open records a test failure and returns only from this helper; the calling test
    // goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every pixel of `image` was painted (nothing left transparent).
bool Covered(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255) return false;
    return true;
}

} // namespace

class TestQtPictureProvider : public QObject {
    Q_OBJECT
private slots:
    void collectionsAreLargeEnough() {
        QtPictureProvider p;
        QVERIFY(p.GetDeckCount() >= 12);
        // The group lists begin with an entry that holds the count (see groupsListTheirMembers),
        // so size() - 1 is the number of real groups.
        QVERIFY(p.GetDeckGroups().size() - 1 >= 3);
        QVERIFY(p.GetTextureCount() >= 12);
        QVERIFY(p.GetTextureGroups().size() - 1 >= 3);
        QVERIFY(p.GetColorCount() >= 16);
        QVERIFY(p.GetImageCount() >= 4);
    }

    void everyIndexAnswers_data() {
        QTest::addColumn<QString>("kind");
        for (const char* k : {"face", "place", "preview", "back", "texture", "image", "color"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void everyIndexAnswers() {
        QFETCH(QString, kind);
        QtPictureProvider p;
        p.SetDevicePixelRatio(1);
        // With the defaults first = 1 and last = 0, a kind that no branch matches runs no loop.
        int first = 1, last = 0;
        std::function<QPixmap(int)> get;
        if (kind == "face") last = 52, get = [&](int i) { return p.GetCardFace(i); };
        if (kind == "place") first = 0, last = 16, get = [&](int i) { return p.GetEmptyPic(i); };
        if (kind == "preview") last = 63, get = [&](int i) { return p.GetGamePreview(i); };
        if (kind == "back") last = p.GetDeckCount(), get = [&](int i) { return p.GetDeckBack(i); };
        if (kind == "texture")
            last = p.GetTextureCount(), get = [&](int i) { return p.GetTexture(i); };
        if (kind == "image") {
            first = 0, last = p.GetImageCount(), get = [&](int i) { return p.GetImage(i); };
            // Image indices start at 0, and every index up to the count must have a name.
            for (int i = 0; i <= last; ++i) QVERIFY(!p.GetImageName(i).isEmpty());
        }
        if (kind == "color") {
            QSet<QString> names;
            QSet<QRgb> values;
            // Colours have no pictures: an empty name or a repeated name or value makes one of the
            // sets smaller than the count. The early return skips the loop, because get was never
            // set.
            for (int i = 1; i <= p.GetColorCount(); ++i) {
                names << p.GetColorName(i);
                values << p.GetColorValue(i);
            }
            QVERIFY(!names.contains(QString()));
            QCOMPARE(names.size(), p.GetColorCount());
            QCOMPARE(values.size(), p.GetColorCount());
            return;
        }
        for (int i = first; i <= last; ++i) {
            const QPixmap pic = get(i);
            QVERIFY2(!pic.isNull(), qPrintable(QStringLiteral("%1 %2").arg(kind).arg(i)));
            // At ratio 1, faces, empty places and backs must come out at the card size of 71x96.
            if (kind == "face" || kind == "place" || kind == "back")
                QCOMPARE(Logical(pic), QSizeF(71, 96));
        }
    }

    void outOfRangeGivesNothing() {
        QtPictureProvider p;
        // Each probe sits one past an end of its valid range (faces 1..52, places 0..16, backs
        // 1..count). Missing colours answer black, and missing groups answer 0.
        QVERIFY(p.GetCardFace(0).isNull());
        QVERIFY(p.GetCardFace(53).isNull());
        QVERIFY(p.GetEmptyPic(-1).isNull());
        QVERIFY(p.GetEmptyPic(17).isNull());
        QVERIFY(p.GetDeckBack(0).isNull());
        QVERIFY(p.GetDeckBack(p.GetDeckCount() + 1).isNull());
        QVERIFY(p.GetTexture(p.GetTextureCount() + 1).isNull());
        QVERIFY(p.GetImage(-1).isNull());
        QVERIFY(p.GetImage(p.GetImageCount() + 1).isNull());
        QCOMPARE(p.GetDeckGroup(0), 0);
        QCOMPARE(p.GetTextureGroup(p.GetTextureCount() + 1), 0);
        QCOMPARE(p.GetColorName(p.GetColorCount() + 1), QString());
        QCOMPARE(p.GetColorValue(0), qRgb(0, 0, 0));
        QCOMPARE(p.GetImageName(p.GetImageCount() + 1), QString());
    }

    void groupsListTheirMembers_data() {
        QTest::addColumn<bool>("backs");
        QTest::newRow("textures") << false;
        QTest::newRow("backs") << true;
    }
    void groupsListTheirMembers() {
        QFETCH(bool, backs);
        QtPictureProvider p;
        const QStringList groups = backs ? p.GetDeckGroups() : p.GetTextureGroups();
        const int count = backs ? p.GetDeckCount() : p.GetTextureCount();
        // Entry 0 of a group list holds the number of groups as text, and entries 1..n hold the
        // names.
        QCOMPARE(groups.value(0).toInt(), groups.size() - 1);
        // The vector is indexed by group number; the check at the next step keeps g inside it
        // before ++members[g].
        QVector<int> members(groups.size(), 0);
        for (int i = 1; i <= count; ++i) {
            const int g = backs ? p.GetDeckGroup(i) : p.GetTextureGroup(i);
            QVERIFY2(g >= 1 && g < groups.size(), qPrintable(QString::number(i)));
            ++members[g];
        }
        for (int g = 1; g < groups.size(); ++g) {
            QVERIFY(!groups[g].isEmpty());
            QVERIFY2(members[g] > 0, qPrintable(groups[g]));
        }
    }

    // The stored default back is 7; every back looks different from every other one.
    void backsAreDistinct() {
        QtPictureProvider p;
        // Raw pixel bytes at ratio 1 are compared, so two backs count as the same only if every
        // byte matches. The set size equals the count only if no two backs match.
        p.SetDevicePixelRatio(1);
        QVERIFY(p.GetDeckCount() >= 7);
        QSet<QByteArray> seen;
        for (int i = 1; i <= p.GetDeckCount(); ++i) {
            const QImage img = p.GetDeckBack(i).toImage();
            seen << QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        }
        QCOMPARE(seen.size(), p.GetDeckCount());
    }

    void facesComeFromTheInstalledDeck() {
        QtPictureProvider p;
        QVERIFY2(!p.DeckFile().isEmpty(), "gnome-cards-data is installed by scripts/bootstrap");
        QVERIFY(p.DeckFile().contains("tango"));
    }

    // No usable deck: a damaged file and an incomplete deck are passed over; with nothing else
    // the faces are drawn by our own code, each one different.
    void deckChoiceAndFallback_data() {
        QTest::addColumn<bool>("withCompleteDeck");
        QTest::newRow("complete deck after bad ones") << true;
        QTest::newRow("nothing usable") << false;
    }
    void deckChoiceAndFallback() {
        QFETCH(bool, withCompleteDeck);
        QTemporaryDir dir;
        // Here tango.svgz is not compressed data and anglo.svg lacks one card, so both must be
        // passed over. The second search path does not exist.
        Write(dir.filePath("tango.svgz"), "not a compressed picture at all");
        Write(dir.filePath("anglo.svg"), DeckSvg(51));
        if (withCompleteDeck) Write(dir.filePath("zzz.svg"), DeckSvg(52));
        QtPictureProvider p(QStringList{dir.path(), dir.filePath("missing")});
        // When no deck is usable, DeckFile stays empty, yet all 52 faces must still be non-null
        // and distinct, drawn by the provider's own code.
        QCOMPARE(p.DeckFile(), withCompleteDeck ? dir.filePath("zzz.svg") : QString());
        QSet<QByteArray> seen;
        for (int card = 1; card <= 52; ++card) {
            const QImage face = p.GetCardFace(card).toImage();
            QVERIFY(!face.isNull());
            seen << QByteArray(reinterpret_cast<const char*>(face.constBits()), face.sizeInBytes());
        }
        QCOMPARE(seen.size(), 52);
    }

    void picturesFollowTheRatioAndAreKeptPerRatio() {
        QtPictureProvider p;
        p.SetDevicePixelRatio(2);
        const QPixmap face2 = p.GetCardFace(5);
        // At ratio 2 a face is 142x192 device pixels, tagged with ratio 2.
        QCOMPARE(face2.size(), QSize(142, 192));
        QCOMPARE(face2.devicePixelRatio(), 2.0);
        QCOMPARE(Logical(p.GetTexture(1)), Logical(p.GetTexture(1)));
        // The same cacheKey means the cached pixmap came back rather than a new rendering.
        QCOMPARE(p.GetCardFace(5).cacheKey(), face2.cacheKey());
        p.SetDevicePixelRatio(1);
        const QPixmap face1 = p.GetCardFace(5);
        QCOMPARE(face1.size(), QSize(71, 96));
        QCOMPARE(p.GetCardFace(5).cacheKey(), face1.cacheKey());
        QCOMPARE(p.GetDeckBack(3).size(), QSize(71, 96));
        p.SetDevicePixelRatio(2);
        // After a trip to ratio 1 and back, the ratio-2 face from before is returned, so the
        // caches for both ratios are kept side by side.
        QCOMPARE(p.GetCardFace(5).cacheKey(), face2.cacheKey());
        QCOMPARE(p.GetDeckBack(3).size(), QSize(142, 192));
    }

    // What was handed out stays as it was after a release; asking again gives the same look.
    void releasedKindsCanBeAskedAgain() {
        QtPictureProvider p;
        p.SetDevicePixelRatio(1);
        const QPixmap face = p.GetCardFace(1), place = p.GetEmptyPic(16),
                      preview = p.GetGamePreview(63), texture = p.GetTexture(2),
                      image = p.GetImage(1);
        // The looks are taken before the release, to show afterwards that freeing does not alter
        // pixmaps already handed out.
        const QImage faceLook = face.toImage(), placeLook = place.toImage();
        p.FreeCardFaces();
        p.FreeEmptyPics();
        p.FreeGamePreviews();
        p.FreeBackgrounds();
        QCOMPARE(face.toImage(), faceLook);
        QCOMPARE(place.toImage(), placeLook);
        QVERIFY(!preview.isNull() && !texture.isNull() && !image.isNull());
        QCOMPARE(p.GetCardFace(1).toImage(), faceLook);
        QCOMPARE(p.GetEmptyPic(16).toImage(), placeLook);
        QCOMPARE(p.GetGamePreview(63).toImage(), preview.toImage());
        QCOMPARE(p.GetTexture(2).toImage(), texture.toImage());
        QCOMPARE(p.GetImage(1).toImage(), image.toImage());
        // After FreeCardFaces a face never asked for before must still render, so the deck must be
        // loaded again.
        QCOMPARE(p.GetCardFace(2).isNull(), false); // the deck file is parsed again
    }

    void previewsComeFromTheSource() {
        QtPictureProvider p;
        p.SetDevicePixelRatio(1);
        QList<int> asked;
        QPixmap real(243, 295);
        real.fill(Qt::red);
        p.SetPreviewSource([&](int gid, QSize size, qreal ratio) {
            asked << gid;
            // The source answers only at 243x295 and ratio 1, so a real picture also proves the
            // provider asks at that size.
            if (size != QSize(243, 295) || ratio != 1.0) return QPixmap();
            return gid == 3 ? real : QPixmap();
        });
        QCOMPARE(p.GetGamePreview(3).cacheKey(), real.cacheKey());
        QCOMPARE(p.GetGamePreview(3).cacheKey(), real.cacheKey()); // kept
        const QPixmap neutral = p.GetGamePreview(4);               // the source had none
        QVERIFY(!neutral.isNull());
        QVERIFY(!p.GetGamePreview(63).isNull());
        QVERIFY(!p.GetGamePreview(0).isNull()); // not a game: the no-game picture
        // Only 3 and 4 reached the source. The repeat of 3 was served from the cache, and 63 and 0
        // were answered without calling it. A null from the source still gives a non-null neutral
        // picture.
        QCOMPARE(asked, (QList<int>{3, 4}));
        p.FreeGamePreviews();
        p.GetGamePreview(3);
        // Freeing previews drops the cached picture for 3, so the source is asked again.
        QCOMPARE(asked, (QList<int>{3, 4, 3}));
    }

    void defaultImageSavesAsBitmap() {
        TestHome home;
        QtPictureProvider p;
        const QImage image = p.GetDefaultImage();
        QVERIFY(!image.isNull());
        // The image is saved into the documents folder of a TestHome and read back, so a BMP round
        // trip keeps its size.
        const QString path = QDir(home.Documents()).filePath("CustomImage.bmp");
        QDir().mkpath(home.Documents());
        QVERIFY(image.save(path, "BMP"));
        const QImage back(path);
        QCOMPARE(back.size(), image.size());
    }

    void paintingCoversTheWholeBox_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("gradient to black") << 0;
        QTest::newRow("plain colour") << 1;
        QTest::newRow("tiled texture") << 2;
        QTest::newRow("tiled picture at 2x") << 3;
    }
    void paintingCoversTheWholeBox() {
        QFETCH(int, how);
        QtPictureProvider p;
        p.SetDevicePixelRatio(how == 3 ? 2 : 1);
        // For the 2x row the pixel buffer is doubled and tagged with ratio 2, so the painter and
        // the box stay in logical coordinates of 1032x747.
        QImage board(QSize(1032, 747) * (how == 3 ? 2 : 1), QImage::Format_ARGB32);
        board.setDevicePixelRatio(how == 3 ? 2 : 1);
        board.fill(Qt::transparent);
        QPainter painter(&board);
        const QRect box(0, 0, 1032, 747);
        // The rows are a gradient from colour 7 to 0, a gradient whose two ends are the same
        // colour 3, a tiled texture, and image 0 tiled at 2x. Each must leave no transparent
        // pixel.
        if (how == 0) p.PaintGradient(painter, box, p.GetColorValue(7), 0);
        if (how == 1) p.PaintGradient(painter, box, p.GetColorValue(3), p.GetColorValue(3));
        if (how == 2) p.PaintTiled(painter, box, p.GetTexture(1));
        if (how == 3) p.PaintTiled(painter, box, p.GetImage(0));
        painter.end();
        QVERIFY(Covered(board));
    }
};

ORVANE_TEST_MAIN(TestQtPictureProvider)
#include "tst_qtpictureprovider.moc"
