// How a frame writes what it shows: the blocks' names, a record as C writes
// it, a mark as the listing prints it, and a text's width in columns.
#ifndef FORMATO_H
#define FORMATO_H

#include "quadro.h"
#include "student_deque.h"

#include <cstddef>
#include <string>
#include <vector>

// The names a frame gives the blocks: dq for the handle and #1, #2... for
// the nodes in the order they were made, or their real addresses. No field
// of the module is named like a node, as the marks n1, n2 and n3 would be.
struct Rotulos {
    bool enderecos = false;
    std::string de(const void *bloco) const;
};

// A record as C writes it: {matricula, "nome", n1, n2, n3}, each mark with
// the fewest digits that give it back.
std::string registro(const aluno &al);
// The name between double quotes, with C's escapes for what is not plain.
std::string nome_entre_aspas(const aluno &al);
// A learner's line as it was typed, its control bytes shown by C's escapes,
// so that none of them reaches the terminal or the page.
std::string legivel(const std::string &linha);
// The columns a text takes, counting a UTF-8 character as one.
std::size_t colunas(const std::string &s);
// s, n times over.
std::string repete(const char *s, std::size_t n);
// A mark as the listing prints it (%f).
std::string nota(float n);

// What a call changed, in words, a line for each kind: the blocks made, the
// fields changed with their old and new values, the blocks freed with what
// pointed at them; or that it changed nothing. None for a frame with no
// frame before it.
std::vector<std::string> resumo(const Mudancas &m, const Rotulos &r);
// A changed field's value before the call.
std::string valor_antes(const Mudanca &c, const Rotulos &r);
// " (was X)" where the call changed that field of dono, else "".
std::string era(const Mudancas &m, const void *dono, const char *campo, const Rotulos &r);
// Whether the call made that node.
bool novo(const Mudancas &m, const void *no);

// The handle's fields on one line, each the call changed with its old value.
std::string descritor_em_linha(const Cadeia &c, const Mudancas &m, const Rotulos &r);

// The steps inside a call, a line for each with the module's source line it
// ran, then what it changed, the node no where the chain does not reach it,
// and the chain after it, a line for the handle and one for each node read,
// each changed field with its old value.
std::vector<std::string> linhas_dos_passos(const std::vector<Passo> &passos, const Rotulos &r);

#endif
