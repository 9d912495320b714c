#pragma once

// What a player waits for when a statistics dialog opens or a choice in it changes: the work
// and the painting that follows it, up to the moment the window shows the result.
//
// The first opening of a dialog in a run costs more than the later ones (fonts, styles and the
// charts' set-up are made then, once), and a process has only one first opening. So openings
// are timed in processes of their own: the benchmark program runs itself again with
// "--openings KEY COUNT", that copy starts the board window as the program does, opens the
// dialog COUNT times the way the player does (its key on the board, else a click on its item
// of the board's menu), each time from that key or click to the dialog painted, prints one line
// of figures per opening and ends. Its first line is the first opening of a run.
//
// The machine is taken as a player's often is: another program keeps one core busy (BusyCore)
// while the figures are taken.
#include "BoardProcess.h"
#include "CustomiseHooks.h"
#include "LibraryHooks.h"
#include "StatsHooks.h"
#include "frmMain.h"
#include "mAction.h"
#include "mFreecell.h"
#include "m_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace PlayerWait {

// Counts the events the loop hands out, so Settle knows when nothing is left to do.
class EventCount : public QObject {
public:
    EventCount() { qApp->installEventFilter(this); }
    ~EventCount() override { qApp->removeEventFilter(this); }
    int Take() { return std::exchange(count_, 0); }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// Runs the loop until the window is laid out and painted and no work of that is left: the lists'
// delayed layouts, the charts' scenes and the paint all come as posted events and zero timers,
// each of which may post the next.
inline void Settle() {
    EventCount events;
    for (int round = 0; round < 50; ++round) {
        QApplication::processEvents();
        if (events.Take() == 0) return;
    }
}

// The processor time of the calling thread: on a busy machine the wall clock also counts the
// time other programs had the processor.
inline qint64 ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Another process that keeps one core busy for as long as this object lives. It ends with this
// one, whichever way this one ends.
class BusyCore {
public:
    BusyCore() {
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(0);
            volatile unsigned long n = 0;
            for (;;) n = n + 1;
        }
    }
    ~BusyCore() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    pid_t pid_ = -1;
};

// The player's way to the dialog of a command: F4 on the board for Game Statistics, which has
// a key; otherwise its item in the board's Statistics menu, the menu opened first and the item
// clicked (the click is what the wait starts from).
struct Way {
    std::function<void()> before; // what the player does before the timed key or click
    std::function<void()> open;   // the key or click
};

inline Way WayTo(const QString& key) {
    if (key == QLatin1String("GameStat"))
        return {[] { gMain->activateWindow(); }, [] { QTest::keyClick(gMain, Qt::Key_F4); }};
    const QString item = key == QLatin1String("LogStat")       ? QStringLiteral("mStat(2)")
                         : key == QLatin1String("SessionStat") ? QStringLiteral("mStat(6)")
                                                               : QString();
    return {[] {
                gMain->activateWindow();
                QMenu* menu = gMain->Menu1.Menu(QStringLiteral("mStat"));
                if (menu) menu->popup(gMain->mapToGlobal(QPoint(20, 20)));
            },
            [item, key] {
                QMenu* menu = gMain->Menu1.Menu(QStringLiteral("mStat"));
                QAction* action = item.isEmpty() ? nullptr : gMain->Menu1.Action(item);
                if (!menu || !action || !menu->isVisible()) {
                    mAction::DoAction(key); // no menu item for it: the command as the last way
                    return;
                }
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }};
}

// The start-up as the program runs it, with a game dealt on the board (a random deal, no
// selection dialog), then what the copy was asked to prepare; the board window, painted.
inline frmMain* StartPreparedBoard(const std::function<void(const QStringList&)>& prepare,
                                   const QStringList& rest) {
    CustomiseHooks::Install([] {});
    frmMain* board = orvane::test::StartBoard(nullptr);
    board->show();
    Settle();
    if (prepare) prepare(rest);
    Settle();
    return board;
}

// In the copy started for openings: when the arguments ask for it, does them and ends the
// process (true is never returned then); false when they don't. `prepare` is run once the
// board is up, before the first opening, with the arguments after the count.
inline bool RunIfAsked(int argc, char** argv,
                       const std::function<void(const QStringList&)>& prepare = {}) {
    if (argc < 4 || std::strcmp(argv[1], "--openings") != 0) return false;
    // "KEY/PAGE": the dialog is opened untimed, and what is timed is the click on its page
    // PAGE's tab, from the click to that page painted.
    const QStringList keyAndPage = QString::fromUtf8(argv[2]).split(QLatin1Char('/'));
    const QString key = keyAndPage.value(0);
    const int page = keyAndPage.size() > 1 ? keyAndPage.value(1).toInt() : -1;
    const int count = std::max(1, std::atoi(argv[3]));
    QStringList rest;
    for (int i = 4; i < argc; ++i) rest << QString::fromUtf8(argv[i]);
    StartPreparedBoard(prepare, rest);

    const Way way = WayTo(key);
    for (int opening = 0; opening < count; ++opening) {
        way.before();
        Settle();
        // From the key or click to the dialog painted; the dialog is closed from its own loop
        // then.
        QElapsedTimer clock;
        qint64 waited = -1, worked = -1, cpuStart = 0;
        struct Watch : QObject {
            std::function<void(QDialog*)> painted;
            bool eventFilter(QObject* o, QEvent* e) override {
                auto* w = qobject_cast<QWidget*>(o);
                auto* d = w ? qobject_cast<QDialog*>(w->window()) : nullptr;
                if (e->type() == QEvent::Paint && d && painted) {
                    // Queued: it runs once the whole window's paint has been done.
                    QMetaObject::invokeMethod(
                        qApp,
                        [this, dialog = QPointer<QDialog>(d)] {
                            if (dialog && painted) std::exchange(painted, nullptr)(dialog);
                        },
                        Qt::QueuedConnection);
                }
                return false;
            }
        } watch;
        watch.painted = [&](QDialog* d) {
            // A chart's scene may be laid out after the first paint and painted again: the
            // wait ends when nothing is left.
            Settle();
            if (page >= 0) {
                auto* tabs = d->findChild<QTabWidget*>();
                if (!tabs || page >= tabs->count()) return d->reject();
                QTabBar* bar = tabs->tabBar();
                cpuStart = ThreadCpuNs();
                clock.start();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
                Settle();
                if (tabs->currentIndex() != page) return d->reject();
            }
            waited = clock.nsecsElapsed();
            worked = ThreadCpuNs() - cpuStart;
            d->reject();
        };
        qApp->installEventFilter(&watch);
        cpuStart = ThreadCpuNs();
        clock.start();
        way.open();
        qApp->removeEventFilter(&watch);
        if (waited < 0) ::_exit(1); // the way did not open the dialog: no figure
        std::printf("%lld %lld\n", static_cast<long long>(waited), static_cast<long long>(worked));
        std::fflush(stdout);
        Settle();
    }
    // The figures are out; tearing the program down is no part of them.
    ::_exit(0);
}

// In a copy started with "--serve KEY [prepare's arguments]": the board as RunIfAsked starts
// it, left for a timer outside the program (bench/outside-wait.sh) to press the dialog's key or
// click its menu item as the player does, and to watch the screen for the paints. The copy is
// told what to do one line at a time on its standard input and answers each on its standard
// output:
//   "before" - what the player does before the timed press (the Statistics menu opened for a
//              command that has no key); answered "key KEYSYM WINDOW" or "click X Y WINDOW",
//   "close"  - the open dialog closed; answered "closed",
//   "quit"   - the process ends.
// Its first line is "ready WINDOW" (the board window's X id) once the board is painted.
// With "KEY/PAGE", what is timed is a click on the tab of page PAGE of the open dialog: "before"
// opens the dialog untimed and is answered, once it is painted, "page X Y DIALOG" (where the
// tab is, and the dialog's window, whose paints are watched).
// Never returns when asked for it; false when not.
inline bool ServeIfAsked(int argc, char** argv,
                         const std::function<void(const QStringList&)>& prepare = {}) {
    if (argc < 3 || std::strcmp(argv[1], "--serve") != 0) return false;
    const QStringList keyAndPage = QString::fromUtf8(argv[2]).split(QLatin1Char('/'));
    const QString key = keyAndPage.value(0);
    const int page = keyAndPage.size() > 1 ? keyAndPage.value(1).toInt() : -1;
    // "KEY/PAGE/CHOICE": on that page, the next entry of the choice box named CHOICE is chosen
    // with the Down key.
    const QString choice = keyAndPage.value(2);
    QStringList rest;
    for (int i = 3; i < argc; ++i) rest << QString::fromUtf8(argv[i]);
    frmMain* board = StartPreparedBoard(prepare, rest);
    const auto say = [](const QString& text) {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    };
    const QString window = QStringLiteral("0x%1").arg(board->winId(), 0, 16);
    const Way way = WayTo(key);
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, qApp, [=] {
        char line[64] = {};
        if (!std::fgets(line, sizeof line, stdin)) ::_exit(0);
        const QByteArray asked = QByteArray(line).trimmed();
        if (asked == "before" && page >= 0) {
            // The dialog runs its own loop: it is opened from the board's, and looked for from
            // its own once it is up.
            auto* poll = new QTimer(qApp);
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, [=] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                auto* tabs = d && d->isVisible() ? d->findChild<QTabWidget*>() : nullptr;
                if (!tabs) return;
                poll->deleteLater();
                poll->stop();
                Settle();
                if (!choice.isEmpty()) {
                    auto* box = d->findChild<QComboBox*>(choice);
                    if (!box) return d->reject();
                    tabs->setCurrentIndex(page);
                    box->setFocus();
                    Settle();
                    say(QStringLiteral("choose Down 0x%1").arg(d->winId(), 0, 16));
                    return;
                }
                QTabBar* bar = tabs->tabBar();
                const QPoint at = bar->mapToGlobal(bar->tabRect(page).center());
                say(QStringLiteral("page %1 %2 0x%3")
                        .arg(at.x())
                        .arg(at.y())
                        .arg(d->winId(), 0, 16));
            });
            poll->start();
            QTimer::singleShot(0, qApp, [key] { mAction::DoAction(key); });
        } else if (asked == "before") {
            way.before();
            Settle();
            QMenu* menu = gMain->Menu1.Menu(QStringLiteral("mStat"));
            QAction* item = key == QLatin1String("GameStat") ? nullptr
                            : key == QLatin1String("LogStat")
                                ? gMain->Menu1.Action(QStringLiteral("mStat(2)"))
                                : gMain->Menu1.Action(QStringLiteral("mStat(6)"));
            if (menu && item && menu->isVisible()) {
                const QPoint at = menu->mapToGlobal(menu->actionGeometry(item).center());
                say(QStringLiteral("click %1 %2 0x%3")
                        .arg(at.x())
                        .arg(at.y())
                        .arg(menu->winId(), 0, 16));
            } else {
                say(QStringLiteral("key F4 ") + window);
            }
        } else if (asked == "close") {
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
            Settle();
            say(QStringLiteral("closed"));
        } else if (asked == "quit") {
            ::_exit(0);
        }
    });
    say(QStringLiteral("ready ") + window);
    QApplication::exec();
    ::_exit(0);
}

// Runs a copy for `count` openings of the dialog of `key`; their figures (wall and processor
// nanoseconds) in order, or none when the copy failed.
inline QList<std::pair<qint64, qint64>> Openings(const QString& key, int count,
                                                 const QStringList& extra = {}) {
    QProcess copy;
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QCoreApplication::applicationFilePath(),
               QStringList{QStringLiteral("--openings"), key, QString::number(count)} + extra);
    QList<std::pair<qint64, qint64>> out;
    if (!copy.waitForFinished(300000) || copy.exitCode() != 0) return out;
    for (const QByteArray& line : copy.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> figures = line.trimmed().split(' ');
        bool ok = false, cpuOk = false;
        const qint64 ns = figures.value(0).toLongLong(&ok);
        const qint64 cpu = figures.value(1).toLongLong(&cpuOk);
        if (ok && cpuOk) out.append({ns, cpu});
    }
    if (out.size() != count) out.clear();
    return out;
}

// One first opening per iteration, each in a fresh copy of this program: manual time, the
// copy's own figure (its start-up is not part of the wait); the counter "cpu_ms" is the
// processor time of the copy's main thread over the same wait.
inline void FirstOpening(benchmark::State& state, const QString& key,
                         const QStringList& extra = {}) {
    double cpuMs = 0;
    for (auto _ : state) {
        const auto figures = Openings(key, 1, extra);
        if (figures.isEmpty()) {
            state.SkipWithError("the copy for the first opening failed");
            return;
        }
        state.SetIterationTime(double(figures[0].first) / 1e9);
        cpuMs += double(figures[0].second) / 1e6;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

// The openings after the first of one run, one per iteration: one copy opens the dialog once
// (left out) and then once for each iteration, as the player opens it again and again.
inline void LaterOpening(benchmark::State& state, const QString& key,
                         const QStringList& extra = {}) {
    const int later = int(state.max_iterations);
    const auto figures = Openings(key, later + 1, extra);
    if (figures.isEmpty()) {
        state.SkipWithError("the copy for the openings failed");
        return;
    }
    double cpuMs = 0;
    int at = 1;
    for (auto _ : state) {
        state.SetIterationTime(double(figures[at].first) / 1e9);
        cpuMs += double(figures[at].second) / 1e6;
        ++at;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

} // namespace PlayerWait
