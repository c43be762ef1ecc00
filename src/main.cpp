// A fixed demonstration of the student-record deque: two passes of insertions
// at alternating ends, listings, removals at both ends and the size after each
// phase, then a pause for the user.
#include "student_deque.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

void preenche(aluno *al, int matricula, const char *nome, float n1, float n2, float n3) {
    al->matricula = matricula;
    std::strncpy(al->nome, nome, sizeof al->nome - 1);
    al->n1 = n1;
    al->n2 = n2;
    al->n3 = n3;
}

void imprime_tamanho(const Deque *dq) { std::printf("Tamanho: %d\n\n\n\n", tamanho_Deque(dq)); }

// The name is bounded by its 30 characters in case a record lacks its NUL.
void imprime_consulta(const aluno *al) {
    std::printf("Consulta: %d \t %.*s\n", al->matricula, static_cast<int>(sizeof al->nome),
                al->nome);
}

// Even positions go to the front and odd ones to the back; each is queried at
// the end it went to. Results are not checked: a failed query leaves al as it
// was, and al always holds a terminated name.
void insere_passe(Deque *dq, const aluno a[4], aluno *al) {
    for (int i = 0; i < 4; i++) {
        if (i % 2 == 0) {
            insereInicio_Deque(dq, a[i]);
            consultaInicio_Deque(dq, al);
        } else {
            insereFinal_Deque(dq, a[i]);
            consultaFinal_Deque(dq, al);
        }
        imprime_consulta(al);
    }
}

#ifdef _WIN32

void pausa() {
    std::fflush(stdout);
    (void)std::system("pause");
}

#else

// There is no "pause" command here, and handing that word to a shell would run
// whatever program of that name the PATH finds first, so the wait is done in
// process: one key on a terminal, or one byte (or end of input) otherwise.

struct termios termios_salvo;
volatile std::sig_atomic_t termios_alterado = 0;
const int sinais_de_fim[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
struct sigaction acoes_salvas[sizeof sinais_de_fim / sizeof sinais_de_fim[0]];

// Puts the terminal back as it was, then lets the signal end the process as it
// would have without us.
extern "C" void restaura_e_repete(int sinal) {
    if (termios_alterado != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &termios_salvo);
    }
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

void vigia_sinais() {
    struct sigaction acao {};
    acao.sa_handler = restaura_e_repete;
    sigemptyset(&acao.sa_mask);
    for (size_t i = 0; i < sizeof sinais_de_fim / sizeof sinais_de_fim[0]; i++) {
        sigaction(sinais_de_fim[i], nullptr, &acoes_salvas[i]);
        if (acoes_salvas[i].sa_handler != SIG_IGN) {
            sigaction(sinais_de_fim[i], &acao, nullptr);
        }
    }
}

void esquece_sinais() {
    for (size_t i = 0; i < sizeof sinais_de_fim / sizeof sinais_de_fim[0]; i++) {
        sigaction(sinais_de_fim[i], &acoes_salvas[i], nullptr);
    }
}

// Returns on one byte, at end of input, or on any error but an interruption.
void le_um_byte() {
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
    }
}

// A single keypress, neither echoed nor waiting for Enter.
void espera_tecla() {
    struct termios cru {};
    if (tcgetattr(STDIN_FILENO, &termios_salvo) != 0) {
        le_um_byte();
        return;
    }
    cru = termios_salvo;
    cru.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    cru.c_cc[VMIN] = 1;
    cru.c_cc[VTIME] = 0;
    vigia_sinais();
    termios_alterado = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &cru);
    le_um_byte();
    tcsetattr(STDIN_FILENO, TCSANOW, &termios_salvo);
    termios_alterado = 0;
    esquece_sinais();
}

void pausa() {
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
    espera_tecla();
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

#endif

} // namespace

int main() {
    aluno a[4];
    aluno al;
    std::memset(a, 0, sizeof a);
    std::memset(&al, 0, sizeof al);
    preenche(&a[0], 2, "Tolva", 9.5F, 7.8F, 8.5F);
    preenche(&a[1], 4, "Mirelon", 7.5F, 8.7F, 6.8F);
    preenche(&a[2], 1, "Zefira", 9.7F, 6.7F, 8.4F);
    preenche(&a[3], 3, "Oti", 5.7F, 6.1F, 7.4F);

    Deque *dq = cria_Deque();
    imprime_tamanho(dq);

    insere_passe(dq, a, &al);
    imprime_Deque(dq);
    imprime_tamanho(dq);

    removeInicio_Deque(dq);
    removeInicio_Deque(dq);
    imprime_Deque(dq);
    imprime_tamanho(dq);

    insere_passe(dq, a, &al);
    imprime_Deque(dq);
    imprime_tamanho(dq);

    removeFinal_Deque(dq);
    removeFinal_Deque(dq);
    imprime_Deque(dq);
    imprime_tamanho(dq);

    libera_Deque(dq);
    pausa();
    return 0;
}
