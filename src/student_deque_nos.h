// The layout of a deque: the node and the handle's fields. Private to the
// module and to the learner's program, which reads the nodes to draw them;
// never installed, so that no caller can depend on it.
#ifndef STUDENT_DEQUE_NOS_H
#define STUDENT_DEQUE_NOS_H

#include "student_deque.h"

struct elemento {
    elemento *ant;  // neighbour towards the front; null in the front node
    aluno dados;    // the stored record
    elemento *prox; // neighbour towards the back; null in the back node
};
typedef elemento Elem;

// A node is its record and two links, with no padding: 64 bytes on a 64-bit
// system and 56 on a 32-bit one.
static_assert(sizeof(Elem) == sizeof(aluno) + 2 * sizeof(Elem *), "a node holds no padding");

struct Deque {
    Elem *inicio; // front node; null when empty
    Elem *final;  // back node; null when empty
    int qtd;      // number of nodes
};

#endif
