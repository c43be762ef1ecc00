/*
 * Copies a deque's handle and nodes into a snapshot, and works out what differs between two
 * snapshots. le_cadeia walks the links from the handle and stores the fields by value, so a
 * snapshot still shows a node after it is freed. compara matches nodes by the allocator's number
 * and not by address. It asks the allocator what is alive at the moment it runs, so it has to be
 * called before other blocks are made or freed.
 */
#include "quadro.h"

#include "alocador.h"

#include <algorithm>

namespace {

std::vector<NoVisto> segue(const elemento *no, int quantos, bool para_tras) {
    std::vector<NoVisto> nos;
    // The count bounds the walk even where the links form a loop.
    while (no != nullptr && quantos-- > 0) {
        NoVisto visto{no, alocador::numero(no), vista_elemento(no)};
        nos.push_back(visto);
        no = para_tras ? visto.campos.ant : visto.campos.prox;
    }
    return nos;
}

} // namespace

// A chain short enough is read whole from inicio; a longer one only at its
// two ends, each from its own end of the handle.
Cadeia le_cadeia(const Deque *dq) {
    Cadeia c;
    c.estado = dq == nullptr ? Cadeia::sem_deque : Cadeia::viva;
    c.dq = dq;
    c.descritor = vista_Deque(dq);
    c.feitos = alocador::feitos();
    // With nos_por_ponta at 3, up to 7 nodes are read whole; at 8, three are read from each end
    // and omitidos is 2.
    const int inteira = 2 * nos_por_ponta + 1;
    if (c.descritor.qtd <= inteira) {
        c.frente = segue(c.descritor.inicio, inteira, false);
        return c;
    }
    c.frente = segue(c.descritor.inicio, nos_por_ponta, false);
    std::vector<NoVisto> fim = segue(c.descritor.final, nos_por_ponta, true);
    // fim was gathered from final backwards, so it is reversed here.
    c.fundo.assign(fim.rbegin(), fim.rend());
    c.omitidos = static_cast<long>(c.descritor.qtd - 2 * nos_por_ponta);
    return c;
}

namespace {

// Every node a frame read, front to back.
std::vector<NoVisto> lidos(const Cadeia &c) {
    std::vector<NoVisto> nos = c.frente;
    nos.insert(nos.end(), c.fundo.begin(), c.fundo.end());
    return nos;
}

void compara_elo(Mudancas &m, const void *dono, const char *campo, const void *antes,
                 const void *depois) {
    if (antes != depois) {
        m.campos.push_back(Mudanca{dono, campo, antes, depois, 0, 0});
    }
}

void compara_descritor(Mudancas &m, const Cadeia &antes, const Cadeia &depois) {
    compara_elo(m, depois.dq, "inicio", antes.descritor.inicio, depois.descritor.inicio);
    compara_elo(m, depois.dq, "final", antes.descritor.final, depois.descritor.final);
    if (antes.descritor.qtd != depois.descritor.qtd) {
        m.campos.push_back(
            Mudanca{depois.dq, "qtd", nullptr, nullptr, antes.descritor.qtd, depois.descritor.qtd});
    }
}

// A node of the frame after is new, or was read before and its links compare.
void compara_nos(Mudancas &m, const Cadeia &antes, const Cadeia &depois) {
    const std::vector<NoVisto> vistos = lidos(antes);
    for (const NoVisto &n : lidos(depois)) {
        // With antes.feitos at 5, a node numbered 5 is new and one numbered 4 is not.
        if (n.numero >= antes.feitos) {
            m.novos.push_back(n.endereco);
            continue;
        }
        const auto visto = std::find_if(vistos.begin(), vistos.end(),
                                        [&](const NoVisto &v) { return v.numero == n.numero; });
        // A node that lay between the two ends before has no earlier links to compare, so it is
        // passed over.
        if (visto != vistos.end()) {
            compara_elo(m, n.endereco, "ant", visto->campos.ant, n.campos.ant);
            compara_elo(m, n.endereco, "prox", visto->campos.prox, n.campos.prox);
        }
    }
}

} // namespace

Mudancas compara(const Cadeia &antes, const Cadeia &depois) {
    Mudancas m;
    m.comparada = true;
    m.feito_o_deque = antes.estado != Cadeia::viva && depois.estado == Cadeia::viva;
    // Without a live chain before, only feito_o_deque is told.
    if (antes.estado != Cadeia::viva) {
        return m;
    }
    // Done before the test of depois.estado, so that a released deque has its nodes listed too.
    for (const NoVisto &n : lidos(antes)) {
        if (!alocador::vivo(n.endereco, n.numero)) {
            m.liberados.push_back(n);
        }
    }
    if (depois.estado != Cadeia::viva) {
        m.liberado_o_deque = true;
        m.liberados_omitidos = antes.omitidos;
        return m;
    }
    compara_descritor(m, antes, depois);
    compara_nos(m, antes, depois);
    return m;
}
