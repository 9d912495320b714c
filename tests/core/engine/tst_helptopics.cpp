// The help the build ships in the program folder: a rules page for every catalogue game, written
// from the game's definition, and the contents. These tests read the very files the build wrote.

#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "TestData.h"
#include "TestMain.h"
#include "cGames.h"
#include "mFreecell.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <map>

namespace {

// Reads a shipped help page as UTF-8 from the program help folder; a page that cannot be opened
// comes back as an empty string, which is how the callers detect a missing topic.
QString Topic(const QString& fileName) {
    QFile f(HtmlHelp::ProgramHelpFolder() + QLatin1Char('/') + fileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text of a piece of HTML as a reader sees it (entities resolved, tags gone).
QString Plain(const QString& html) {
    // simplified() collapses every run of whitespace to one space, so a sentence that the HTML
    // wraps over several lines still equals the one-line strings the tests expect.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QString Title(const QString& page) {
    // The lazy capture stops at the first closing tag, and '.' does not match a newline here, so a
    // title split across lines gives no match and an empty result.
    const auto m = QRegularExpression(QStringLiteral("<title>(.*?)</title>")).match(page);
    return m.hasMatch() ? Plain(m.captured(1)) : QString();
}

// The build rule: the paragraph marked "build".
QString BuildRule(const QString& page) {
    // Takes everything from the "build" anchor up to the first closing paragraph tag; as with the
    // title, it must sit on one line or the rule reads as empty.
    const auto m =
        QRegularExpression(QStringLiteral("<a name=\"build\"></a>(.*?)</p>")).match(page);
    return m.hasMatch() ? Plain(m.captured(1)) : QString();
}

} // namespace

class TestHelpTopics : public QObject {
    Q_OBJECT
    orvane::test::TestData data_;

private slots:
    // Runs once before every other slot, which all read the catalogue through gData.
    void initTestCase() { mFreecell::InitCatalogue(); }

    void everyGameHasATopicTitledWithItsName() {
        // The catalogue size is pinned: game ids run from 1 to the total, and the contents test
        // below also counts on exactly 62.
        QCOMPARE(gData->TotalGames(), 62);
        for (int gid = 1; gid <= gData->TotalGames(); ++gid) {
            const QString page = Topic(HelpViewer::TopicFileName(gid));
            // The file name is printed on failure, so a missing page names itself.
            QVERIFY2(!page.isEmpty(), qPrintable(HelpViewer::TopicFileName(gid)));
            QCOMPARE(Title(page), gData->GetGName(gid));
            QVERIFY(!BuildRule(page).isEmpty());
        }
    }

    // Each row ties the expected words to the definition they come from: the tableau's build
    // order and wrap, checked against DefineGame, then the sentences on the page.
    void rulesMatchTheDefinition_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("order");
        // The expected tableau wrap: Penguin's -1 goes with the extra sentence about a King going
        // on an Ace, the rows with 0 have none.
        QTest::addColumn<int>("ak");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QStringList>("also");
        // Shared by the rows: build order 4 gives the alternating-colours wording, order 1 the
        // same-suit wording, and order 0 (Stalactites) a rule that no card can be put on a tableau
        // card.
        const QString altColours = "The tableau builds down in alternating colours: a card can go "
                                   "on a tableau card one rank higher and of the other colour.";
        const QString sameSuit = "The tableau builds down in the same suit: a card can go on a "
                                 "tableau card one rank higher and of the same suit.";
        QTest::newRow("Freecell")
            << "Freecell" << 4 << 0 << altColours
            << QStringList{"52 cards are dealt onto them: piles of 7, 7, 7, 7, 6, 6, 6 and 6 "
                           "cards, counted from left to right.",
                           "With all four cells empty and no empty pile that makes 5 cards; with "
                           "one empty pile as well, 10."};
        QTest::newRow("Baker's Game")
            << "Baker's Game" << 1 << 0 << sameSuit
            << QStringList{"An empty tableau pile can be filled only with a King, or a run that "
                           "starts with one."};
        QTest::newRow("Penguin")
            << "Penguin" << 1 << -1
            << sameSuit + " The ranks go round: a King may also go on an Ace."
            << QStringList{"49 cards are dealt onto them, seven to each pile.",
                           "The next two cards of that rank go onto the next two foundations.",
                           "An empty tableau pile takes only a card one rank below the base rank "
                           "of the foundations (a King when the base rank is the Ace), or a run "
                           "that starts with one.",
                           "With all seven cells empty and no empty pile that makes 8 cards"};
        QTest::newRow("Spidercells")
            << "Spidercells" << 4 << 0 << altColours
            << QStringList{"As soon as a tableau pile ends in a complete run of 13 cards in "
                           "alternating colours, from a King at the bottom to an Ace on top, the "
                           "run moves to a foundation by itself, even with Autoplay switched off.",
                           "There is no limit on how many cards move at once."};
        QTest::newRow("Stalactites")
            << "Stalactites" << 0 << 0 << "No card can be put on a tableau card."
            << QStringList{"Only one card moves at a time",
                           "An empty tableau pile stays empty: no card can be put there.",
                           "This game has no autoplay: you move every card to the foundations "
                           "yourself, and the Autoplay command is not available."};
        QTest::newRow("Freecell AK")
            << "Freecell AK" << 4 << 0 << altColours
            << QStringList{"Two of them start with an Ace each and the other two with a King each.",
                           "The two that start with an Ace build up in the same suit, from the "
                           "Ace to the King; the two that start with a King build down in the "
                           "same suit, from the King to the Ace."};
    }
    void rulesMatchTheDefinition() {
        QFETCH(QString, name);
        cGames g;
        // DefineGame fails for a name outside the catalogue, so a misspelt row stops here, before
        // the page is read.
        QVERIFY(mFreecell::DefineGame(name, g));
        // The definition is checked before the page, so a failure shows whether the definition or
        // the written help differs from the row.
        QTEST(g.Order(CellHome, 0), "order");
        QTEST(g.AK(CellHome), "ak");
        const QString page = Topic(HelpViewer::TopicFileName(gData->GetGameID(name)));
        QCOMPARE(Title(page), name);
        QTEST(BuildRule(page), "build");
        QFETCH(QStringList, also);
        // A substring check, so a fragment such as "that makes 8 cards" passes inside a longer
        // sentence; each page is only required to contain every listed sentence.
        for (const QString& sentence : also)
            QVERIFY2(Plain(page).contains(sentence), qPrintable(sentence));
    }

    // Both lists, standard games first, each game linked once under its own list, by name.
    void contentsLinkEveryGameOnce() {
        const QString page = Topic(HelpViewer::ContentsFileName());
        QCOMPARE(Title(page), QString("Contents"));
        // The Original Games heading must come after the start of the page; its offset divides the
        // links into the two lists.
        const int originals = page.indexOf("<h3>Original Games</h3>");
        QVERIFY(page.indexOf("<h3>Standard Games</h3>") >= 0 && originals > 0);
        std::map<int, int> links;
        // Captures the game id from the file name and the visible link text.
        const QRegularExpression link(QStringLiteral("<a href=\"game(\\d+)\\.html\">(.*?)</a>"));
        for (auto it = link.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            const int gid = m.captured(1).toInt();
            ++links[gid];
            QCOMPARE(Plain(m.captured(2)), gData->GetGName(gid));
            // A link after the originals heading must belong to an original game, and one before
            // it to a standard game.
            QCOMPARE(m.capturedStart() > originals, gData->IsOriginal(gData->GetGName(gid)));
        }
        // The size is checked before the loop because operator[] on a missing id would insert a
        // zero and hide the gap.
        QCOMPARE(int(links.size()), 62);
        for (int gid = 1; gid <= 62; ++gid) QCOMPARE(links[gid], 1);
        QVERIFY(page.contains("href=\"playing.html\""));
        QCOMPARE(Title(Topic("playing.html")), QString("How to play"));
    }

    // The rules call of the application data, through the help window, over the shipped help.
    void rulesCallsOpenTheShippedTopics() {
        // A local viewer is installed for this test only and removed at the end, before it goes
        // out of scope.
        HtmlHelp help;
        HelpViewer::Install(&help);
        gData->ShowRules("Penguin");
        QCOMPARE(help.Window()->Title(), QString("Penguin"));
        // The lookup is case-sensitive, so a lower-case name falls back to the contents page
        // instead of a game.
        gData->ShowRules("penguin"); // not a catalogue name: context 0, the contents
        QCOMPARE(help.Window()->TopicFile(), HelpViewer::ContentsFileName());
        QCOMPARE(help.Window()->Title(), QString("Contents"));
        gData->ShowRules("Freecell");
        QCOMPARE(help.Window()->Title(), QString("Freecell"));
        gData->ShowContents();
        QCOMPARE(help.Window()->Title(), QString("Contents"));
        QVERIFY(help.Window()->isVisible());
        // Closing all windows must also hide the help window that was shown.
        HelpViewer::Current().CloseAll();
        QVERIFY(!help.Window()->isVisible());
        HelpViewer::Install(nullptr);
    }
};

ORVANE_TEST_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
