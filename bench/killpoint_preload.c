/* The step counter of the kill sweeps (kill-sweep.py, kill-rename.py), loaded with LD_PRELOAD
   into a driver of the program.

   Once armed, it counts every call that changes the file system: creating a file (open and
   openat with O_CREAT or O_TMPFILE), write, pwrite and writev to a regular file (the settings
   store's commits are such writes, to its database and journal), fsync and fdatasync of a
   regular file or a folder (a folder's sync is what keeps a rename in it), ftruncate, rename in all
   its forms, link, unlink, remove, mkdir and rmdir. With KILLPOINT_AT=N in the environment the
   process kills itself with SIGKILL just before the N-th counted call, so a sweep over N = 1, 2,
   ... kills an operation before each of its steps in turn. KILLPOINT_AT=0 (or unset) only counts.

   The driver arms it right before the operation under test, found with dlsym so that a driver
   run without the preload runs as usual:
       void killpoint_arm(void);     starts counting from 0
       long killpoint_disarm(void);  stops, gives the number of steps counted
   A driver that ends its process right after the operation need not disarm: the count then runs
   to the end.

   KILLPOINT_LOG=path appends one line per counted step, "n call what", and for the step the
   process is killed before "n killed-before call what" instead, for reading a sweep's steps.
   Counting a run's steps from the log of an uninterrupted run is the same as asking disarm.

       LD_PRELOAD=killpoint_preload.so KILLPOINT_AT=7 KILLPOINT_LOG=/tmp/steps driver ... */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* The program writes from more than one thread (Qt's own among them): the count is shared. */
static atomic_int armed;
static atomic_long steps;
static long kill_at;

static void* real(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

static int is_regular(int fd) {
    struct stat st;
    return syscall(SYS_fstat, fd, &st) == 0 && S_ISREG(st.st_mode);
}

static int is_regular_or_folder(int fd) {
    struct stat st;
    return syscall(SYS_fstat, fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

/* The log is written with system calls, past this file's own open and write, so that keeping
   it is never a step. */
static void note(long n, const char* mark, const char* call, const char* what) {
    const char* log = getenv("KILLPOINT_LOG");
    if (!log || !*log) return;
    const int fd =
        (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[512];
    const int len = snprintf(line, sizeof line, "%ld %s%s %s\n", n, mark, call, what ? what : "");
    if (len > 0)
        syscall(SYS_write, fd, line, (size_t)(len < (int)sizeof line ? len : (int)sizeof line - 1));
    syscall(SYS_close, fd);
}

/* One more step; the process dies here when it is the step to kill before. */
static void step(const char* call, const char* what) {
    if (!atomic_load(&armed)) return;
    const long n = atomic_fetch_add(&steps, 1) + 1;
    if (kill_at > 0 && n == kill_at) {
        note(n, "killed-before ", call, what);
        syscall(SYS_kill, getpid(), SIGKILL);
    }
    note(n, "", call, what);
}

static void step_named(const char* call, int fd) {
    char path[64], target[400];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(path, target, sizeof target - 1);
    target[n > 0 ? n : 0] = 0;
    step(call, target);
}

/* Writes to pipes, sockets and terminals change no file. */
static void step_fd(const char* call, int fd) {
    if (atomic_load(&armed) && is_regular(fd)) step_named(call, fd);
}

static void step_sync(const char* call, int fd) {
    if (atomic_load(&armed) && is_regular_or_folder(fd)) step_named(call, fd);
}

void killpoint_arm(void) {
    const char* at = getenv("KILLPOINT_AT");
    kill_at = at ? atol(at) : 0;
    atomic_store(&steps, 0);
    atomic_store(&armed, 1);
}

long killpoint_disarm(void) {
    atomic_store(&armed, 0);
    return atomic_load(&steps);
}

#define REAL(ret, name, ...)                                                                       \
    static ret (*fn)(__VA_ARGS__);                                                                 \
    if (!fn) fn = (ret(*)(__VA_ARGS__))real(name)

/* The mode is there only when a file may be created; creating one is a step. O_TMPFILE holds
   the bits of O_DIRECTORY: a directory opened to be read creates nothing. */
#define OPEN_MODE(call)                                                                            \
    mode_t mode = 0;                                                                               \
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {                                   \
        va_list ap;                                                                                \
        va_start(ap, flags);                                                                       \
        mode = (mode_t)va_arg(ap, int);                                                            \
        va_end(ap);                                                                                \
        step(call, path);                                                                          \
    }

int open(const char* path, int flags, ...) {
    REAL(int, "open", const char*, int, ...);
    OPEN_MODE("open")
    return fn(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    REAL(int, "open64", const char*, int, ...);
    OPEN_MODE("open64")
    return fn(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    REAL(int, "openat", int, const char*, int, ...);
    OPEN_MODE("openat")
    return fn(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    REAL(int, "openat64", int, const char*, int, ...);
    OPEN_MODE("openat64")
    return fn(dir, path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t count) {
    REAL(ssize_t, "write", int, const void*, size_t);
    step_fd("write", fd);
    return fn(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    REAL(ssize_t, "pwrite", int, const void*, size_t, off_t);
    step_fd("pwrite", fd);
    return fn(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    REAL(ssize_t, "pwrite64", int, const void*, size_t, off_t);
    step_fd("pwrite64", fd);
    return fn(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
    REAL(ssize_t, "writev", int, const struct iovec*, int);
    step_fd("writev", fd);
    return fn(fd, iov, iovcnt);
}

int fsync(int fd) {
    REAL(int, "fsync", int);
    step_sync("fsync", fd);
    return fn(fd);
}

int fdatasync(int fd) {
    REAL(int, "fdatasync", int);
    step_sync("fdatasync", fd);
    return fn(fd);
}

int ftruncate(int fd, off_t length) {
    REAL(int, "ftruncate", int, off_t);
    step_fd("ftruncate", fd);
    return fn(fd, length);
}

int ftruncate64(int fd, off_t length) {
    REAL(int, "ftruncate64", int, off_t);
    step_fd("ftruncate64", fd);
    return fn(fd, length);
}

int rename(const char* from, const char* to) {
    REAL(int, "rename", const char*, const char*);
    step("rename", to);
    return fn(from, to);
}

int renameat(int fromdir, const char* from, int todir, const char* to) {
    REAL(int, "renameat", int, const char*, int, const char*);
    step("renameat", to);
    return fn(fromdir, from, todir, to);
}

int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags) {
    REAL(int, "renameat2", int, const char*, int, const char*, unsigned);
    step("renameat2", to);
    return fn(fromdir, from, todir, to, flags);
}

int link(const char* from, const char* to) {
    REAL(int, "link", const char*, const char*);
    step("link", to);
    return fn(from, to);
}

int linkat(int fromdir, const char* from, int todir, const char* to, int flags) {
    REAL(int, "linkat", int, const char*, int, const char*, int);
    step("linkat", to);
    return fn(fromdir, from, todir, to, flags);
}

int unlink(const char* path) {
    REAL(int, "unlink", const char*);
    step("unlink", path);
    return fn(path);
}

int unlinkat(int dir, const char* path, int flags) {
    REAL(int, "unlinkat", int, const char*, int);
    step("unlinkat", path);
    return fn(dir, path, flags);
}

int remove(const char* path) {
    REAL(int, "remove", const char*);
    step("remove", path);
    return fn(path);
}

int mkdir(const char* path, mode_t mode) {
    REAL(int, "mkdir", const char*, mode_t);
    step("mkdir", path);
    return fn(path, mode);
}

int rmdir(const char* path) {
    REAL(int, "rmdir", const char*);
    step("rmdir", path);
    return fn(path);
}
