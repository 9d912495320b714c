#pragma once

#include "FileClaim.h"

#include <QString>
#include <functional>

// The lock of the score files of one folder, one lock file beside them ("Scores.lock"). Every
// writer of a score file holds it while it writes: a line another copy appends and the join of
// two players' files (read both, write the joined file, remove the old one) never cross, so no
// line goes to a file that is being replaced or removed. It is held only for the few calls of
// one write, so a writer that finds it held waits a little, never for ever; a copy killed while
// holding it leaves nothing that keeps it held.
class ScoreFileLock {
public:
    // The wait of a writer that finds the lock held: long enough for another copy's join of two
    // large files, short enough that a lock kept by a stopped process ends in a word.
    static constexpr int DefaultWaitMs = 5000;

    // Takes the lock of the folder that holds `scoreFile`, waiting up to `waitMs` (the default
    // wait when negative; 0 tries once) while another writer has it. The board stays painted
    // while it waits (PaintedWait).
    explicit ScoreFileLock(const QString& scoreFile, int waitMs = -1);

    // Held: this writer has it. Unavailable: the lock file can't be made or locked there (a
    // folder that can't be written, where no file can be joined or replaced either). Busy:
    // another writer kept it longer than the wait.
    enum class State { Held, Unavailable, Busy };
    State Taken() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    // Why it is not held, naming the lock file.
    QString Error() const { return error_; }
    // The lock file.
    QString Path() const { return path_; }

    // The default wait, in place of DefaultWaitMs (tests shorten it); a negative value restores
    // it.
    static void SetDefaultWait(int ms);
    static int DefaultWait();

    // Asks `ready` again and again until it says true or `waitMs` have gone by, and tells
    // whether it did. Meanwhile the windows are repainted and the window system is answered,
    // but nothing else runs: no input, no timer, no socket, so no command of the game comes in
    // between the writer's steps.
    static bool PaintedWait(int waitMs, const std::function<bool()>& ready);

private:
    FileClaim claim_;
    State state_ = State::Unavailable;
    QString error_;
    QString path_;
};
