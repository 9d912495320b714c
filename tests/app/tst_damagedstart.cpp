#include "BoardProcess.h"
#include "LibraryHooks.h"
#include "RegistryHive.h"
#include "SideConnection.h"
#include "StatsHooks.h"
#include "StoreFolder.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "frmMain.h"
#include "mCustomize.h"
#include "mOptions.h"
#include "m_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// A settings store as the program leaves it: a few settings written, closed, its log folded
// back into the file.
QByteArray StoreBytes() {
    QTemporaryDir dir;
    const QString file = dir.filePath("registry.sqlite");
    {
        RegistryHive hive(file);
        const QString options = "Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options";
        for (const char* name : {"ShowTime", "ShowScore", "ShowMoves", "AutoPlay"})
            hive.Write(options, name, RegistryHive::Value::Number(0));
        hive.Write("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\General", "LastGName",
                   {RegistryHive::Type::Text, "Penguin", 0});
    }
    return orvane::test::ReadFile(file);
}

QByteArray Damaged(const QString& kind) {
    constexpr int kPage = 4096;
    if (kind == "zeroed page") {
        QByteArray bytes = StoreBytes();
        // Page 4 is the root of the values' table: without it no value can be reached.
        if (bytes.size() < 5 * kPage) return {};
        return bytes.replace(3 * kPage, kPage, QByteArray(kPage, '\0'));
    }
    if (kind == "cut in half") {
        const QByteArray bytes = StoreBytes();
        return bytes.left(bytes.size() / 2);
    }
    if (kind == "write version") {
        // SQLite reads such a store and refuses every write to it.
        QByteArray bytes = StoreBytes();
        if (bytes.size() < 100 || bytes[18] != 2) return {};
        bytes[18] = 3;
        return bytes;
    }
    // Another program's database.
    QTemporaryDir dir;
    const QString file = dir.filePath("other.sqlite");
    if (!orvane::test::RunSql(file, {"CREATE TABLE scores (name TEXT, points INTEGER)",
                                     "INSERT INTO scores VALUES ('Ann', 3)"}))
        return {};
    return orvane::test::ReadFile(file);
}

frmSplash* Splash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmSplash*>(w); s && !s->Closed()) return s;
    return nullptr;
}

// Plays the player at a real start: each box and dialog that comes up is looked at from inside
// its own loop and answered as a player would, the message with OK, the selection with Cancel.
// A splash still up when a box comes is timed out from that box's loop, as its two seconds
// run out while the player reads.
class Player : public QObject {
public:
    struct Seen {
        QString what; // "message: <text>" or "select"
        bool boardUp = false;
        bool splashUp = false;
    };
    QList<Seen> seen;
    // The texts of the message boxes seen.
    QStringList Told() const {
        QStringList told;
        for (const Seen& s : seen)
            if (s.what.startsWith("message: ")) told << s.what.mid(9);
        return told;
    }

    Player() { qApp->installEventFilter(this); }
    ~Player() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow()) return false;
        QMetaObject::invokeMethod(
            this, [this, d = QPointer<QDialog>(dialog)] { Answer(d); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Answer(QPointer<QDialog> dialog) {
        if (!dialog || !dialog->isVisible()) return;
        Seen s;
        s.boardUp = gMain && gMain->isVisible();
        s.splashUp = Splash() && Splash()->isVisible();
        if (auto* box = qobject_cast<QMessageBox*>(dialog.data())) {
            s.what = "message: " + box->text();
            seen << s;
            if (frmSplash* splash = Splash()) splash->UnloadSplash();
            if (dialog && dialog->isVisible())
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (dialog->objectName() == "frmSelect") {
            s.what = "select";
            seen << s;
            auto* cancel = dialog->findChild<QPushButton*>("lbCancel");
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(dialog.isNull() || !dialog->isVisible());
        } else {
            s.what = "dialog " + dialog->objectName();
            seen << s;
            dialog->reject();
        }
    }
};

} // namespace

// The program started as the player starts it, splash and all, on a settings store that is
// damaged: the store is set aside, and the player is told once the board is up.
class TestDamagedStart : public QObject {
    Q_OBJECT

    const QString kGeneral = "Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\General";

    // The program started as the player starts it, the splash over.
    // The start, splash and all, up to the board. With `player`, nothing is told while the
    // splash is up.
    static void StartFromMain(const Player* player = nullptr) {
        m_Main::hooks() = {};
        LibraryHooks::Install();
        StatsHooks::Install();
        m_Main::Main();
        if (player) QVERIFY(player->seen.isEmpty());
        QVERIFY(Splash());
        Splash()->UnloadSplash();
        QTRY_VERIFY(!Splash());
        QVERIFY(gMain && gMain->isVisible());
        QCoreApplication::processEvents();
    }
    // The board window closes, and the program with it.
    static void Close() {
        gMain->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gMain);
        QCoreApplication::processEvents();
    }

private slots:
    // What could not be read is started again from the defaults, and the player hears that the
    // results go under a player of the program's choosing; a store that can still be read whole
    // (its header only forbids writing) goes on with the settings it held.
    void startsAndTellsOverTheBoard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("carried");
        QTest::newRow("values' page zeroed") << "zeroed page" << false;
        QTest::newRow("another program's database") << "foreign" << false;
        QTest::newRow("cut in half") << "cut in half" << false;
        QTest::newRow("header's write version too new") << "write version" << true;
    }
    void startsAndTellsOverTheBoard() {
        QFETCH(QString, kind);
        QFETCH(bool, carried);
        const QByteArray bytes = Damaged(kind);
        QVERIFY(!bytes.isEmpty());
        orvane::test::TestHome home;
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        orvane::test::WriteFile(file, bytes);
        RegistryHive::UseFile();

        auto player = std::make_unique<Player>();
        StartFromMain(player.get());
        if (QTest::currentTestFailed()) return;

        const QString told =
            QString(carried ? "message: The settings file \"%1\" is damaged. It has been kept "
                              "as \"%1.damaged\", and the settings it held have been carried "
                              "into a new settings file in its place."
                            : "message: The settings file \"%1\" is damaged. It has been kept "
                              "as \"%1.damaged\", and the settings start again from their "
                              "defaults.")
                .arg(file);
        QStringList seen;
        for (const Player::Seen& s : player->seen) {
            seen << s.what;
            QVERIFY(s.boardUp);
            QVERIFY(!s.splashUp);
        }
        QStringList expected{told};
        if (!carried)
            expected << "message: The players kept in the settings could not be read. The "
                        "results of this session are recorded under the player \"Player1\".";
        expected << "select";
        QCOMPARE(seen, expected);
        QCOMPARE(orvane::test::ReadFile(file + ".damaged"), bytes);

        // F2 deals a game of the default name, and the fresh store keeps what is set now.
        gMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(gMain));
        QTest::keyClick(gMain, Qt::Key_F2);
        gMain->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        const QString game = carried ? "Penguin" : "Freecell";
        QCOMPARE(gGamePlay->GameName(), game);
        QVERIFY2(gMain->windowTitle().contains("[" + game + "] [Player1] ["),
                 qPrintable(gMain->windowTitle()));
        mOptions::SetShowTime(0);
        QCOMPARE(RegistryHive(file)
                     .Read("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options", "ShowTime")
                     ->number,
                 0);
        QCoreApplication::processEvents();
        QCOMPARE(player->seen.size(), expected.size());

        // The board window closes, and the program with it.
        gMain->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gMain);
        player.reset();
        RegistryHive::UseFile();
    }

    // A home with a game kept by the last close whose settings store is then damaged, or
    // turns unreadable: the settings that start afresh have no flag for it. The game is put on
    // the pending list, and the player told (a store kept in memory leaves it where it is and
    // says so); the new game the player deals is kept at the close, and the old one is neither
    // removed nor written over.
    void aKeptGameOutlivesItsStore_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("values' page zeroed") << "zeroed page";
        QTest::newRow("cut in half") << "cut in half";
        QTest::newRow("store kept in memory") << "folder";
    }
    void aKeptGameOutlivesItsStore() {
        QFETCH(QString, kind);
        orvane::test::TestHome home;
        const QString file = RegistryHive::DefaultFile();
        RegistryHive::UseFile();
        auto player = std::make_unique<Player>();
        StartFromMain();
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(757285)));
        gMain->FinishAnimation();
        orvane::test::MoveOne(*gMain);
        const QString unfin = gData->UnFinFile();
        const QString pending = gData->PendingFolder();
        Close();
        RegistryHive::UseFile(); // the store is let go, its log folded into the file
        const QByteArray kept = orvane::test::ReadFile(unfin);
        QVERIFY(!kept.isEmpty());
        QCOMPARE(RegistryHive(file).Read(kGeneral, "UnFin")->number, 1);
        QVERIFY(!QFileInfo::exists(file + "-wal"));

        const QByteArray whole = orvane::test::ReadFile(file);
        if (kind == "zeroed page") {
            QVERIFY(whole.size() >= 5 * 4096);
            orvane::test::WriteFile(file,
                                    QByteArray(whole).replace(3 * 4096, 4096, QByteArray(4096, 0)));
        } else if (kind == "cut in half") {
            orvane::test::WriteFile(file, whole.left(whole.size() / 2));
        } else {
            QVERIFY(QFile::remove(file));
            QVERIFY(orvane::test::PutOddThing("folder", file));
        }
        RegistryHive::UseFile();
        player->seen.clear();
        StartFromMain();
        QCOMPARE(gGamePlay->Game_Status(), 0);
        const QStringList told = player->Told();
        const bool memory = kind == "folder";
        const QString game = "Freecell - 757285";
        if (memory) {
            QVERIFY2(
                told.filter("The game the last close kept (" + game + ") is not resumed").size() ==
                    1,
                qPrintable(told.join('\n')));
        } else {
            QCOMPARE(told.size(), 3);
            QVERIFY(told[0].contains("is damaged"));
            QVERIFY(told[1].contains("recorded under the player \"Player1\""));
            QCOMPARE(told[2], "The settings were started again and no longer know of the game "
                              "the last close kept (" +
                                  game +
                                  "). It has been put on the Pending List as \"Freecell-757285\", "
                                  "where it waits to be played on.");
            QCOMPARE(orvane::test::ReadFile(pending + "/Freecell-757285.vq0"), kept);
            QVERIFY(!QFileInfo::exists(unfin));
        }
        QCOMPARE(player->seen.last().what, QString("select"));

        // A new deal, closed: kept where the store can keep it, and the old game stays whole.
        gMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(gMain));
        QTest::keyClick(gMain, Qt::Key_F2);
        gMain->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        const QString number = gGamePlay->GameNo_().ToText();
        QVERIFY(number != "757285");
        orvane::test::MoveOne(*gMain);
        player->seen.clear();
        Close();
        if (memory) {
            QVERIFY2(player->Told().join('\n').contains("The game could not be kept for the next "
                                                        "start: the settings cannot be stored"),
                     qPrintable(player->Told().join('\n')));
            QCOMPARE(orvane::test::ReadFile(unfin), kept);
        } else {
            QCOMPARE(player->Told(), QStringList());
            QCOMPARE(RegistryHive(file).Read(kGeneral, "UnFin")->number, 1);
            const QByteArray now = orvane::test::ReadFile(unfin);
            QVERIFY(!now.isEmpty() && now != kept);
            QCOMPARE(orvane::test::ReadFile(pending + "/Freecell-757285.vq0"), kept);
        }
        player.reset();
        RegistryHive::UseFile();
    }

    // A store that refuses the write of the flag that keeps the game: the store says so, and
    // the player is told that the game is recorded and auto-saved instead, as it then is.
    void aRefusedKeepSaysWhatBecomesOfTheGame() {
        orvane::test::TestHome home;
        const QString file = RegistryHive::DefaultFile();
        RegistryHive::UseFile();
        auto player = std::make_unique<Player>();
        StartFromMain();
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(4711)));
        gMain->FinishAnimation();
        orvane::test::MoveOne(*gMain);
        mOptions::SetEnableInc(1);
        const QString scores = cScore::ScoreFile(mCustomize::GetCurPlayer());
        const QString autoSave = gData->AutoSaveFolder() + "/Freecell-4711.vq0";
        const QString unfin = gData->UnFinFile();
        QVERIFY(orvane::test::RunSql(file, orvane::test::RefuseValues()));
        player->seen.clear();
        Close();
        QTRY_VERIFY(player->Told().join('\n').contains("Failed to set registry value"));
        const QStringList told = player->Told();
        QVERIFY2(told.contains("The game could not be kept for the next start: the settings did "
                               "not take the mark that has the next start resume it.\nIt is "
                               "recorded and saved among the auto-saved games instead."),
                 qPrintable(told.join('\n')));
        QCOMPARE(orvane::test::ReadFile(scores).count(",\"Freecell\",4711,"), 1);
        QVERIFY(orvane::test::ReadFile(autoSave).startsWith("Freecell"));
        QVERIFY(!QFileInfo::exists(unfin));
        player.reset();
        RegistryHive::UseFile();
    }

    // A store that can't be written is read as far as it can be: a read-only folder or one
    // too full for SQLite's files still gives the player, the game and the options kept; one
    // nobody may read gives none of them, and the player is told that the results go under a
    // player of the program's choosing.
    void aStoreThatCannotBeWrittenIsReadAndTold_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("read-only folder") << "read-only" << true;
        QTest::newRow("full folder") << "full" << true;
        QTest::newRow("store nobody may read") << "unreadable" << false;
    }
    void aStoreThatCannotBeWrittenIsReadAndTold() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        orvane::test::TestHome home;
        const orvane::test::StoreFolder folder(kind, {{"Players", "1", "Bob"},
                                                      {"Players", "CurPlayer", "Bob"},
                                                      {"Options", "ShowTime", 0},
                                                      {"General", "LastGName", "Penguin"}});
        if (folder.Why().contains("mount")) QSKIP(qPrintable(folder.Why()));
        QCOMPARE(folder.Why(), QString());
        const QString file = RegistryHive::DefaultFile();
        const orvane::test::OwnerRightsOnly rights;

        auto player = std::make_unique<Player>();
        StartFromMain(player.get());
        if (QTest::currentTestFailed()) return;

        QStringList told;
        if (read)
            told << QString("message: The settings file \"%1\" can't be changed. The settings "
                            "kept in it are used, and changes are kept until the program closes.")
                        .arg(file);
        else
            told << QString("message: The settings file \"%1\" can't be read. The settings start "
                            "from their defaults, and changes are kept until the program closes.")
                        .arg(file)
                 << "message: The players kept in the settings could not be read. The results of "
                    "this session are recorded under the player \"Player1\".";
        told << "select";
        QStringList seen;
        for (const Player::Seen& s : player->seen) {
            seen << s.what;
            QVERIFY(s.boardUp);
        }
        QCOMPARE(seen, told);

        // F2 deals the game kept, under the player kept, with the options kept.
        gMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(gMain));
        QTest::keyClick(gMain, Qt::Key_F2);
        gMain->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        const QString caption = read ? "[Penguin] [Bob] [" : "[Freecell] [Player1] [";
        QVERIFY2(gMain->windowTitle().contains(caption), qPrintable(gMain->windowTitle()));
        QCoreApplication::processEvents();
        QCOMPARE(gMain->StatusItem("mTime")->text().isEmpty(), read);
        // What is set now holds for the session, and nothing more is told.
        mOptions::SetShowTime(read ? 1 : 0);
        QCOMPARE(mOptions::GetShowTime(), qint16(read ? 1 : 0));
        QCoreApplication::processEvents();
        QCOMPARE(player->seen.size(), told.size());

        gMain->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gMain);
        player.reset();
        RegistryHive::UseFile();
    }
};

ORVANE_TEST_MAIN(TestDamagedStart)
#include "tst_damagedstart.moc"
