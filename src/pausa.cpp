#include "pausa.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32

void pausa() {
    std::fflush(stdout);
    (void)std::system("pause"); // its result is of no interest: the wait is over either way
}

#else

#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

// There is no "pause" command here, and handing that word to a shell would run
// whatever program of that name the PATH finds first, so the wait is done in
// process. The terminal is put back as it was on every way out: a key, a
// signal that ends the process, and a stop (it is made raw again on
// continuing).

namespace {

struct termios termios_salvo; // the user's settings, put back on every way out
volatile std::sig_atomic_t terminal_cru = 0;

const int sinais_de_fim[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr std::size_t n_sinais = sizeof sinais_de_fim / sizeof sinais_de_fim[0];
struct sigaction acoes_de_fim[n_sinais]; // what each signal did before the wait
struct sigaction acao_de_parada;         // what SIGTSTP did before the wait

// The wait's VMIN and VTIME, so that a stop in the middle of it resumes the
// same wait.
volatile std::sig_atomic_t espera_vmin = 1;
volatile std::sig_atomic_t espera_vtime = 0;

// The user's settings without echo or line editing (the keys that send
// signals keep doing so); a read then returns after vmin bytes, or once
// vtime tenths of a second pass with none.
void torna_cru(cc_t vmin, cc_t vtime) {
    espera_vmin = vmin;
    espera_vtime = vtime;
    struct termios cru = termios_salvo;
    cru.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    cru.c_cc[VMIN] = vmin;
    cru.c_cc[VTIME] = vtime;
    tcsetattr(STDIN_FILENO, TCSANOW, &cru);
    terminal_cru = 1;
}

void restaura() {
    if (terminal_cru != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &termios_salvo);
        terminal_cru = 0;
    }
}

// Puts the terminal back, then lets the signal end the process as it would
// have without us.
void ao_sinal_de_fim(int sinal) {
    restaura();
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// Ctrl-Z: puts the terminal back and stops as the default action would; on
// continuing, takes the settings as the user now has them and waits on.
void ao_sinal_de_parada(int sinal) {
    const bool era_cru = terminal_cru != 0;
    restaura();
    std::signal(sinal, SIG_DFL);
    sigset_t so_este;
    sigemptyset(&so_este);
    sigaddset(&so_este, sinal);
    sigprocmask(SIG_UNBLOCK, &so_este, nullptr);
    std::raise(sinal); // stops here until SIGCONT, then returns
    // cppcheck-suppress unreachableCode ; raise returns once the process continues
    sigprocmask(SIG_BLOCK, &so_este, nullptr);
    struct sigaction acao {};
    acao.sa_handler = ao_sinal_de_parada;
    sigemptyset(&acao.sa_mask);
    sigaction(sinal, &acao, nullptr);
    if (era_cru && tcgetattr(STDIN_FILENO, &termios_salvo) == 0) {
        torna_cru(static_cast<cc_t>(espera_vmin), static_cast<cc_t>(espera_vtime));
    }
}

// Installs handler for sinal, keeping in antes what it had; a signal the
// parent chose to ignore stays ignored.
void vigia(int sinal, void (*handler)(int), struct sigaction *antes) {
    sigaction(sinal, nullptr, antes);
    if (antes->sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction acao {};
    acao.sa_handler = handler;
    sigemptyset(&acao.sa_mask);
    for (const int outro : sinais_de_fim) {
        sigaddset(&acao.sa_mask, outro);
    }
    sigaddset(&acao.sa_mask, SIGTSTP);
    sigaction(sinal, &acao, nullptr);
}

void vigia_sinais() {
    for (std::size_t i = 0; i < n_sinais; i++) {
        vigia(sinais_de_fim[i], ao_sinal_de_fim, &acoes_de_fim[i]);
    }
    vigia(SIGTSTP, ao_sinal_de_parada, &acao_de_parada);
}

void esquece_sinais() {
    for (std::size_t i = 0; i < n_sinais; i++) {
        sigaction(sinais_de_fim[i], &acoes_de_fim[i], nullptr);
    }
    sigaction(SIGTSTP, &acao_de_parada, nullptr);
}

// Returns on one byte, at end of input, or on any error but an interruption.
void le_um_byte() {
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
    }
}

// A key may send several bytes (an arrow, a function key, Alt with a key, a
// paste): whatever follows the first within a tenth of a second belongs to it.
void descarta_resto_da_tecla() {
    torna_cru(0, 1);
    char resto[64];
    ssize_t lidos = 0;
    while ((lidos = read(STDIN_FILENO, resto, sizeof resto)) > 0 || (lidos < 0 && errno == EINTR)) {
    }
}

void espera_tecla() {
    if (tcgetattr(STDIN_FILENO, &termios_salvo) != 0) {
        le_um_byte();
        return;
    }
    vigia_sinais();
    torna_cru(1, 0); // one byte, waiting as long as it takes
    le_um_byte();
    descarta_resto_da_tecla();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &termios_salvo);
    terminal_cru = 0;
    esquece_sinais();
}

} // namespace

void pausa() {
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
    espera_tecla();
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

#endif
