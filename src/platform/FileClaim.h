#pragma once

#include <QString>

// A claim on a game file for the running copy that plays it: the file is opened and locked
// without waiting. Every other copy, and any other claim in this one, finds it held and leaves
// the game alone. The lock is on the file itself, not on a name of it: every link to it, in any
// folder, is the same claimed file. It goes with the process: a copy that was killed leaves
// nothing that keeps the game locked away.
//
// The lock is an open-file-description lock of the whole file, taken on a descriptor opened for
// writing, together with a whole-file advisory lock. The first holds on a home where the second
// is only emulated with record locks (an NFS home, where it is refused on a descriptor opened
// for reading only); neither is dropped when this process closes another descriptor of the
// file, as a reader of the game does right after the claim. A file this user may only read is
// claimed with the advisory lock alone, while any record lock of another holder still counts.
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
        Failed,  // it could not be opened or locked for another reason: `why` says which
                 // ("it cannot be opened: …", "it cannot be locked: …")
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
    // The name the file was claimed under.
    QString Path() const { return path_; }
    // Whether `path` reaches the claimed file, under any of its names.
    bool Covers(const QString& path) const;
    // The name the claimed file has now, which another program may have changed since the
    // claim; empty when it has none any more (removed) or no file is claimed.
    QString CurrentPath() const;

    // Whether some claim holds the file at `path` now: this one, another claim of this copy or
    // another copy, under whatever name it was claimed. A missing file is held by nobody.
    static bool HeldByAnyone(const QString& path);
    // Whether two names reach one file (the same device and inode); false when either is
    // missing.
    static bool SameFile(const QString& a, const QString& b);
    // Whether two names are one place: they reach one file, or spelled out in full (another
    // spelling, a "..", a link followed) they are one name, for a name that reaches nothing yet.
    static bool SamePlace(const QString& a, const QString& b);

private:
    int fd_ = -1;
    QString path_;
};
