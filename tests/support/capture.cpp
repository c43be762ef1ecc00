#include "capture.h"

#include <cstdio>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define fileno _fileno
#define close _close
#else
#include <unistd.h>
#endif

std::string capture_stdout(const std::function<void()> &call) {
    std::FILE *sink = std::tmpfile();
    if (sink == nullptr) {
        throw std::runtime_error("no temporary file to capture standard output");
    }
    std::fflush(stdout);
    const int saved = dup(fileno(stdout));
    dup2(fileno(sink), fileno(stdout));
    call();
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);

    std::string text;
    std::rewind(sink);
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, sink)) > 0;) {
        text.append(chunk, n);
    }
    std::fclose(sink);
    return text;
}
