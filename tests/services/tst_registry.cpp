#include "RegistryError.h"
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "SideConnection.h"
#include "StoreFolder.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cRegistry.h"
#include "mRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

using orvane::test::DataHome;
using orvane::test::ScriptedPrompter;

namespace {
const QString kBase = QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0");

// The bytes of an SQLite database made by `statements` (run by a connection of its own).
QByteArray DatabaseBytes(const QStringList& statements) {
    QTemporaryDir dir;
    const QString file = dir.filePath("made.sqlite");
    if (!orvane::test::RunSql(file, statements)) return {};
    return orvane::test::ReadFile(file);
}

// A sound settings store of a few pages, with its second page overwritten by zeros.
QByteArray ZeroedPageBytes() {
    QTemporaryDir dir;
    const QString file = dir.filePath("store.sqlite");
    {
        RegistryHive hive(file);
        RegistryHive::Value v;
        v.text = QString(200, 'x');
        for (int i = 0; i < 100; ++i) hive.Write("Software\\Test", QString::number(i), v);
    }
    QByteArray bytes = orvane::test::ReadFile(file);
    const int page = 4096;
    if (bytes.size() >= 3 * page)
        bytes.replace(page, page, QByteArray(page, '\0'));
    else
        bytes.clear();
    return bytes;
}

// A sound settings store with a setting in it (Options\RangeIndex 9), its header's write and
// read version bytes (18 and 19) set to `write` and `read`.
QByteArray VersionBytes(char write, char read) {
    QTemporaryDir dir;
    const QString file = dir.filePath("store.sqlite");
    {
        RegistryHive hive(file);
        hive.Write(kBase + "\\Options", "RangeIndex", RegistryHive::Value::Number(9));
    }
    QByteArray bytes = orvane::test::ReadFile(file);
    if (bytes.size() < 100) return {};
    bytes[18] = write;
    bytes[19] = read;
    return bytes;
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
    std::unique_ptr<DataHome> fx_;

private slots:
    void init() { fx_ = std::make_unique<DataHome>(); }
    void cleanup() { fx_.reset(); }

    void hiveLivesInTheUsersConfigFolder() {
        QCOMPARE(RegistryHive::DefaultFile(),
                 fx_->home.ConfigHome() + "/Tarvex Technologies/registry.sqlite");
        mRegistry::SaveString("General", "LastGName", "Penguin");
        QVERIFY(QFile::exists(RegistryHive::DefaultFile()));
    }

    void textRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("empty") << "" << cRegistry::REG_SZ << "";
        QTest::newRow("name") << "Ann O'Neil" << cRegistry::REG_SZ << "Ann O'Neil";
        QTest::newRow("utf-8") << "Zoë Ærø 日本 ♠" << cRegistry::REG_SZ << "Zoë Ærø 日本 ♠";
        QTest::newRow("variable path") << "%ORVANE_T%\\x" << cRegistry::REG_EXPAND_SZ << "/tee\\x";
        QTest::newRow("unset variable")
            << "%ORVANE_UNSET%/x" << cRegistry::REG_EXPAND_SZ << "%ORVANE_UNSET%/x";
        QTest::newRow("50%%") << "50%%" << cRegistry::REG_SZ << "50%%";
        QTest::newRow("100%") << "100%" << cRegistry::REG_SZ << "100%";
        QTest::newRow("%%a%") << "%%a%" << cRegistry::REG_SZ << "%%a%";
        QTest::newRow("a%b") << "a%b" << cRegistry::REG_SZ << "a%b";
        // A stored name or path never changes under expansion, even naming a set variable.
        QTest::newRow("name like a variable") << "%ORVANE_T%" << cRegistry::REG_SZ << "%ORVANE_T%";
        QTest::newRow("path with a variable inside")
            << "/home/ann/%ORVANE_T%/Win.wav" << cRegistry::REG_SZ
            << "/home/ann/%ORVANE_T%/Win.wav";
        QTest::newRow("typed text") << "a %ORVANE_T% b" << cRegistry::REG_SZ << "a %ORVANE_T% b";
    }
    void textRoundTrip() {
        QFETCH(QString, text);
        QFETCH(int, storedType);
        QFETCH(QString, readBack);
        qputenv("ORVANE_T", "/tee");
        mRegistry::SaveString("Players", "1", text);
        QCOMPARE(mRegistry::GetString("Players", "1", "default"), readBack);
        QCOMPARE(gRegistry->ValueType(), storedType);
        qunsetenv("ORVANE_T");
    }

    void absentGivesDefaultStoredEmptyGivesEmpty() {
        QCOMPARE(mRegistry::GetString("General", "LastGName", "Freecell"), QString("Freecell"));
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(6));
        mRegistry::SaveString("General", "LastGName", "");
        QCOMPARE(mRegistry::GetString("General", "LastGName", "Freecell"), QString(""));
        // Another section of the same name is untouched.
        QCOMPARE(mRegistry::GetString("Select", "LastGName", "x"), QString("x"));
    }

    void numberRoundTrip_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<qint64>("stored"); // the four bytes, as unsigned
        QTest::newRow("0") << 0 << qint64(0);
        QTest::newRow("1") << 1 << qint64(1);
        QTest::newRow("-1") << -1 << qint64(0xFFFFFFFF);
        QTest::newRow("max") << 32767 << qint64(32767);
        QTest::newRow("min") << -32768 << qint64(0xFFFF8000);
    }
    void numberRoundTrip() {
        QFETCH(int, number);
        QFETCH(qint64, stored);
        mRegistry::SaveNumber("Options", "ShowTime", qint16(number));
        QCOMPARE(mRegistry::GetNumber("Options", "ShowTime", 99), qint16(number));
        QCOMPARE(gRegistry->ValueType(), cRegistry::REG_DWORD);
        const auto raw = RegistryHive::Shared().Read(kBase + "\\Options", "ShowTime");
        QVERIFY(raw && raw->type == RegistryHive::Type::Number);
        QCOMPARE(qint64(quint32(raw->number)), stored);
    }

    // What GetNumber makes of stored values no 16-bit setting can hold.
    void numberOutside16Bits_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("expected");
        const int N = int(RegistryHive::Type::Number), T = int(RegistryHive::Type::Text);
        QTest::newRow("32768") << N << "" << 32768 << 99;
        QTest::newRow("70000") << N << "" << 70000 << 99;
        QTest::newRow("-32769") << N << "" << -32769 << 99;
        QTest::newRow("0xFFFF") << N << "" << 0xFFFF << 99;
        QTest::newRow("text 7") << T << "7" << 0 << 7;
        QTest::newRow("text -12 with blanks") << T << " -12 " << 0 << -12;
        QTest::newRow("text 70000") << T << "70000" << 0 << 99;
        QTest::newRow("text abc") << T << "abc" << 0 << 99;
        QTest::newRow("text 1.5") << T << "1.5" << 0 << 99;
        QTest::newRow("text empty") << T << "" << 0 << 99;
    }
    void numberOutside16Bits() {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(int, expected);
        RegistryHive::Value v;
        v.type = RegistryHive::Type(type);
        v.text = text;
        v.number = number;
        QCOMPARE(RegistryHive::Shared().Write(kBase + "\\Options", "RangeIndex", v),
                 RegistryHive::WriteResult::Ok);
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 99), qint16(expected));
    }

    void storedNumberReadsAsText() {
        mRegistry::SaveNumber("Options", "ShowTime", 7);
        QCOMPARE(mRegistry::GetString("Options", "ShowTime", ""), QString("7"));
        mRegistry::SaveNumber("Options", "ShowTime", -1);
        QCOMPARE(mRegistry::GetString("Options", "ShowTime", ""), QString("-1"));
    }

    void firstWriteCreatesEachKeyAndNamesIgnoreCase() {
        RegistryHive& hive = RegistryHive::Shared();
        QVERIFY(!hive.KeyExists("Software"));
        mRegistry::SaveNumber("Options", "ShowTime", 0);
        for (const QString& key :
             {QString("Software"), QString("Software\\Tarvex Technologies"),
              QString("Software\\Tarvex Technologies\\Orvane 5.0"), kBase, kBase + "\\Options"})
            QVERIFY2(hive.KeyExists(key), qPrintable(key));
        QVERIFY(hive.KeyExists("SOFTWARE\\tarvex technologies"));
        QCOMPARE(mRegistry::GetNumber("OPTIONS", "showtime", 5), qint16(0));
        mRegistry::SaveNumber("options", "SHOWTIME", 1);
        QCOMPARE(mRegistry::GetNumber("Options", "ShowTime", 5), qint16(1));
        // Letter case beyond ASCII folds too.
        mRegistry::SaveString("Players", "ÉLAN", "x");
        QCOMPARE(mRegistry::GetString("players", "élan", ""), QString("x"));
    }

    // Another running copy has its own connection. Reads come from memory, and the first read
    // of the next event-loop pass sees the other copy's write.
    // Behind a link the store's log lies beside the file linked to, where it is not watched:
    // the reads then ask at each pass of the event loop instead.
    void readsSeeAnotherCopysWrite_data() {
        QTest::addColumn<bool>("behindALink");
        QTest::newRow("store in its place") << false;
        QTest::newRow("store behind a link") << true;
    }
    void readsSeeAnotherCopysWrite() {
        QFETCH(bool, behindALink);
        QString file = RegistryHive::DefaultFile();
        if (behindALink) {
            const QString real = QFileInfo(file).absolutePath() + "/elsewhere/registry.sqlite";
            QVERIFY(QDir().mkpath(QFileInfo(real).absolutePath()));
            RegistryHive made(real);
            QCOMPARE(made.Write(kBase + "\\Options", "ShowTime", {}),
                     RegistryHive::WriteResult::Ok);
            QVERIFY(QFile::link(real, file));
            file = real;
        }
        QCOMPARE(mRegistry::GetNumber("Options", "AutoPlay", 1), qint16(1));
        QVERIFY(mRegistry::SaveNumber("Options", "ShowTime", 1));
        RegistryHive other(file);
        QCOMPARE(other.Write(kBase + "\\Options", "AutoPlay", RegistryHive::Value::Number(0)),
                 RegistryHive::WriteResult::Ok);
        QCoreApplication::processEvents();
        QCOMPARE(mRegistry::GetNumber("Options", "AutoPlay", 1), qint16(0));
        QVERIFY(mRegistry::SaveNumber("Options", "AutoPlay", 1));
        QCoreApplication::processEvents();
        QCOMPARE(other.Read(kBase + "\\Options", "AutoPlay")->number, 1);
        // A write brings in what the other copy wrote before it, even within one pass.
        QCOMPARE(other.Write(kBase + "\\Options", "RangeIndex", RegistryHive::Value::Number(7)),
                 RegistryHive::WriteResult::Ok);
        QVERIFY(mRegistry::SaveNumber("Options", "ShowTime", 0));
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(7));
    }

    // A store made by another copy after this one started reading is found.
    void readsFindAStoreAnotherCopyCreated() {
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(6));
        QVERIFY(!QFile::exists(RegistryHive::DefaultFile()));
        RegistryHive other(RegistryHive::DefaultFile());
        QCOMPARE(other.Write(kBase + "\\Options", "RangeIndex", RegistryHive::Value::Number(3)),
                 RegistryHive::WriteResult::Ok);
        QCoreApplication::processEvents();
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(3));
    }

    void failedWriteIsToldOnceAndChangesNothing_data() {
        QTest::addColumn<QStringList>("triggers");
        QTest::addColumn<int>("number");
        QTest::newRow("key can't be created")
            << QStringList{"CREATE TRIGGER refuse BEFORE INSERT ON hive_keys"
                           " BEGIN SELECT RAISE(ABORT, 'no'); END"}
            << RegistryError::ErrCreateKey;
        QTest::newRow("value can't be set")
            << orvane::test::RefuseValues() << RegistryError::ErrSetValue;
    }
    void failedWriteIsToldOnceAndChangesNothing() {
        QFETCH(QStringList, triggers);
        QFETCH(int, number);
        QCOMPARE(number == RegistryError::ErrSetValue, number == -2147194455);
        QVERIFY(mRegistry::SaveNumber("Options", "ShowTime", 0));
        QVERIFY(orvane::test::RunSql(RegistryHive::DefaultFile(), triggers));

        ScriptedPrompter prompter;
        QVERIFY(!mRegistry::SaveNumber("Options", "ShowTime", 1));
        QVERIFY(!mRegistry::SaveNumber("Options", "ShowTime", 1));
        QVERIFY(!mRegistry::SaveString("Players", "CurPlayer", "Ann"));
        QCOMPARE(prompter.Texts(), QStringList()); // not inside the code that wrote
        QCoreApplication::processEvents();
        // The failures of one moment are told in one box, the first one's.
        QCOMPARE(prompter.Texts(),
                 (QStringList{"Failed to set registry value Key: '-2147483647',Section: "
                              "'Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options',Key: "
                              "'ShowTime' to value: '1'"}));
        QCOMPARE(mRegistry::GetNumber("Options", "ShowTime", 5), qint16(0));
        QCOMPARE(mRegistry::GetString("Players", "CurPlayer", "none"), QString("none"));
        QVERIFY(!RegistryHive::Shared().KeyExists(kBase + "\\Players"));
        RegistryHive other(RegistryHive::DefaultFile());
        QCOMPARE(other.Read(kBase + "\\Options", "ShowTime")->number, 0);
        QVERIFY(!other.Read(kBase + "\\Players", "CurPlayer"));
    }

    // A store that can't be opened at all (here its folder would have to be a file): the
    // settings live in memory for the session, and the player is told once.
    void unwritableStoreKeepsSettingsInMemory() {
        QFile blocker(fx_->home.Root() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RegistryHive::UseFile(blocker.fileName() + "/registry.sqlite");
        QCOMPARE(mRegistry::GetString("General", "LastGName", "Freecell"), QString("Freecell"));
        ScriptedPrompter prompter;
        QVERIFY(mRegistry::SaveNumber("General", "UnFin", 1));
        QVERIFY(mRegistry::SaveString("General", "LastGName", "Penguin"));
        QCoreApplication::processEvents();
        QVERIFY(mRegistry::SaveNumber("General", "UnFin", 0));
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts().at(0).startsWith(
                     "Failed to set registry value Key: '-2147483647',Section: "
                     "'Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\General',Key: "
                     "'UnFin' to value: '1'"),
                 qPrintable(prompter.Texts().at(0)));
        QCOMPARE(mRegistry::GetNumber("General", "UnFin", 5), qint16(0));
        QCOMPARE(mRegistry::GetString("General", "LastGName", "Freecell"), QString("Penguin"));
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }

    // Something at the store's place that is no file of ours: SQLite would wait for ever on a
    // pipe and read a device without end. It is left alone, and the session keeps its
    // settings in memory; the player is told once.
    void storeThatIsNoFileIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("/dev/zero through a link") << "zero";
        QTest::newRow("folder") << "folder";
        QTest::newRow("dangling link") << "dangling";
    }
    void storeThatIsNoFileIsLeftAlone() {
        QFETCH(QString, kind);
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(orvane::test::PutOddThing(kind, file));
        const QFileInfo before(file);

        ScriptedPrompter prompter;
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(6));
        QVERIFY(mRegistry::SaveNumber("Options", "RangeIndex", 3));
        QVERIFY(mRegistry::SaveString("Players", "1", "Ann"));
        QCoreApplication::processEvents();
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(3));
        QCOMPARE(mRegistry::GetString("Players", "1", ""), QString("Ann"));
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts().at(0).endsWith("changes are kept until the program closes."));
        const QFileInfo after(file);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.exists(), before.exists());
        QVERIFY(!QFileInfo::exists(file + ".damaged"));
    }

    // A damaged store would fail every write for good: it is kept beside, and the settings
    // start again from their defaults in a fresh one, or go on with what it held where it can
    // still be read whole (a header that only forbids writing) or in part (the page of its keys
    // lost, its values still there).
    void damagedStoreIsKeptAsideAndSettingsStartAfresh_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("carried");
        QTest::newRow("not a database") << QByteArray(4096, 'x') << false;
        QTest::newRow("cut-off database header")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xff') << false;
        QTest::newRow("wrong tables")
            << DatabaseBytes({"CREATE TABLE scores (name TEXT, points INTEGER)",
                              "INSERT INTO scores VALUES ('Ann', 3)"})
            << false;
        QTest::newRow("wrong columns")
            << DatabaseBytes({"CREATE TABLE hive_keys (fold TEXT, path TEXT)",
                              "CREATE TABLE hive_values (key_fold TEXT, value TEXT)"})
            << false;
        QTest::newRow("zeroed page of the keys") << ZeroedPageBytes() << false;
        // SQLite reads such a file but refuses every write to it, at every start.
        QTest::newRow("write version too new, log kept") << VersionBytes(3, 2) << true;
        QTest::newRow("write version too new, no log") << VersionBytes(3, 1) << true;
    }
    void damagedStoreIsKeptAsideAndSettingsStartAfresh() {
        QFETCH(QByteArray, content);
        QFETCH(bool, carried);
        QVERIFY(!content.isEmpty());
        const QString file = RegistryHive::DefaultFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        for (const QString& name : {file, file + ".damaged"}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ScriptedPrompter prompter;
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(carried ? 9 : 6));
        QVERIFY(mRegistry::SaveNumber("Options", "RangeIndex", 3));
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(3));
        QCoreApplication::processEvents();
        const QString told = carried ? "The settings file \"%1\" is damaged. It has been kept as "
                                       "\"%1.damaged-2\", and the settings it held have been "
                                       "carried into a new settings file in its place."
                                     : "The settings file \"%1\" is damaged. It has been kept as "
                                       "\"%1.damaged-2\", and the settings start again from their "
                                       "defaults.";
        // Where only the page of the keys is lost, the values on the other pages are carried.
        const bool part = QTest::currentDataTag() == QByteArray("zeroed page of the keys");
        if (part) {
            QCOMPARE(prompter.Texts(),
                     QStringList{QString("The settings file \"%1\" is damaged, and part of it "
                                         "can't be read. It has been kept as \"%1.damaged-2\"; "
                                         "the 100 settings that could still be read have been "
                                         "carried into a new settings file in its place, and the "
                                         "others start again from their defaults.")
                                     .arg(file)});
            QCOMPARE(RegistryHive(file).Read("Software\\Test", "99")->text, QString(200, 'x'));
        } else {
            QCOMPARE(prompter.Texts(), QStringList{told.arg(file)});
        }
        QCOMPARE(mRegistry::StartedFresh(), !carried);
        QCOMPARE(mRegistry::StoreUnread(), !carried);
        // A fresh store took its place.
        RegistryHive other(file);
        QCOMPARE(other.Read(kBase + "\\Options", "RangeIndex")->number, 3);
        // An earlier damaged copy is not overwritten.
        for (const QString& name : {file + ".damaged", file + ".damaged-2"}) {
            QFile kept(name);
            QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(kept.readAll(), content);
        }
    }

    // A refused write names the setting; its value only where it fits on a line of the box,
    // so that a long one (a game's ending mark) does not fill the screen.
    void refusedWriteShowsOnlyAShortValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("short") << "Ann" << true;
        QTest::newRow("just fits") << QString(cRegistry::kShownValueLength, 'x') << true;
        QTest::newRow("a character too long")
            << QString(cRegistry::kShownValueLength + 1, 'x') << false;
        QTest::newRow("two short lines") << "{\"a\": 1,\n\"b\": 2}" << false;
        QTest::newRow("an ending mark")
            << QString("{\"game\": \"Freecell\", \"no\": 757285,\r\n\"file\": \"%1\"}")
                   .arg(QString(4000, 'Q'))
            << false;
    }
    void refusedWriteShowsOnlyAShortValue() {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        QVERIFY(mRegistry::SaveNumber("General", "UnFin", 0));
        QVERIFY(orvane::test::RunSql(RegistryHive::DefaultFile(), orvane::test::RefuseValues()));
        ScriptedPrompter prompter;
        QVERIFY(!mRegistry::SaveString("General", "Ending", value));
        QCoreApplication::processEvents();
        const QString named = "Failed to set registry value Key: '-2147483647',Section: "
                              "'Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\General',Key: "
                              "'Ending'";
        QCOMPARE(prompter.Texts(),
                 QStringList{shown ? named + " to value: '" + value + "'" : named});
    }

    // What the session's settings are at its start, whatever the store it finds: read from a
    // store kept before it (even one that can't be written now), or fresh (none there, one set
    // aside as damaged, one that can't be read). The player hears once which it is.
    void storedSettingsAtTheStart_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<bool>("memoryOnly");
        QTest::addColumn<QString>("told");
        QTest::newRow("no store") << "none" << true << false << "";
        QTest::newRow("good store") << "good" << false << false << "";
        QTest::newRow("damaged store, set aside")
            << "damaged" << true << false
            << "The settings file \"%1\" is damaged. It has been kept as \"%1.damaged\", and "
               "the settings start again from their defaults.";
        QTest::newRow("store whose header forbids writes, carried over")
            << "write version" << false << false
            << "The settings file \"%1\" is damaged. It has been kept as \"%1.damaged\", and "
               "the settings it held have been carried into a new settings file in its place.";
        QTest::newRow("store in a read-only folder")
            << "read-only" << false << true
            << "The settings file \"%1\" can't be changed. The settings kept in it are used, "
               "and changes are kept until the program closes.";
        QTest::newRow("store in a full folder")
            << "full" << false << true
            << "The settings file \"%1\" can't be changed. The settings kept in it are used, "
               "and changes are kept until the program closes.";
        QTest::newRow("store nobody may read")
            << "unreadable" << true << true
            << "The settings file \"%1\" can't be read. The settings start from their "
               "defaults, and changes are kept until the program closes.";
    }
    void storedSettingsAtTheStart() {
        QFETCH(QString, kind);
        QFETCH(bool, fresh);
        QFETCH(bool, memoryOnly);
        QFETCH(QString, told);
        const QString file = RegistryHive::DefaultFile();
        std::unique_ptr<orvane::test::StoreFolder> folder;
        if (kind == "damaged" || kind == "write version") {
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            orvane::test::WriteFile(file,
                                    kind == "damaged" ? QByteArray(4096, 'x') : VersionBytes(3, 2));
        } else if (kind != "none") {
            folder = std::make_unique<orvane::test::StoreFolder>(
                kind, QList<orvane::test::StoreFolder::Setting>{{"Options", "RangeIndex", 9}});
            if (folder->Why().contains("mount")) QSKIP(qPrintable(folder->Why()));
            QCOMPARE(folder->Why(), QString());
        }
        const auto rights = std::make_unique<orvane::test::OwnerRightsOnly>();
        ScriptedPrompter prompter;
        QCOMPARE(mRegistry::StartedFresh(), fresh);
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(fresh ? 6 : 9));
        QCOMPARE(mRegistry::MemoryOnly(), memoryOnly);
        QCOMPARE(mRegistry::Unreadable(), kind == "unreadable");
        QCOMPARE(mRegistry::StoreUnread(), kind == "unreadable" || kind == "damaged");
        // What is set now holds for the session, and nothing more is told of it.
        QVERIFY(mRegistry::SaveNumber("Options", "RangeIndex", 3));
        QCOMPARE(mRegistry::GetNumber("Options", "RangeIndex", 6), qint16(3));
        QVERIFY(mRegistry::SaveString("Players", "CurPlayer", "Bob"));
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts(), told.isEmpty() ? QStringList() : QStringList{told.arg(file)});
        QCOMPARE(mRegistry::StartedFresh(), fresh);
        RegistryHive::UseFile();
    }
};

ORVANE_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
