/* A test-only stand-in for sigaction, loaded with LD_PRELOAD, that widens the
 * instant after SIGINT's own disposition is put back (a handler of SIG_DFL
 * or SIG_IGN given for SIGINT) into a window a test can aim Ctrl-C at: it
 * sleeps 400 ms after the real call. Where SHIM_MARKS_FD names an open
 * descriptor, the call announces itself there with 'i' once it is done
 * (the harness's SIGINT_RESTORED).
 * Nothing else of the program is changed. */
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef int (*sigaction_fn)(int, const struct sigaction *, struct sigaction *);

/* NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name) */
int sigaction(int signum, const struct sigaction *act, struct sigaction *oldact) {
    /* ISO C cannot convert dlsym's void * to a pointer to a function, but a
     * union can hold the one and be read as the other. */
    union {
        void *found;
        sigaction_fn call;
    } real;
    const int restores = signum == SIGINT && act != NULL &&
                         (act->sa_handler == SIG_DFL || act->sa_handler == SIG_IGN);
    int result = 0;
    int saved_errno = 0;

    real.found = dlsym(RTLD_NEXT, "sigaction");
    result = real.call(signum, act, oldact);
    saved_errno = errno;
    if (restores) {
        const char *fd_text = getenv("SHIM_MARKS_FD");
        struct timespec pause = {0, 400000000L};
        if (fd_text != NULL) {
            const char mark = 'i';
            /* A mark lost only makes the harness wait for it and fail. */
            ssize_t written = write(atoi(fd_text), &mark, 1);
            (void)written;
        }
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    errno = saved_errno;
    return result;
}
