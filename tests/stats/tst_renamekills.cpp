// A player renamed onto a name whose score file is there already: the two files are joined.
// Another copy writes results meanwhile, and the renaming copy is killed at every step of the
// join; every result must end up in exactly one file, under the name the player list shows.
// Each copy is this test program started again on the same home.
#include "CopyProcess.h"
#include "KillPoint.h"
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "TaggedResult.h"
#include "TestData.h"
#include "TestHome.h"
#include "cScore.h"
#include "mCustomize.h"
#include "mPlayers.h"
#include "mScoreFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

using orvane::test::CopyProcess;
namespace KillPoint = orvane::test::KillPoint;

using orvane::test::TaggedResult;

bool Record(const QString& player, const QString& tag) {
    QString error;
    const bool kept = mScoreFile::Append(cScore::ScoreFile(player), TaggedResult(tag), &error);
    if (!kept) std::fprintf(stderr, "not recorded: %s\n", qPrintable(error));
    return kept;
}

QStringList Slots() {
    QStringList out;
    for (int slot = 1; slot <= 20; ++slot)
        if (!mCustomize::GetPlayer(slot).isEmpty()) out << mCustomize::GetPlayer(slot);
    return out;
}

// The tags of a player's results, in file order.
QStringList Tags(const QString& player) {
    QVector<ScoreRecord> records;
    mScoreFile::ReadInto(cScore::ScoreFile(player), player, records);
    QStringList tags;
    for (const ScoreRecord& r : records) tags << r.GameNo;
    return tags;
}

// Every file beside the score files that holds results: score files and whatever a join left.
QStringList ResultFiles() {
    const QFileInfo any(cScore::ScoreFile(QString()));
    return QDir(any.path())
        .entryList({any.completeBaseName() + QStringLiteral("*.sre*")}, QDir::Files | QDir::Hidden);
}

// The tags of every result in every such file.
QStringList AllTags() {
    const QString folder = QFileInfo(cScore::ScoreFile(QString())).path();
    QStringList tags;
    for (const QString& name : ResultFiles()) {
        const auto bytes = mScoreFile::ReadBytes(QDir(folder).filePath(name));
        if (!bytes) continue;
        mScoreFile::ReadLines(
            *bytes,
            [&](const mScoreFile::WrittenLine& w) { tags << mScoreFile::ToRecord(w).GameNo; },
            [&](ScoreRecord&& r) { tags << r.GameNo; });
    }
    return tags;
}

// Copy modes.
int RenameCopy(const QString& from, const QString& to) {
    orvane::test::TestData data;
    orvane::test::ScriptedPrompter prompter; // a failure is told, never waited on
    std::printf("%d\n", mPlayers::Rename(from, to) ? 1 : 0);
    return 0;
}

// Renames P1..Pn to Bob in turn, each after writing three results of its own.
int JoinRoundsCopy(int rounds) {
    orvane::test::TestData data;
    orvane::test::ScriptedPrompter prompter;
    int written = 0;
    for (int i = 1; i <= rounds; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        if (!mPlayers::Add(name)) return 2;
        for (int n = 1; n <= 3; ++n)
            if (Record(name, QStringLiteral("a%1-%2").arg(i).arg(n))) ++written;
        if (!mPlayers::Rename(name, QStringLiteral("Bob"))) return 3;
        // The slot is freed again, so every round renames onto a name no slot holds.
        mCustomize::SetPlayer(mPlayers::FindSlot(QStringLiteral("Bob")), QString(), false);
    }
    std::printf("%d\n", written);
    return 0;
}

// Appends `count` results, to Bob and to each player the other copy renames, in turn.
int AppendCopy(int count, int rounds) {
    orvane::test::TestData data;
    int written = 0;
    for (int n = 1; n <= count; ++n) {
        const QString player =
            n % 2 ? QStringLiteral("Bob") : QStringLiteral("P%1").arg(1 + (n / 2) % rounds);
        if (Record(player, QStringLiteral("b%1").arg(n))) ++written;
    }
    std::printf("%d\n", written);
    return 0;
}

} // namespace

class TestRenameKills : public QObject {
    Q_OBJECT

private slots:
    // With no kill: one copy joins score files over and over while the other appends to both
    // files of each join. No line is lost and none is written twice.
    void aJoinLosesNoLineAnotherCopyAppends() {
        orvane::test::TestData data;
        constexpr int rounds = 12, appends = 240;
        CopyProcess joiner(QProcessEnvironment::systemEnvironment(),
                           {QStringLiteral("--join-rounds"), QString::number(rounds)});
        CopyProcess appender(
            QProcessEnvironment::systemEnvironment(),
            {QStringLiteral("--append"), QString::number(appends), QString::number(rounds)});
        QVERIFY(joiner.Started() && appender.Started());
        const int joined = joiner.ReadLine(120000).toInt();
        const int appended = appender.ReadLine(120000).toInt();
        QCOMPARE(joined, 3 * rounds);
        QCOMPARE(appended, appends);
        QVERIFY(joiner.Finished() && appender.Finished());
        const QStringList tags = AllTags();
        QSet<QString> unique(tags.begin(), tags.end());
        qInfo("lines written: %d; found: %d, of them distinct: %d", joined + appended,
              int(tags.size()), int(unique.size()));
        QCOMPARE(int(unique.size()), joined + appended);
        QCOMPARE(int(tags.size()), joined + appended);
    }

    // A kill left the note of a join into Bob's file. Deleting Bob, or clearing the
    // statistics, first finishes that join: no note outlives the file it joins into, so the
    // cleared results never come back into a later file of Bob's (which may well get the freed
    // file's identity, as the note counts on it).
    void aChangeOfTheScoreFilesFinishesALeftJoinFirst_data() {
        QTest::addColumn<bool>("clear"); // Clear Statistics, or Bob deleted
        QTest::newRow("Bob deleted") << false;
        QTest::newRow("statistics cleared") << true;
    }
    void aChangeOfTheScoreFilesFinishesALeftJoinFirst() {
        QFETCH(bool, clear);
        orvane::test::TestHome home;
        orvane::test::TestData data;
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetPlayer(1, QStringLiteral("Ann"), true);
        mCustomize::SetPlayer(2, QStringLiteral("Bob"), false);
        for (const char* tag : {"bob1", "bob2"}) QVERIFY(Record(QStringLiteral("Bob"), tag));
        for (const char* tag : {"p1", "p2"}) QVERIFY(Record(QStringLiteral("Player1"), tag));
        const QString bobFile = cScore::ScoreFile(QStringLiteral("Bob"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(bobFile).constData(), &st) == 0);
        QVERIFY(QFile::rename(
            cScore::ScoreFile(QStringLiteral("Player1")),
            bobFile +
                QStringLiteral(".join-%1-%2").arg(quint64(st.st_ino)).arg(qint64(st.st_size))));
        if (clear) {
            prompter.QueueYesNo(true);
            cScore score;
            score.ClearStat();
        } else {
            QVERIFY(mPlayers::Delete(QStringLiteral("Bob")));
        }
        QCOMPARE(ResultFiles(), QStringList());
        QCOMPARE(prompter.Texts().filter("could not").size(), 0);
    }

    // Player1 (3 results) is renamed Bob, whose file holds 2. The renaming copy is killed before
    // each of its file-system calls in turn; another copy then records a win for Bob, and the
    // next start finishes what was left. Every result is then in exactly one file, and the
    // listed player holds Player1's results.
    void aKilledJoinAddsTheOldResultsOnce() {
        const QStringList old{"p1", "p2", "p3"}, bob{"bob1", "bob2"};
        long points = 0;
        int wrong = 0;
        for (long at = 0; at <= points; ++at) {
            orvane::test::TestHome home;
            orvane::test::TestData data;
            orvane::test::ScriptedPrompter prompter;
            mCustomize::SetPlayer(1, QStringLiteral("Player1"), false);
            mCustomize::SetCurPlayer(QStringLiteral("Player1"));
            for (const QString& tag : old) QVERIFY(Record(QStringLiteral("Player1"), tag));
            for (const QString& tag : bob) QVERIFY(Record(QStringLiteral("Bob"), tag));
            const QString folder = QFileInfo(cScore::ScoreFile(QString())).path();
            const QString log = home.Root() + QStringLiteral("/calls.log");
            {
                CopyProcess a(
                    KillPoint::Env(QProcessEnvironment::systemEnvironment(),
                                   folder + ':' + home.ConfigHome(), log, at),
                    {QStringLiteral("--rename"), QStringLiteral("Player1"), QStringLiteral("Bob")});
                QVERIFY(a.Started());
                QVERIFY(a.Finished());
                QCOMPARE(a.Crashed(), at != 0);
            }
            if (at == 0) {
                points = KillPoint::Calls(log).size();
                qInfo("kill points: %ld", points);
                QVERIFY(points > 0);
            }
            // Another copy's win for the new name, then the next start.
            QVERIFY(Record(QStringLiteral("Bob"), QStringLiteral("win")));
            RegistryHive::UseFile();
            mPlayers::FinishRename();

            const QStringList listed = Slots();
            const QStringList all = AllTags();
            QStringList expected = old + bob + QStringList{"win"};
            QStringList sortedAll = all, sortedExpected = expected;
            sortedAll.sort();
            sortedExpected.sort();
            const QString player = listed.value(0);
            QStringList held = Tags(player);
            bool ok = sortedAll == sortedExpected && listed.size() == 1 &&
                      ResultFiles().size() == (player == QLatin1String("Bob") ? 1 : 2);
            for (const QString& tag : old) ok = ok && held.count(tag) == 1;
            if (player == QLatin1String("Bob")) ok = ok && held.count("win") == 1;
            if (!ok) {
                ++wrong;
                qWarning("killed before call %ld: listed %s; files %s; results %s", at,
                         qPrintable(listed.join(',')), qPrintable(ResultFiles().join(',')),
                         qPrintable(all.join(',')));
            }
        }
        qInfo("kill points: %ld, wrong: %d", points, wrong);
        QCOMPARE(wrong, 0);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--rename") == 0) {
        QApplication app(argc, argv);
        return RenameCopy(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--join-rounds") == 0) {
        QApplication app(argc, argv);
        return JoinRoundsCopy(QByteArray(argv[2]).toInt());
    }
    if (argc == 4 && qstrcmp(argv[1], "--append") == 0) {
        QApplication app(argc, argv);
        return AppendCopy(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    }
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    TestRenameKills tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_renamekills.moc"
