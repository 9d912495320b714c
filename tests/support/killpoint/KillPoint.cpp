// A preload for the tests of what a kill leaves behind: it counts the calls that change files
// under one or more folders (the test's home), logs each one, and kills the process with
// SIGKILL just before the call numbered ORVANE_KILL_AT. A test first runs a step with no kill to
// learn how many calls it makes, then once for each call, killed before it, and checks what the
// next start makes of what is left.
//
//   ORVANE_KILL_UNDER  folders whose files count, separated by ':' (nothing counts without it)
//   ORVANE_KILL_LOG    a file each counted call is appended to: "<n> <pid> <call> <path>"
//   ORVANE_KILL_AT     the number of the call to die before (from 1); unset or 0: never
//   ORVANE_NO_LOCKS    a file-name ending: a lock asked for on a file whose name ends so fails
//                      with ENOLCK, as on a file system that keeps no locks
//   ORVANE_NO_REMOVE   a file-name ending: removing a file whose name ends so fails with
//                      EACCES, as a file another program keeps or a folder that refuses it
//   ORVANE_NO_LINKS    set: every hard link fails with EPERM, as on a file system that has no
//                      second names for a file
//   ORVANE_KILL_FROM   a file: calls are counted only after the first one on it (which is
//                      logged as number 0), so that a step is numbered alike however many
//                      calls the start before it made; unset: from the process's start
//
// The variables are taken out of the environment at load, so a process this one starts counts
// nothing. Built without the sanitizers: it is loaded into a sanitized program, before it.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr int MaxFolders = 4;
constexpr int MaxFds = 65536;
char folders[MaxFolders][1024];
int folderCount = 0;
int logFd = -1;
char noLocks[256] = "";
char noRemove[256] = "";
bool noLinks = false;
long killAt = 0;
char fromPath[1024];
std::atomic<bool> counting{true};
std::atomic<long> counted{0};
// The descriptors opened on counted files: writes, syncs and locks through them count.
std::atomic<bool> watchedFd[MaxFds];

bool Under(const char* path) {
    if (!path) return false;
    for (int i = 0; i < folderCount; ++i) {
        const size_t n = std::strlen(folders[i]);
        if (std::strncmp(path, folders[i], n) == 0 && (path[n] == '/' || path[n] == '\0'))
            return true;
    }
    return false;
}

// The absolute form of a path given relative to `dirfd`, into `out`.
const char* Absolute(int dirfd, const char* path, char* out, size_t size) {
    if (!path) return nullptr;
    if (path[0] == '/') return path;
    char base[1024];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base)) return path;
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(link, base, sizeof base - 1);
        if (n <= 0) return path;
        base[n] = '\0';
    }
    std::snprintf(out, size, "%s/%s", base, path);
    return out;
}

// Counts the call; dies first when it is the one to die before.
void Count(const char* call, const char* path) {
    if (!counting.load()) {
        if (!path || std::strcmp(path, fromPath) != 0) return;
        counting.store(true);
        if (logFd >= 0) {
            char line[1400];
            const int len =
                std::snprintf(line, sizeof line, "0 %d %s %s\n", int(getpid()), call, path);
            if (len > 0)
                syscall(SYS_write, logFd, line,
                        size_t(len) < sizeof line ? size_t(len) : sizeof line - 1);
        }
        return;
    }
    const long n = ++counted;
    if (logFd >= 0) {
        char line[1400];
        const int len = std::snprintf(line, sizeof line, "%ld %d %s%s %s\n", n, int(getpid()),
                                      n == killAt ? "KILL " : "", call, path ? path : "");
        if (len > 0)
            syscall(SYS_write, logFd, line,
                    size_t(len) < sizeof line ? size_t(len) : sizeof line - 1);
    }
    if (n == killAt) {
        if (logFd >= 0) syscall(SYS_fsync, logFd);
        syscall(SYS_kill, getpid(), SIGKILL);
    }
}

bool CountsPath(int dirfd, const char* path, const char* call) {
    char buf[2048];
    const char* abs = Absolute(dirfd, path, buf, sizeof buf);
    if (!Under(abs)) return false;
    Count(call, abs);
    return true;
}

bool WatchedFd(int fd) {
    return fd >= 0 && fd < MaxFds && watchedFd[fd].load(std::memory_order_relaxed);
}

void FdName(int fd, char* out, size_t size) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, out, size - 1);
    out[n > 0 ? n : 0] = '\0';
}

void CountFd(int fd, const char* call) {
    if (!WatchedFd(fd)) return;
    char name[1024];
    FdName(fd, name, sizeof name);
    Count(call, name);
}

void Opened(int fd, bool watched) {
    if (fd >= 0 && fd < MaxFds) watchedFd[fd].store(watched, std::memory_order_relaxed);
}

bool EndsWith(const char* name, const char* ending) {
    const size_t n = std::strlen(name), e = std::strlen(ending);
    return n >= e && std::strcmp(name + n - e, ending) == 0;
}

// Whether a lock on `fd` is refused, as a file system without locks refuses it.
bool LockRefused(int fd) {
    if (!noLocks[0]) return false;
    char name[1024];
    FdName(fd, name, sizeof name);
    if (!EndsWith(name, noLocks)) return false;
    errno = ENOLCK;
    return true;
}

// Whether removing `path` is refused.
bool RemoveRefused(const char* path) {
    if (!noRemove[0] || !path || !EndsWith(path, noRemove)) return false;
    errno = EACCES;
    return true;
}

bool Changes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

template <typename F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Load() {
    const char* under = std::getenv("ORVANE_KILL_UNDER");
    if (under) {
        const char* p = under;
        while (*p && folderCount < MaxFolders) {
            const char* end = std::strchr(p, ':');
            const size_t n = end ? size_t(end - p) : std::strlen(p);
            if (n > 0 && n < sizeof folders[0]) {
                std::memcpy(folders[folderCount], p, n);
                folders[folderCount][n] = '\0';
                while (n > 1 && folders[folderCount][std::strlen(folders[folderCount]) - 1] == '/')
                    folders[folderCount][std::strlen(folders[folderCount]) - 1] = '\0';
                ++folderCount;
            }
            if (!end) break;
            p = end + 1;
        }
    }
    if (const char* at = std::getenv("ORVANE_KILL_AT")) killAt = std::strtol(at, nullptr, 10);
    if (const char* log = std::getenv("ORVANE_KILL_LOG"))
        logFd = int(
            syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (const char* from = std::getenv("ORVANE_KILL_FROM");
        from && *from && std::strlen(from) < sizeof fromPath) {
        std::strcpy(fromPath, from);
        counting.store(false);
    }
    unsetenv("ORVANE_KILL_FROM");
    if (const char* ending = std::getenv("ORVANE_NO_LOCKS"))
        std::snprintf(noLocks, sizeof noLocks, "%s", ending);
    unsetenv("ORVANE_NO_LOCKS");
    if (const char* ending = std::getenv("ORVANE_NO_REMOVE"))
        std::snprintf(noRemove, sizeof noRemove, "%s", ending);
    unsetenv("ORVANE_NO_REMOVE");
    noLinks = std::getenv("ORVANE_NO_LINKS") != nullptr;
    unsetenv("ORVANE_NO_LINKS");
    unsetenv("ORVANE_KILL_UNDER");
    unsetenv("ORVANE_KILL_AT");
    unsetenv("ORVANE_KILL_LOG");
}

} // namespace

extern "C" {

#define OPEN_MODE(flags, mode)                                                                     \
    mode_t mode = 0;                                                                               \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                         \
        va_list ap;                                                                                \
        va_start(ap, flags);                                                                       \
        mode = mode_t(va_arg(ap, int));                                                            \
        va_end(ap);                                                                                \
    }

#define DEFINE_OPEN(fn)                                                                            \
    int fn(const char* path, int flags, ...) {                                                     \
        OPEN_MODE(flags, mode)                                                                     \
        static auto real = Next<int (*)(const char*, int, ...)>(#fn);                              \
        const bool watched = Changes(flags) && CountsPath(AT_FDCWD, path, #fn);                    \
        char buf[2048];                                                                            \
        const bool under = watched || Under(Absolute(AT_FDCWD, path, buf, sizeof buf));            \
        const int fd = real(path, flags, mode);                                                    \
        Opened(fd, under);                                                                         \
        return fd;                                                                                 \
    }
DEFINE_OPEN(open)
DEFINE_OPEN(open64)

#define DEFINE_OPENAT(fn)                                                                          \
    int fn(int dirfd, const char* path, int flags, ...) {                                          \
        OPEN_MODE(flags, mode)                                                                     \
        static auto real = Next<int (*)(int, const char*, int, ...)>(#fn);                         \
        const bool watched = Changes(flags) && CountsPath(dirfd, path, #fn);                       \
        char buf[2048];                                                                            \
        const bool under = watched || Under(Absolute(dirfd, path, buf, sizeof buf));               \
        const int fd = real(dirfd, path, flags, mode);                                             \
        Opened(fd, under);                                                                         \
        return fd;                                                                                 \
    }
DEFINE_OPENAT(openat)
DEFINE_OPENAT(openat64)

int creat(const char* path, mode_t mode) {
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}
int creat64(const char* path, mode_t mode) {
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int close(int fd) {
    static auto real = Next<int (*)(int)>("close");
    Opened(fd, false);
    return real(fd);
}

// A copy of a counted descriptor counts as well (a shell's redirection is a dup2).
int dup(int fd) {
    static auto real = Next<int (*)(int)>("dup");
    const int copy = real(fd);
    Opened(copy, WatchedFd(fd));
    return copy;
}
int dup2(int fd, int to) {
    static auto real = Next<int (*)(int, int)>("dup2");
    const int copy = real(fd, to);
    if (copy >= 0) Opened(copy, WatchedFd(fd));
    return copy;
}
int dup3(int fd, int to, int flags) {
    static auto real = Next<int (*)(int, int, int)>("dup3");
    const int copy = real(fd, to, flags);
    if (copy >= 0) Opened(copy, WatchedFd(fd));
    return copy;
}

int rename(const char* from, const char* to) {
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    if (!CountsPath(AT_FDCWD, from, "rename")) CountsPath(AT_FDCWD, to, "rename");
    return real(from, to);
}
int renameat(int fromfd, const char* from, int tofd, const char* to) {
    static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (!CountsPath(fromfd, from, "renameat")) CountsPath(tofd, to, "renameat");
    return real(fromfd, from, tofd, to);
}
int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
    static auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (!CountsPath(fromfd, from, "renameat2")) CountsPath(tofd, to, "renameat2");
    return real(fromfd, from, tofd, to, flags);
}
int link(const char* from, const char* to) {
    static auto real = Next<int (*)(const char*, const char*)>("link");
    CountsPath(AT_FDCWD, to, "link");
    if (noLinks) {
        errno = EPERM;
        return -1;
    }
    return real(from, to);
}
int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
    static auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    CountsPath(tofd, to, "linkat");
    if (noLinks) {
        errno = EPERM;
        return -1;
    }
    return real(fromfd, from, tofd, to, flags);
}
int symlink(const char* target, const char* path) {
    static auto real = Next<int (*)(const char*, const char*)>("symlink");
    CountsPath(AT_FDCWD, path, "symlink");
    return real(target, path);
}
int unlink(const char* path) {
    static auto real = Next<int (*)(const char*)>("unlink");
    CountsPath(AT_FDCWD, path, "unlink");
    if (RemoveRefused(path)) return -1;
    return real(path);
}
int unlinkat(int dirfd, const char* path, int flags) {
    static auto real = Next<int (*)(int, const char*, int)>("unlinkat");
    CountsPath(dirfd, path, "unlinkat");
    if (RemoveRefused(path)) return -1;
    return real(dirfd, path, flags);
}
int remove(const char* path) {
    static auto real = Next<int (*)(const char*)>("remove");
    CountsPath(AT_FDCWD, path, "remove");
    if (RemoveRefused(path)) return -1;
    return real(path);
}
int mkdir(const char* path, mode_t mode) {
    static auto real = Next<int (*)(const char*, mode_t)>("mkdir");
    CountsPath(AT_FDCWD, path, "mkdir");
    return real(path, mode);
}
int mkdirat(int dirfd, const char* path, mode_t mode) {
    static auto real = Next<int (*)(int, const char*, mode_t)>("mkdirat");
    CountsPath(dirfd, path, "mkdirat");
    return real(dirfd, path, mode);
}
int rmdir(const char* path) {
    static auto real = Next<int (*)(const char*)>("rmdir");
    CountsPath(AT_FDCWD, path, "rmdir");
    return real(path);
}
int truncate(const char* path, off_t length) {
    static auto real = Next<int (*)(const char*, off_t)>("truncate");
    CountsPath(AT_FDCWD, path, "truncate");
    return real(path, length);
}
int ftruncate(int fd, off_t length) {
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    CountFd(fd, "ftruncate");
    return real(fd, length);
}
int ftruncate64(int fd, off64_t length) {
    static auto real = Next<int (*)(int, off64_t)>("ftruncate64");
    CountFd(fd, "ftruncate");
    return real(fd, length);
}
ssize_t write(int fd, const void* data, size_t size) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    CountFd(fd, "write");
    return real(fd, data, size);
}
ssize_t writev(int fd, const struct iovec* iov, int count) {
    static auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    CountFd(fd, "writev");
    return real(fd, iov, count);
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    CountFd(fd, "pwrite");
    return real(fd, data, size, at);
}
ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    CountFd(fd, "pwrite");
    return real(fd, data, size, at);
}
int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    CountFd(fd, "fsync");
    return real(fd);
}
int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    CountFd(fd, "fdatasync");
    return real(fd);
}
int flock(int fd, int operation) {
    static auto real = Next<int (*)(int, int)>("flock");
    CountFd(fd, "flock");
    if (!(operation & LOCK_UN) && LockRefused(fd)) return -1;
    return real(fd, operation);
}

#define DEFINE_FCNTL(fn)                                                                           \
    int fn(int fd, int cmd, ...) {                                                                 \
        static auto real = Next<int (*)(int, int, ...)>(#fn);                                      \
        va_list ap;                                                                                \
        va_start(ap, cmd);                                                                         \
        void* arg = va_arg(ap, void*);                                                             \
        va_end(ap);                                                                                \
        if (cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW)        \
            CountFd(fd, "lock");                                                                   \
        if ((cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW) &&    \
            static_cast<struct flock*>(arg)->l_type != F_UNLCK && LockRefused(fd))                 \
            return -1;                                                                             \
        const int result = real(fd, cmd, arg);                                                     \
        if ((cmd == F_DUPFD || cmd == F_DUPFD_CLOEXEC) && result >= 0)                             \
            Opened(result, WatchedFd(fd));                                                         \
        return result;                                                                             \
    }
DEFINE_FCNTL(fcntl)
DEFINE_FCNTL(fcntl64)

} // extern "C"
