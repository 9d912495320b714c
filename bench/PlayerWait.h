#pragma once

// What a player waits for when a statistics dialog opens or a choice in it changes: the work
// and the painting that follows it, up to the moment the window shows the result.
//
// The first opening of a dialog in a run costs more than the later ones (fonts, styles and the
// charts' set-up are made then, once), and a process has only one first opening. So it is timed
// in processes of their own: the benchmark program runs itself again with "--first-opening KEY",
// that copy starts the board window as the program does, opens the dialog through its command,
// waits until it is painted, prints the milliseconds and ends.
#include "BoardProcess.h"
#include "CustomiseHooks.h"
#include "LibraryHooks.h"
#include "StatsHooks.h"
#include "frmMain.h"
#include "mAction.h"
#include "mFreecell.h"
#include "m_Main.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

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

// In the copy started for one first opening: when the arguments ask for it, does it and ends
// the process (true is never returned then); false when they don't.
inline bool RunIfAsked(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--first-opening") != 0) return false;
    const QString key = QString::fromUtf8(argv[2]);
    // The start-up as the program runs it, with a game dealt on the board.
    CustomiseHooks::Install([] {});
    orvane::test::StartBoard(nullptr); // a random deal instead of the selection dialog
    Settle();

    // From the command to the dialog painted; the dialog is closed from its own loop then.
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
        // A chart's scene may be laid out after the first paint and painted again: the wait
        // ends when nothing is left.
        Settle();
        waited = clock.nsecsElapsed();
        worked = ThreadCpuNs() - cpuStart;
        d->reject();
    };
    qApp->installEventFilter(&watch);
    cpuStart = ThreadCpuNs();
    clock.start();
    mAction::DoAction(key);
    qApp->removeEventFilter(&watch);
    std::printf("%lld %lld\n", static_cast<long long>(waited), static_cast<long long>(worked));
    std::fflush(stdout);
    // The figure is out; tearing the program down is no part of it.
    ::_exit(waited < 0 ? 1 : 0);
}

// One first opening per iteration, each in a fresh copy of this program: manual time, the
// copy's own figure (its start-up is not part of the wait); the counter "cpu_ms" is the
// processor time of the copy's main thread over the same wait.
inline void FirstOpening(benchmark::State& state, const QString& key) {
    double cpuMs = 0;
    for (auto _ : state) {
        QProcess copy;
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--first-opening"), key});
        bool ok = false, cpuOk = false;
        qint64 ns = 0, cpu = 0;
        if (copy.waitForFinished(120000) && copy.exitCode() == 0) {
            const QList<QByteArray> figures = copy.readAllStandardOutput().trimmed().split(' ');
            ns = figures.value(0).toLongLong(&ok);
            cpu = figures.value(1).toLongLong(&cpuOk);
        }
        if (!ok || !cpuOk) {
            state.SkipWithError("the copy for the first opening failed");
            return;
        }
        state.SetIterationTime(double(ns) / 1e9);
        cpuMs += double(cpu) / 1e6;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

} // namespace PlayerWait
