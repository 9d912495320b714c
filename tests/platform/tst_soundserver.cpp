#include "SoundPlayer.h"
#include "SoundServer.h"
#include "TestMain.h"

#include <QFile>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using orvane::test::SoundServer;
using orvane::test::TestHome;

namespace {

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
        SoundPlayer::Current().Play(SourceFile(name));
        QTRY_VERIFY_WITH_TIMEOUT(server_->Peak() > 3000, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->SilentFor(100), 5000);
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
        player.Stop();
        // and the same damaged file again once a good one has played
        player.Play(path);
        QTest::qWait(50);
        player.Stop();
    }

private:
    std::unique_ptr<SoundServer> server_;
};

ORVANE_TEST_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
