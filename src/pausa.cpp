#include "pausa.h"
#include "tecla.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Flushes standard output; 0, or the cause of the failure.
int descarrega() {
    errno = 0;
    if (std::fflush(stdout) == 0) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

} // namespace

#ifdef _WIN32

int pausa() {
    const int erro = descarrega();
    (void)std::system("pause"); // its result is of no interest: the wait is over either way
    return erro;
}

#else

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// There is no "pause" command here, and handing that word to a shell would run
// whatever program of that name the PATH finds first, so the wait is done in
// process. The terminal is put back as it was on every way out: a key, a
// signal that ends the process, and a stop (it is made raw again on
// continuing).
//
// A key is known by its bytes (tecla.h), read one at a time, so that
// nothing after it is taken from the shell, however soon it is typed. The
// bytes of one key come together; only where they stop coming (a lone
// Escape, a sequence cut short) does a tenth of a second with none end the
// key.

namespace {

// Writes texto to standard output and flushes; 0, or the cause of the first
// failure. On a terminal the stream is line-buffered: a newline is written,
// and can fail, inside fputs, and the flush after it then has nothing to do.
int escreve(const char *texto) {
    errno = 0;
    if (std::fputs(texto, stdout) == EOF) {
        return errno != 0 ? errno : EIO;
    }
    return descarrega();
}

const char aviso[] = "Press any key to continue . . . ";

// Bracketed paste, as xterm defines it: while it is on, the terminal sends a
// paste between ESC [ 200 ~ and ESC [ 201 ~. Shells turn it off before they
// run a program, so the wait turns it on for itself, and off again on every
// way out, as line editors do.
const char colar_liga[] = "\033[?2004h";
const char colar_desliga[] = "\033[?2004l";

struct termios termios_salvo; // the user's settings, put back on every way out
volatile std::sig_atomic_t terminal_cru = 0;

// Whether standard output is a terminal, where the user reads the prompt;
// read before the handlers go in, as isatty is no call for a handler.
volatile std::sig_atomic_t aviso_visivel = 0;

// Whether the wait asks for pastes to be marked (standard output is the
// terminal the key comes from, and no dumb one), and whether they are now.
volatile std::sig_atomic_t colar_pedido = 0;
volatile std::sig_atomic_t colar_ligado = 0;

// Whether the first byte of the key has come: the prompt is shown again
// after a continue only before it.
volatile std::sig_atomic_t tecla_comecou = 0;

// Every signal whose default action ends the process, as POSIX and Linux
// name them; the real-time ones, whose range is known only at run time, are
// added to them. SIGKILL alone cannot be caught, and leaves the terminal as
// it was when it came.
const int sinais_de_fim[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGXFSZ, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
#ifdef NSIG
constexpr int n_todos = NSIG;
#else
constexpr int n_todos = 65;
#endif
bool de_fim[n_todos];                   // whether the wait handles each signal
struct sigaction acoes_de_fim[n_todos]; // what each signal did before the wait
struct sigaction acao_de_parada;        // what SIGTSTP did before the wait

// Every signal the wait handles. Each handler runs with all of them held
// back, and so does every change of the terminal's mode, so that no handler
// sees the settings or the raw-mode flag half changed.
sigset_t vigiados;

// The wait's VMIN and VTIME, so that a stop in the middle of it resumes the
// same wait.
volatile std::sig_atomic_t espera_vmin = 1;
volatile std::sig_atomic_t espera_vtime = 0;

// Writes all of texto's n bytes to standard output, with no stream: the
// handlers use it too. It gives up at the first error but an interruption;
// what it writes is a courtesy to the user, whose loss is not reported.
void escreve_tudo(const char *texto, std::size_t n) {
    while (n > 0) {
        const ssize_t escritos = write(STDOUT_FILENO, texto, n);
        if (escritos < 0 && errno == EINTR) {
            continue;
        }
        if (escritos <= 0) {
            return;
        }
        texto += escritos;
        n -= static_cast<std::size_t>(escritos);
    }
}

// The user's settings without echo, line editing or flow control, so that
// Ctrl-S and Ctrl-Q are keys like any other (the keys that send signals keep
// doing so); a read then returns after vmin bytes, or once vtime tenths of a
// second pass with none. Pastes are marked from then on, where asked for.
void torna_cru(cc_t vmin, cc_t vtime) {
    sigset_t antes;
    sigprocmask(SIG_BLOCK, &vigiados, &antes);
    espera_vmin = vmin;
    espera_vtime = vtime;
    struct termios cru = termios_salvo;
    cru.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    cru.c_iflag &= ~static_cast<tcflag_t>(IXON);
    cru.c_cc[VMIN] = vmin;
    cru.c_cc[VTIME] = vtime;
    terminal_cru = 1; // set first: a restore of settings not yet changed is harmless
    tcsetattr(STDIN_FILENO, TCSANOW, &cru);
    if (colar_pedido != 0 && colar_ligado == 0) {
        colar_ligado = 1;
        escreve_tudo(colar_liga, sizeof colar_liga - 1);
    }
    sigprocmask(SIG_SETMASK, &antes, nullptr);
}

// Puts the user's settings back, discarding nothing: input that came after
// the key belongs to whatever reads the terminal next. The settings go back
// before pastes stop being marked: that write can block (output suspended
// from elsewhere), and must not hold back a signal meanwhile.
void restaura() {
    sigset_t antes;
    sigprocmask(SIG_BLOCK, &vigiados, &antes);
    if (terminal_cru != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &termios_salvo);
        terminal_cru = 0;
    }
    const bool desliga = colar_ligado != 0;
    colar_ligado = 0;
    sigprocmask(SIG_SETMASK, &antes, nullptr);
    if (desliga) {
        escreve_tudo(colar_desliga, sizeof colar_desliga - 1);
    }
}

// The handler for sinal, running with every watched signal held back.
void instala(int sinal, void (*handler)(int)) {
    struct sigaction acao {};
    acao.sa_handler = handler;
    acao.sa_mask = vigiados;
    sigaction(sinal, &acao, nullptr);
}

// Puts the terminal back, then lets the signal end the process as it would
// have without us: it is delivered again as the handler returns.
void ao_sinal_de_fim(int sinal) {
    restaura();
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// Ctrl-Z: puts the terminal back and stops as the default action would; on
// continuing, takes the settings as the user now has them, makes the
// terminal raw again, and only then shows the prompt again while no key has
// come yet, so that a key typed on seeing it is not echoed. The shell has
// written its own lines since (the job stopped, the fg that brought it
// back), and left the cursor at the start of a line. The prompt's loss is
// not reported: it was written, and checked, once already.
void ao_sinal_de_parada(int sinal) {
    const int errno_salvo = errno;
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
    instala(sinal, ao_sinal_de_parada);
    struct termios agora {};
    if (tcgetattr(STDIN_FILENO, &agora) == 0) {
        termios_salvo = agora;
    }
    if (era_cru) {
        torna_cru(static_cast<cc_t>(espera_vmin), static_cast<cc_t>(espera_vtime));
        if (tecla_comecou == 0 && aviso_visivel != 0) {
            escreve_tudo(aviso, sizeof aviso - 1);
        }
    }
    errno = errno_salvo;
}

// Installs handler for sinal, keeping in antes what it had; a signal the
// parent chose to ignore stays ignored.
void vigia(int sinal, void (*handler)(int), struct sigaction *antes) {
    sigaction(sinal, nullptr, antes);
    if (antes->sa_handler != SIG_IGN) {
        instala(sinal, handler);
    }
}

// The signals that end the process: the list's and the real-time ones.
void marca_sinais_de_fim() {
    for (const int sinal : sinais_de_fim) {
        de_fim[sinal] = true;
    }
#ifdef SIGRTMIN
    for (int sinal = SIGRTMIN; sinal <= SIGRTMAX && sinal < n_todos; sinal++) {
        de_fim[sinal] = true;
    }
#endif
}

void vigia_sinais() {
    marca_sinais_de_fim();
    sigemptyset(&vigiados);
    for (int sinal = 1; sinal < n_todos; sinal++) {
        if (de_fim[sinal]) {
            sigaddset(&vigiados, sinal);
        }
    }
    sigaddset(&vigiados, SIGTSTP);
    for (int sinal = 1; sinal < n_todos; sinal++) {
        if (de_fim[sinal]) {
            vigia(sinal, ao_sinal_de_fim, &acoes_de_fim[sinal]);
        }
    }
    vigia(SIGTSTP, ao_sinal_de_parada, &acao_de_parada);
}

void esquece_sinais() {
    for (int sinal = 1; sinal < n_todos; sinal++) {
        if (de_fim[sinal]) {
            sigaction(sinal, &acoes_de_fim[sinal], nullptr);
        }
    }
    sigaction(SIGTSTP, &acao_de_parada, nullptr);
}

// One byte into c; false at the end of input, on any error but an
// interruption, and when a read with a time limit found none.
bool le_byte(unsigned char *c) {
    ssize_t lidos = 0;
    while ((lidos = read(STDIN_FILENO, c, 1)) < 0 && errno == EINTR) {
    }
    return lidos == 1;
}

// The terminal as the key grammar's source: a read waits as long as it
// takes, or a tenth of a second, as the terminal's VMIN and VTIME say.
class Terminal final : public FonteDeBytes {
  public:
    bool le(unsigned char *c, Espera espera) override {
        const cc_t vmin = espera == Espera::breve ? 0 : 1;
        const cc_t vtime = espera == Espera::breve ? 1 : 0;
        if (espera_vmin != vmin || espera_vtime != vtime) {
            torna_cru(vmin, vtime);
        }
        if (!le_byte(c)) {
            return false;
        }
        tecla_comecou = 1;
        return true;
    }
};

// Whether the wait may ask for marked pastes: standard output is the very
// terminal the key comes from, and TERM names one that is not dumb.
bool pede_colagem() {
    struct stat entrada {};
    struct stat saida {};
    const char *term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) != 0 && fstat(STDIN_FILENO, &entrada) == 0 &&
           fstat(STDOUT_FILENO, &saida) == 0 && entrada.st_rdev == saida.st_rdev &&
           term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

void espera_tecla() {
    if (tcgetattr(STDIN_FILENO, &termios_salvo) != 0) {
        unsigned char c = 0;
        (void)le_byte(&c);
        return;
    }
    aviso_visivel = isatty(STDOUT_FILENO) != 0 ? 1 : 0;
    colar_pedido = pede_colagem() ? 1 : 0;
    vigia_sinais();
    torna_cru(1, 0); // one byte, waiting as long as it takes
    Terminal terminal;
    le_tecla(terminal);
    restaura();
    esquece_sinais();
}

} // namespace

int pausa() {
    const int erro = escreve(aviso);
    espera_tecla();
    const int erro_depois = escreve("\n");
    return erro != 0 ? erro : erro_depois;
}

#endif
