/* A step counter for kill sweeps, loaded with LD_PRELOAD into a program under test.

   Once armed, it counts every call that changes the file system: write, pwrite and writev to a
   regular file (the settings store's commits are such writes, to its database and journal),
   fsync and fdatasync, rename in all its forms, link, unlink and rmdir, ftruncate. With
   KILLPOINT_AT=N in the environment the process kills itself with SIGKILL just before the N-th
   counted call, so a sweep over N = 1, 2, ... kills an operation before each of its steps in
   turn. KILLPOINT_AT=0 (or unset) only counts.

   The program arms and disarms it around the operation under test, found with dlsym so that a
   program run without the preload runs as usual:
       void killpoint_arm(void);     starts counting from 0
       long killpoint_disarm(void);  stops, gives the number of steps counted
   KILLPOINT_LOG=path appends one line per counted step ("n call what"), for reading a sweep's
   steps. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static int armed;
static long steps;
static long kill_at = -1;

static void* real(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

static int is_regular(int fd) {
    static int (*fstat_fn)(int, struct stat*);
    if (!fstat_fn) fstat_fn = (int (*)(int, struct stat*))real("fstat");
    struct stat st;
    return fstat_fn && fstat_fn(fd, &st) == 0 && S_ISREG(st.st_mode);
}

static void note(const char* call, const char* what) {
    const char* log = getenv("KILLPOINT_LOG");
    if (!log || !*log) return;
    static ssize_t (*write_fn)(int, const void*, size_t);
    static int (*open_fn)(const char*, int, ...);
    if (!write_fn) write_fn = (ssize_t(*)(int, const void*, size_t))real("write");
    if (!open_fn) open_fn = (int (*)(const char*, int, ...))real("open");
    const int fd = open_fn(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[512];
    const int n = snprintf(line, sizeof line, "%ld %s %s\n", steps, call, what ? what : "");
    if (n > 0) write_fn(fd, line, (size_t)(n < (int)sizeof line ? n : (int)sizeof line - 1));
    close(fd);
}

/* One more step; the process dies here when it is the step to kill before. */
static void step(const char* call, const char* what) {
    if (!armed) return;
    ++steps;
    note(call, what);
    if (kill_at > 0 && steps == kill_at) {
        armed = 0;
        raise(SIGKILL);
    }
}

static void step_fd(const char* call, int fd) {
    if (armed && is_regular(fd)) {
        char path[64], target[400];
        snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        const ssize_t n = readlink(path, target, sizeof target - 1);
        target[n > 0 ? n : 0] = 0;
        step(call, target);
    }
}

void killpoint_arm(void) {
    const char* at = getenv("KILLPOINT_AT");
    kill_at = at ? atol(at) : 0;
    steps = 0;
    armed = 1;
}

long killpoint_disarm(void) {
    armed = 0;
    return steps;
}

#define REAL(ret, name, ...)                                                                       \
    static ret (*fn)(__VA_ARGS__);                                                                 \
    if (!fn) fn = (ret(*)(__VA_ARGS__))real(name)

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
    step_fd("fsync", fd);
    return fn(fd);
}

int fdatasync(int fd) {
    REAL(int, "fdatasync", int);
    step_fd("fdatasync", fd);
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

int rmdir(const char* path) {
    REAL(int, "rmdir", const char*);
    step("rmdir", path);
    return fn(path);
}
