// A fixed demonstration of the student-record deque: two passes of insertions
// at alternating ends, listings, removals at both ends and the size after each
// phase, then a pause for the user. The exit status is 0 unless the output
// could not be written.
#include "pausa.h"
#include "student_deque.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Standard output is a stream: a write can fail long after the call that
// asked for it, and every later write then fails too. The report names the
// cause of the first failure and is made once.
struct Saida {
    int causa = 0; // errno of the first failed write, or 0
    bool relatada = false;

    void anota(int erro) {
        if (causa == 0 && erro != 0) {
            causa = erro;
        }
    }

    // Flushes, and notes the cause if this or an earlier write failed; the
    // error of an earlier write is still in errno, as nothing since failed.
    void confere() {
        if (std::ferror(stdout) != 0) {
            anota(errno != 0 ? errno : EIO);
        }
        errno = 0;
        if (std::fflush(stdout) != 0) {
            anota(errno != 0 ? errno : EIO);
        }
    }

    // Reports a failure not yet reported; true if all was written.
    bool relata() {
        if (causa != 0 && !relatada) {
            std::fprintf(stderr, "student_deque_demo: cannot write the output: %s\n",
                         std::strerror(causa));
            relatada = true;
        }
        return causa == 0;
    }
};

} // namespace

int main() {
    aluno a[4];
    aluno al;
    // Every byte zero, padding and the rest of each name included; in IEEE 754
    // (which the module requires) all-zero bits are the mark 0.
    // cppcheck-suppress memsetClassFloat
    std::memset(a, 0, sizeof a);
    // cppcheck-suppress memsetClassFloat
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

    // Output that was lost is reported before the wait, so the user sees it
    // while the program still waits; the wait happens all the same.
    Saida saida;
    saida.confere();
    saida.relata();
    saida.anota(pausa());
    saida.confere();
    return saida.relata() ? 0 : 1;
}
