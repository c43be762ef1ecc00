/* Under an emulator, the program's C library must be the cross toolchain's,
 * whose directory is the argument, and not a multiarch one of another
 * version that the host also has: the tests would prove nothing of the
 * toolchain's, and a libc and a loader of two versions crash. The mapped
 * files are in /proc/self/maps, which qemu-user shows with the host's paths. */
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    char line[4096];
    const char *found = NULL;
    FILE *maps = fopen("/proc/self/maps", "r");
    if (argc != 2 || maps == NULL) {
        fputs("usage: emulated_libc TOOLCHAIN_LIBRARY_DIRECTORY, with /proc mounted\n", stderr);
        return 2;
    }
    while (found == NULL && fgets(line, sizeof line, maps) != NULL) {
        line[strcspn(line, "\n")] = '\0';
        if (strstr(line, "/libc.so.6") != NULL) {
            found = strchr(line, '/');
        }
    }
    fclose(maps);
    if (found == NULL) {
        fputs("no libc.so.6 among the mapped files\n", stderr);
        return 1;
    }
    printf("libc: %s\n", found);
    return strncmp(found, argv[1], strlen(argv[1])) == 0 && found[strlen(argv[1])] == '/' ? 0 : 1;
}
