#include "quadro.h"

namespace {

std::vector<NoVisto> segue(const elemento *no, int quantos, bool para_tras) {
    std::vector<NoVisto> nos;
    while (no != nullptr && quantos-- > 0) {
        NoVisto visto{no, vista_elemento(no)};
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
    const int inteira = 2 * nos_por_ponta + 1;
    if (c.descritor.qtd <= inteira) {
        c.frente = segue(c.descritor.inicio, inteira, false);
        return c;
    }
    c.frente = segue(c.descritor.inicio, nos_por_ponta, false);
    std::vector<NoVisto> fim = segue(c.descritor.final, nos_por_ponta, true);
    c.fundo.assign(fim.rbegin(), fim.rend());
    c.omitidos = static_cast<long>(c.descritor.qtd - 2 * nos_por_ponta);
    return c;
}
