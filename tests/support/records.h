// Helpers shared by the module's tests: building records, comparing them
// field by field, and reading back what the listing printed.
#ifndef RECORDS_H
#define RECORDS_H

#include "student_deque.h"

#include <cstring>
#include <string>
#include <vector>

// A record whose bytes are all zero but for the fields given.
inline aluno make_aluno(int matricula, const char *nome = "", float n1 = 0, float n2 = 0,
                        float n3 = 0) {
    aluno al;
    std::memset(&al, 0, sizeof al);
    al.matricula = matricula;
    std::strncpy(al.nome, nome, sizeof al.nome);
    al.n1 = n1;
    al.n2 = n2;
    al.n3 = n3;
    return al;
}

// Marks are compared as bits on purpose: a copy must keep every bit, and a
// NaN must match itself.
inline bool same_bits(const float &a, const float &b) {
    return std::memcmp(&a, &b, sizeof a) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// Every field, all 30 bytes of the name and the marks bit for bit; padding
// is not part of the value.
inline bool same_aluno(const aluno &a, const aluno &b) {
    return a.matricula == b.matricula && std::memcmp(a.nome, b.nome, sizeof a.nome) == 0 &&
           same_bits(a.n1, b.n1) && same_bits(a.n2, b.n2) && same_bits(a.n3, b.n3);
}

// Every byte, padding included: for a record that nothing may have written.
inline bool same_bytes(const aluno &a, const aluno &b) {
    return std::memcmp(&a, &b, sizeof a) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// What imprime_Deque writes to standard output.
std::string listing_of(const Deque *dq);

// The registration numbers in a listing, in the order printed.
std::vector<int> listed_ids(const Deque *dq);

#endif
