#pragma once

#include "FileClaim.h"

#include <QString>

// The lock of the score files of one folder, one lock file beside them ("Scores.lock"). Every
// writer of a score file holds it while it writes: a line another copy appends and the join of
// two players' files (read both, write the joined file, remove the old one) never cross, so no
// line goes to a file that is being replaced or removed. It is held only for the few calls of
// one write, so a writer that finds it held waits a little, never for ever; a copy killed while
// holding it leaves nothing that keeps it held.
class ScoreFileLock {
public:
    // Takes the lock of the folder that holds `scoreFile`, waiting up to `waitMs` while another
    // writer has it.
    explicit ScoreFileLock(const QString& scoreFile, int waitMs = 10000);

    // Held: this writer has it. Unavailable: the lock file can't be made or locked there (a
    // folder that can't be written, where no file can be joined or replaced either). Busy:
    // another writer kept it longer than the wait.
    enum class State { Held, Unavailable, Busy };
    State Taken() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    // Why it is not held, naming the lock file.
    QString Error() const { return error_; }

private:
    FileClaim claim_;
    State state_ = State::Unavailable;
    QString error_;
};
