#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestMain.h"
#include "TvxMenuIcon.h"
#include "cData.h"
#include "mCustomize.h"
#include "mFavorites.h"
#include "mFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Fav(const QString& folder, const QString& name, const QString& game, qint64 no) {
    return Write(folder + "/" + name,
                 mFavorites::FavLine(game, *GameNo::FromNumber(no), "Ann",
                                     QDateTime(QDate(2024, 3, 7), QTime(21, 15))));
}

QString Folder(const QString& name) {
    const QString path = gData->FavFolder() + "/" + name;
    QDir().mkpath(path);
    return path;
}

} // namespace

// The favourites: their files, the menu "Favorites" built from the folders, and the names
// players give them.
class TestFavourites : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;
    TvxMenuIcon& Menu() { return p_->form->Menu1; }

private slots:
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() { p_.reset(); }

    void writesTheLine_data() {
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("random number, bare")
            << "8342" << false << "Ann" << QTime(21, 15, 7)
            << QByteArray("\"Freecell\",8342,\"Ann\",#2024-03-07 21:15:07#\r\n");
        QTest::newRow("typed number, quoted")
            << "77" << true << "Ann" << QTime(9, 5)
            << QByteArray("\"Freecell\",\"77\",\"Ann\",#2024-03-07 09:05:00#\r\n");
        QTest::newRow("midnight leaves the time out")
            << "1" << false << "Ann" << QTime(0, 0)
            << QByteArray("\"Freecell\",1,\"Ann\",#2024-03-07#\r\n");
        QTest::newRow("quote in the player's name")
            << "1" << false << "Jo \"Ace\"" << QTime(0, 0, 1)
            << QByteArray("\"Freecell\",1,\"Jo \"\"Ace\"\"\",#2024-03-07 00:00:01#\r\n");
    }
    // The file's bytes, and the reader gives back the same deal, number form and player.
    void writesTheLine() {
        QFETCH(QString, no);
        QFETCH(bool, asText);
        QFETCH(QString, player);
        QFETCH(QTime, time);
        QFETCH(QByteArray, line);
        const GameNo number = asText ? *GameNo::FromText(no) : *GameNo::FromNumber(no.toLongLong());
        const QDateTime when(QDate(2024, 3, 7), time);
        QCOMPARE(mFavorites::FavLine("Freecell", number, player, when), line);
        const QString path = Write(gData->FavFolder() + "/f", line);
        const auto fav = mFile::ReadFavInfo(path);
        QVERIFY(fav.has_value());
        QCOMPARE(fav->No, number);
        QCOMPARE(fav->Player, player);
        QCOMPARE(fav->DateAdded, when);
    }

    // Without a path the favourite is "game name - game number" in the favourites folder,
    // written the second time over the first; with one it goes where it is told.
    void savesTheGameOnTheBoard() {
        QVERIFY(p_->Deal(8342));
        mCustomize::SetCurPlayer("Ann");
        const QString path = gData->FavFolder() + "/Freecell - 8342";
        QVERIFY(mFavorites::SaveFavorite());
        QVERIFY(mFavorites::SaveFavorite());
        QCOMPARE(RunningProgram::Files(gData->FavFolder()), QStringList{"Freecell - 8342"});
        const QRegularExpression line(
            "^\"Freecell\",8342,\"Ann\",#\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?#\r\n$");
        QVERIFY2(line.match(QString::fromUtf8(Read(path))).hasMatch(), Read(path).constData());
        QCOMPARE(Menu().AddedItems("mFavMain"), QStringList{path});

        const QString inFolder = Folder("Keep") + "/Mine";
        QVERIFY(mFavorites::SaveFavorite(inFolder));
        QVERIFY(QFile::exists(inFolder));
        QCOMPARE(Menu().AddedItems(gData->FavFolder() + "/Keep"), QStringList{inFolder});
    }

    // Folders first, each with its favourites, then the favourites of the favourites folder;
    // deeper levels and files that are no favourites are left out.
    void menuFollowsTheFolders() {
        QVERIFY(Menu().AddedItems("mFavMain").isEmpty());
        QVERIFY(!Menu().Action("mFav(3)")->isVisible());

        const QString alpha = Folder("Alpha"), beta = Folder("Beta"), root = gData->FavFolder();
        const QString a1 = Fav(alpha, "A1", "Freecell", 1), a2 = Fav(alpha, "A2", "Penguin", 2);
        Fav(Folder("Alpha/Deep"), "Hidden", "Freecell", 3);
        const QString top = Fav(root, "Top 100%", "Freecell", 100);
        Write(root + "/Junk", "\x89PNG\r\n\x1a\n");
        Write(alpha + "/Broken", "\"Freecell\",8342,\"An");
        mFavorites::BuildFavMenu();
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{alpha, beta, top}));
        QCOMPARE(Menu().AddedItems(alpha), (QStringList{a1, a2}));
        QVERIFY(Menu().AddedItems(beta).isEmpty());
        QVERIFY(Menu().Action("mFav(3)")->isVisible());
        QCOMPARE(Menu().ItemCaption(alpha), QString("Alpha"));
        QCOMPARE(Menu().ItemCaption(a2), QString("A2"));
        QCOMPARE(Menu().ItemID(a2), 400);
        QCOMPARE(Menu().ItemID(alpha), 0);

        // A rebuild replaces what the last one added; one empty folder still shows the separator.
        QDir(alpha).removeRecursively();
        QFile::remove(top);
        mFavorites::BuildFavMenu();
        QCOMPARE(Menu().AddedItems("mFavMain"), QStringList{beta});
        QVERIFY(Menu().Action("mFav(3)")->isVisible());
        QDir(beta).removeRecursively();
        mFavorites::BuildFavMenu();
        QVERIFY(Menu().AddedItems("mFavMain").isEmpty());
        QVERIFY(!Menu().Action("mFav(3)")->isVisible());
    }

    // The menu is built at start-up, and choosing an entry deals that game; a folder does
    // nothing.
    void playsAFavouriteFromTheMenu() {
        const QString fav = Fav(Folder("Games"), "Cold one", "Penguin", 4711);
        p_->Stop();
        p_->Start();
        QCOMPARE(Menu().AddedItems(gData->FavFolder() + "/Games"), QStringList{fav});
        Menu().Action(gData->FavFolder() + "/Games")->trigger();
        QCOMPARE(gGamePlay->Game_Status(), 0);
        Menu().Action(fav)->trigger();
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameName(), QString("Penguin"));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("4711"));
    }

    void checksNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        const QString chars = "Name should not contain these characters : /\\:*?\"<>|";
        QTest::newRow("empty, silently") << "" << 1 << false << "";
        QTest::newRow("parent path") << "../x" << 1 << false << chars;
        QTest::newRow("slash") << "a/b" << 2 << false << chars;
        QTest::newRow("colon") << "a:b" << 1 << false << chars;
        QTest::newRow("quote") << "say \"hi\"" << 2 << false << chars;
        QTest::newRow("existing game") << "Old" << 1 << false << "Game already exists";
        QTest::newRow("existing folder") << "Box" << 2 << false << "Folder already exists";
        QTest::newRow("game over a folder") << "Box" << 1 << false << "Folder already exists";
        QTest::newRow("folder over a game") << "Old" << 2 << false << "Game already exists";
        QTest::newRow("new name") << "Freecell - 1" << 1 << true << "";
        QTest::newRow("dots only") << ".." << 2 << true << "";
    }
    void checksNames() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        Fav(gData->FavFolder(), "Old", "Freecell", 1);
        Folder("Box");
        orvane::test::ScriptedPrompter prompter;
        QCOMPARE(mFavorites::ValidateFavName(name, kind, gData->FavFolder()), ok);
        QCOMPARE(prompter.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(prompter.Log()[0].icon, Prompter::Icon::Critical);
            QCOMPARE(prompter.Log()[0].caption, gData->ProdName());
        }
    }

    // Whatever the name, its file lies directly in the folder it was meant for.
    void namesStayInTheirFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        QTest::newRow("self") << ".";
        QTest::newRow("climb") << "../x";
        QTest::newRow("nested") << "a/b";
        QTest::newRow("backslash") << "..\\..\\x";
        QTest::newRow("percent") << "100%";
    }
    void namesStayInTheirFolder() {
        QFETCH(QString, name);
        const QString folder = Folder("Box");
        const QString path = mFavorites::FavPath(folder, name);
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(QFileInfo(path).fileName() != "." && QFileInfo(path).fileName() != "..");
        QCOMPARE(mFavorites::FavTitle(path), name);
    }
};

ORVANE_TEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
