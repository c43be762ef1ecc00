/* A test-only stand-in for read, loaded with LD_PRELOAD, that makes a stop
 * land in the one instant no test can aim at: after a read has failed with
 * EINTR and set errno, before the caller looks at errno. The first time a
 * read fails so, it stops its own process with SIGTSTP before returning;
 * the program's handler then runs there, and whatever it leaves in errno
 * is what the caller sees. Nothing else of the program is changed. */
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <unistd.h>

typedef ssize_t (*read_fn)(int, void *, size_t);

static int stopped;

/* NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name) */
ssize_t read(int fd, void *buffer, size_t count) {
    /* ISO C cannot convert dlsym's void * to a pointer to a function, but a
     * union can hold the one and be read as the other. */
    union {
        void *found;
        read_fn call;
    } real;
    ssize_t result = 0;

    real.found = dlsym(RTLD_NEXT, "read");
    result = real.call(fd, buffer, count);
    if (result < 0 && errno == EINTR && !stopped) {
        stopped = 1;
        /* errno is EINTR here; kill leaves it alone when it succeeds, so
         * any change is the handler's. */
        kill(getpid(), SIGTSTP);
    }
    return result;
}
