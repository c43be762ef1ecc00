/*
 * Copies handle and node fields into plain structs whose pointers still refer to the deque's own
 * nodes.
 */
#include "vista.h"

#include "student_deque_nos.h"

vista_descritor vista_Deque(const Deque *dq) {
    if (dq == nullptr) {
        return vista_descritor{nullptr, nullptr, 0};
    }
    return vista_descritor{dq->inicio, dq->final, dq->qtd};
}

// Reads no without a null check, so a walk must stop at a null link.
vista_no vista_elemento(const elemento *no) { return vista_no{no->ant, no->dados, no->prox}; }
