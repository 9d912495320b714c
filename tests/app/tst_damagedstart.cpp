#include "LibraryHooks.h"
#include "RegistryHive.h"
#include "SideConnection.h"
#include "StatsHooks.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cGamePlay.h"
#include "frmMain.h"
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
        // Page 2 is the first table's.
        if (bytes.size() < 3 * kPage) return {};
        return bytes.replace(kPage, kPage, QByteArray(kPage, '\0'));
    }
    if (kind == "cut in half") {
        const QByteArray bytes = StoreBytes();
        return bytes.left(bytes.size() / 2);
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

private slots:
    void startsAndTellsOverTheBoard_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("first table page zeroed") << "zeroed page";
        QTest::newRow("another program's database") << "foreign";
        QTest::newRow("cut in half") << "cut in half";
    }
    void startsAndTellsOverTheBoard() {
        QFETCH(QString, kind);
        const QByteArray bytes = Damaged(kind);
        QVERIFY(!bytes.isEmpty());
        orvane::test::TestHome home;
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        orvane::test::WriteFile(file, bytes);
        RegistryHive::UseFile();

        m_Main::hooks() = {};
        LibraryHooks::Install();
        StatsHooks::Install();
        auto player = std::make_unique<Player>();
        m_Main::Main();
        // Nothing is told while the splash is up.
        QVERIFY(player->seen.isEmpty());
        QVERIFY(Splash());
        // Its two seconds are over.
        Splash()->UnloadSplash();
        QTRY_VERIFY(!Splash());
        QVERIFY(gMain && gMain->isVisible());

        const QString told = QString("message: The settings file \"%1\" is damaged. It has been "
                                     "kept as \"%1.damaged\", and the settings start again from "
                                     "their defaults.")
                                 .arg(file);
        QCOMPARE(player->seen.size(), 2);
        QCOMPARE(player->seen[0].what, told);
        QVERIFY(player->seen[0].boardUp);
        QVERIFY(!player->seen[0].splashUp);
        QCOMPARE(player->seen[1].what, QString("select"));
        QVERIFY(player->seen[1].boardUp);
        QCOMPARE(orvane::test::ReadFile(file + ".damaged"), bytes);

        // F2 deals a game of the default name, and the fresh store keeps what is set now.
        gMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(gMain));
        QTest::keyClick(gMain, Qt::Key_F2);
        gMain->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameName(), QString("Freecell"));
        mOptions::SetShowTime(0);
        QCOMPARE(RegistryHive(file)
                     .Read("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options", "ShowTime")
                     ->number,
                 0);
        QCoreApplication::processEvents();
        QCOMPARE(player->seen.size(), 2);

        // The board window closes, and the program with it.
        gMain->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gMain);
        player.reset();
        RegistryHive::UseFile();
    }
};

ORVANE_TEST_MAIN(TestDamagedStart)
#include "tst_damagedstart.moc"
