// A sweep of damage over a settings store the size of a player's (three players, a current
// player, a left ending mark and a hundred-odd settings besides): every field of the header
// given bytes it never holds, and every page zeroed and filled with 0xFF. Whatever a plain scan
// of each table still reads of the damaged file must reach the store that takes its place, and
// the player is told whether it was all, part or none of it.
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

namespace {

const QString kBase = QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\");
constexpr int kPage = 4096;

// The store, closed as the program leaves it (its log folded back into the file).
QByteArray SweepStore() {
    QTemporaryDir dir;
    const QString file = dir.filePath("registry.sqlite");
    {
        RegistryHive hive(file);
        const auto text = [&](const QString& key, const QString& name, const QString& value) {
            hive.Write(kBase + key, name, {RegistryHive::Type::Text, value, 0});
        };
        text("Players", "1", "Bob");
        text("Players", "2", "Carol");
        text("Players", "3", "Dave");
        text("Players", "CurPlayer", "Carol");
        text("General", "Ending",
             "{\"player\":\"Carol\",\"game\":\"Freecell\",\"number\":\"4242\",\"won\":1}");
        text("Endings", "1", "{\"player\":\"Bob\",\"game\":\"Klondike\",\"number\":\"7\"}");
        for (int i = 0; i < 40; ++i)
            hive.Write(kBase + "Options", QString("Option%1").arg(i),
                       RegistryHive::Value::Number(i * 3 - 7));
        for (int list = 0; list < 4; ++list)
            for (int i = 1; i <= 20; ++i)
                text(QString("MRU%1").arg(list), QString::number(i),
                     QString("%USERPROFILE%\\Games\\Saved game number %1 of list %2.vq0")
                         .arg(i)
                         .arg(list));
    }
    return orvane::test::ReadFile(file);
}

struct Row {
    QString key, name;
    int type = 0;
    QString text;
    qint64 number = 0;
};

// The values a plain scan of the table reads from the file at `file`, up to the first page it
// can't read: the rows no reading of the file can fail to give.
QList<Row> ScannedRows(const QString& file, QStringList* keys) {
    QList<Row> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "scan");
        db.setDatabaseName("file:" + QString::fromLatin1(QUrl::toPercentEncoding(file, "/")) +
                           "?immutable=1");
        db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT key_fold, name, type, text, number FROM hive_values NOT INDEXED"))
                while (q.next())
                    rows << Row{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                                q.value(3).toString(), q.value(4).toLongLong()};
            q.finish();
            if (q.exec("SELECT path FROM hive_keys NOT INDEXED"))
                while (q.next()) *keys << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("scan");
    return rows;
}

struct Case {
    QString name;
    QByteArray bytes;
};

// Bytes 0-99 of the header, field by field: each given all zeros, all 0xFF and the number 5.
QList<Case> HeaderCases(const QByteArray& sound) {
    static const QList<std::pair<int, int>> fields{
        {0, 16}, {16, 2}, {18, 1}, {19, 1}, {20, 1},  {21, 1}, {22, 1}, {23, 1},
        {24, 4}, {28, 4}, {32, 4}, {36, 4}, {40, 4},  {44, 4}, {48, 4}, {52, 4},
        {56, 4}, {60, 4}, {64, 4}, {68, 4}, {72, 20}, {92, 4}, {96, 4}};
    QList<Case> cases;
    for (const auto& [at, size] : fields) {
        for (const int fill : {0x00, 0xFF, -5}) {
            QByteArray bytes = sound;
            for (int i = 0; i < size; ++i)
                bytes[at + i] = fill >= 0 ? char(fill) : char(i == size - 1 ? 5 : 0);
            if (bytes == sound) continue;
            cases << Case{QString("header %1+%2 %3")
                              .arg(at)
                              .arg(size)
                              .arg(fill >= 0 ? QString::number(fill, 16) : QString("=5")),
                          bytes};
        }
    }
    return cases;
}

QList<Case> PageCases(const QByteArray& sound) {
    QList<Case> cases;
    for (int page = 1; page * kPage <= sound.size(); ++page)
        for (const char fill : {'\0', '\xFF'})
            cases << Case{
                QString("page %1 %2").arg(page).arg(fill ? "ff" : "00"),
                QByteArray(sound).replace((page - 1) * kPage, kPage, QByteArray(kPage, fill))};
    return cases;
}

// What the player was told, in a word.
QString ToldKind(const QStringList& told) {
    if (told.isEmpty()) return "nothing";
    const QString t = told.join(" | ");
    if (told.size() == 1 && t.contains("have been carried into a new settings file") &&
        !t.contains("part of it"))
        return "carried whole";
    if (told.size() == 1 && t.contains("part of it can't be read")) return "carried part";
    if (told.size() == 1 && t.contains("start again from their defaults")) return "defaults";
    return "other: " + t;
}

} // namespace

class TestStoreDamage : public QObject {
    Q_OBJECT

private slots:
    void whatAScanReadsIsNeverLost() {
        const QByteArray sound = SweepStore();
        QVERIFY(sound.size() >= 8 * kPage);
        QList<Case> cases{{"sound", sound}};
        cases << HeaderCases(sound) << PageCases(sound);

        QMap<QString, int> byKind;
        int lost = 0, scannedRows = 0, keptRows = 0, withPlayers = 0;
        QStringList lostCases;
        for (const Case& c : cases) {
            QTemporaryDir scanDir, dir;
            const QString scanned = scanDir.filePath("registry.sqlite");
            orvane::test::WriteFile(scanned, c.bytes);
            QStringList keys;
            const QList<Row> rows = ScannedRows(scanned, &keys);

            const QString file = dir.filePath("registry.sqlite");
            orvane::test::WriteFile(file, c.bytes);
            orvane::test::ScriptedPrompter prompter;
            RegistryHive hive(file);
            const bool current = hive.Read(kBase + "Players", "CurPlayer").has_value();
            int missing = 0;
            for (const Row& row : rows) {
                // A row the store never writes (a kind of value it does not know) is not a
                // setting of it.
                if (row.type != 1 && row.type != 2 && row.type != 4) continue;
                ++scannedRows;
                const auto v = hive.Read(row.key, row.name);
                const bool same = v && int(v->type) == row.type &&
                                  (row.type == 4 ? v->number == row.number : v->text == row.text);
                if (same)
                    ++keptRows;
                else
                    ++missing;
            }
            for (const QString& key : keys)
                if (!hive.KeyExists(key)) ++missing;
            Prompter::ShowWaiting();
            const QString told = ToldKind(prompter.Texts());
            ++byKind[told];
            // The store at its name afterwards is a sound one that holds what was kept.
            const bool replaced = orvane::test::ReadFile(file) != c.bytes;
            if (told != "nothing" && !replaced) lostCases << c.name + " (told, not replaced)";
            if (current) ++withPlayers;
            if (missing > 0) {
                lost += missing;
                lostCases << QString("%1 (%2 of %3)").arg(c.name).arg(missing).arg(rows.size());
            }
            qInfo("%s: %lld rows scanned, %d lost, told: %s", qPrintable(c.name),
                  qlonglong(rows.size()), missing, qPrintable(told));
            if (told.startsWith("other")) lostCases << c.name + " (" + told + ")";
        }
        QStringList kinds;
        for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
            kinds << QString("%1: %2").arg(it.key()).arg(it.value());
        qInfo("%lld cases; told %s; %d values a scan reads, %d of them kept; the current player "
              "kept in %d cases",
              qlonglong(cases.size()), qPrintable(kinds.join(", ")), scannedRows, keptRows,
              withPlayers);
        QVERIFY2(lost == 0 && lostCases.isEmpty(), qPrintable(lostCases.join(", ")));
    }
};

ORVANE_TEST_MAIN(TestStoreDamage)
#include "tst_storedamage.moc"
