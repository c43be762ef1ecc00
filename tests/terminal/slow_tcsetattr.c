/* A test-only stand-in for tcsetattr, loaded with LD_PRELOAD, that widens the
 * instants around each change of the terminal's settings into windows a test
 * can aim a signal at without racing: it sleeps 400 ms before the real call
 * and 400 ms after it.
 *
 * Where SHIM_MARKS_FD names an open descriptor, each call announces
 * itself there: 'r' (new settings without line editing) or 'c' (with it)
 * before the real call, and 'R' or 'C' once it is done; the harness names
 * them RAW_ASKED, CANONICAL_ASKED, RAW_MADE and CANONICAL_MADE. Nothing
 * else of the program is changed. */
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#define DELAY_NS 400000000L

typedef int (*tcsetattr_fn)(int, int, const struct termios *);

/* The whole delay, even when a signal handler runs in the middle of it. */
static void delay(void) {
    struct timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += DELAY_NS;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR) {
    }
}

static void announce(char mark) {
    const char *fd_text = getenv("SHIM_MARKS_FD");
    if (fd_text != NULL) {
        /* A mark lost only makes the harness wait for it and fail. */
        ssize_t written = write(atoi(fd_text), &mark, 1);
        (void)written;
    }
}

/* The C library declares it with reserved parameter names, which a
 * definition outside it cannot use. */
/* NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name) */
int tcsetattr(int fd, int optional_actions, const struct termios *settings) {
    /* ISO C cannot convert dlsym's void * to a pointer to a function, but a
     * union can hold the one and be read as the other. */
    union {
        void *found;
        tcsetattr_fn call;
    } real;
    const int canonical = (settings->c_lflag & ICANON) != 0;
    int result = 0;
    int saved_errno = 0;

    real.found = dlsym(RTLD_NEXT, "tcsetattr");
    announce(canonical ? 'c' : 'r');
    delay();
    result = real.call(fd, optional_actions, settings);
    saved_errno = errno;
    announce(canonical ? 'C' : 'R');
    delay();
    errno = saved_errno;
    return result;
}
