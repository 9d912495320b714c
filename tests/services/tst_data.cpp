/*
 * Tests cData: names and extensions set by InitCD, the game catalogue lookups, folders made only
 * when first asked for, the default colour scheme and custom image files, and the help calls. Each
 * test gets a fresh DataHome fixture from init and drops it in cleanup; Data() reaches the cData
 * inside it. The two local fakes hook themselves in for as long as they live: RecordingFileSystem
 * through gFileSystem and RecordingHelp through HelpViewer::Install. They record what cData asks
 * of them, so each is built before the call under test.
 */
#include "FakePictureProvider.h"
#include "FileSystem.h"
#include "HelpViewer.h"
#include "ScriptedPrompter.h"
#include "TestData.h"
#include "TestMain.h"
#include "cData.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <memory>

using orvane::test::DataHome;
using orvane::test::FakePictureProvider;
using orvane::test::ScriptedPrompter;

namespace {

// Writes down every folder it is asked to create.
class RecordingFileSystem : public FileSystem {
public:
    // Keeps the filesystem that was installed and puts this one in its place; the destructor puts
    // it back, so fakes created inside one another unwind in reverse order.
    RecordingFileSystem() : previous_(gFileSystem) { gFileSystem = this; }
    ~RecordingFileSystem() override { gFileSystem = previous_; }
    bool CreateFolder(const QString& path) override {
        created << path;
        // Still makes the folder through the base class, because the tests then check that each
        // recorded level really exists as a directory.
        return FileSystem::CreateFolder(path);
    }
    QStringList created;

private:
    FileSystem* previous_;
};

class RecordingHelp : public HelpViewer {
public:
    // The destructor installs nullptr rather than any earlier viewer, so only one RecordingHelp
    // should live at a time.
    RecordingHelp() { HelpViewer::Install(this); }
    ~RecordingHelp() override { HelpViewer::Install(nullptr); }
    void ShowContext(const QString& file, const QString& window, int context) override {
        // Formats one line per call, e.g. file "tavrel.chm", window "popup", context 28 gives
        // "tavrel.chm>popup #28".
        calls << QStringLiteral("%1>%2 #%3").arg(file, window).arg(context);
    }
    void ShowContents(const QString& file) override { calls << file + " contents"; }
    void CloseAll() override {}
    QStringList calls;
};

} // namespace

class TestAppData : public QObject {
    Q_OBJECT
    std::unique_ptr<DataHome> fx_;
    // Only valid between init and cleanup, while fx_ holds a fixture.
    cData& Data() { return fx_->data.Data(); }

private slots:
    void init() { fx_ = std::make_unique<DataHome>(); }
    void cleanup() { fx_.reset(); }

    void initSetsNamesExtensionsAndTitle() {
        // Cleared first, so the caption checked below can only have come from InitCD and not from
        // an earlier test.
        Prompter::SetApplicationTitle(QString());
        cData d;
        d.InitCD("Orvane", "5.0", 62, "tavrel.chm", "vq");
        QCOMPARE(d.ProdName(), QString("Orvane 5.0"));
        QCOMPARE(d.Version(), QString("5.0"));
        QCOMPARE(d.TotalGames(), 62);
        QCOMPARE(d.HelpFile(), QString("tavrel.chm"));
        QCOMPARE(d.Ext(), QString("vq"));
        // Both extensions are "." + Ext() + a digit: "vq" gives ".vq0" for unfinished games and
        // ".vq1" for finished ones.
        QCOMPARE(d.IncExt(), QString(".vq0"));
        QCOMPARE(d.FinExt(), QString(".vq1"));
        ScriptedPrompter prompter;
        Prompter::Current().Message("Hello");
        QCOMPARE(prompter.Log().at(0).caption, QString("Orvane 5.0"));
        QCOMPARE(d.ProgramFolder(), QCoreApplication::applicationDirPath());
    }

    void catalogueEntriesAndLookups() {
        // Arguments are id, name, original flag and deck code; codes 1, 2 and 0 map to the One,
        // Two and Half deck texts below.
        Data().SetGame(28, "Freecell", false, 1);
        Data().SetGame(62, "Zodiac", true, 2);
        Data().SetGame(58, "Stripped Freecell", true, 0);
        Data().SetGame(5, "Odd Deck", true, 3);
        QCOMPARE(Data().GetGameID("Freecell"), 28);
        QCOMPARE(Data().GetGName(28), QString("Freecell"));
        QCOMPARE(Data().GetDeck("Freecell"), QString("One (52 Cards)"));
        QCOMPARE(Data().GetDeck("Zodiac"), QString("Two (104 Cards)"));
        QCOMPARE(Data().GetDeck("Stripped Freecell"), QString("Half (26 Cards)"));
        QVERIFY(Data().IsOriginal("Zodiac"));
        QVERIFY(!Data().IsOriginal("Freecell"));
        // Deck code 3 is none of the three: the deck text stays empty.
        QCOMPARE(Data().GetGameID("Odd Deck"), 5);
        QCOMPARE(Data().GetDeck("Odd Deck"), QString());
        // Names compare exactly.
        for (const QString& name : {QString("freecell"), QString("Freecell "), QString("")}) {
            QCOMPARE(Data().GetGameID(name), 0);
            QVERIFY(!Data().IsOriginal(name));
            QCOMPARE(Data().GetDeck(name), QString());
        }
        // Ids 0, 63 and -1 name no entry and give an empty name rather than failing.
        QCOMPARE(Data().GetGName(0), QString());
        QCOMPARE(Data().GetGName(63), QString());
        QCOMPARE(Data().GetGName(-1), QString());
    }

    // Each member creates its missing levels in order, outermost first; a second request
    // creates nothing.
    void foldersCreatedLevelByLevel_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("path");     // under the temporary root
        QTest::addColumn<QStringList>("made"); // likewise
        // All paths are relative to the fixture's temporary root, which stands in for the user's
        // home.
        const QString app = "home/.local/share/Tarvex Technologies";
        const QString prod = app + "/Orvane 5.0";
        const QString games = "home/Documents/My Games";
        const QString gprod = games + "/Orvane 5.0";
        QTest::newRow("AppDir") << "AppDir" << prod << QStringList{app, prod};
        QTest::newRow("FavFolder")
            << "FavFolder" << prod + "/Favorites" << QStringList{app, prod, prod + "/Favorites"};
        QTest::newRow("SchemeFolder") << "SchemeFolder" << prod + "/Color Schemes"
                                      << QStringList{app, prod, prod + "/Color Schemes"};
        QTest::newRow("PendingFolder") << "PendingFolder" << prod + "/Pending List"
                                       << QStringList{app, prod, prod + "/Pending List"};
        QTest::newRow("SavedFolder") << "SavedFolder" << gprod << QStringList{games, gprod};
        QTest::newRow("AutoSaveFolder") << "AutoSaveFolder" << gprod + "/AutoSave Files"
                                        << QStringList{games, gprod, gprod + "/AutoSave Files"};
        // A file member makes only the folders above the file, so its list stops at the product
        // folder.
        QTest::newRow("UnFinFile") << "UnFinFile" << prod + "/Unfin.vq0" << QStringList{app, prod};
        QTest::newRow("DefaultSchemeFile")
            << "DefaultSchemeFile" << prod + "/Color Schemes/Default Color Scheme"
            << QStringList{app, prod, prod + "/Color Schemes"};
    }
    void foldersCreatedLevelByLevel() {
        QFETCH(QString, member);
        QFETCH(QString, path);
        QFETCH(QStringList, made);
        // Maps each data-row name to a member pointer, so one table drives all eight members; at()
        // throws on a name missing from the map.
        const std::map<QString, QString (cData::*)()> members = {
            {"AppDir", &cData::AppDir},
            {"FavFolder", &cData::FavFolder},
            {"SchemeFolder", &cData::SchemeFolder},
            {"PendingFolder", &cData::PendingFolder},
            {"SavedFolder", &cData::SavedFolder},
            {"AutoSaveFolder", &cData::AutoSaveFolder},
            {"UnFinFile", &cData::UnFinFile},
            {"DefaultSchemeFile", &cData::DefaultSchemeFile},
        };
        const auto call = members.at(member);
        const QString root = fx_->home.Root() + "/";
        // Created after the fixture, so only folders made by the calls below are recorded.
        RecordingFileSystem fs;

        QCOMPARE((Data().*call)(), root + path);
        QStringList expected;
        for (const QString& m : made) expected << root + m;
        QCOMPARE(fs.created, expected);
        for (const QString& m : made) QVERIFY(QFileInfo(root + m).isDir());
        // A file member names the file but never makes it.
        if (!made.contains(path)) QVERIFY(!QFileInfo::exists(root + path));

        // Emptied so the second call must be seen to create nothing.
        fs.created.clear();
        QCOMPARE((Data().*call)(), root + path);
        QCOMPARE(fs.created, QStringList());

        // Removed while the program runs: made again at the next request.
        QVERIFY(QDir(root + made.first()).removeRecursively());
        QCOMPARE((Data().*call)(), root + path);
        QCOMPARE(fs.created, expected);
    }

    void defaultSchemeFileBytes() {
        Data().CreateDefaultSchemeFile();
        QFile file(Data().DefaultSchemeFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Six values, each with a blank before and after it, ending in CRLF: 6 × 2 blanks + 10
        // digits + 2 = 24 bytes.
        QCOMPARE(bytes, QByteArray(" 0  128  0  128  0  0 \r\n"));
        QCOMPARE(bytes.size(), 24);
        file.close();

        // An existing scheme, whatever it holds, is left as it is.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(" 1  2  3  4  5  6 \r\n");
        file.close();
        Data().CreateDefaultSchemeFile();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(" 1  2  3  4  5  6 \r\n"));
    }

    void schemeFileBytesOfOtherValues() {
        QCOMPARE(cData::SchemeFileBytes(255, 10, 0, 7, 99, 100),
                 QByteArray(" 255  10  0  7  99  100 \r\n"));
        // The blank before the first value is not written when the value is negative: "-1" plus
        // five "  0", a closing blank and CRLF makes 20 bytes.
        QCOMPARE(cData::SchemeFileBytes(-1, 0, 0, 0, 0, 0), QByteArray("-1  0  0  0  0  0 \r\n"));
    }

    void defaultCustomImageWrittenWhenMissing() {
        // Provides the default image and counts how often it is asked for, so the test can tell a
        // fresh write from a reused file.
        FakePictureProvider pictures;
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        pictures.SetDefaultImage(image);

        const QString path = Data().DefaultCustImageFile();
        QCOMPARE(path, fx_->home.Documents() + "/My Games/Orvane 5.0/CustomImage.bmp");
        QImage written(path, "BMP");
        QCOMPARE(written.size(), QSize(5, 3));
        QCOMPARE(written.pixel(2, 1), qRgb(10, 200, 30));
        // One request shows that the file was written from the provider's image exactly once.
        QCOMPARE(pictures.DefaultImageRequests(), 1);

        // Present: left alone.
        QCOMPARE(Data().DefaultCustImageFile(), path);
        QCOMPARE(pictures.DefaultImageRequests(), 1);

        // Deleted while the program runs: written again.
        QVERIFY(QFile::remove(path));
        QCOMPARE(Data().DefaultCustImageFile(), path);
        QVERIFY(QFile::exists(path));
        // The count rises only because the file was missing, so presence is checked on every call
        // rather than remembered.
        QCOMPARE(pictures.DefaultImageRequests(), 2);
    }

    void rulesAndContentsOpenTheHelp() {
        Data().SetGame(28, "Freecell", false, 1);
        RecordingHelp help;
        Data().ShowRules("Freecell");
        // A name not in the catalogue still opens the popup, with context 0.
        Data().ShowRules("Not A Game");
        Data().ShowContents();
        QCOMPARE(help.calls, (QStringList{"tavrel.chm>popup #28", "tavrel.chm>popup #0",
                                          "tavrel.chm contents"}));
    }
};

ORVANE_TEST_MAIN(TestAppData)
#include "tst_data.moc"
