// A preload for the kill sweeps: it counts the file-system changes a process makes and kills
// it with SIGKILL just before the one whose number is ORVANE_KILL_AT (1-based).
//
// Counting starts once the process has written a line beginning "STEP" or "CLOSING" on its
// standard output (the drivers say so right before the change under attack). Counted, on
// regular files and names: creating a file (open with O_CREAT), each write to a file (write,
// pwrite, writev: the store's commits are writes to its log), truncation, rename, link and
// unlink, mkdir and rmdir. ORVANE_TRACE_FILE, when set, gets one line per counted change:
// its number, the call and the name or descriptor.
//
//   LD_PRELOAD=libkillpoint.so ORVANE_KILL_AT=7 ORVANE_TRACE_FILE=/tmp/t program ...
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Set by Look when standard output gets a marker line, and never cleared; atomic because any
// thread of the process may enter a hook.
std::atomic<bool> counting{false};
// Changes counted so far; the pre-increment in Change makes the first counted change number 1.
std::atomic<long> counted{0};

// Read once on first use; when ORVANE_KILL_AT is unset or not a number this is 0, which no counted
// change ever reaches, so the process is only traced.
long KillAt() {
    static const long at = [] {
        const char* v = std::getenv("ORVANE_KILL_AT");
        return v ? std::atol(v) : 0L;
    }();
    return at;
}

// Opened with a raw syscall so the openat hook below is not re-entered and the trace file's own
// creation is never counted; -1 when the variable is unset or the open fails.
int TraceFd() {
    static const int fd = [] {
        const char* path = std::getenv("ORVANE_TRACE_FILE");
        return path ? int(::syscall(SYS_openat, AT_FDCWD, path,
                                    O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644))
                    : -1;
    }();
    return fd;
}

// Writes with a raw syscall so trace lines bypass the write hook and are not counted themselves.
void Trace(long n, const char* what, const char* name) {
    const int fd = TraceFd();
    if (fd < 0) return;
    char line[512];
    const int len = std::snprintf(line, sizeof line, "%ld %s %s\n", n, what, name ? name : "");
    // snprintf returns the untruncated length, so a line over 511 characters is written as its
    // first 511 bytes, without its newline.
    if (len > 0) ::syscall(SYS_write, fd, line, size_t(len < int(sizeof line) ? len : 511));
}

// One change about to be made: counted, and the process killed when its number has come.
void Change(const char* what, const char* name) {
    // Each hook calls this before the real call, so the killed process never makes the change
    // numbered ORVANE_KILL_AT; with ORVANE_KILL_AT=7, changes 1 to 6 happen and the trace's last
    // line is "7 KILL before <call>".
    if (!counting.load()) return;
    const long n = ++counted;
    if (n == KillAt()) {
        Trace(n, "KILL before", what);
        ::syscall(SYS_kill, ::getpid(), SIGKILL);
    }
    Trace(n, what, name);
}

// Keeps writes to pipes, terminals and sockets (such as the marker line itself on a pipe) out of
// the count; a failing fstat counts as not regular.
bool RegularFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Only descriptor 1, and only when the marker starts the buffer of one write call; a marker later
// in a buffer is not seen.
void Look(int fd, const void* buf, size_t n) {
    if (fd == 1 && n >= 4 &&
        (std::memcmp(buf, "STEP", 4) == 0 || (n >= 7 && std::memcmp(buf, "CLOSING", 7) == 0)))
        counting = true;
}

// One shared buffer, overwritten by each call; Change uses the text before the next hook call can
// replace it.
char FdName[32];
const char* Fd(int fd) {
    std::snprintf(FdName, sizeof FdName, "fd %d", fd);
    return FdName;
}

// RTLD_NEXT yields the next definition after this library, normally the C library's; each hook
// keeps it in a function-local static from its first call.
template <typename F> F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    // Looked at before the count check, so when standard output is a regular file the marker write
    // itself is already counted.
    Look(fd, buf, n);
    if (counting && RegularFile(fd)) Change("write", Fd(fd));
    return real(fd, buf, n);
}

// The 64-bit and plain entry points are traced under one name; neither looks for markers.
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t off) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    if (counting && RegularFile(fd)) Change("pwrite", Fd(fd));
    return real(fd, buf, n, off);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (counting && RegularFile(fd)) Change("pwrite", Fd(fd));
    return real(fd, buf, n, off);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    static auto real = Real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    // Only the first buffer of the vector is checked for a marker.
    if (count > 0) Look(fd, iov[0].iov_base, iov[0].iov_len);
    if (counting && RegularFile(fd)) Change("writev", Fd(fd));
    return real(fd, iov, count);
}

int ftruncate64(int fd, off_t len) {
    static auto real = Real<int (*)(int, off_t)>("ftruncate64");
    // Counted on any descriptor, with no regular-file check.
    if (counting) Change("ftruncate", Fd(fd));
    return real(fd, len);
}

int ftruncate(int fd, off_t len) {
    static auto real = Real<int (*)(int, off_t)>("ftruncate");
    if (counting) Change("ftruncate", Fd(fd));
    return real(fd, len);
}

// The mode is read from the variable arguments only when O_CREAT or O_TMPFILE says one was passed;
// opens without those flags are not counted.
#define ORVANE_OPEN(name, ...)                                                                     \
    mode_t mode = 0;                                                                               \
    if (flags & (O_CREAT | O_TMPFILE)) {                                                           \
        va_list ap;                                                                                \
        va_start(ap, flags);                                                                       \
        mode = mode_t(va_arg(ap, int));                                                            \
        va_end(ap);                                                                                \
        Change(name, path);                                                                        \
    }

int open(const char* path, int flags, ...) {
    static auto real = Real<int (*)(const char*, int, ...)>("open");
    ORVANE_OPEN("open", 0)
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto real = Real<int (*)(const char*, int, ...)>("open64");
    ORVANE_OPEN("open", 0)
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    static auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    ORVANE_OPEN("openat", 0)
    return real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    static auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
    ORVANE_OPEN("openat", 0)
    return real(dir, path, flags, mode);
}

// Counted whatever the kind of file; the trace names the destination, not the source.
int rename(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    Change("rename", to);
    return real(from, to);
}

int renameat(int fd1, const char* from, int fd2, const char* to) {
    static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    Change("renameat", to);
    return real(fd1, from, fd2, to);
}

int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) {
    static auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    Change("renameat2", to);
    return real(fd1, from, fd2, to, flags);
}

int link(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("link");
    Change("link", to);
    return real(from, to);
}

int linkat(int fd1, const char* from, int fd2, const char* to, int flags) {
    static auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    Change("linkat", to);
    return real(fd1, from, fd2, to, flags);
}

// Counted before the call, so an unlink that then fails still takes a number.
int unlink(const char* path) {
    static auto real = Real<int (*)(const char*)>("unlink");
    Change("unlink", path);
    return real(path);
}

int unlinkat(int dir, const char* path, int flags) {
    static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    Change("unlinkat", path);
    return real(dir, path, flags);
}

// As with the other name changes, counting is checked inside Change.
int mkdir(const char* path, mode_t mode) {
    static auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    Change("mkdir", path);
    return real(path, mode);
}

int rmdir(const char* path) {
    static auto real = Real<int (*)(const char*)>("rmdir");
    Change("rmdir", path);
    return real(path);
}

} // extern "C"
