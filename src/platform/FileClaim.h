#pragma once

#include <QString>

// A claim on a game file for the running copy that plays it: the file is opened and locked
// (an advisory lock of the whole file, taken without waiting). Every other copy, and any
// other claim in this one, finds it held and leaves the game alone. The lock goes with the
// process: a copy that was killed leaves nothing that keeps the game locked away.
//
// A claim is on the file as it was when claimed; writing the file anew in its place (a new
// file renamed over it) leaves that new file unclaimed, so a claim is let go once its game has
// gone back to the file.
class FileClaim {
public:
    enum class Result {
        Claimed,
        Held,    // another copy (or another claim of this one) has it
        Missing, // no file there
        Failed,  // it could not be opened or locked for another reason (see `why`)
    };

    FileClaim() = default;
    ~FileClaim() { Release(); }
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;
    FileClaim(FileClaim&& other) noexcept;
    FileClaim& operator=(FileClaim&& other) noexcept;

    // Claims the file at `path`; `create` makes it when it is missing (a lock file). Only a
    // claim on the file that is at `path` once it is locked counts: one that was replaced or
    // removed in between is tried again.
    Result Claim(const QString& path, bool create = false, QString* why = nullptr);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    QString Path() const { return path_; }

    // Whether some claim holds the file at `path` now: this one, another claim of this copy or
    // another copy. A missing file is held by nobody.
    static bool HeldByAnyone(const QString& path);

private:
    int fd_ = -1;
    QString path_;
};
