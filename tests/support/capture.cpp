#include "capture.h"

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#define dup _dup
#define dup2 _dup2
#define fileno _fileno
#define close _close
#define ftruncate _chsize
#define open _open
#define O_RDONLY _O_RDONLY
#define O_WRONLY _O_WRONLY
#else
#include <unistd.h>
#endif

namespace {

// Opens a new, empty scratch file, and names it in *path when it must be
// removed by hand. On Windows the C library's tmpfile makes its file in the
// root of the current drive, where parallel test processes have been seen to
// fail to get one, so the system makes a unique one in the temporary
// directory instead.
std::FILE *open_scratch(std::string *path) {
#ifdef _WIN32
    char dir[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    const DWORD length = GetTempPathA(static_cast<DWORD>(sizeof dir), dir);
    if (length == 0 || length >= sizeof dir || GetTempFileNameA(dir, "sdq", 0, name) == 0) {
        return nullptr;
    }
    *path = name;
    return std::fopen(name, "w+b");
#else
    (void)path;
    return std::tmpfile();
#endif
}

// One scratch file for every capture, emptied each time: making a new one per
// capture would dominate a long randomised run. It is closed (and removed) at
// exit, so that a leak checker finds nothing left behind.
class ScratchFile {
  public:
    ScratchFile() : file_(open_scratch(&path_)) {}
    ~ScratchFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        if (!path_.empty()) {
            std::remove(path_.c_str());
        }
    }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;
    std::FILE *get() const { return file_; }

  private:
    std::string path_; // declared first: the constructor fills it before opening
    std::FILE *file_;
};

std::FILE *scratch_file() {
    static ScratchFile scratch;
    std::FILE *sink = scratch.get();
    if (sink == nullptr) {
        throw std::runtime_error("no temporary file to capture standard output");
    }
    std::rewind(sink);
    if (ftruncate(fileno(sink), 0) != 0) {
        throw std::runtime_error("cannot empty the capture file");
    }
    return sink;
}

// A descriptor that refuses every write: /dev/full, which fails with ENOSPC
// as a full disk does, where there is one; else the null device opened for
// reading only.
int refusing_output() {
#ifdef _WIN32
    return open("NUL", O_RDONLY);
#else
    const int full = open("/dev/full", O_WRONLY);
    return full >= 0 ? full : open("/dev/null", O_RDONLY);
#endif
}

} // namespace

bool stdout_error_after_lost_output(const std::function<void()> &call) {
    const int refusing = refusing_output();
    if (refusing < 0) {
        throw std::runtime_error("no output that refuses writes");
    }
    std::fflush(stdout);
    std::clearerr(stdout);
    const int saved = dup(fileno(stdout));
    dup2(refusing, fileno(stdout));
    close(refusing);
    call();
    const bool error = std::ferror(stdout) != 0;
    // A flush that fails leaves the C library free to keep the bytes; a
    // capture to a scratch file takes them, so none reach the real output.
    std::clearerr(stdout);
    capture_stdout([] {});
    dup2(saved, fileno(stdout));
    close(saved);
    std::clearerr(stdout);
    return error;
}

std::string capture_stdout(const std::function<void()> &call) {
    std::FILE *sink = scratch_file();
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
    return text;
}
