// One frame: a call, what it gave and printed, and the chain as it stood
// after it, read from the module's own nodes.
#ifndef QUADRO_H
#define QUADRO_H

#include "vista.h"

#include <string>
#include <vector>

struct NoVisto {
    const elemento *endereco;
    vista_no campos;
};

// The handle and the nodes of a frame. At most a few nodes at each end are
// read, so that a frame costs the same however long the chain.
struct Cadeia {
    enum Estado { sem_deque, viva, liberada } estado = sem_deque;
    const Deque *dq = nullptr;
    vista_descritor descritor{nullptr, nullptr, 0};
    std::vector<NoVisto> frente; // from inicio, along prox
    std::vector<NoVisto> fundo;  // up to final, front to back; empty if frente reaches final
    long omitidos = 0;           // the nodes between the two, not read
};

// How many nodes a frame draws at each end of a long chain.
constexpr int nos_por_ponta = 3;

Cadeia le_cadeia(const Deque *dq);

struct Quadro {
    unsigned long numero = 0;
    std::string origem;          // where the call came from ("line 3"), or empty
    std::string chamada;         // the call as C would write it; empty for an error
    std::string resultado;       // what it gave back; empty for a call that gives nothing
    std::string impresso;        // what the call printed on standard output
    std::string impresso_depois; // what the demo's script printed after it
    std::string erro;            // why a line was refused
    bool falha_pendente = false; // the next allocation is to fail
    Cadeia cadeia;
};

#endif
