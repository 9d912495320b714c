#include "ScoreFileLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

ScoreFileLock::ScoreFileLock(const QString& scoreFile, int waitMs) {
    const QString path = QFileInfo(scoreFile).dir().filePath(QStringLiteral("Scores.lock"));
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        QString why;
        switch (claim_.Claim(path, true, &why)) {
        case FileClaim::Result::Claimed:
            state_ = State::Held;
            return;
        case FileClaim::Result::Held:
            break;
        case FileClaim::Result::Missing:
        case FileClaim::Result::Failed:
            state_ = State::Unavailable;
            error_ =
                QStringLiteral("%1 cannot be locked: %2").arg(QDir::toNativeSeparators(path), why);
            return;
        }
        if (deadline.hasExpired()) {
            state_ = State::Busy;
            error_ = QStringLiteral("Another copy of the program is writing the score files (it "
                                    "holds %1), so nothing was written.")
                         .arg(QDir::toNativeSeparators(path));
            return;
        }
        QThread::msleep(5);
    }
}
