/*
 * Turns block addresses, records and the changes a call made into the plain text that the row, the
 * page and the step listing share. Rotulos::de names the blocks, and the summary of a call, the
 * handle's line, the node lines and the " (was X)" marks are put together from those names.
 * Linhas_dos_passos joins them all: for each step it gives the source line, the summary, the node
 * outside the chain and then the chain. The functions keep nothing between calls; they read the
 * changes and chains handed to them and return new strings.
 */
#include "formato.h"

#include "alocador.h"
#include "passos.h"
#include "traducao.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

std::string Rotulos::de(const void *bloco) const {
    if (bloco == nullptr) {
        return "NULL";
    }
    // Room for the longest name: "0x" with 16 hex digits, or "#" with 19 decimal digits, and the
    // closing NUL.
    char texto[32];
    // Real addresses skip the allocator's numbering, so "dq" and "?" come up only where blocks go
    // by number.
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

std::string repete(const char *s, std::size_t n) {
    std::string r;
    for (std::size_t i = 0; i < n; i++) {
        r += s;
    }
    return r;
}

std::string nota(float n) {
    // The largest float takes 39 digits before the point in %f; with a sign, the point, six
    // decimals and the NUL that is 48 bytes.
    char texto[64];
    std::snprintf(texto, sizeof texto, "%f", static_cast<double>(n));
    return texto;
}

// The shortest %g that reads back as the same float: 9.5 and 7.8, not
// 7.80000019.
static std::string nota_curta(float n) {
    char texto[64];
    // %g drops trailing zeros, so six digits are enough for 7.8, while 16777216 fails at six and
    // seven and reads back at eight. Nine digits give back any float, so the fallback needs no
    // test; a NaN, equal to nothing, ends there too.
    for (int digitos = 6; digitos < 9; digitos++) {
        std::snprintf(texto, sizeof texto, "%.*g", digitos, static_cast<double>(n));
        if (std::strtof(texto, nullptr) == n) {
            return texto;
        }
    }
    std::snprintf(texto, sizeof texto, "%.9g", static_cast<double>(n));
    return texto;
}

namespace {

// A byte as C writes it where it is not plain: a tab as \t, another control
// byte or DEL in octal.
void acrescenta(std::string &texto, unsigned char c) {
    if (c == '\t') {
        texto += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
        // Three octal digits every time, so that a digit after the byte is not taken into the
        // escape: byte 1 and then "2" give \0012. Bytes from 0x80 up go through the last branch
        // unchanged, which keeps UTF-8 characters whole.
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", c);
        texto += octal;
    } else {
        texto += static_cast<char>(c);
    }
}

} // namespace

std::string nome_entre_aspas(const aluno &al) {
    std::string texto = "\"";
    // The size is tested before the byte is read, so a name that fills its array with no NUL ends
    // at the array's end.
    for (std::size_t i = 0; i < sizeof al.nome && al.nome[i] != '\0'; i++) {
        const unsigned char c = static_cast<unsigned char>(al.nome[i]);
        // Only the backslash is added here; acrescenta then appends the character itself.
        if (c == '"' || c == '\\') {
            texto += '\\';
        }
        acrescenta(texto, c);
    }
    return texto + "\"";
}

// Unlike nome_entre_aspas, this leaves quotes and backslashes as they are.
std::string legivel(const std::string &linha) {
    std::string texto;
    for (const char c : linha) {
        acrescenta(texto, static_cast<unsigned char>(c));
    }
    return texto;
}

std::string registro(const aluno &al) {
    return "{" + std::to_string(al.matricula) + ", " + nome_entre_aspas(al) + ", " +
           nota_curta(al.n1) + ", " + nota_curta(al.n2) + ", " + nota_curta(al.n3) + "}";
}

std::size_t colunas(const std::string &s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        // A UTF-8 continuation byte has 10 as its top bits and is not counted: the two bytes of
        // "é" make one column.
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

namespace {

// A field as a learner names it: the handle's by its name, a node's with
// the node's.
std::string campo_de(const Mudanca &c, const Rotulos &r) {
    // The names are C strings, so they are compared as std::string, by content and not by pointer.
    return std::string(c.campo) == "ant" || std::string(c.campo) == "prox"
               ? preenche(traduz("{1}'s {2}"), {r.de(c.dono), c.campo})
               : std::string(c.campo);
}

// qtd is a number with its own pair of members; the other fields hold blocks and go by their
// names.
std::string valor_depois(const Mudanca &c, const Rotulos &r) {
    return std::string(c.campo) == "qtd" ? std::to_string(c.qtd_depois) : r.de(c.depois);
}

std::string junta(const std::vector<std::string> &partes, const char *entre) {
    std::string texto;
    for (const std::string &p : partes) {
        texto += (texto.empty() ? "" : entre) + p;
    }
    return texto;
}

// A freed node, and the fields that pointed at it before the call.
std::string liberado(const Mudancas &m, const NoVisto &n, const Rotulos &r) {
    // Only fields in the list of changes are searched, in its order. If inicio and the ant of #2
    // both changed from #1, the entry for #1 reads "#1, which inicio and #2's ant pointed at".
    std::vector<std::string> apontavam;
    for (const Mudanca &c : m.campos) {
        if (c.antes == n.endereco) {
            apontavam.push_back(campo_de(c, r));
        }
    }
    return r.de(n.endereco) + (apontavam.empty() ? ""
                                                 : preenche(traduz(", which {1} pointed at"),
                                                            {junta(apontavam, traduz(" and "))}));
}

// Each of a list, in words, joined.
template <typename Lista, typename Palavras>
std::string em_palavras(const Lista &lista, Palavras palavras, const char *entre) {
    std::vector<std::string> partes(lista.size());
    std::transform(lista.begin(), lista.end(), partes.begin(), palavras);
    return junta(partes, entre);
}

// The nodes libera_Deque freed, as the frame before read them.
std::string todos_os_nos(const Mudancas &m, const Rotulos &r) {
    if (m.liberados.empty()) {
        return traduz(", of which it had none");
    }
    std::string texto = em_palavras(
        m.liberados, [&](const NoVisto &n) { return r.de(n.endereco); }, ", ");
    // With #1, #2 and #9 read and six omitted, the text is ": #1, #2, #9 and the 6 between, not
    // drawn".
    if (m.liberados_omitidos > 0) {
        texto += preenche(traduz(" and the {1} between, not drawn"),
                          {std::to_string(m.liberados_omitidos)});
    }
    return ": " + texto;
}

// Empty where nothing was made, which lets resumo leave the line out.
std::string feitos(const Mudancas &m, const Rotulos &r) {
    std::string nos = em_palavras(
        m.novos, [&](const void *no) { return r.de(no); }, ", ");
    if (!m.feito_o_deque) {
        return nos;
    }
    return nos.empty() ? traduz("dq, an empty handle")
                       : preenche(traduz("dq, an empty handle, {1}"), {nos});
}

std::string liberados(const Mudancas &m, const Rotulos &r) {
    if (m.liberado_o_deque) {
        return traduz("dq and every node") + todos_os_nos(m, r);
    }
    // Semicolons part the nodes, as an entry may hold a comma of its own.
    return em_palavras(
        m.liberados, [&](const NoVisto &n) { return liberado(m, n, r); }, "; ");
}

} // namespace

std::vector<std::string> resumo(const Mudancas &m, const Rotulos &r) {
    std::vector<std::string> linhas;
    if (!m.comparada) {
        return linhas;
    }
    const std::string campos = em_palavras(
        m.campos,
        [&](const Mudanca &c) {
            return campo_de(c, r) + " " + valor_antes(c, r) + " -> " + valor_depois(c, r);
        },
        ", ");
    // A push at the front might give "made: #3" and "changed: inicio #2 -> #3, qtd 2 -> 3"; the
    // freed text is then empty and gets no line.
    const std::pair<const char *, std::string> partes[] = {{traduz("made: "), feitos(m, r)},
                                                           {traduz("changed: "), campos},
                                                           {traduz("freed: "), liberados(m, r)}};
    for (const auto &parte : partes) {
        if (!parte.second.empty()) {
            linhas.push_back(parte.first + parte.second);
        }
    }
    if (m.nenhuma()) {
        linhas.push_back(traduz("changed nothing in the deque"));
    }
    return linhas;
}

std::string valor_antes(const Mudanca &c, const Rotulos &r) {
    return std::string(c.campo) == "qtd" ? std::to_string(c.qtd_antes) : r.de(c.antes);
}

std::string era(const Mudancas &m, const void *dono, const char *campo, const Rotulos &r) {
    for (const Mudanca &c : m.campos) {
        // The owner must match as well as the name, since every node has an ant and a prox.
        // Unchanged fields give "", so callers append the result without a test.
        if (c.dono == dono && std::string(c.campo) == campo) {
            return preenche(traduz(" (was {1})"), {valor_antes(c, r)});
        }
    }
    return "";
}

bool novo(const Mudancas &m, const void *no) {
    return std::find(m.novos.begin(), m.novos.end(), no) != m.novos.end();
}

std::string descritor_em_linha(const Cadeia &c, const Mudancas &m, const Rotulos &r) {
    return "Deque dq: inicio " + r.de(c.descritor.inicio) + era(m, c.dq, "inicio", r) + ", final " +
           r.de(c.descritor.final) + era(m, c.dq, "final", r) + ", qtd " +
           std::to_string(c.descritor.qtd) + era(m, c.dq, "qtd", r);
}

namespace {

std::string no_compacto(const NoVisto &n, const Mudancas &m, const Rotulos &r) {
    return r.de(n.endereco) + ": ant " + r.de(n.campos.ant) + era(m, n.endereco, "ant", r) +
           ", dados " + registro(n.campos.dados) + ", prox " + r.de(n.campos.prox) +
           era(m, n.endereco, "prox", r);
}

// The chain after a step, a line for the handle and one for each node.
void cadeia_compacta(std::vector<std::string> &linhas, const Cadeia &c, const Mudancas &m,
                     const Rotulos &r) {
    // The handle's fields are read only while the chain is alive.
    if (c.estado != Cadeia::viva) {
        return;
    }
    linhas.push_back(descritor_em_linha(c, m, r));
    const auto linha = [&](const NoVisto &n) { return no_compacto(n, m, r); };
    std::transform(c.frente.begin(), c.frente.end(), std::back_inserter(linhas), linha);
    if (c.omitidos > 0) {
        linhas.push_back(
            preenche(traduz("... {1} nodes between, not drawn ..."), {std::to_string(c.omitidos)}));
    }
    std::transform(c.fundo.begin(), c.fundo.end(), std::back_inserter(linhas), linha);
}

// The node no, where the chain does not reach it: freed, or with the links
// the steps have set so far.
std::string no_fora(const Passo &p, const Rotulos &r) {
    // Tested first, so that the links of a freed node are not read.
    if (p.no_liberado) {
        return preenche(traduz("no = {1}, freed"), {r.de(p.no)});
    }
    // A link not yet set is left out, not shown with a value: after ant alone the text ends "ant
    // NULL", after both "ant NULL, prox #2".
    std::string ligacoes;
    if (p.ant_posto) {
        ligacoes += "ant " + r.de(p.campos_do_no.ant);
    }
    if (p.prox_posto) {
        ligacoes += std::string(ligacoes.empty() ? "" : ", ") + "prox " + r.de(p.campos_do_no.prox);
    }
    return ligacoes.empty()
               ? preenche(traduz("no = {1}, not in the chain"), {r.de(p.no)})
               : preenche(traduz("no = {1}, not in the chain: {2}"), {r.de(p.no), ligacoes});
}

} // namespace

std::vector<std::string> linhas_dos_passos(const std::vector<Passo> &passos, const Rotulos &r) {
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < passos.size(); i++) {
        const Passo &p = passos[i];
        std::string codigo = passos::linha(p.linha);
        codigo.erase(0, codigo.find_first_not_of(' '));
        linhas.push_back(std::to_string(i + 1) +
                         ". src/student_deque.cpp:" + std::to_string(p.linha) + ": " + codigo);
        std::vector<std::string> corpo;
        // Without this test resumo could add its "changed nothing in the deque" line under a step
        // that changed no field.
        if (!p.mudancas.nenhuma()) {
            corpo = resumo(p.mudancas, r);
        }
        // The condition is the step's own flag; the call below it is to the function of the same
        // name.
        if (p.no_fora) {
            corpo.push_back(no_fora(p, r));
        }
        cadeia_compacta(corpo, p.cadeia, p.mudancas, r);
        std::transform(corpo.begin(), corpo.end(), std::back_inserter(linhas),
                       [](const std::string &l) { return "   " + l; });
    }
    return linhas;
}
