// How a frame writes what it shows: the blocks' names, a record as C writes
// it, a mark as the listing prints it, and a text's width in columns.
#ifndef FORMATO_H
#define FORMATO_H

#include "student_deque.h"

#include <cstddef>
#include <string>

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
// The columns a text takes, counting a UTF-8 character as one.
std::size_t colunas(const std::string &s);
// A mark as the listing prints it (%f).
std::string nota(float n);

#endif
