#include "formato.h"

#include "alocador.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

std::string Rotulos::de(const void *bloco) const {
    if (bloco == nullptr) {
        return "NULL";
    }
    char texto[32];
    if (enderecos) {
        std::snprintf(texto, sizeof texto, "0x%llx",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(bloco)));
        return texto;
    }
    const long n = alocador::numero(bloco);
    if (n == 0) {
        return "dq";
    }
    if (n < 0) {
        return "?";
    }
    std::snprintf(texto, sizeof texto, "#%ld", n);
    return texto;
}

std::string nota(float n) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%f", static_cast<double>(n));
    return texto;
}

// The shortest %g that reads back as the same float: 9.5 and 7.8, not
// 7.80000019.
static std::string nota_curta(float n) {
    char texto[64];
    for (int digitos = 6; digitos < 9; digitos++) {
        std::snprintf(texto, sizeof texto, "%.*g", digitos, static_cast<double>(n));
        if (std::strtof(texto, nullptr) == n) {
            return texto;
        }
    }
    std::snprintf(texto, sizeof texto, "%.9g", static_cast<double>(n));
    return texto;
}

std::string nome_entre_aspas(const aluno &al) {
    std::string texto = "\"";
    for (std::size_t i = 0; i < sizeof al.nome && al.nome[i] != '\0'; i++) {
        const unsigned char c = static_cast<unsigned char>(al.nome[i]);
        if (c == '"' || c == '\\') {
            texto += '\\';
            texto += static_cast<char>(c);
        } else if (c == '\t') {
            texto += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            texto += octal;
        } else {
            texto += static_cast<char>(c);
        }
    }
    return texto + "\"";
}

std::string registro(const aluno &al) {
    return "{" + std::to_string(al.matricula) + ", " + nome_entre_aspas(al) + ", " +
           nota_curta(al.n1) + ", " + nota_curta(al.n2) + ", " + nota_curta(al.n3) + "}";
}

std::size_t colunas(const std::string &s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}
