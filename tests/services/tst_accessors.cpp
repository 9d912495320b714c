/*
 * Checks the settings accessors of several modules against what mRegistry stores. Each getter must
 * give its default on an empty store without writing anything, and each setter must file its value
 * under the section and name listed here. Path getters must fall back to a default when the stored
 * path is no longer usable. Three tables pair a section, name and default with a getter and
 * setter; data functions turn each table row into a test row by index, and the test fetches that
 * index and reads the row. init gives every test a fresh DataHome and a FakePictureProvider with
 * all counts set to 20, and the index getters clamp against those counts while the stored value
 * stays as it was written.
 */
#include "FakePictureProvider.h"
#include "SettingsSection.h"
#include "TestData.h"
#include "TestMain.h"
#include "cData.h"
#include "cFunc.h"
#include "mCustomize.h"
#include "mGen1.h"
#include "mOptions.h"
#include "mRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

using orvane::test::DataHome;
using orvane::test::FakePictureProvider;

namespace {

// The names and defaults are written out here as the stored settings know them, apart from the
// program's own table, so a value filed under a wrong section or name shows up.
struct NumberRow {
    const char* section;
    const char* name;
    // What get must return when nothing is stored under section and name.
    qint16 vDefault;
    // A plain function pointer, so only free functions and captureless lambdas fit here, while
    // set, as a std::function, takes either kind.
    qint16 (*get)();
    std::function<void(qint16)> set;
};

// The data functions name each test row by section and name from this table, and Row() returns the
// first row with a matching name.
const NumberRow kNumbers[] = {
    {"General", "UnFin", 0, [] { return SettingsSection::Get(SettingsSection::UnFin); },
     [](qint16 v) { SettingsSection::Set(SettingsSection::UnFin, v); }},
    {"Options", "GameSave", 1, mOptions::GetGameSave, mOptions::SetGameSave},
    {"Options", "EnableInc", 1, mOptions::GetEnableInc, mOptions::SetEnableInc},
    {"Options", "EnableFin", 1, mOptions::GetEnableFin, mOptions::SetEnableFin},
    {"Options", "ShowTime", 1, mOptions::GetShowTime, mOptions::SetShowTime},
    {"Options", "ShowScore", 1, mOptions::GetShowScore, mOptions::SetShowScore},
    {"Options", "ShowMoves", 1, mOptions::GetShowMoves, mOptions::SetShowMoves},
    {"Options", "ShowCardsLeft", 1, mOptions::GetShowCardsLeft, mOptions::SetShowCardsLeft},
    {"Options", "RangeIndex", 6, mOptions::GetRangeIndex, mOptions::SetRangeIndex},
    {"Options", "ShowToolbar", 1, mOptions::GetShowToolbar, mOptions::SetShowToolbar},
    {"Options", "AutoPlay", 1, mOptions::GetAutoPlay, mOptions::SetAutoPlay},
    {"BackGround", "BackIndex", 1, mCustomize::GetBackIndex, mCustomize::SetBackIndex},
    {"BackGround", "TextureIndex", 1, mCustomize::GetTextureIndex, mCustomize::SetTextureIndex},
    {"BackGround", "ColorIndex", 7, mCustomize::GetColorIndex, mCustomize::SetColorIndex},
    {"BackGround", "ImageIndex", 1, mCustomize::GetImageIndex, mCustomize::SetImageIndex},
    {"BackGround", "FadeIndex", 1, mCustomize::GetFadeIndex, mCustomize::SetFadeIndex},
    {"BackGround", "EnableTile", 1, mCustomize::GetEnableTile, mCustomize::SetEnableTile},
    {"BackGround", "WPTimerValue", 4, mCustomize::GetWPTimerValue, mCustomize::SetWPTimerValue},
    {"BackGround", "DeckIndex", 7, mCustomize::GetDeckIndex, mCustomize::SetDeckIndex},
    {"Animation", "CardSpeed", 5, mCustomize::GetCardSpeed, mCustomize::SetCardSpeed},
    {"Animation", "UndoSpeed", 5, mCustomize::GetUndoSpeed, mCustomize::SetUndoSpeed},
    {"Animation", "UndoallSpeed", 2, mCustomize::GetUndoallSpeed, mCustomize::SetUndoallSpeed},
    {"Animation", "ReplaySpeed", 7, mCustomize::GetReplaySpeed, mCustomize::SetReplaySpeed},
    {"HotGames", "Freecell", 0, [] { return mGen1::IsHotGame("Freecell"); },
     [](qint16 v) { mGen1::SetHotGame("Freecell", v); }},
    {"Tools", "AutoSaveTab", 0, [] { return SettingsSection::Get(SettingsSection::AutoSaveTab); },
     [](qint16 v) { SettingsSection::Set(SettingsSection::AutoSaveTab, v); }},
    {"Finish", "AddtoFav", 0, [] { return SettingsSection::Get(SettingsSection::AddtoFav); },
     [](qint16 v) { SettingsSection::Set(SettingsSection::AddtoFav, v); }},
    {"Finish", "SaveFile", 0, [] { return SettingsSection::Get(SettingsSection::SaveFile); },
     [](qint16 v) { SettingsSection::Set(SettingsSection::SaveFile, v); }},
};

// The text counterpart of NumberRow; an empty vDefault means the getter gives an empty string when
// nothing is stored.
struct TextRow {
    const char* section;
    const char* name;
    const char* vDefault;
    QString (*get)();
    std::function<void(const QString&)> set;
};

// Slots 1 and 20 are the two ends of the player range, and SetPlayer gets false so that writing a
// slot does not make it the current player.
const TextRow kTexts[] = {
    {"General", "LastGName", "Freecell",
     [] { return SettingsSection::Get(SettingsSection::LastGName); },
     [](const QString& v) { SettingsSection::Set(SettingsSection::LastGName, v); }},
    {"Players", "CurPlayer", "", mCustomize::GetCurPlayer,
     [](const QString& v) { mCustomize::SetCurPlayer(v); }},
    {"Players", "1", "", [] { return mCustomize::GetPlayer(1); },
     [](const QString& v) { mCustomize::SetPlayer(1, v, false); }},
    {"Players", "20", "", [] { return mCustomize::GetPlayer(20); },
     [](const QString& v) { mCustomize::SetPlayer(20, v, false); }},
    {"Select", "MainKey", "All", [] { return SettingsSection::Get(SettingsSection::MainKey); },
     [](const QString& v) { SettingsSection::Set(SettingsSection::MainKey, v); }},
};

// The paths whose default is one of the user's folders or files.
struct PathRow {
    const char* section;
    const char* name;
    // A function rather than a value, so the default is worked out from gData or the standard
    // paths when a test runs, not when the table is built.
    QString (*vDefault)();
    QString (*get)();
    std::function<void(const QString&)> set;
};

// CustImageFile and ImageFolderFile share the same default.
const PathRow kPaths[] = {
    {"General", "SaveInitDir", [] { return gData->SavedFolder(); }, mGen1::GetSaveInitDir,
     mGen1::SetSaveInitDir},
    {"BackGround", "SchemeFile", [] { return gData->DefaultSchemeFile(); },
     mCustomize::GetSchemeFile, mCustomize::SetSchemeFile},
    {"BackGround", "CustImageFile", [] { return gData->DefaultCustImageFile(); },
     mCustomize::GetCustImageFile, mCustomize::SetCustImageFile},
    {"BackGround", "ImageFolderFile", [] { return gData->DefaultCustImageFile(); },
     mCustomize::GetImageFolderFile, mCustomize::SetImageFolderFile},
    {"BackGround", "CustImageInitDir",
     [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); },
     mCustomize::GetCustImageInitDir, mCustomize::SetCustImageInitDir},
};

// What a value reads as when nothing is stored, told apart from every real value.
constexpr qint16 kUnset = -32768;
// A text that none of the tests stores, so reading it back means the name holds nothing.
const QString kUnsetText = QStringLiteral("<unset>");

// Reads the raw number through mRegistry, past the accessor's own default and clamping, and gives
// kUnset when nothing is stored.
qint16 Stored(const char* section, const char* name) {
    return mRegistry::GetNumber(section, name, kUnset);
}
QString StoredText(const char* section, const char* name) {
    return mRegistry::GetString(section, name, kUnsetText);
}

// Creates the parent folders and a one-byte file, so the accessors find a path that exists; the
// path comes back unchanged for use in the call.
QString MakeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("x");
    return path;
}

} // namespace

class TestAccessors : public QObject {
    Q_OBJECT
private slots:
    void init() {
        home_ = std::make_unique<DataHome>();
        pictures_ = std::make_unique<FakePictureProvider>();
        // Large enough that every default lies inside the provider's collections.
        SetCounts(20);
    }
    void cleanup() {
        // The provider goes first, the reverse of the order in which init creates them.
        pictures_.reset();
        home_.reset();
    }

    void numbersReadTheirDefaultsOnAnEmptyStore_data() { NumberRows(); }
    void numbersReadTheirDefaultsOnAnEmptyStore() {
        QFETCH(int, row);
        const NumberRow& r = kNumbers[row];
        QCOMPARE(r.get(), r.vDefault);
        QCOMPARE(Stored(r.section, r.name), kUnset); // a read writes nothing
    }

    void numbersAreStoredUnderTheirNames_data() { NumberRows(); }
    void numbersAreStoredUnderTheirNames() {
        QFETCH(int, row);
        const NumberRow& r = kNumbers[row];
        // The value 3 is checked both in the store and through the getter, and writing 2
        // afterwards shows that the getter follows a later write.
        r.set(3);
        QCOMPARE(Stored(r.section, r.name), qint16(3));
        QCOMPARE(r.get(), qint16(3));
        r.set(2);
        QCOMPARE(r.get(), qint16(2));
    }

    void textsReadTheirDefaultsAndAreStoredUnderTheirNames_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kTexts)); ++i)
            QTest::addRow("%s/%s", kTexts[i].section, kTexts[i].name) << i;
    }
    void textsReadTheirDefaultsAndAreStoredUnderTheirNames() {
        QFETCH(int, row);
        const TextRow& r = kTexts[row];
        // This is checked before any write, so it holds on the empty store that init made.
        QCOMPARE(r.get(), QString(r.vDefault));
        QCOMPARE(StoredText(r.section, r.name), kUnsetText);
        // A non-ASCII name, so any step that drops or mangles such characters fails the two
        // comparisons below.
        r.set("Anna Ölund");
        QCOMPARE(StoredText(r.section, r.name), QString("Anna Ölund"));
        QCOMPARE(r.get(), QString("Anna Ölund"));
    }

    void pathsReadTheirDefaultsOnAnEmptyStore_data() { PathRows(); }
    void pathsReadTheirDefaultsOnAnEmptyStore() {
        QFETCH(int, row);
        const PathRow& r = kPaths[row];
        const QString got = r.get();
        QCOMPARE(got, r.vDefault());
        QVERIFY2(QFileInfo::exists(got), qPrintable(got)); // a default is always usable
        QCOMPARE(StoredText(r.section, r.name), kUnsetText);
    }

    void pathsGiveTheDefaultForAPathThatIsGone_data() { PathRows(); }
    void pathsGiveTheDefaultForAPathThatIsGone() {
        QFETCH(int, row);
        const PathRow& r = kPaths[row];
        // A path under the data home that the test never creates.
        const QString gone = home_->home.Root() + "/gone/nothing here";
        r.set(gone);
        QCOMPARE(r.get(), r.vDefault());
        QCOMPARE(StoredText(r.section, r.name), gone); // never repaired
    }

    void clampedIndexes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint16>("stored");
        QTest::addColumn<qint16>("expected");
        constexpr qint16 n = 12; // the provider's count
        struct Clamp {
            const char* name;
            qint16 belowOne; // what -1 reads as
            qint16 zero;
            qint16 outside; // what count + 1 reads as
        };
        // With a count of 12, ColorIndex reads -1, 0 and 13 as 1 and reads 1 and 12 unchanged;
        // DeckIndex falls back to 7 in all three out-of-range cases, and ImageIndex keeps 0.
        const Clamp clamps[] = {
            {"TextureIndex", 1, 1, 1},
            {"ColorIndex", 1, 1, 1}, // 1, not the default 7
            {"ImageIndex", 1, 0, 1}, // 0 is a picture of its own
            {"DeckIndex", 7, 7, 7},
        };
        for (const Clamp& c : clamps) {
            QTest::addRow("%s -1", c.name) << c.name << qint16(-1) << c.belowOne;
            QTest::addRow("%s 0", c.name) << c.name << qint16(0) << c.zero;
            QTest::addRow("%s 1", c.name) << c.name << qint16(1) << qint16(1);
            QTest::addRow("%s count", c.name) << c.name << n << n;
            QTest::addRow("%s count+1", c.name) << c.name << qint16(n + 1) << c.outside;
        }
    }
    void clampedIndexes() {
        QFETCH(QString, name);
        QFETCH(qint16, stored);
        QFETCH(qint16, expected);
        // The counts drop from init's 20 to 12, so count+1 is 13, which lies outside every
        // collection.
        SetCounts(12);
        // Each clamp name is a BackGround row in kNumbers; an unknown name stops the run in Row().
        const NumberRow& r = Row(name);
        r.set(stored);
        QCOMPARE(r.get(), expected);
        QCOMPARE(Stored(r.section, r.name), stored); // the stored value stays as it was
    }

    // The count is asked for at each read, so a collection that shrinks takes effect at once.
    void clampsFollowTheProvidersCurrentCount() {
        // With init's count of 20, 9 lies inside and reads back. At a count of 8 it falls outside
        // and reads the fallback 7, and raising the count to 9 makes the same stored 9 valid again
        // without any write.
        mCustomize::SetDeckIndex(9);
        QCOMPARE(mCustomize::GetDeckIndex(), qint16(9));
        pictures_->SetDeckCount(8);
        QCOMPARE(mCustomize::GetDeckIndex(), qint16(7));
        pictures_->SetDeckCount(9);
        QCOMPARE(mCustomize::GetDeckIndex(), qint16(9));
    }

    void schemeFileIsWrittenBeforeTheStoredPathIsTested() {
        // The default scheme file is absent before GetSchemeFile and present after it, even though
        // the stored path exists and is the one returned.
        const QString theirs = MakeFile(home_->home.Root() + "/schemes/Sunset");
        mCustomize::SetSchemeFile(theirs);
        QVERIFY(!QFile::exists(gData->DefaultSchemeFile()));
        QCOMPARE(mCustomize::GetSchemeFile(), theirs);
        QVERIFY(QFile::exists(gData->DefaultSchemeFile()));
    }

    void custImageFileMustBeInTheCustomPictureList() {
        const QString picture = MakeFile(home_->home.Root() + "/Pictures/Beach.jpg");
        mCustomize::SetCustImageFile(picture);
        // A file that exists is still refused until it is in the custom picture list, and the
        // default comes back in its place.
        QCOMPARE(mCustomize::GetCustImageFile(), gData->DefaultCustImageFile());
        // Listed in other letter case: still the player's picture, given back as stored.
        QVERIFY(gFunc->AddtoLIST(0, picture.toUpper()));
        QCOMPARE(mCustomize::GetCustImageFile(), picture);
        // The picture that the folder reader keeps needs no list.
        mCustomize::SetImageFolderFile(picture);
        QCOMPARE(mCustomize::GetImageFolderFile(), picture);
    }

    void existingFoldersAreKept() {
        const QString folder = home_->home.Root() + "/Games here";
        QDir().mkpath(folder);
        mGen1::SetSaveInitDir(folder);
        mCustomize::SetCustImageInitDir(folder);
        QCOMPARE(mGen1::GetSaveInitDir(), folder);
        QCOMPARE(mCustomize::GetCustImageInitDir(), folder);
        // A file is no folder.
        const QString file = MakeFile(folder + "/a.vq0");
        mGen1::SetSaveInitDir(file);
        QCOMPARE(mGen1::GetSaveInitDir(), gData->SavedFolder());
    }

    void saveInitDirLeavesTheOtherFolderAlone() {
        const QString gone = home_->home.Root() + "/deleted";
        // Both names get the same missing folder; reading SaveInitDir gives its default and must
        // leave the stored CustImageInitDir exactly as it was written.
        mGen1::SetSaveInitDir(gone);
        mCustomize::SetCustImageInitDir(gone);
        QCOMPARE(mGen1::GetSaveInitDir(), gData->SavedFolder());
        QCOMPARE(StoredText("BackGround", "CustImageInitDir"), gone);
    }

    void setPlayerMakesCurrentOnlyWhenAsked() {
        mCustomize::SetCurPlayer("Ann");
        // false keeps Ann current, and the call with true below both stores Cy in slot 3 and makes
        // Cy the current player.
        mCustomize::SetPlayer(3, "Bo", false);
        QCOMPARE(StoredText("Players", "3"), QString("Bo"));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Ann"));
        mCustomize::SetPlayer(3, "Cy", true);
        QCOMPARE(StoredText("Players", "3"), QString("Cy"));
        QCOMPARE(StoredText("Players", "CurPlayer"), QString("Cy"));
    }

    void playerCountLooksAtEverySlot_data() {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("1 and 3, 2 free") << QList<int>{1, 3} << 2;
        QTest::newRow("only the last") << QList<int>{20} << 1;
        // All twenty slots filled, built by a lambda that is called at once.
        QTest::newRow("all twenty") << [] {
            QList<int> all;
            for (int s = 1; s <= 20; ++s) all << s;
            return all;
        }() << 20;
    }
    void playerCountLooksAtEverySlot() {
        QFETCH(QList<int>, filled);
        QFETCH(int, count);
        for (int slot : filled) mCustomize::SetPlayer(slot, QString("P%1").arg(slot), false);
        // 21 lies past the last slot, so a name stored there must not be counted.
        mRegistry::SaveString("Players", "21", "not a slot");
        mCustomize::SetCurPlayer("someone"); // the current player is no slot either
        QCOMPARE(mCustomize::GetPlayerCount(), count);
        // A freed slot stops counting.
        if (!filled.isEmpty()) {
            // An empty name frees the slot.
            mCustomize::SetPlayer(filled.first(), "", false);
            QCOMPARE(mCustomize::GetPlayerCount(), count - 1);
        }
    }

    void settersWriteWithoutAClamp() {
        // -5 reaches the store as written and RangeIndex reads 99 back, so neither setter clamps,
        // and GetRangeIndex does not clamp on read either.
        mCustomize::SetDeckIndex(-5);
        mOptions::SetRangeIndex(99);
        QCOMPARE(Stored("BackGround", "DeckIndex"), qint16(-5));
        QCOMPARE(mOptions::GetRangeIndex(), qint16(99));
    }

private:
    // Sets one count for all four of the fake provider's collections.
    void SetCounts(int n) {
        pictures_->SetTextureCount(n);
        pictures_->SetColorCount(n);
        pictures_->SetImageCount(n);
        pictures_->SetDeckCount(n);
    }

    static void NumberRows() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kNumbers)); ++i)
            QTest::addRow("%s/%s", kNumbers[i].section, kNumbers[i].name) << i;
    }
    static void PathRows() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kPaths)); ++i)
            QTest::addRow("%s/%s", kPaths[i].section, kPaths[i].name) << i;
    }
    // Stops the run with qFatal when no row has the name, so a misspelt clamp name cannot pass
    // unnoticed.
    static const NumberRow& Row(const QString& name) {
        for (const NumberRow& r : kNumbers)
            if (name == r.name) return r;
        qFatal("no row %s", qPrintable(name));
    }

    // Recreated by init and destroyed by cleanup, so each test starts on a fresh DataHome and
    // provider.
    std::unique_ptr<DataHome> home_;
    std::unique_ptr<FakePictureProvider> pictures_;
};

ORVANE_TEST_MAIN(TestAccessors)
#include "tst_accessors.moc"
