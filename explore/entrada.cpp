#include "entrada.h"

#include "console.h"
#include "traducao.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif
#ifdef STUDENT_DEQUE_EDITLINE
#include <editline/readline.h>
#endif

namespace {

const char aviso[] = "deque> ";

#ifndef _WIN32
volatile std::sig_atomic_t interrompido = 0;

extern "C" void ao_interromper(int) { interrompido = 1; }

// SIGINT sets the flag and interrupts the read (no SA_RESTART), so that
// the line being typed is given up rather than the session.
struct sigaction interrupcao_a_pedido() {
    struct sigaction nova {};
    struct sigaction antiga {};
    nova.sa_handler = ao_interromper;
    sigemptyset(&nova.sa_mask);
    sigaction(SIGINT, &nova, &antiga);
    return antiga;
}
struct sigaction antes_do_prompt {};
#endif

#ifdef STUDENT_DEQUE_EDITLINE
// libedit's own read retries one interrupted read, so the prompt reads its
// keys itself: an interrupted read ends the line as Enter would, and the
// line is then given up. libedit still puts the terminal back before the
// handler runs, and in raw mode for the next key.
int tecla(FILE *arquivo) {
    unsigned char c = 0;
    for (;;) {
        const ssize_t n = read(fileno(arquivo), &c, 1);
        if (n == 1) {
            return c;
        }
        if (n == 0 || errno != EINTR) {
            return EOF;
        }
        if (interrompido != 0) {
            return '\n';
        }
    }
}
#endif

} // namespace

Entrada::Entrada(std::FILE *arquivo, bool interativo) : arquivo_(arquivo), interativo_(interativo) {
#ifndef _WIN32
    if (interativo_) {
        antes_do_prompt = interrupcao_a_pedido();
#ifdef STUDENT_DEQUE_EDITLINE
        rl_getc_function = tecla;
#endif
    }
#endif
}

Entrada::~Entrada() {
#ifndef _WIN32
    if (interativo_) {
        sigaction(SIGINT, &antes_do_prompt, nullptr);
    }
#endif
}

bool Entrada::le(std::string &linha) {
    for (;;) {
        const Lida lida = le_uma(linha);
        if (lida != Lida::interrompida) {
            avisado_ = false;
            return lida == Lida::linha;
        }
        // A line cleared, or an empty one: the first says how to end, the
        // second ends.
        if (!linha.empty()) {
            avisado_ = false;
        } else if (avisado_) {
            return false;
        } else {
            std::fputs(traduz("(Ctrl-C again, or Ctrl-D, ends the session)\n"), stdout);
            avisado_ = true;
        }
    }
}

Entrada::Lida Entrada::le_uma(std::string &linha) {
    linha.clear();
#ifndef _WIN32
    interrompido = 0;
#endif
#ifdef STUDENT_DEQUE_EDITLINE
    if (interativo_) {
        char *lida = readline(aviso);
        if (lida == nullptr) {
            return Lida::fim;
        }
        linha = lida;
        std::free(lida);
        if (interrompido != 0) {
            return Lida::interrompida;
        }
        if (!linha.empty()) {
            add_history(linha.c_str());
        }
        return Lida::linha;
    }
#else
    if (interativo_) {
        std::fputs(aviso, stdout);
        std::fflush(stdout);
#ifdef _WIN32
        bool do_console = false;
        const bool lida = linha_do_console(linha, do_console);
        if (do_console) {
            return lida ? Lida::linha : Lida::fim;
        }
#endif
    }
#endif
    int c = std::getc(arquivo_);
    while (c != EOF && c != '\n') {
        linha += static_cast<char>(c);
        c = std::getc(arquivo_);
    }
#if !defined(_WIN32) && !defined(STUDENT_DEQUE_EDITLINE)
    // The terminal itself dropped what was typed of the line, and echoed
    // the key where the line was.
    if (interativo_ && interrompido != 0) {
        std::clearerr(arquivo_);
        linha.clear();
        std::fputs("\n", stdout);
        return Lida::interrompida;
    }
#endif
    return c == EOF && linha.empty() ? Lida::fim : Lida::linha;
}
