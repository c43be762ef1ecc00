#include "student_deque.h"
#include "student_deque_nos.h"

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>

static_assert(sizeof(int) == 4, "registration numbers, counts and results are 32-bit");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "marks are IEEE 754 single precision");

// The most records a deque holds, so that qtd can never overflow. A build may
// lower it to bring the limit within reach of a test.
#ifndef STUDENT_DEQUE_MAX_QTD
#define STUDENT_DEQUE_MAX_QTD INT_MAX
#endif

// The C library's allocator, so that the module needs no C++ runtime. A build
// may name a replacement pair instead, as the tests do to count the module's
// blocks and refuse them; the replacements have malloc's and free's contract.
#ifdef STUDENT_DEQUE_MALLOC
extern "C" void *STUDENT_DEQUE_MALLOC(std::size_t size);
extern "C" void STUDENT_DEQUE_FREE(void *block);
#else
#define STUDENT_DEQUE_MALLOC std::malloc
#define STUDENT_DEQUE_FREE std::free
#endif

// Cannot fail but for memory: then null, and nothing is allocated.
Deque *cria_Deque(void) {
    Deque *dq = static_cast<Deque *>(STUDENT_DEQUE_MALLOC(sizeof(Deque)));
    if (dq == nullptr) {
        return nullptr;
    }
    dq->final = nullptr;
    dq->inicio = nullptr;
    dq->qtd = 0;
    return dq;
}

// Frees each node, front to back, and leaves the deque empty, as new. The
// one walk that frees nodes, for every operation that lets them all go.
static void libera_nos(Deque *dq) {
    while (dq->inicio != nullptr) {
        Elem *no = dq->inicio;
        dq->inicio = no->prox;
        STUDENT_DEQUE_FREE(no);
    }
    dq->final = nullptr;
    dq->qtd = 0;
}

// Frees every node, then the handle.
void libera_Deque(Deque *dq) {
    if (dq == nullptr) {
        return;
    }
    libera_nos(dq);
    STUDENT_DEQUE_FREE(dq);
}

int tamanho_Deque(const Deque *dq) {
    if (dq == nullptr) {
        return 0;
    }
    return dq->qtd;
}

int Deque_vazia(const Deque *dq) {
    if (dq == nullptr) {
        return 1;
    }
    return dq->inicio == nullptr ? 1 : 0;
}

// A chain of heap nodes is never full, so the handle is not even looked at.
int Deque_cheia(const Deque *dq) {
    (void)dq;
    return 0;
}

// A node for one more record, its fields not yet set; null, with nothing
// allocated, when the deque is at its limit or no memory is left.
static Elem *aloca_no(const Deque *dq) {
    if (dq->qtd == STUDENT_DEQUE_MAX_QTD) {
        return nullptr;
    }
    return static_cast<Elem *>(STUDENT_DEQUE_MALLOC(sizeof(Elem)));
}

// The node is allocated before anything is linked, so on failure nothing is
// changed.
int insereFinal_Deque(Deque *dq, aluno al) {
    if (dq == nullptr) {
        return 0;
    }
    Elem *no = aloca_no(dq);
    if (no == nullptr) {
        return 0;
    }
    no->dados = al;
    no->prox = nullptr;
    if (dq->final == nullptr) {
        no->ant = nullptr;
        dq->inicio = no;
    } else {
        no->ant = dq->final;
        dq->final->prox = no;
    }
    dq->final = no;
    dq->qtd++;
    return 1;
}

// Fails as insereFinal_Deque does, changing nothing.
int insereInicio_Deque(Deque *dq, aluno al) {
    if (dq == nullptr) {
        return 0;
    }
    Elem *no = aloca_no(dq);
    if (no == nullptr) {
        return 0;
    }
    no->dados = al;
    no->prox = dq->inicio;
    no->ant = nullptr;
    if (dq->inicio == nullptr) {
        dq->final = no;
    } else {
        dq->inicio->ant = no;
    }
    dq->inicio = no;
    dq->qtd++;
    return 1;
}

// Fails, changing nothing, only on a null handle or an empty deque.
int removeInicio_Deque(Deque *dq) {
    if (dq == nullptr || dq->inicio == nullptr) {
        return 0;
    }
    Elem *no = dq->inicio;
    dq->inicio = no->prox;
    if (dq->inicio == nullptr) {
        dq->final = nullptr;
    } else {
        dq->inicio->ant = nullptr;
    }
    STUDENT_DEQUE_FREE(no);
    dq->qtd--;
    return 1;
}

// Fails, changing nothing, only on a null handle or an empty deque.
int removeFinal_Deque(Deque *dq) {
    if (dq == nullptr || dq->inicio == nullptr) {
        return 0;
    }
    Elem *no = dq->final;
    if (no == dq->inicio) {
        dq->inicio = nullptr;
        dq->final = nullptr;
    } else {
        no->ant->prox = nullptr;
        dq->final = no->ant;
    }
    STUDENT_DEQUE_FREE(no);
    dq->qtd--;
    return 1;
}

// On failure *al is left untouched; a null al is refused rather than written.
int consultaInicio_Deque(const Deque *dq, aluno *al) {
    if (dq == nullptr || dq->inicio == nullptr || al == nullptr) {
        return 0;
    }
    *al = dq->inicio->dados;
    return 1;
}

// On failure *al is left untouched; a null al is refused rather than written.
int consultaFinal_Deque(const Deque *dq, aluno *al) {
    if (dq == nullptr || dq->final == nullptr || al == nullptr) {
        return 0;
    }
    *al = dq->final->dados;
    return 1;
}

// The name is printed up to its NUL, and never past its 30 characters, so a
// record whose name lacks the NUL cannot make the listing read beyond it.
static void imprime_aluno(const aluno *al) {
    std::printf("Matricula: %d\n", al->matricula);
    std::printf("Nome: %.*s\n", static_cast<int>(sizeof al->nome), al->nome);
    // %f takes a double: the marks are widened on purpose.
    std::printf("Notas: %f %f %f\n", static_cast<double>(al->n1), static_cast<double>(al->n2),
                static_cast<double>(al->n3));
    std::puts("-------------------------------");
}

void imprime_Deque(const Deque *dq) {
    if (dq == nullptr) {
        return;
    }
    for (const Elem *no = dq->inicio; no != nullptr; no = no->prox) {
        imprime_aluno(&no->dados);
    }
}
