// The demonstration's script, in one place for the two programs that run it:
// the demo calls the module directly, and the learner's program draws the
// chain after each call. C is what the script calls: the module's operations
// that it uses, as members of the same names, and escreve, which prints the
// driver's own lines (the Tamanho and Consulta lines).
#ifndef ROTEIRO_H
#define ROTEIRO_H

#include "student_deque.h"

#include <cstdio>
#include <cstring>

namespace roteiro_detalhe {

inline void preenche(aluno *al, int matricula, const char *nome, float n1, float n2, float n3) {
    al->matricula = matricula;
    std::strncpy(al->nome, nome, sizeof al->nome - 1);
    al->n1 = n1;
    al->n2 = n2;
    al->n3 = n3;
}

template <class C> void imprime_tamanho(C &c, const Deque *dq) {
    char linha[32];
    std::snprintf(linha, sizeof linha, "Tamanho: %d\n\n\n\n", c.tamanho_Deque(dq));
    c.escreve(linha);
}

// The name is bounded by its 30 characters in case a record lacks its NUL.
template <class C> void imprime_consulta(C &c, const aluno *al) {
    char linha[64];
    std::snprintf(linha, sizeof linha, "Consulta: %d \t %.*s\n", al->matricula,
                  static_cast<int>(sizeof al->nome), al->nome);
    c.escreve(linha);
}

// Even positions go to the front and odd ones to the back; each is queried at
// the end it went to. Results are not checked: a failed query leaves al as it
// was, and al always holds a terminated name.
template <class C> void insere_passe(C &c, Deque *dq, const aluno a[4], aluno *al) {
    for (int i = 0; i < 4; i++) {
        if (i % 2 == 0) {
            c.insereInicio_Deque(dq, a[i]);
            c.consultaInicio_Deque(dq, al);
        } else {
            c.insereFinal_Deque(dq, a[i]);
            c.consultaFinal_Deque(dq, al);
        }
        imprime_consulta(c, al);
    }
}

} // namespace roteiro_detalhe

// Two passes of insertions at alternating ends, listings, removals at both
// ends and the size after each phase; the deque is released at the end.
template <class C> void roteiro(C &c) {
    using namespace roteiro_detalhe;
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

    Deque *dq = c.cria_Deque();
    imprime_tamanho(c, dq);

    insere_passe(c, dq, a, &al);
    c.imprime_Deque(dq);
    imprime_tamanho(c, dq);

    c.removeInicio_Deque(dq);
    c.removeInicio_Deque(dq);
    c.imprime_Deque(dq);
    imprime_tamanho(c, dq);

    insere_passe(c, dq, a, &al);
    c.imprime_Deque(dq);
    imprime_tamanho(c, dq);

    c.removeFinal_Deque(dq);
    c.removeFinal_Deque(dq);
    c.imprime_Deque(dq);
    imprime_tamanho(c, dq);

    c.libera_Deque(dq);
}

#endif
