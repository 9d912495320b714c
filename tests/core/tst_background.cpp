/*
 * Tests that mCustomize paints the board background from its stored settings and hands the picture
 * to the board. A Fixture gives each test a fresh data home, a scripted prompter and a
 * RecordingPictures provider, and attaches the board with a callback and a change timer. Tests set
 * the kind and its indices through mCustomize setters, then call ApplyBackground or
 * ChangeBackgroundWith. They check what the provider was asked to fetch or paint, what the
 * prompter said and what the timer does. A random change must draw from the stored kind without
 * storing its pick.
 */
#include "FakePictureProvider.h"
#include "ScriptedPrompter.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "cFunc.h"
#include "mCustomize.h"
#include "mCustomizeBackground.h"
#include "mRegistry.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using orvane::test::DataHome;
using orvane::test::FakePictureProvider;

namespace {

// Remembers what the board was painted with.
class RecordingPictures : public FakePictureProvider {
public:
    // The two colours of one PaintGradient call, kept so a test can check the top colour and the
    // fade to black separately.
    struct Gradient {
        QRgb top, bottom;
    };
    // Texture and image indices in the order they were fetched; tests compare them with
    // one-element lists to prove exactly one fetch of the expected item.
    QList<int> textures, images;
    QList<Gradient> gradients;
    // Tiled pictures are known only by size, so each test writes pictures of distinct sizes to
    // tell which one was painted.
    QList<QSize> tiled; // the size of each picture tiled
    // Counts FreeBackgrounds calls; an apply or a random change is expected to free exactly once.
    int freed = 0;

    // Each override records its call and then forwards to FakePictureProvider, so the board still
    // gets a real painted picture.
    QPixmap GetTexture(int index) override {
        textures << index;
        return FakePictureProvider::GetTexture(index);
    }
    QPixmap GetImage(int index) override {
        images << index;
        return FakePictureProvider::GetImage(index);
    }
    void PaintGradient(QPainter& p, const QRect& box, QRgb top, QRgb bottom) override {
        gradients << Gradient{top, bottom};
        FakePictureProvider::PaintGradient(p, box, top, bottom);
    }
    void PaintTiled(QPainter& p, const QRect& box, const QPixmap& picture) override {
        tiled << picture.size();
        FakePictureProvider::PaintTiled(p, box, picture);
    }
    void FreeBackgrounds() override { ++freed; }
    // Gradients plus tiled paints, used to show that a change painted nothing new; fetches alone
    // are not counted.
    int Paintings() const { return int(gradients.size() + tiled.size()); }
};

// Creates the parent folders first, because the test paths lie in folders a fresh home does not
// have. A failed open fails the test but returns only from this helper.
void Write(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The yellow fill makes any painted picture differ from the plain board, and the size is what the
// recorded tiled list is matched against. Returns the path so a call can be passed straight into a
// setter.
QString WritePicture(const QString& path, QSize size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    image.save(path);
    return path;
}

// Everything a background test needs: a fresh home with its settings, recording pictures and
// the board attached with its change timer.
struct Fixture {
    DataHome home;
    orvane::test::ScriptedPrompter prompter;
    RecordingPictures pictures;
    // Handed to AttachBoard; timerFollowsTheSetting inspects it to see whether a setting starts or
    // stops the background changes.
    QTimer timer;
    // Counts pictures the board received; last keeps the most recent, compared by cache key with
    // BoardPicture.
    int shown = 0;
    QPixmap last;
    // Members are built before this body runs, so the home, prompter and provider exist before the
    // board is attached.
    Fixture() {
        mCustomize::AttachBoard(
            [this](const QPixmap& p) {
                ++shown;
                last = p;
            },
            &timer);
    }
    // Detaching in the destructor leaves no callback pointing into a destroyed Fixture for the
    // next test.
    ~Fixture() { mCustomize::DetachBoard(); }
    QString Docs() const { return home.home.Documents(); }
};

// The board with nothing painted over it: the board picture's size filled with (0, 64, 0), which
// the unknown-kind row expects exactly.
QImage PlainBoard() {
    QImage board = mCustomize::BoardPicture().toImage();
    board.fill(QColor(0, 64, 0));
    return board;
}

} // namespace

class TestBackground : public QObject {
    Q_OBJECT
private slots:
    // Each stored kind is painted the way it says; the board gets the picture and the
    // loaded material is released.
    void applyPaintsTheStoredKind_data() {
        // kind is the stored back index (0 to 5, plus 9 as one no branch handles); fade and tile
        // are the stored flags.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fade");
        QTest::addColumn<int>("tile");
        QTest::newRow("texture") << 0 << 1 << 1;
        QTest::newRow("colour fading") << 1 << 1 << 1;
        QTest::newRow("colour plain") << 1 << 0 << 1;
        QTest::newRow("picture tiled") << 2 << 1 << 1;
        QTest::newRow("picture centred") << 2 << 1 << 0;
        QTest::newRow("scheme") << 3 << 1 << 1;
        QTest::newRow("custom picture") << 4 << 1 << 1;
        QTest::newRow("folder picture") << 5 << 1 << 1;
        QTest::newRow("unknown kind") << 9 << 1 << 1;
    }
    void applyPaintsTheStoredKind() {
        QFETCH(int, kind);
        QFETCH(int, fade);
        QFETCH(int, tile);
        Fixture f;
        // Every setting is filled for every row, so rows differ only by kind and each case must
        // pick its own source.
        mCustomize::SetBackIndex(qint16(kind));
        mCustomize::SetFadeIndex(qint16(fade));
        mCustomize::SetEnableTile(qint16(tile));
        mCustomize::SetTextureIndex(4);
        mCustomize::SetColorIndex(5);
        mCustomize::SetImageIndex(3);
        const QString scheme = QDir(gData->SchemeFolder()).filePath("Dusk.vqs");
        // Six numbers make a valid scheme: case 3 expects top (10, 20, 30), bottom (40, 50, 60),
        // and BotB 60.
        Write(scheme, " 10  20  30  40  50  60 \r\n");
        mCustomize::SetSchemeFile(scheme);
        const QString custom = WritePicture(QDir(f.Docs()).filePath("mine.png"), QSize(40, 30));
        gFunc->AddtoLIST(0, custom);
        mCustomize::SetCustImageFile(custom);
        mCustomize::SetImageFolderFile(
            WritePicture(QDir(f.Docs()).filePath("pics/a.jpg"), QSize(50, 20)));

        mCustomize::ApplyBackground();

        QVERIFY(f.shown > 0);
        // Exactly one free per apply, whichever kind is painted.
        QCOMPARE(f.pictures.freed, 1);
        // Equal cache keys show the board received the very pixmap that BoardPicture returns.
        QCOMPARE(f.last.cacheKey(), mCustomize::BoardPicture().cacheKey());
        switch (kind) {
        case 0:
            QCOMPARE(f.pictures.textures, QList<int>{4});
            QCOMPARE(f.pictures.tiled.size(), 1);
            break;
        case 1:
            QCOMPARE(f.pictures.gradients.size(), 1);
            QCOMPARE(f.pictures.gradients[0].top, gPictures->GetColorValue(5));
            // Fading ends in black; without fading both ends are colour 5, a plain colour drawn as
            // a gradient with equal ends.
            QCOMPARE(f.pictures.gradients[0].bottom,
                     fade ? qRgb(0, 0, 0) : gPictures->GetColorValue(5));
            break;
        case 2:
            QCOMPARE(f.pictures.images, QList<int>{3});
            QCOMPARE(f.pictures.tiled.size(), tile ? 1 : 0);
            // A centred picture is not tiled, yet the board must still differ from the plain fill.
            if (!tile) QVERIFY(f.last.toImage() != PlainBoard());
            break;
        case 3:
            QCOMPARE(f.pictures.gradients.size(), 1);
            QCOMPARE(f.pictures.gradients[0].top, qRgb(10, 20, 30));
            QCOMPARE(f.pictures.gradients[0].bottom, qRgb(40, 50, 60));
            QCOMPARE(mCustomize::SchemeColors().BotB, qint16(60));
            break;
        case 4:
            QCOMPARE(f.pictures.tiled, QList<QSize>{QSize(40, 30)});
            break;
        case 5:
            QCOMPARE(f.pictures.tiled, QList<QSize>{QSize(50, 20)});
            break;
        default:
            // An unknown kind paints nothing and leaves the plain board.
            QCOMPARE(f.pictures.Paintings(), 0);
            QCOMPARE(f.last.toImage(), PlainBoard());
        }
    }

    // A file that is there but is no picture, or a scheme without six numbers: the default
    // background (colour 7 fading to black), never an empty board.
    void badFilesGiveTheDefaultBackground_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("content");
        // Each row stores a file that exists but cannot be used, under the kind that reads it.
        QTest::newRow("custom picture not a picture") << 4 << QByteArray("BM nonsense");
        QTest::newRow("folder picture not a picture") << 5 << QByteArray("\xff\xd8 broken");
        QTest::newRow("scheme of five numbers") << 3 << QByteArray(" 1  2  3  4  5 ");
        QTest::newRow("scheme of words") << 3 << QByteArray("red green blue and so on");
        QTest::newRow("scheme empty") << 3 << QByteArray();
    }
    void badFilesGiveTheDefaultBackground() {
        QFETCH(int, kind);
        QFETCH(QByteArray, content);
        Fixture f;
        mCustomize::SetBackIndex(qint16(kind));
        const QString path = QDir(kind == 3 ? gData->SchemeFolder() : f.Docs())
                                 .filePath(kind == 3 ? "Bad.vqs" : "bad.jpg");
        Write(path, content);
        if (kind == 3) mCustomize::SetSchemeFile(path);
        if (kind == 4) {
            gFunc->AddtoLIST(0, path);
            mCustomize::SetCustImageFile(path);
        }
        if (kind == 5) mCustomize::SetImageFolderFile(path);
        // Kept so the test can show a refused scheme does not replace the current scheme colours.
        const mCustomize::ColorScheme before = mCustomize::SchemeColors();

        mCustomize::ApplyBackground();

        // The default background: one gradient from colour 7 to black.
        QCOMPARE(f.pictures.gradients.size(), 1);
        QCOMPARE(f.pictures.gradients[0].top, gPictures->GetColorValue(7));
        QCOMPARE(f.pictures.gradients[0].bottom, qRgb(0, 0, 0));
        QCOMPARE(mCustomize::SchemeColors().TopR, before.TopR);
        // The refused scheme is named; a picture that is no picture is not a file read here.
        if (kind == 3) {
            QCOMPARE(f.prompter.Log().size(), 1);
            QVERIFY(f.prompter.Texts().first().contains(QDir::toNativeSeparators(path)));
        }
    }

    // What is wrong with a scheme's number is said as it is: a number too large for any colour
    // is out of range (the range given), a word is no number.
    void aSchemeNumberIsRefusedForWhatIsWrongWithIt_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        // 99999999999 exceeds any colour, so the message gives the 0 to 255 range; "six" is quoted
        // and called no whole number.
        QTest::newRow("eleven digits") << QByteArray(" 1  2  99999999999  4  5  6 ")
                                       << ": 99999999999 is out of range (0 to 255).";
        QTest::newRow("far below") << QByteArray(" 1  2  3  -10000000000000  5  6 ")
                                   << ": -10000000000000 is out of range (0 to 255).";
        QTest::newRow("a word") << QByteArray(" 1  2  3  4  5  six ")
                                << ": \"six\" is not a whole number.";
    }
    void aSchemeNumberIsRefusedForWhatIsWrongWithIt() {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        Fixture f;
        mCustomize::SetBackIndex(3);
        // A name without extension is still read as a scheme because it is the stored scheme file.
        const QString path = QDir(gData->SchemeFolder()).filePath("Odd");
        Write(path, content);
        mCustomize::SetSchemeFile(path);
        mCustomize::ApplyBackground();
        // The whole message is exact: native path, then " is not a colour scheme", then the row's
        // reason.
        QCOMPARE(f.prompter.Texts(),
                 QStringList{QDir::toNativeSeparators(path) + " is not a colour scheme" + said});
        QCOMPARE(f.pictures.gradients.size(), 1);
        QCOMPARE(f.pictures.gradients[0].top, gPictures->GetColorValue(7));
    }

    // A stored colour scheme that is no scheme file: a pipe or a link to a device is no file
    // at all, so the default scheme is painted; one too large or cut short is refused with a
    // message naming it and the default background is painted. Nothing waits or reads
    // without end, and the stored setting stays as it was.
    void storedSchemeThatIsNoSchemeFile_data() {
        QTest::addColumn<int>("attack");
        // The shared helper adds one row per kind of broken file; attack selects which one
        // MakeAttack builds.
        orvane::test::AddAttackRows();
    }
    void storedSchemeThatIsNoSchemeFile() {
        QFETCH(int, attack);
        const auto a = orvane::test::Attack(attack);
        Fixture f;
        mCustomize::SetBackIndex(3);
        const QString path = QDir(gData->SchemeFolder()).filePath("Dusk");
        // Builds that kind of file at path from good scheme contents and the scheme size limit;
        // the test fails if it cannot be made.
        QVERIFY(orvane::test::MakeAttack(a, path, " 10  20  30  40  50  60 \r\n",
                                         mCustomize::MaxSchemeFileSize, 14));
        mCustomize::SetSchemeFile(path);
        const bool noFile =
            a == orvane::test::Attack::Fifo || a == orvane::test::Attack::DevZeroLink;
        // For a pipe or a device link the getter already answers the default scheme file, while
        // the registry check at the end shows the stored string is untouched.
        QCOMPARE(mCustomize::GetSchemeFile(), noFile ? gData->DefaultSchemeFile() : path);

        mCustomize::ApplyBackground();

        QCOMPARE(f.pictures.gradients.size(), 1);
        // The default scheme paints its top as (0, 128, 0); the other rows fall back to the
        // default background's colour 7.
        QCOMPARE(f.pictures.gradients[0].top,
                 noFile ? qRgb(0, 128, 0) : gPictures->GetColorValue(7));
        QCOMPARE(f.prompter.Log().size(), noFile ? 0 : 1);
        if (!noFile)
            QVERIFY2(f.prompter.Texts().first().contains(QDir::toNativeSeparators(path)),
                     qPrintable(f.prompter.Texts().first()));
        QCOMPARE(mRegistry::GetString("BackGround", "SchemeFile", QString()), path);
    }

    // A random change paints a random item of the stored kind over the board and stores
    // nothing; the next apply paints the stored background again.
    void randomChangeDrawsFromTheStoredKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("r");
        // The expected numbers are 1-based: for textures r 0 picks the first and r 0.999 the
        // twentieth.
        QTest::addColumn<int>("expected"); // texture, colour or picture number
        QTest::newRow("first texture") << 0 << 0.0f << 1;
        QTest::newRow("last texture") << 0 << 0.999f << 20;
        QTest::newRow("middle colour") << 1 << 0.5f << 11;
        QTest::newRow("a picture") << 2 << 0.25f << 3;
    }
    void randomChangeDrawsFromTheStoredKind() {
        QFETCH(int, kind);
        QFETCH(float, r);
        QFETCH(int, expected);
        Fixture f;
        mCustomize::SetBackIndex(qint16(kind));
        // All indices are set to 2 so the test can show the random pick is not stored: the getters
        // still give 2 and the next apply paints item 2.
        mCustomize::SetTextureIndex(2);
        mCustomize::SetColorIndex(2);
        mCustomize::SetImageIndex(2);
        mCustomize::ChangeBackgroundWith(r);
        QCOMPARE(f.pictures.freed, 1);
        if (kind == 0) QCOMPARE(f.pictures.textures, QList<int>{expected});
        if (kind == 1) QCOMPARE(f.pictures.gradients[0].top, gPictures->GetColorValue(expected));
        if (kind == 2) QCOMPARE(f.pictures.images, QList<int>{expected});
        QCOMPARE(mCustomize::GetTextureIndex(), qint16(2));
        QCOMPARE(mCustomize::GetColorIndex(), qint16(2));
        QCOMPARE(mCustomize::GetImageIndex(), qint16(2));
        QCOMPARE(mCustomize::GetBackIndex(), qint16(kind));
        // Cleared so the following checks see only what the apply fetched.
        f.pictures.textures.clear();
        f.pictures.gradients.clear();
        f.pictures.images.clear();
        mCustomize::ApplyBackground();
        if (kind == 0) QCOMPARE(f.pictures.textures, QList<int>{2});
        if (kind == 1) QCOMPARE(f.pictures.gradients[0].top, gPictures->GetColorValue(2));
        if (kind == 2) QCOMPARE(f.pictures.images, QList<int>{2});
    }

    // Files are picked by their place in the name-sorted folder listing or the custom list.
    void randomChangePicksAFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("r");
        QTest::addColumn<QSize>("expected");
        // The custom list keeps the order it was added in: 0.1 falls on the first of two, 0.9 on
        // the second.
        QTest::newRow("custom list, first") << 4 << 0.1f << QSize(11, 11);
        QTest::newRow("custom list, second") << 4 << 0.9f << QSize(22, 22);
        // By name the folder starts with a.BMP, whose upper-case extension is still accepted, and
        // ends with c.jpg; b.png is never a candidate.
        QTest::newRow("folder, first by name") << 5 << 0.0f << QSize(31, 31);
        QTest::newRow("folder, last by name") << 5 << 0.99f << QSize(33, 33);
    }
    void randomChangePicksAFile() {
        QFETCH(int, kind);
        QFETCH(float, r);
        QFETCH(QSize, expected);
        Fixture f;
        mCustomize::SetBackIndex(qint16(kind));
        const QDir docs(f.Docs());
        gFunc->AddtoLIST(0, WritePicture(docs.filePath("one.png"), QSize(11, 11)));
        gFunc->AddtoLIST(0, WritePicture(docs.filePath("two.png"), QSize(22, 22)));
        WritePicture(docs.filePath("folder/c.jpg"), QSize(33, 33));
        WritePicture(docs.filePath("folder/a.BMP"), QSize(31, 31));
        WritePicture(docs.filePath("folder/b.png"), QSize(32, 32)); // not one of the kinds
        WritePicture(docs.filePath("folder/b.gif"), QSize(32, 32));
        // The folder is taken from the stored file's location; the drawn file need not be c.jpg.
        mCustomize::SetImageFolderFile(docs.filePath("folder/c.jpg"));
        mCustomize::ChangeBackgroundWith(r);
        QCOMPARE(f.pictures.tiled, QList<QSize>{expected});
    }

    // The schemes as the program writes them: its default one and the ones named in the
    // dialog, all without an extension. Listed by name, each is chosen by its share of r.
    void randomSchemeFromTheSchemeFolder_data() {
        QTest::addColumn<float>("r");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("first") << 0.1f << "Color Scheme 1";
        QTest::newRow("the default") << 0.5f << "Default Color Scheme";
        QTest::newRow("last") << 0.9f << "Dusk";
    }
    void randomSchemeFromTheSchemeFolder() {
        QFETCH(float, r);
        QFETCH(QString, chosen);
        Fixture f;
        mCustomize::SetBackIndex(3);
        QDir schemes(gData->SchemeFolder());
        // The folder is emptied so exactly the three schemes written here are listed, as checked
        // below.
        for (const QString& name : schemes.entryList(QDir::Files)) schemes.remove(name);
        gData->CreateDefaultSchemeFile();
        // Sorted by name the list is "Color Scheme 1", "Default Color Scheme", "Dusk"; r of 0.1,
        // 0.5 and 0.9 fall in the first, second and third thirds.
        Write(schemes.filePath("Color Scheme 1"), cData::SchemeFileBytes(1, 1, 1, 1, 1, 1));
        Write(schemes.filePath("Dusk"), cData::SchemeFileBytes(2, 2, 2, 2, 2, 2));
        QCOMPARE(schemes.entryList(QDir::Files).size(), 3);
        // Read through the same reader, so the default scheme's colours need not be written into
        // the test.
        const std::optional<mCustomize::ColorScheme> expected =
            mCustomize::ReadSchemeFile(schemes.filePath(chosen));
        QVERIFY(expected);
        mCustomize::ChangeBackgroundWith(r);
        QCOMPARE(f.pictures.gradients.size(), 1);
        QCOMPARE(f.pictures.gradients[0].top, qRgb(expected->TopR, expected->TopG, expected->TopB));
        QCOMPARE(mCustomize::SchemeColors().TopR, expected->TopR);
    }

    // Nothing to choose from, or a choice that cannot be read: the board keeps what it shows.
    void randomChangeWithNothingUsableKeepsTheBoard_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("empty custom list") << 4;
        QTest::newRow("no picture in the folder") << 5;
        QTest::newRow("picture that is none") << 55;
    }
    void randomChangeWithNothingUsableKeepsTheBoard() {
        QFETCH(int, kind);
        Fixture f;
        // A colour background is applied first to give the board a known picture and paint count
        // to compare against.
        mCustomize::SetBackIndex(1);
        mCustomize::ApplyBackground();
        const QImage before = mCustomize::BoardPicture().toImage();
        const int paintings = f.pictures.Paintings();
        if (kind == 5) // a folder with no picture of the kinds looked for
            mCustomize::SetImageFolderFile(
                WritePicture(QDir(f.Docs()).filePath("pngs/x.png"), QSize(9, 9)));
        // 55 is only a row marker: it becomes kind 5 with a folder whose one jpg is not a picture.
        if (kind == 55) {
            Write(QDir(f.Docs()).filePath("only/x.jpg"), "not a picture");
            mCustomize::SetImageFolderFile(QDir(f.Docs()).filePath("only/x.jpg"));
            kind = 5;
        }
        mCustomize::SetBackIndex(qint16(kind));
        mCustomize::ChangeBackgroundWith(0.5f);
        // No new painting and an unchanged board picture mean the failed change left the board as
        // it was.
        QCOMPARE(f.pictures.Paintings(), paintings);
        QCOMPARE(mCustomize::BoardPicture().toImage(), before);
    }

    void timerFollowsTheSetting_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("runningBefore");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("interval");
        // Values 1 to 3 start the timer at 5, 15 and 60 seconds; 0, 4 and 5 stop it; unknown
        // values leave both state and interval as they were.
        QTest::newRow("never") << 0 << true << false << 1234;
        QTest::newRow("5 s") << 1 << false << true << 5000;
        QTest::newRow("15 s") << 2 << false << true << 15000;
        QTest::newRow("minute") << 3 << false << true << 60000;
        QTest::newRow("each game") << 4 << true << false << 1234;
        QTest::newRow("once per run") << 5 << true << false << 1234;
        QTest::newRow("unknown, running") << 6 << true << true << 1234;
        QTest::newRow("unknown, stopped") << -1 << false << false << 1234;
    }
    void timerFollowsTheSetting() {
        QFETCH(int, value);
        QFETCH(bool, runningBefore);
        QFETCH(bool, running);
        QFETCH(int, interval);
        Fixture f;
        f.timer.setInterval(1234);
        if (runningBefore) f.timer.start();
        mCustomize::SetWPTimerValue(qint16(value));
        mCustomize::SetWallpaperTimer();
        QCOMPARE(f.timer.isActive(), running);
        QCOMPARE(f.timer.interval(), interval);
        // Applying a background sets the timer too.
        f.timer.stop();
        f.timer.setInterval(1234);
        mCustomize::ApplyBackground();
        QCOMPARE(f.timer.isActive(), running && value >= 1 && value <= 3);
    }

    void theClockSeededChangeStaysInTheKind() {
        Fixture f;
        mCustomize::SetBackIndex(0);
        // The clock-seeded picks cannot be predicted, so only their count and the texture range
        // are checked.
        for (int i = 0; i < 20; ++i) mCustomize::ChangeBackgroundRandom();
        QCOMPARE(f.pictures.textures.size(), 20);
        for (int t : f.pictures.textures) QVERIFY(t >= 1 && t <= gPictures->GetTextureCount());
    }
};

ORVANE_TEST_MAIN(TestBackground)
#include "tst_background.moc"
