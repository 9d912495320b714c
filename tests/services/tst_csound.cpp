/*
 * Checks that each gSound event plays the file stored under its tag in the Sounds section, falls
 * back to a default file in the program folder, and stays silent when neither gives a usable file.
 * init makes a fresh data home and a RecordingSoundPlayer, whose Played and Stops the tests read.
 * It also hands gSound a callback that reports gameOnBoard_; cleanup clears that callback before
 * dropping the player and the home. kEvents mirrors kSoundEvents row by row, and EventRows turns
 * it into one data row per event, so each event check runs once for every member function.
 */
#include "RecordingSoundPlayer.h"
#include "TestData.h"
#include "TestMain.h"
#include "cData.h"
#include "cSound.h"
#include "mRegistry.h"

#include <QAudioFormat>
#include <QDir>
#include <QFile>
#include <QWaveDecoder>

using orvane::test::DataHome;
using orvane::test::RecordingSoundPlayer;

namespace {

using Event = void (cSound::*)();

// One sound event: the data row name, the member function to call, the tag under Sounds, and the
// default file name.
struct EventRow {
    const char* member;
    Event play;
    const char* tag;
    const char* defaultFile; // in the program folder; "" for none
};

// Must follow kSoundEvents in order, since theTableHoldsEveryEventOnce compares the two by index.
const EventRow kEvents[] = {
    {"SelectDialog", &cSound::SelectDialog, "Select", ""},
    {"StartGame", &cSound::StartGame, "Start", "Start.wav"},
    {"MoveCard", &cSound::MoveCard, "Move", "Sel.wav"},
    {"Undo", &cSound::Undo, "Undo", "Undo.wav"},
    {"Redo", &cSound::Redo, "Redo", "Undo.wav"},
    {"AutoPlay", &cSound::AutoPlay, "AutoPlay", "AutoPlay.wav"},
    {"PauseGame", &cSound::PauseGame, "Pause", ""},
    {"CloseGame", &cSound::CloseGame, "Close", ""},
    {"Win", &cSound::Win, "Win", "Win.wav"},
    {"AddFav", &cSound::AddFav, "AddFav", ""},
    {"OrgFav", &cSound::OrgFav, "OrgFav", ""},
    {"AddPend", &cSound::AddPend, "AddPend", ""},
    {"OrgPend", &cSound::OrgPend, "OrgPend", ""},
    {"GameStat", &cSound::GameStat, "GameStat", ""},
    {"SessionStat", &cSound::SessionStat, "SessionStat", ""},
    {"HighScore", &cSound::HighScore, "HighScore", ""},
    {"LogStat", &cSound::LogStat, "LogStat", ""},
    {"Toolbar", &cSound::Toolbar, "Toolbar", ""},
    {"Sounds", &cSound::Sounds, "Sounds", ""},
    {"Animation", &cSound::Animation, "Animation", ""},
    {"Background", &cSound::Background, "Background", ""},
    {"Deck", &cSound::Deck, "Deck", ""},
    {"Players", &cSound::Players, "Players", ""},
    {"AutoSave", &cSound::AutoSave, "AutoSave", ""},
    {"Hot", &cSound::Hot, "Hot", ""},
    {"History", &cSound::History, "History", ""},
    {"Options", &cSound::Options, "Options", ""},
    {"Rules", &cSound::Rules, "Rules", ""},
    {"Contents", &cSound::Contents, "Contents", ""},
    {"About", &cSound::About, "About", ""},
};

// Full path of a file in the program folder, the form in which GetSound and GetDefault report
// defaults.
QString ProgramFile(const QString& name) {
    return QDir(gData->ProgramFolder()).filePath(name);
}

// Writes just the four bytes RIFF and returns the path whether or not the open succeeded, giving a
// tag a real file to point at.
QString MakeFile(const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
    return path;
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void init() {
        home_ = std::make_unique<DataHome>();
        player_ = std::make_unique<RecordingSoundPlayer>();
        // The callback reads gameOnBoard_ at each call, so a test changes the answer by setting
        // the field; it is set to true so each test starts with a game on the board.
        gSound->SetGameOnBoard([this] { return gameOnBoard_; });
        gameOnBoard_ = true;
    }
    void cleanup() {
        // Cleared before the player and the home go, so gSound keeps no callback that refers to
        // this test object.
        gSound->SetGameOnBoard({});
        player_.reset();
        home_.reset();
    }

    void theTableHoldsEveryEventOnce() {
        // The two tables must have the same count and, row by row, the same tag and default file;
        // a missing or reordered entry in either fails here.
        QCOMPARE(int(kSoundEvents.size()), int(std::size(kEvents)));
        for (std::size_t i = 0; i < kSoundEvents.size(); ++i) {
            QCOMPARE(QString(kSoundEvents[i].tag), QString(kEvents[i].tag));
            QCOMPARE(QString(kSoundEvents[i].defaultFile), QString(kEvents[i].defaultFile));
        }
    }

    void eachEventPlaysItsDefaultOnAnEmptyStore_data() { EventRows(); }
    void eachEventPlaysItsDefaultOnAnEmptyStore() {
        QFETCH(int, row);
        const EventRow& e = kEvents[row];
        // With an empty store the tag resolves to its default in the program folder, or to an
        // empty string for an event without one, and then nothing is played.
        const QString expected = *e.defaultFile ? ProgramFile(e.defaultFile) : QString();
        QCOMPARE(gSound->GetSound(e.tag), expected);
        (gSound->*e.play)();
        QCOMPARE(player_->Played(), expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    void eachEventPlaysTheFileStoredUnderItsTag_data() { EventRows(); }
    void eachEventPlaysTheFileStoredUnderItsTag() {
        QFETCH(int, row);
        const EventRow& e = kEvents[row];
        // A file named after the tag inside the test home, such as Start chime.wav for StartGame.
        const QString file = MakeFile(home_->home.Root() + "/" + e.tag + " chime.wav");
        gSound->SetSound(e.tag, file);
        // SetSound writes the path to the store under the exact tag.
        QCOMPARE(mRegistry::GetString("Sounds", e.tag, QString()), file);
        (gSound->*e.play)();
        QCOMPARE(player_->Played(), QStringList{file});
    }

    // Stored values that give no sound: an empty text, a missing file, and a folder; <home> is
    // replaced with the test home root.
    void silence_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("emptied") << "";
        QTest::newRow("file deleted") << "<home>/deleted.wav";
        QTest::newRow("a folder") << "<home>"; // exists, but is no file
    }
    void silence() {
        QFETCH(QString, stored);
        // "Move" has a default file, yet what is stored wins.
        gSound->SetSound("Move", stored.replace("<home>", home_->home.Root()));
        gSound->MoveCard();
        // No play at all: neither Sel.wav nor the unusable stored value is played.
        QVERIFY(player_->Played().isEmpty());
        QCOMPARE(player_->Stops(), 0); // nothing else is stopped either
    }

    // The tag is looked up again at each event, so the first StartGame plays the default and the
    // second plays the file set in between.
    void aChangeHeardAtTheNextEvent() {
        gSound->StartGame();
        const QString mine = MakeFile(home_->home.Root() + "/mine.wav");
        gSound->SetSound("Start", mine);
        gSound->StartGame();
        QCOMPARE(player_->Played(), (QStringList{ProgramFile("Start.wav"), mine}));
    }

    // AutoPlay asks the callback each time: false keeps it silent, and true lets the stored file
    // play.
    void autoPlayOnlyWithAGameOnTheBoard() {
        gameOnBoard_ = false;
        gSound->SetSound("AutoPlay", MakeFile(home_->home.Root() + "/fly.wav"));
        gSound->AutoPlay();
        QVERIFY(player_->Played().isEmpty());
        gameOnBoard_ = true;
        gSound->AutoPlay();
        QCOMPARE(player_->Played().size(), 1);
        // Nobody has said whether a game is on: the card that went home is heard.
        gSound->SetGameOnBoard({});
        gSound->AutoPlay();
        QCOMPARE(player_->Played().size(), 2);
    }

    // Opening the rules and the contents through gData plays the Rules and then the Contents
    // sound.
    void helpPlaysItsSoundAfterOpening() {
        const QString rules = MakeFile(home_->home.Root() + "/rules.wav");
        const QString contents = MakeFile(home_->home.Root() + "/contents.wav");
        gSound->SetSound("Rules", rules);
        gSound->SetSound("Contents", contents);
        gData->ShowRules("Freecell");
        gData->ShowContents();
        QCOMPARE(player_->Played(), (QStringList{rules, contents}));
    }

    // Tags match with case, so start finds nothing and Start finds its default; GetDefault turns a
    // bare file name into its program folder path.
    void tagsCompareExactly() {
        QCOMPARE(gSound->GetSound("start"), QString());
        QCOMPARE(gSound->GetSound("Start"), ProgramFile("Start.wav"));
        QCOMPARE(gSound->GetDefault("Win.wav"), ProgramFile("Win.wav"));
    }

    // The build puts the default sounds in the program folder, each a short wave file that the
    // player's own decoder reads, and each long enough for a sound server to play: PulseAudio
    // holds a stream back until its pre-buffer (about 125 ms) is full and drops a shorter one.
    void defaultSoundsAreShortWaveFiles_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"Start.wav", "Sel.wav", "AutoPlay.wav", "Undo.wav", "Win.wav"})
            QTest::newRow(n) << n;
    }
    void defaultSoundsAreShortWaveFiles() {
        QFETCH(QString, name);
        QFile file(ProgramFile(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QWaveDecoder wave(&file);
        QVERIFY(wave.open(QIODevice::ReadOnly));
        const QAudioFormat format = wave.audioFormat();
        QVERIFY(format.isValid());
        QCOMPARE(format.sampleFormat(), QAudioFormat::Int16);
        // Length in seconds is the data size divided by the bytes this format needs for one
        // second.
        const double seconds = double(wave.size()) / format.bytesForDuration(1000000);
        // At least a quarter second of data, twice the pre-buffer noted above, and less than two
        // seconds.
        QVERIFY2(wave.size() >= format.bytesForDuration(250000) && seconds < 2.0,
                 qPrintable(QString::number(seconds)));
    }

private:
    // One data row per kEvents entry, named after its member and carrying the row index the tests
    // fetch.
    static void EventRows() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kEvents)); ++i) QTest::newRow(kEvents[i].member) << i;
    }

    std::unique_ptr<DataHome> home_;
    std::unique_ptr<RecordingSoundPlayer> player_;
    // What the callback set in init reports when gSound asks whether a game is on the board.
    bool gameOnBoard_ = true;
};

ORVANE_TEST_MAIN(TestSound)
#include "tst_csound.moc"
