// What the learner's program reads of a deque: the handle's fields and each
// node's links and record, as they stand. Not part of the library: the
// reader (vista.cpp) knows the module's private layout, so that the rest of
// the program, like the installed header, knows a node by its address only.
// Nothing here changes a deque.
#ifndef VISTA_H
#define VISTA_H

#include "student_deque.h"

// A node, known by its address only; its layout stays inside the module.
struct elemento;

struct vista_descritor {
    const elemento *inicio;
    const elemento *final;
    int qtd;
};

struct vista_no {
    const elemento *ant;
    aluno dados;
    const elemento *prox;
};

// The handle's fields; a null handle gives null ends and 0.
vista_descritor vista_Deque(const Deque *dq);

// The fields of one node of a live deque, reached from vista_Deque's ends or
// from another node's links.
vista_no vista_elemento(const elemento *no);

#endif
