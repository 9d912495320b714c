// A kill before each file-system call from a win to its finish dialog's opening: the resumed
// kept game a copy of the program wins is recorded once with its auto-save and gone, or (killed
// before its ending was kept) not at all and on the board again at the next start.
#include "KillPoint.h"
#include "WonGameHome.h"

#include <QTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace orvane::test::kept;
namespace KillPoint = orvane::test::KillPoint;

class TestWonEndingKills : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Game().CardsLeft() >= 2); }

    // The resumed kept game won, and the copy killed before each file-system call from the win
    // to its dialog's opening; a start follows each kill. The win is recorded once with its
    // auto-save and the game gone, or (killed before the ending was kept) not at all, and
    // then the game is on the board again.
    void aKillAtEveryStepFromTheWinToItsDialogLeavesItOnce() {
        TempHome made;
        QVERIFY(Prepare(made, true));

        TempHome learn;
        QVERIFY(CopyTree(made.root, learn.root));
        learn.Make();
        const QString log = learn.root + "/calls.log";
        {
            Copy c(KillPoint::Env(learn.Env(), learn.root + "/home", log, 0, Sign(learn)));
            QVERIFY(PlayIt(c, learn, true));
            QCOMPARE(c.Ask("touch " + Sign(learn)), QString("ok"));
            QCOMPARE(c.Ask("win"), QString("finish"));
            c.Kill();
            QVERIFY(c.Finished());
        }
        // F7 writes the autoplay setting first; the win's path begins at the first call off the
        // store, where its ending's lock is made.
        long first = 0, last = 0;
        for (const KillPoint::Call& call : KillPoint::Calls(log)) {
            if (first == 0 && call.Number > 0 && !call.Path.contains("/registry.sqlite"))
                first = call.Number;
            last = std::max(last, call.Number);
        }
        QVERIFY2(first > 0 && last > first, qPrintable(QString("%1 %2").arg(first).arg(last)));

        struct Point {
            long at = 0;
            bool killed = false;
            int lines = -1;
            QStringList saves, marks;
            Found after;
            QString failed;
            std::unique_ptr<TempHome> home; // looked at once every point has run
        };
        // Each point in a home of its own, a few side by side; one past the last call too,
        // the dialog open when the kill comes.
        std::vector<Point> points(size_t(last + 2 - first));
        std::atomic<size_t> next{0};
        const auto run = [&made](Point& p) {
            p.home = std::make_unique<TempHome>();
            TempHome& h = *p.home;
            if (!CopyTree(made.root, h.root)) {
                p.failed = "no copy";
                return;
            }
            h.Make();
            {
                Copy c(KillPoint::Env(h.Env(), h.root + "/home", h.root + "/calls.log", p.at,
                                      Sign(h)));
                if (!PlayIt(c, h, true) || c.Ask("touch " + Sign(h)) != "ok") {
                    p.failed = "not on the board";
                    return;
                }
                c.Send("win");
                const QString said = c.Next();
                if (said == "finish") c.Kill();
                c.Finished();
                p.killed = said != "finish" && c.Crashed();
            }
            p.after = StartAfter(h);
        };
        std::vector<std::thread> workers;
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned w = 0; w < n; ++w)
            workers.emplace_back([&] {
                for (size_t i; (i = next++) < points.size();) {
                    points[i].at = first + long(i);
                    run(points[i]);
                }
            });
        for (std::thread& t : workers) t.join();
        // The store is read here, in the thread that reads every store of the test.
        for (Point& p : points) {
            if (!p.home) continue;
            p.lines = Lines(*p.home);
            p.saves = AutoSaves(*p.home);
            p.marks = Marks(*p.home);
            p.home.reset();
        }

        QStringList wrong;
        int killed = 0, unended = 0;
        const QStringList once{"Freecell-" + Game().NumberText() + ".vq1"};
        for (const Point& p : points) {
            killed += p.killed ? 1 : 0;
            const bool recorded = p.lines == 1 && p.saves == once && !p.after.back;
            const bool never = p.lines == 0 && p.saves.isEmpty() && p.after.back;
            unended += never ? 1 : 0;
            if (!p.failed.isEmpty() || !(recorded || never) || !p.marks.isEmpty() ||
                !p.after.told.isEmpty())
                wrong << QString("killed before call %1%2: %3 lines, auto-saves [%4], %5 marks, "
                                 "game %6; told: %7 %8")
                             .arg(p.at)
                             .arg(p.killed ? "" : " (not killed)")
                             .arg(p.lines)
                             .arg(p.saves.join(' '))
                             .arg(p.marks.size())
                             .arg(p.after.back ? "back" : "gone")
                             .arg(p.after.told.join(" | "), p.failed);
        }
        qInfo("%d kill points (%d killed), %d wrong, %d killed before the ending was kept",
              int(points.size()), killed, int(wrong.size()), unended);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QCOMPARE(killed, int(points.size()) - 1);
    }
};

ORVANE_TEST_MAIN_WITH_KEPT_COPY(TestWonEndingKills)
#include "tst_wonendingkills.moc"
