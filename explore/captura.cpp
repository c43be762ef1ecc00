/*
 * Collects what is written to standard output by pointing its descriptor at a temporary file and
 * reading that file back. The constructor opens the file, inicia saves the real output and
 * redirects, and recolhe restores it and empties the file for reuse. Call recolhe only after an
 * inicia that returned true, since it restores from saida_.
 */
#include "captura.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define read _read
#define lseek _lseek
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

// A file of its own in the temporary directory, gone from the directory at
// once or when closed; -1 if none can be made.
int abre_temporario() {
#ifdef _WIN32
    char pasta[MAX_PATH + 1];
    char nome[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof pasta, pasta);
    if (n == 0 || n > MAX_PATH || GetTempFileNameA(pasta, "sdq", 0, nome) == 0) {
        return -1;
    }
    return _open(nome, _O_RDWR | _O_BINARY | _O_TRUNC | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
#else
    const char *pasta = std::getenv("TMPDIR");
    std::string nome = (pasta != nullptr && *pasta != '\0') ? pasta : "/tmp";
    nome += "/student_deque_explore.XXXXXX";
    int arquivo = mkstemp(&nome[0]);
    if (arquivo >= 0) {
        unlink(nome.c_str());
    }
    return arquivo;
#endif
}

// Truncating leaves the offset where it was, so without the seek the next capture would begin
// after a gap of zero bytes.
bool esvazia(int arquivo) {
#ifdef _WIN32
    return _chsize(arquivo, 0) == 0 && lseek(arquivo, 0, SEEK_SET) == 0;
#else
    return ftruncate(arquivo, 0) == 0 && lseek(arquivo, 0, SEEK_SET) == 0;
#endif
}

} // namespace

Captura::Captura() : arquivo_(abre_temporario()) {}

Captura::~Captura() {
    if (arquivo_ >= 0) {
        close(arquivo_);
    }
}

// What was buffered before belongs to the real output, so it goes first.
bool Captura::inicia() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return false;
    }
    saida_ = dup(fileno(stdout));
    if (saida_ < 0) {
        return false;
    }
    if (dup2(arquivo_, fileno(stdout)) < 0) {
        close(saida_);
        saida_ = -1;
        return false;
    }
    return true;
}

bool Captura::recolhe(std::string &texto) {
    // Flushed while the descriptor still leads to the file; any later, the buffered tail would
    // reach the real output.
    bool inteira = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    // A lingering error flag would make the next inicia refuse.
    std::clearerr(stdout);
    // dup2 stands first so that it runs even when the flush failed.
    inteira = dup2(saida_, fileno(stdout)) >= 0 && inteira;
    close(saida_);
    saida_ = -1;
    texto.clear();
    // The redirected descriptor shares this offset, which its writes moved forward.
    if (lseek(arquivo_, 0, SEEK_SET) != 0) {
        return false;
    }
    char bloco[4096];
    for (;;) {
        auto n = read(arquivo_, bloco, sizeof bloco);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        texto.append(bloco, static_cast<std::size_t>(n));
    }
    return esvazia(arquivo_) && inteira;
}
