// One frame: a call, what it gave and printed, and the chain as it stood
// after it, read from the module's own nodes.
#ifndef QUADRO_H
#define QUADRO_H

#include "vista.h"

#include <string>
#include <vector>

struct NoVisto {
    const elemento *endereco;
    long numero; // the allocator's, which names it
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
    long feitos = 0;             // the blocks made by then: a later one is new
};

// How many nodes a frame draws at each end of a long chain.
constexpr int nos_por_ponta = 3;

Cadeia le_cadeia(const Deque *dq);

// One field of the handle or of a node whose value a call changed.
struct Mudanca {
    const void *dono;           // the handle, or the node
    const char *campo;          // inicio, final, qtd, ant or prox
    const void *antes, *depois; // a link's old and new block
    int qtd_antes, qtd_depois;  // qtd's old and new value
};

// What a call changed, read from the nodes before and after it: never from
// what the call is meant to do.
struct Mudancas {
    bool comparada = false;        // false for a frame with no frame before it
    bool feito_o_deque = false;    // cria_Deque made the handle
    bool liberado_o_deque = false; // libera_Deque freed the handle and its nodes
    std::vector<Mudanca> campos;
    std::vector<const void *> novos; // the nodes made
    std::vector<NoVisto> liberados;  // the nodes freed, as the frame before saw them
    long liberados_omitidos = 0;     // freed nodes the frame before did not read
    bool nenhuma() const {
        return !feito_o_deque && !liberado_o_deque && campos.empty() && novos.empty() &&
               liberados.empty() && liberados_omitidos == 0;
    }
};

// What changed from the chain antes to the chain depois, as the allocator
// tells which blocks are new and which were freed in between.
Mudancas compara(const Cadeia &antes, const Cadeia &depois);

// One step inside a call: the line of the module's source it ran, the chain
// after it and what it changed, and the function's node no where the chain
// does not reach it (made and not yet linked, or unlinked), with the links
// the steps so far have set in it.
struct Passo {
    int linha = 0;
    Cadeia cadeia;
    Mudancas mudancas;
    const void *no = nullptr;
    bool no_fora = false;     // no is not in the chain read
    bool no_liberado = false; // no is freed by now
    vista_no campos_do_no{};  // its fields, where no_fora and not no_liberado
    bool ant_posto = false;   // the steps have set its ant
    bool prox_posto = false;  // and its prox
};

struct Quadro {
    unsigned long numero = 0;
    std::string origem;          // where the call came from ("line 3"), or empty
    std::string chamada;         // the call as C would write it; empty for an error
    std::string resultado;       // what it gave back; empty for a call that gives nothing
    std::string impresso;        // what the call printed on standard output
    std::string impresso_depois; // what the demo's script printed after it
    std::string erro;            // why a line was refused
    std::string linha_recusada;  // that line, as typed
    bool falha_pendente = false; // the next allocation is to fail
    bool copiou = false;         // a query copied a record into al
    aluno copia{};               // the record it copied
    Cadeia cadeia;
    Mudancas mudancas;
    std::vector<Passo> passos; // the steps inside the call, where asked for
};

#endif
