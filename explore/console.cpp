#include "console.h"

#ifdef _WIN32
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

std::string em_utf8(const wchar_t *texto, int n) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, texto, n, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, texto, n, &s[0], bytes, nullptr, nullptr);
    }
    return s;
}

// The bytes of texto up to its last whole UTF-8 character: a character cut
// by the end of a read waits for the rest.
std::size_t inteiros(const std::string &texto) {
    std::size_t i = texto.size();
    for (int voltas = 0; i > 0 && voltas < 4; voltas++) {
        const unsigned char c = static_cast<unsigned char>(texto[--i]);
        if ((c & 0xC0U) != 0x80U) {
            const std::size_t tamanho = c < 0x80U    ? 1
                                        : c >= 0xF0U ? 4
                                        : c >= 0xE0U ? 3
                                        : c >= 0xC0U ? 2
                                                     : 1;
            return i + tamanho <= texto.size() ? texto.size() : i;
        }
    }
    return texto.size();
}

// Standard output and error, those of them that are a console: the
// program writes to one pipe in their place, so that the two stay in the
// order they were written, and a thread writes what comes out of it to the
// console as characters.
struct Escritor {
    HANDLE console = nullptr;
    HANDLE leitura = nullptr;
    HANDLE fio = nullptr;
    int fds[2] = {-1, -1};
} escritor;

DWORD WINAPI escreve_no_console(void *) {
    std::string pendente;
    char bloco[4096];
    DWORD n = 0;
    while (ReadFile(escritor.leitura, bloco, sizeof bloco, &n, nullptr) != 0 && n > 0) {
        pendente.append(bloco, n);
        const std::size_t prontos = inteiros(pendente);
        const int largos =
            MultiByteToWideChar(CP_UTF8, 0, pendente.data(), static_cast<int>(prontos), nullptr, 0);
        if (largos > 0) {
            std::wstring texto(static_cast<std::size_t>(largos), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, pendente.data(), static_cast<int>(prontos), &texto[0],
                                largos);
            DWORD escritos = 0;
            WriteConsoleW(escritor.console, texto.data(), static_cast<DWORD>(texto.size()),
                          &escritos, nullptr);
        }
        pendente.erase(0, prontos);
    }
    return 0;
}

// At the end the pipe is closed and the thread waited for, so that nothing
// written is lost.
void termina_escritor() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (const int fd : escritor.fds) {
        if (fd >= 0) {
            _close(fd);
        }
    }
    WaitForSingleObject(escritor.fio, INFINITE);
}

bool e_console(int fd) {
    DWORD modo = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &modo) != 0;
}

// The console's handle kept, the pipe made and its thread started; then
// each console descriptor becomes the pipe. Where any of it fails, the
// output goes to the console as before.
void desvia(const bool (&console)[2]) {
    const int primeiro = console[0] ? 1 : 2;
    HANDLE escrita = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(_get_osfhandle(primeiro)),
                        GetCurrentProcess(), &escritor.console, 0, FALSE,
                        DUPLICATE_SAME_ACCESS) == 0 ||
        CreatePipe(&escritor.leitura, &escrita, nullptr, 0) == 0) {
        return;
    }
    const int tubo = _open_osfhandle(reinterpret_cast<intptr_t>(escrita), _O_TEXT | _O_WRONLY);
    if (tubo < 0) {
        CloseHandle(escrita);
        return;
    }
    escritor.fio = CreateThread(nullptr, 0, escreve_no_console, nullptr, 0, nullptr);
    if (escritor.fio == nullptr) {
        _close(tubo);
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < 2; i++) {
        if (console[i] && _dup2(tubo, i + 1) == 0) {
            escritor.fds[i] = i + 1;
        }
    }
    _close(tubo);
    std::atexit(termina_escritor);
}

} // namespace

void console_em_utf8() {
    const bool console[2] = {e_console(1), e_console(2)};
    if (console[0] || console[1]) {
        desvia(console);
    }
}

bool linha_do_console(std::string &linha, bool &lida) {
    HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
    DWORD modo = 0;
    lida = GetConsoleMode(entrada, &modo) != 0;
    if (!lida) {
        return false;
    }
    // The console gives a line whole, with its end (CR LF), as characters.
    std::wstring texto;
    for (;;) {
        wchar_t bloco[256];
        DWORD n = 0;
        if (ReadConsoleW(entrada, bloco, 256, &n, nullptr) == 0 || n == 0) {
            break;
        }
        texto.append(bloco, n);
        if (texto.back() == L'\n') {
            break;
        }
    }
    if (texto.empty() || texto[0] == L'\x1a') {
        return false;
    }
    while (!texto.empty() && (texto.back() == L'\n' || texto.back() == L'\r')) {
        texto.pop_back();
    }
    linha = em_utf8(texto.data(), static_cast<int>(texto.size()));
    return true;
}

#else

void console_em_utf8() {}

#endif
