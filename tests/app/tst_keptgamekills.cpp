// A start on a damaged store with a game the last close kept, killed by SIGKILL before each
// file-system call it makes from the set-aside of the store to the end of the kept game's
// rescue; then the program is started again, a new game dealt and the window closed. Whatever
// the kill left, the kept game ends up in exactly one place, and the new game is kept too.
#include "KeptGameHome.h"
#include "KillPoint.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace orvane::test::kept;
namespace KillPoint = orvane::test::KillPoint;

namespace {

struct Point {
    long at = 0;
    bool killed = false;
    QStringList places; // where the kept game is afterwards
    QStringList told;   // what the start after the kill said
};

// One kill point, in a home of its own copied from `from`.
Point Run(const QString& from, long at, const QByteArray& kept) {
    Point p;
    p.at = at;
    TempHome home;
    if (!CopyTree(from, home.root)) return p;
    home.Make();
    {
        Copy copy(KillPoint::Env(home.Env(), home.root + "/home", home.root + "/calls.log", at));
        if (copy.WaitForStart()) copy.Close();
        copy.Finished();
        p.killed = copy.Crashed();
    }
    p.told = PlayANewGame(home);
    p.places = PlacesOf(home, kept);
    return p;
}

} // namespace

class TestKeptGameKills : public QObject {
    Q_OBJECT

private slots:
    void aKeptGameOutlivesAKillAtEveryStepOfItsRescue() {
        TempHome made;
        const QByteArray kept = KeepGame(made, 757285);
        QVERIFY(!kept.isEmpty());
        QVERIFY(DamageStore(made));

        // The start once without a kill, to learn its calls.
        TempHome learn;
        QVERIFY(CopyTree(made.root, learn.root));
        learn.Make();
        const QString log = learn.root + "/calls.log";
        {
            Copy copy(KillPoint::Env(learn.Env(), learn.root + "/home", log, 0));
            QVERIFY(copy.WaitForStart());
            QVERIFY(copy.Close());
        }
        const QList<KillPoint::Call> calls = KillPoint::Calls(log);
        long first = 0, last = 0;
        for (const KillPoint::Call& c : calls) {
            // The set-aside begins with the new store, made whole beside the damaged one.
            if (first == 0 &&
                (c.Path.endsWith("/registry.sqlite.new") ||
                 (c.Name.startsWith("rename") && c.Path.endsWith("/registry.sqlite"))))
                first = c.Number;
            if (c.Name.startsWith("unlink") && c.Path.endsWith("/Unfin.vq0")) last = c.Number;
        }
        QVERIFY2(first > 0 && last > first, qPrintable(QString("%1 %2").arg(first).arg(last)));

        // Each point in a home of its own, a few side by side.
        std::vector<Point> points(size_t(last + 1 - first + 1));
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned w = 0; w < n; ++w)
            workers.emplace_back([&] {
                for (size_t i; (i = next++) < points.size();)
                    points[i] = Run(made.root, first + long(i), kept);
            });
        for (std::thread& t : workers) t.join();

        QStringList wrong;
        int killed = 0, toldPlace = 0;
        for (const Point& p : points) {
            killed += p.killed ? 1 : 0;
            // What the start after the kill told of the kept game is true: it played a new
            // game, named no failure of the kept game, named its place on the list by its own
            // name and told of it once at the most.
            const QStringList ofKept = p.told.filter("757285");
            const bool toldWrong =
                p.told == QStringList{"no start"} || p.told == QStringList{"no game"} ||
                !ofKept.filter(QRegularExpression("could not|can't|cannot")).isEmpty() ||
                !ofKept.filter("Freecell-757285-").isEmpty() || ofKept.size() > 1;
            if (p.places != QStringList{"Pending List/Freecell-757285.vq0"} || toldWrong)
                wrong << QString("killed before call %1%2: the kept game in [%3]; told: %4")
                             .arg(p.at)
                             .arg(p.killed ? "" : " (not killed)")
                             .arg(p.places.join(", "), p.told.join(" | "));
        }
        qInfo("%d kill points (%d killed), %d wrong, %d told where the kept game went",
              int(points.size()), killed, int(wrong.size()), toldPlace);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY(killed >= int(points.size()) - 1);
    }
};

ORVANE_TEST_MAIN_WITH_KEPT_COPY(TestKeptGameKills)
#include "tst_keptgamekills.moc"
