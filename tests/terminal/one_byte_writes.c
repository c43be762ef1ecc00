/* A test-only stand-in for write, loaded with LD_PRELOAD, that writes at
 * most one byte a call to standard output, as a terminal under pressure
 * may: a caller that does not go on after a short write loses the rest, and
 * one that miscounts writes a byte twice. The C library's streams write
 * through its own internal call, so only the program's direct writes are
 * cut short. Nothing else of the program is changed. */
#include <dlfcn.h>
#include <unistd.h>

typedef ssize_t (*write_fn)(int, const void *, size_t);

/* NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name) */
ssize_t write(int fd, const void *buffer, size_t count) {
    /* ISO C cannot convert dlsym's void * to a pointer to a function, but a
     * union can hold the one and be read as the other. */
    union {
        void *found;
        write_fn call;
    } real;

    real.found = dlsym(RTLD_NEXT, "write");
    return real.call(fd, buffer, fd == STDOUT_FILENO && count > 1 ? 1 : count);
}
