#include "SoundPlayer.h"
#include "TestMain.h"

#include <QFile>
#include <QThread>

using orvane::test::TestHome;

namespace {
QString SourceFile(const char* name) {
    return QStringLiteral(ORVANE_SOURCE_DIR "/assets/sounds/") + QLatin1StringView(name);
}
// The player opens its sinks on a thread of its own, which the application owns.
int SoundThreads() {
    return int(qApp->findChildren<QThread*>().size());
}
} // namespace

// The Qt player on a machine that may have no audio device at all (the tests run without one):
// whatever it is handed, it must stay silent rather than fail.
class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing before it has played a sound in this process.
    void audioStartsWithTheFirstSound() {
        SoundPlayer& player = SoundPlayer::Current();
        player.Stop();
        QCOMPARE(SoundThreads(), 0); // nothing has touched the audio system
        player.Play(SourceFile("Sel.wav"));
        QCOMPARE(SoundThreads(), 1);
        player.Play(SourceFile("Win.wav"));
        QCOMPARE(SoundThreads(), 1); // one thread for all the sounds, not one for each
        player.Stop();
    }

    void anythingUnplayableIsSilence_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << "<home>/missing.wav";
        QTest::newRow("not a wave") << "<home>/noise.wav";
        QTest::newRow("a folder") << "<home>";
        QTest::newRow("empty") << "";
    }
    void anythingUnplayableIsSilence() {
        QFETCH(QString, path);
        TestHome home;
        QFile junk(home.Root() + "/noise.wav");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("RIFF\x10\0\0\0WAVEjunkjunkjunk", 20);
        junk.close();
        SoundPlayer& player = SoundPlayer::Current();
        player.Play(path.replace("<home>", home.Root()));
        QCoreApplication::processEvents();   // let a load finish or fail
        player.Play(SourceFile("Undo.wav")); // and the next sound still starts
        QCoreApplication::processEvents();
        player.Stop();
    }

    void installedPlayerTakesOver() {
        struct Counting : SoundPlayer {
            int plays = 0;
            void Play(const QString&) override { ++plays; }
            void Stop() override {}
        } counting;
        SoundPlayer::Install(&counting);
        SoundPlayer::Current().Play(SourceFile("Start.wav"));
        SoundPlayer::Install(nullptr);
        QCOMPARE(counting.plays, 1);
        QVERIFY(&SoundPlayer::Current() != &counting);
    }
};

ORVANE_TEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
