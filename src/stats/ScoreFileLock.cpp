/*
 * Takes the per-folder lock beside a score file. The constructor builds the path of "Scores.lock",
 * then uses PaintedWait to try FileClaim::Claim repeatedly. It stops when the claim succeeds, when
 * an error ends the wait, or when time runs out. The outcome is kept as Held, Unavailable or Busy
 * together with an error text. gDefaultWait lets SetDefaultWait replace DefaultWaitMs for every
 * later lock.
 */
#include "ScoreFileLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

namespace {
// Negative means no override is set.
int gDefaultWait = -1;
} // namespace

void ScoreFileLock::SetDefaultWait(int ms) {
    gDefaultWait = ms;
}

int ScoreFileLock::DefaultWait() {
    return gDefaultWait < 0 ? DefaultWaitMs : gDefaultWait;
}

bool ScoreFileLock::PaintedWait(int waitMs, const std::function<bool()>& ready) {
    // Asked once before any wait, so a waitMs of 0 tries exactly once.
    if (ready()) return true;
    const QDeadlineTimer deadline(waitMs);
    QCoreApplication* app = QCoreApplication::instance();
    // Events are processed only on the application's thread; on another thread, and with no
    // application, the loop just sleeps 5 ms between asks.
    const bool gui = app && QThread::currentThread() == app->thread();
    while (!deadline.hasExpired()) {
        if (gui)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                                QEventLoop::ExcludeSocketNotifiers |
                                                QEventLoop::X11ExcludeTimers,
                                            5);
        QThread::msleep(5);
        if (ready()) return true;
    }
    return false;
}

ScoreFileLock::ScoreFileLock(const QString& scoreFile, int waitMs) {
    path_ = QFileInfo(scoreFile).dir().filePath(QStringLiteral("Scores.lock"));
    const QString& path = path_;
    // Tells a claim apart from an error: both end the wait with true, but only Claimed sets
    // `held`.
    bool held = false;
    const bool decided = PaintedWait(waitMs < 0 ? DefaultWait() : waitMs, [&] {
        QString why;
        switch (claim_.Claim(path, true, &why)) {
        case FileClaim::Result::Claimed:
            held = true;
            return true;
        case FileClaim::Result::Held:
            return false;
        case FileClaim::Result::Missing:
        case FileClaim::Result::Failed:
            error_ =
                QStringLiteral("%1 cannot be locked: %2").arg(QDir::toNativeSeparators(path), why);
            return true;
        }
        // Reached only for a result the switch does not list; it keeps waiting.
        return false;
    });
    if (held) {
        state_ = State::Held;
    } else if (decided) {
        state_ = State::Unavailable;
    } else {
        // The wait ran out with the lock still claimed elsewhere.
        state_ = State::Busy;
        error_ = QStringLiteral("Another copy of the program is writing the score files (it "
                                "holds %1), so nothing was written.")
                     .arg(QDir::toNativeSeparators(path));
    }
}
