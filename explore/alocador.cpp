#include "alocador.h"

#include <cstdlib>
#include <unordered_map>

namespace {

struct Estado {
    std::unordered_map<const void *, long> blocos;    // only the live ones
    std::unordered_map<const void *, long> liberados; // the last block freed at each address
    long feitos = 0;
    bool falhar = false;
};

Estado &estado() {
    static Estado e;
    return e;
}

} // namespace

// Called by the module in place of malloc and free: they keep malloc's
// contract, so a refused or failed allocation is a null result and nothing
// more. A block the table cannot hold is given back, as if malloc had failed.
extern "C" void *explora_malloc(std::size_t tamanho) {
    Estado &e = estado();
    if (e.falhar) {
        e.falhar = false;
        return nullptr;
    }
    void *bloco = std::malloc(tamanho);
    if (bloco == nullptr) {
        return nullptr;
    }
    try {
        e.blocos.emplace(bloco, e.feitos);
        e.liberados.erase(bloco);
    } catch (...) {
        std::free(bloco);
        return nullptr;
    }
    e.feitos++;
    return bloco;
}

// A freed block keeps its number for the frame that shows it freed; a
// number that cannot be kept is only a label lost.
extern "C" void explora_free(void *bloco) {
    Estado &e = estado();
    const auto em_uso = e.blocos.find(bloco);
    if (em_uso != e.blocos.end()) {
        try {
            e.liberados[bloco] = em_uso->second;
        } catch (...) {
        }
        e.blocos.erase(em_uso);
    }
    std::free(bloco);
}

namespace alocador {

void falha_proxima() { estado().falhar = true; }

bool falha_pendente() { return estado().falhar; }

long numero(const void *bloco) {
    const Estado &e = estado();
    const auto em_uso = e.blocos.find(bloco);
    if (em_uso != e.blocos.end()) {
        return em_uso->second;
    }
    const auto liberado = e.liberados.find(bloco);
    return liberado == e.liberados.end() ? -1 : liberado->second;
}

bool vivo(const void *bloco, long numero) {
    const auto &blocos = estado().blocos;
    const auto it = blocos.find(bloco);
    return it != blocos.end() && it->second == numero;
}

long feitos() { return estado().feitos; }

} // namespace alocador
