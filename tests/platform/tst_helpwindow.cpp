/*
 * Tests HtmlHelp, the help viewer that shows HTML topics from a folder in one HelpWindow: opening
 * a topic by context number, the contents page, closing and reopening, link navigation with back
 * and forward, messages for bad links or missing help, the BesideRect placement rule, and
 * uninstalling a destroyed viewer. Fixture builds a small help folder in a temporary directory;
 * Browser and Click reach the window's text browser by object name and simulate a link click, so
 * the tests run without mouse input.
 */
#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <algorithm>

namespace {
// Title and heading both carry the title, so Title() and windowTitle() can be checked; a failed
// QVERIFY here returns from this helper only, and the test goes on with the failure recorded.
void Write(const QString& path, const QString& title, const QString& body = QString()) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>%2</body></html>")
                .arg(title, body)
                .toUtf8());
}

// A small help folder: the contents with links, two rules topics, and a file outside it.
struct Fixture {
    // QTemporaryDir removes the whole tree when the Fixture goes out of scope, so each test starts
    // with a fresh folder.
    QTemporaryDir root;
    QString folder;
    Fixture() {
        folder = root.path() + "/help";
        QDir().mkpath(folder);
        // Besides the two topics, the contents page links to a page never written and to one above
        // the help folder; badLinksShowAMessage clicks these two.
        Write(folder + "/contents.html", "Contents",
              "<a href=\"game02.html\">Baker's Game</a> <a href=\"game28.html\">Freecell</a> "
              "<a href=\"gone.html\">Gone</a> <a href=\"../outside.html\">Outside</a>");
        Write(folder + "/game02.html", "Baker's Game");
        Write(folder + "/game28.html", "Freecell", "<a href=\"contents.html\">Contents</a>");
        // outside.html is written in root, one level above folder, so "../outside.html" leads out
        // of the help folder.
        Write(root.path() + "/outside.html", "Outside");
    }
};

QTextBrowser* Browser(HelpWindow* w) {
    // Found by object name; if "txtTopic" is renamed, this returns null and every caller
    // dereferences it.
    return w->findChild<QTextBrowser*>("txtTopic");
}
void Click(HelpWindow* w, const QString& link) {
    // Emitting anchorClicked directly stands for a click on a link, with no rendering or mouse
    // event needed.
    emit Browser(w)->anchorClicked(QUrl(link));
}
} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void rulesCallOpensTheTopicOfItsNumber_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // Context 28 opens game28.html, and context 2 opens the two-digit file game02.html.
        QTest::newRow("Freecell") << 28 << "game28.html"
                                  << "Freecell";
        QTest::newRow("Baker's Game") << 2 << "game02.html"
                                      << "Baker's Game";
        // These three numbers have no topic file, so each falls back to contents.html.
        QTest::newRow("0: a name outside the catalogue") << 0 << "contents.html"
                                                         << "Contents";
        QTest::newRow("a number without a topic") << 61 << "contents.html"
                                                  << "Contents";
        QTest::newRow("negative") << -1 << "contents.html"
                                  << "Contents";
    }
    void rulesCallOpensTheTopicOfItsNumber() {
        QFETCH(int, context);
        Fixture fx;
        HtmlHelp help(fx.folder);
        // No window exists until the first Show call.
        QVERIFY(!help.Window());
        help.ShowContext("tavrel.chm", "popup", context);
        QVERIFY(help.Window() && help.Window()->isVisible());
        // QTEST compares with the current row's column of that name.
        QTEST(help.Window()->TopicFile(), "file");
        QTEST(help.Window()->Title(), "title");
        QTEST(help.Window()->windowTitle(), "title");
    }

    void contentsCallAndOneWindowForAll() {
        Fixture fx;
        HtmlHelp help(fx.folder);
        help.ShowContext("tavrel.chm", "popup", 28);
        HelpWindow* first = help.Window();
        help.ShowContents("tavrel.chm");
        // ShowContents reuses the window ShowContext created instead of opening another.
        QCOMPARE(help.Window(), first);
        QCOMPARE(first->TopicFile(), QString("contents.html"));
        const auto windows = QApplication::topLevelWidgets();
        // Exactly one top-level HelpWindow exists after both calls.
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return w->inherits("HelpWindow"); }),
                 1);
    }

    void closeAllClosesTheWindow() {
        Fixture fx;
        HtmlHelp help(fx.folder);
        // Before anything is shown, CloseAll must neither fail nor create a window.
        help.CloseAll(); // nothing shown yet: nothing to do
        QVERIFY(!help.Window());
        help.ShowContext("tavrel.chm", "popup", 28);
        QVERIFY(help.Window()->isVisible());
        help.CloseAll();
        // CloseAll hides the window but keeps it: Window() is still non-null here and is shown
        // again below.
        QVERIFY(!help.Window()->isVisible());
        help.ShowContext("tavrel.chm", "popup", 2); // and it opens again
        QVERIFY(help.Window()->isVisible());
        QCOMPARE(help.Window()->Title(), QString("Baker's Game"));
    }

    void linksBackAndForward() {
        Fixture fx;
        HtmlHelp help(fx.folder);
        help.ShowContents("tavrel.chm");
        HelpWindow* w = help.Window();
        auto* back = w->findChild<QToolButton*>("cmdBack");
        auto* forward = w->findChild<QToolButton*>("cmdForward");
        // With only the contents page in the history, neither direction is available.
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        Click(w, "game28.html");
        QCOMPARE(w->Title(), QString("Freecell"));
        QVERIFY(back->isEnabled());
        // Back and forward go through the real tool buttons, so their enabled state and the
        // navigation are tested together.
        back->click();
        QCOMPARE(w->Title(), QString("Contents"));
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(w->TopicFile(), QString("game28.html"));
    }

    // A link to a page that is gone, or one leading out of the help folder, shows a message;
    // back returns to the page the link was on.
    void badLinksShowAMessage_data() {
        QTest::addColumn<QString>("link");
        QTest::newRow("missing page") << "gone.html";
        QTest::newRow("out of the folder") << "../outside.html";
    }
    void badLinksShowAMessage() {
        QFETCH(QString, link);
        Fixture fx;
        HtmlHelp help(fx.folder);
        help.ShowContents("tavrel.chm");
        HelpWindow* w = help.Window();
        Click(w, link);
        QVERIFY(w->ShowsMessage());
        QCOMPARE(w->Title(), QString("Help not available"));
        // The page outside the help folder is never rendered, even in part.
        QVERIFY(!Browser(w)->toPlainText().contains("Outside"));
        // Back leaves the message and returns to the page the link was on.
        w->findChild<QToolButton*>("cmdBack")->click();
        QVERIFY(!w->ShowsMessage());
        QCOMPARE(w->Title(), QString("Contents"));
    }

    void missingHelpGivesAClearMessage_data() {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("says");
        // With no folder the message says it was not found; with an empty folder it names the
        // missing contents.html. Either way it includes the folder path in native separators.
        QTest::newRow("no help folder") << false << "was not found";
        QTest::newRow("empty help folder") << true << "contents.html is missing";
    }
    void missingHelpGivesAClearMessage() {
        QFETCH(bool, folderExists);
        QTemporaryDir root;
        const QString folder = root.path() + "/help";
        if (folderExists) QDir().mkpath(folder);
        HtmlHelp help(folder);
        help.ShowContext("tavrel.chm", "popup", 28);
        QVERIFY(help.Window()->ShowsMessage());
        const QString text = Browser(help.Window())->toPlainText();
        QFETCH(QString, says);
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(folder)));
        // The second call meets a window that already shows a message.
        help.ShowContents("tavrel.chm"); // and again: still a message, no crash
        QVERIFY(help.Window()->ShowsMessage());
    }

    void beside_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("keep");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1920, 1080);
        // The anchor's right edge is 100 + 1000 = 1100, and 1100 + 460 = 1560 fits within 1920, so
        // the window goes at x 1100 with the anchor's top, 50.
        QTest::newRow("room on the right")
            << QRect(100, 50, 1000, 700) << QSize(460, 640) << QRect() << QRect(1100, 50, 460, 640);
        // On the right, 1700 + 460 passes 1920; on the left, 700 - 460 = 240 fits.
        QTest::newRow("room on the left only")
            << QRect(700, 50, 1000, 700) << QSize(460, 640) << QRect() << QRect(240, 50, 460, 640);
        // Neither side has room, so the window goes to the screen's right edge at 1920 - 460 =
        // 1460, top 0.
        QTest::newRow("maximised board: at the right edge")
            << screen << QSize(460, 640) << QRect() << QRect(1460, 0, 460, 640);
        // A top of 900 would put the bottom at 1540, past 1080, so the window moves up to 1080 -
        // 640 = 440.
        QTest::newRow("low board: kept on the screen")
            << QRect(100, 900, 1000, 100) << QSize(460, 640) << QRect()
            << QRect(1100, 440, 460, 640);
        // With no anchor, the window sits at the right edge, centred vertically: (1080 - 640) / 2
        // = 220.
        QTest::newRow("no board") << QRect() << QSize(460, 640) << QRect()
                                  << QRect(1460, 220, 460, 640);
        // A size beyond the screen is cut to the screen itself.
        QTest::newRow("larger than the screen")
            << QRect() << QSize(3000, 2000) << QRect() << QRect(0, 0, 1920, 1080);
        // A dialog with no room beside it, whose right part is to stay in view.
        const QRect dialog(400, 50, 1100, 700);
        // The dialog spans x 400 to 1500, leaving 420 on its right and 400 on its left, both under
        // 460; keep lies in its right part, so the window covers the left edge at x 0.
        QTest::newRow("no room, its right part kept: at the left edge")
            << dialog << QSize(460, 640) << QRect(1300, 100, 200, 400) << QRect(0, 50, 460, 640);
        // With keep in the dialog's left part, the window takes the right edge, 1460 to 1920.
        QTest::newRow("no room, its left part kept: at the right edge")
            << dialog << QSize(460, 640) << QRect(420, 100, 200, 400) << QRect(1460, 50, 460, 640);
        // When all of the dialog is to be kept, the right edge is chosen.
        QTest::newRow("no room, all of it kept: at the right edge")
            << dialog << QSize(460, 640) << dialog << QRect(1460, 50, 460, 640);
        // When there is room beside the anchor, keep does not change the usual placement.
        QTest::newRow("room on the right, its right part kept")
            << QRect(100, 50, 1000, 700) << QSize(460, 640) << QRect(900, 100, 200, 400)
            << QRect(1100, 50, 460, 640);
    }
    void beside() {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(QRect, keep);
        QFETCH(QRect, expected);
        // BesideRect is static and takes the screen as an argument, so the rows do not depend on
        // the real display.
        QCOMPARE(HtmlHelp::BesideRect(anchor, size, QRect(0, 0, 1920, 1080), keep), expected);
    }

    void destroyedViewerIsUninstalled() {
        Fixture fx;
        {
            HtmlHelp help(fx.folder);
            // Install makes this HtmlHelp the Current viewer until it is destroyed at the end of
            // the block.
            HelpViewer::Install(&help);
            QCOMPARE(&HelpViewer::Current(), static_cast<HelpViewer*>(&help));
        }
        HelpViewer::Current().ShowContents("tavrel.chm"); // the do-nothing viewer again
        // No visible top-level widget afterwards shows that Current() no longer reaches the
        // destroyed HtmlHelp.
        const auto windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](QWidget* w) { return w->isVisible(); }));
    }
};

ORVANE_TEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
