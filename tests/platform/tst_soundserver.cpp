#include "SoundPlayer.h"
#include "SoundServer.h"
#include "TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

using orvane::test::SoundServer;
using orvane::test::TestHome;

namespace {

// What the program that ends while the server is stopped answers at its end.
constexpr int kEndStatus = 7;

QString SourceFile(const QString& name) {
    return QStringLiteral(ORVANE_SOURCE_DIR "/assets/sounds/") + name;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A plain PCM wave file with a tone of `ms`, as a player might record one of their own.
QByteArray ToneWave(int ms, int rate, int channels) {
    const int frames = rate * ms / 1000;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(12000.0 * std::sin(2 * M_PI * 660.0 * i / rate)));
        for (int c = 0; c < channels; ++c) data.append(reinterpret_cast<const char*>(&v), 2);
    }
    QByteArray w("RIFF");
    auto u32 = [&w](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        w.append(reinterpret_cast<const char*>(&le), 4);
    };
    auto u16 = [&w](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        w.append(reinterpret_cast<const char*>(&le), 2);
    };
    u32(quint32(36 + data.size()));
    w.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(quint16(channels));
    u32(quint32(rate));
    u32(quint32(rate * channels * 2));
    u16(quint16(channels * 2));
    u16(16);
    w.append("data");
    u32(quint32(data.size()));
    return w + data;
}

// How long the sound of a 16-bit mono wave file lasts, from its first to its last sample above
// what the recording counts as sound.
int LoudMs(const QByteArray& wave) {
    const qsizetype data = wave.indexOf("data");
    if (data < 0) return 0;
    qsizetype first = -1, last = -1;
    const qsizetype begin = data + 8, n = (wave.size() - begin) / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const qint16 v = qFromLittleEndian<qint16>(wave.constData() + begin + 2 * i);
        if (std::abs(int(v)) <= SoundServer::kLoud) continue;
        if (first < 0) first = i;
        last = i;
    }
    return first < 0 ? 0 : int((last - first) * 1000 / 44100);
}

} // namespace

// The Qt player on a real sound server (a private PulseAudio with a null sink): what it plays
// is recorded from the sink, so a sound the server drops, or a file that stops the program, is
// seen as it is met.
class TestSoundServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!SoundServer::Available()) QSKIP("needs pulseaudio and parec");
        server_ = std::make_unique<SoundServer>();
        QVERIFY2(server_->Start(), qPrintable(server_->Error()));
    }
    void cleanupTestCase() {
        SoundPlayer::Current().Stop();
        server_.reset();
    }
    void init() {
        SoundPlayer::Current().Stop();
        // What was playing before has died away before listening starts.
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        server_->Clear();
    }

    // Each default sound reaches the speakers, the short ones too.
    void everyDefaultSoundIsHeard_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"Sel.wav", "AutoPlay.wav", "Start.wav", "Undo.wav", "Win.wav"})
            QTest::newRow(n) << n;
    }
    void everyDefaultSoundIsHeard() {
        QFETCH(QString, name);
        const int lasts = LoudMs(ReadAll(SourceFile(name)));
        QVERIFY(lasts > 0);
        ListenTo([&] { SoundPlayer::Current().Play(SourceFile(name)); }, 1);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(server_->Sounds(), 1);
        // All of it: a server that drops a short stream lets only its first click through.
        QVERIFY2(
            server_->HeardMs() >= lasts - std::max(10, lasts / 5),
            qPrintable(QStringLiteral("heard %1 ms of %2").arg(server_->HeardMs()).arg(lasts)));
    }

    // A player's own sound may be far shorter than the server's buffering; it is heard all
    // the same, whatever its rate and channels.
    void aShortSoundOfThePlayersOwnIsHeard_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("20 ms mono") << 20 << 44100 << 1;
        QTest::newRow("40 ms stereo 22 kHz") << 40 << 22050 << 2;
        QTest::newRow("90 ms stereo 48 kHz") << 90 << 48000 << 2;
    }
    void aShortSoundOfThePlayersOwnIsHeard() {
        QFETCH(int, ms);
        QFETCH(int, rate);
        QFETCH(int, channels);
        TestHome home;
        const QString path = home.Root() + "/mine.wav";
        QVERIFY(WriteAll(path, ToneWave(ms, rate, channels)));
        SoundPlayer::Current().Play(path);
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        QVERIFY2(server_->HeardMs() >= ms - std::max(10, ms / 5),
                 qPrintable(QStringLiteral("heard %1 ms of %2").arg(server_->HeardMs()).arg(ms)));
    }

    // A new sound stops the one playing: the long win sound is cut by the drop sound.
    void aNewSoundStopsTheOnePlaying() {
        SoundPlayer& player = SoundPlayer::Current();
        player.Play(SourceFile("Win.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        player.Play(SourceFile("Sel.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        QVERIFY2(server_->HeardMs() < LoudMs(ReadAll(SourceFile("Win.wav"))) / 2,
                 qPrintable(QString::number(server_->HeardMs())));
    }

    // A sound server slow to take a new stream never holds up the board: with the server
    // stopped, the play call comes back while it is still stopped, and the sound is heard once
    // the server goes on.
    void aStalledServerNeverHoldsUpThePlayer() {
        SoundPlayer& player = SoundPlayer::Current();
        // Connected already, as in a game: what the server is slow to take is the new stream.
        player.Play(SourceFile("Sel.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        server_->Clear();
        QVERIFY(server_->Pause());
        // Should the call wait for the server, the server is let go after a while, so that the
        // test fails instead of hanging.
        std::mutex mutex;
        std::condition_variable back;
        bool returned = false, letGo = false;
        std::thread watch([&] {
            std::unique_lock lock(mutex);
            if (!back.wait_for(lock, std::chrono::seconds(10), [&] { return returned; })) {
                letGo = true;
                server_->Resume();
            }
        });
        player.Play(SourceFile("Undo.wav"));
        {
            const std::lock_guard lock(mutex);
            returned = true;
        }
        back.notify_all();
        watch.join();
        QVERIFY2(!letGo, "the play call waited for the stopped sound server");
        QVERIFY(server_->Resume());
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        QCOMPARE(server_->Sounds(), 1);
        const int lasts = LoudMs(ReadAll(SourceFile("Undo.wav")));
        QVERIFY2(
            server_->HeardMs() >= lasts - std::max(10, lasts / 5),
            qPrintable(QStringLiteral("heard %1 ms of %2").arg(server_->HeardMs()).arg(lasts)));
    }

    // The program's end never waits on the sound server: a program that plays its sounds and
    // ends while the server is stopped ends all the same, with its own exit status. Either the
    // stream is open already and the sounds only wait to be written, or the first sound's
    // stream is still being opened, deep inside the server's client, as the program ends.
    void theEndNeverWaitsOnAStalledServer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("stream open before the stall") << "connected";
        QTest::newRow("first sound during the stall") << "stalled";
    }
    void theEndNeverWaitsOnAStalledServer() {
        QFETCH(QString, how);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (how == "stalled") QVERIFY(server_->Pause());
        program.start(QCoreApplication::applicationFilePath(), {"--end-while-playing", how});
        QVERIFY(program.waitForStarted(30000));
        const auto line = [&program] {
            for (int i = 0; i < 600 && !program.canReadLine(); ++i)
                if (!program.waitForReadyRead(100) && program.state() != QProcess::Running) break;
            return QString::fromUtf8(program.readLine()).trimmed();
        };
        if (how == "connected") {
            QCOMPARE(line(), QStringLiteral("played"));
            QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 5000);
            QVERIFY(server_->Pause());
            program.write("go\n");
        }
        QCOMPARE(line(), QStringLiteral("closing"));
        const bool ended = program.waitForFinished(20000);
        if (!ended) program.kill();
        QVERIFY(server_->Resume());
        program.waitForFinished();
        QVERIFY2(ended, "the program waited for the stopped sound server at its end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), kEndStatus);
    }

    // A damaged file is silence, however often it is played, and the next good sound is heard.
    void aDamagedSoundNeverStopsTheProgram_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = ReadAll(SourceFile("Undo.wav"));
        QVERIFY(good.size() > 44);
        QTest::newRow("header cut at 30 bytes") << good.left(30);
        QByteArray huge = good;
        const qsizetype data = huge.indexOf("data");
        QVERIFY(data > 0);
        const quint32 size = qToLittleEndian(quint32(0xFFFFFFF0));
        huge.replace(data + 4, 4, reinterpret_cast<const char*>(&size), 4);
        QTest::newRow("data size 0xFFFFFFF0") << huge;
        QTest::newRow("no data chunk") << good.left(good.indexOf("data"));
        QTest::newRow("fmt size beyond the file")
            << good.left(12) + QByteArray("fmt \xFF\xFF\xFF\x7F", 8);
    }
    void aDamagedSoundNeverStopsTheProgram() {
        QFETCH(QByteArray, bytes);
        TestHome home;
        const QString path = home.Root() + "/damaged.wav";
        QVERIFY(WriteAll(path, bytes));
        SoundPlayer& player = SoundPlayer::Current();
        for (int i = 0; i < 4; ++i) {
            player.Play(path);
            QTest::qWait(50); // give a load time to finish or fail between the plays
        }
        player.Play(SourceFile("Win.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        // The same damaged file again while a good one plays: it stops that one, as any new
        // sound does (what of it can be played, if anything, is short), and nothing of the
        // one it stopped is left over for the next.
        player.Play(path);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        QVERIFY2(server_->HeardMs() < LoudMs(ReadAll(SourceFile("Win.wav"))) / 2,
                 qPrintable(QString::number(server_->HeardMs())));
        server_->Clear();
        player.Play(SourceFile("Undo.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        QCOMPARE(server_->Sounds(), 1);
        const int lasts = LoudMs(ReadAll(SourceFile("Undo.wav")));
        QVERIFY2(
            std::abs(server_->HeardMs() - lasts) <= std::max(10, lasts / 5),
            qPrintable(QStringLiteral("heard %1 ms of %2").arg(server_->HeardMs()).arg(lasts)));
    }

    // A file that can't be played is read once, not at every play, until it changes: here it
    // is mended behind the player's back with its size and time kept, and stays silent until
    // its time moves on.
    void aFileThatCannotBePlayedIsReadAgainOnlyOnceChanged() {
        TestHome home;
        const QString path = home.Root() + "/mine.wav";
        const QByteArray good = ReadAll(SourceFile("Undo.wav"));
        QByteArray damaged = good;
        const qsizetype format = damaged.indexOf("fmt ");
        QVERIFY(format > 0);
        damaged[format + 8] = char(0x55); // a format tag no reader knows
        QVERIFY(WriteAll(path, damaged));
        QFile file(path);
        const QDateTime stamp = QFileInfo(path).lastModified().addSecs(-60);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        SoundPlayer& player = SoundPlayer::Current();
        player.Play(path);
        QTest::qWait(1500);
        QVERIFY(server_->Peak() <= SoundServer::kLoud);

        QVERIFY(WriteAll(path, good));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        player.Play(path);
        QTest::qWait(1500);
        QVERIFY2(server_->Peak() <= SoundServer::kLoud, "the file was read again unchanged");

        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp.addSecs(30), QFileDevice::FileModificationTime));
        file.close();
        player.Play(path);
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
    }

    // The sounds of a game go into the one stream the player keeps open, so a sound's start
    // costs no stream set-up on the server; a stream of its own is opened only for a sound of
    // another format. Each sound is heard, whole.
    void soundsShareOneStream_data() {
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<int>("streams");
        QTest::newRow("the drop and the autoplay sound")
            << QStringList{"Sel.wav", "AutoPlay.wav", "Sel.wav", "AutoPlay.wav"} << 0;
        QTest::newRow("one of another format between")
            << QStringList{"AutoPlay.wav", "<stereo>", "<stereo>", "AutoPlay.wav"} << 2;
    }
    void soundsShareOneStream() {
        QFETCH(QStringList, sounds);
        QFETCH(int, streams);
        TestHome home;
        const QString stereo = home.Root() + "/stereo.wav";
        QVERIFY(WriteAll(stereo, ToneWave(250, 48000, 2)));
        SoundPlayer& player = SoundPlayer::Current();
        // The stream is open, as in a game once its first sound has played.
        player.Play(SourceFile("AutoPlay.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        ListenTo(
            [&] {
                for (const QString& name : sounds) {
                    player.Play(name == "<stereo>" ? stereo : SourceFile(name));
                    QTest::qWait(400); // more than a sound lasts, so that each is heard whole
                }
            },
            int(sounds.size()));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(server_->Sounds(), int(sounds.size()));
        QCOMPARE(server_->StreamsOpened(), streams);
    }

    // A sound server that goes away and comes back (restarted, as after a crash or a new
    // login's server) is heard again: the stream it dropped is not kept, and the sounds after a
    // short while play on the new server. A sound asked for while there is no server is silence.
    void aRestartedServerIsHeardAgain() {
        SoundPlayer& player = SoundPlayer::Current();
        player.Play(SourceFile("Sel.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
        server_.reset();
        player.Play(SourceFile("Undo.wav"));
        QTest::qWait(300);
        server_ = std::make_unique<SoundServer>();
        QVERIFY2(server_->Start(), qPrintable(server_->Error()));
        // One sound a second, as a game gives them, until one is heard.
        bool heard = false;
        for (int second = 0; second < 15 && !heard; ++second) {
            player.Play(SourceFile("Undo.wav"));
            QTest::qWait(1000);
            heard = server_->Peak() > 3000;
        }
        QVERIFY2(heard, "nothing was heard on the new server for 15 s");
    }

private:
    // Plays what `play` plays and listens until all is silent again, the recording then holding
    // what was heard. A machine that holds up the sound thread or the server for longer than the
    // stream is written ahead (a tenth of a second) leaves a gap inside a sound, as it would for
    // the player, and more sounds than `sounds` are heard. A try heard split while this process
    // or the server waited for a processor for long (a busy machine) is played again, a few
    // times at most. A split with no such wait is the program's, or a hold-up too short to see:
    // the run allows one, and its row is then played twice more and must be heard whole both
    // times. A split the program itself makes in a third of tries of every sound passes this
    // in one run of seven (three tries of each row let it pass three runs of four).
    void ListenTo(const std::function<void()>& play, int sounds) {
        constexpr int kConfirmingTries = 2;
        constexpr int kHeldUpTries = 5;
        constexpr qint64 kHeldUpMs = 50;
        bool split = false;
        int heldUp = 0, confirmed = 0;
        for (;;) {
            server_->Clear();
            const qint64 waited = WaitedMs(::getpid()) + WaitedMs(server_->Pid());
            play();
            QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
            QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
            const qint64 wait = WaitedMs(::getpid()) + WaitedMs(server_->Pid()) - waited;
            const int heard = server_->Sounds();
            if (heard <= sounds) {
                if (!split || ++confirmed == kConfirmingTries) return;
                continue;
            }
            if (wait >= kHeldUpMs) {
                qWarning("heard %d sounds of %d while waiting %lld ms for a processor: played "
                         "again",
                         heard, sounds, wait);
                QVERIFY2(++heldUp <= kHeldUpTries,
                         "the machine held up every try: nothing can be heard whole");
                continue;
            }
            QVERIFY2(!split, qPrintable(QStringLiteral("heard %1 sounds of %2 again: the same "
                                                       "row split twice")
                                            .arg(heard)
                                            .arg(sounds)));
            splitRows_ << QStringLiteral("%1(%2)").arg(
                QLatin1String(QTest::currentTestFunction()),
                QLatin1String(QTest::currentDataTag() ? QTest::currentDataTag() : ""));
            QVERIFY2(splitRows_.size() <= kSplitTriesAllowed,
                     qPrintable(QStringLiteral("heard %1 sounds of %2; tries heard split in this "
                                               "run: %3")
                                    .arg(heard)
                                    .arg(sounds)
                                    .arg(splitRows_.join(QStringLiteral(", ")))));
            qWarning("heard %d sounds of %d: played again", heard, sounds);
            split = true;
        }
    }
    // The time the threads of a process were ready to run but waited for a processor, in ms.
    static qint64 WaitedMs(pid_t pid) {
        if (pid <= 0) return 0;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        qint64 ns = 0;
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile f(tasks.filePath(task + QStringLiteral("/schedstat")));
            if (f.open(QIODevice::ReadOnly)) ns += f.readAll().split(' ').value(1).toLongLong();
        }
        return ns / 1000000;
    }
    // Tries heard split in the whole run with no wait to explain them.
    static constexpr int kSplitTriesAllowed = 1;
    QStringList splitRows_;

    std::unique_ptr<SoundServer> server_;
};

namespace {

// The program as theEndNeverWaitsOnAStalledServer starts it, on the test's server: it deals
// twice (each deal plays the start sound) and ends, answering its end's status. With "connected"
// it has played a sound before, and goes on once told that the server is stopped.
int EndWhilePlaying(const QString& how) {
    SoundPlayer& player = SoundPlayer::Current();
    const auto say = [](const char* text) {
        std::printf("%s\n", text);
        std::fflush(stdout);
    };
    if (how == QLatin1String("connected")) {
        player.Play(SourceFile("Sel.wav"));
        say("played");
        char go[8];
        if (!std::fgets(go, sizeof go, stdin)) return 1;
    }
    for (int deal = 0; deal < 2; ++deal) {
        player.Play(SourceFile("Start.wav"));
        QTest::qWait(200); // the sound is on its way to the server
    }
    say("closing");
    return kEndStatus;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--end-while-playing") == 0) {
        // In the home and on the server its parent made.
        QApplication app(argc, argv);
        return EndWhilePlaying(QString::fromLocal8Bit(argv[2]));
    }
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("ORVANE_TEST_SCREEN_DPI"))
        app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSoundServer tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_soundserver.moc"
