/* no_unnamed_files.c — a stand-in for a file system without unnamed files, preloaded into mgeconv:
 * open() with O_TMPFILE fails with EOPNOTSUPP. When PICVUE_TEST_CREATED names a file, creating a
 * ".mgeconv-" temporary makes it, and the call then waits PICVUE_TEST_PAUSE_MS milliseconds before
 * it returns: the moment between the temporary's creation and its lock, held open for a test. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int RealOpen(const char* path, int flags, mode_t mode) {
    static int (*real)(const char*, int, ...) = NULL;
    if (real == NULL) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    return real(path, flags, mode);
}

static int Open(const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = RealOpen(path, flags, mode);
    const char* created = getenv("PICVUE_TEST_CREATED");
    if (fd >= 0 && (flags & O_CREAT) && strstr(path, "/.mgeconv-") != NULL && created != NULL) {
        const int marker = RealOpen(created, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (marker >= 0) close(marker);
        const char* pause = getenv("PICVUE_TEST_PAUSE_MS");
        const long ms = pause != NULL ? atol(pause) : 0;
        struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&wait, NULL);
    }
    return fd;
}

/* The mode argument that open() takes only with O_CREAT or O_TMPFILE. */
#define TAKE_MODE(flags, mode)                      \
    do {                                            \
        if ((flags) & (O_CREAT | __O_TMPFILE)) {    \
            va_list arguments;                      \
            va_start(arguments, flags);             \
            mode = va_arg(arguments, mode_t);       \
            va_end(arguments);                      \
        }                                           \
    } while (0)

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    TAKE_MODE(flags, mode);
    return Open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    TAKE_MODE(flags, mode);
    return Open(path, flags, mode);
}
