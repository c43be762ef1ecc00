#include "alocador.h"

#include <cstdlib>
#include <unordered_map>

namespace {

struct Estado {
    std::unordered_map<const void *, long> blocos; // only the live ones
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
    } catch (...) {
        std::free(bloco);
        return nullptr;
    }
    e.feitos++;
    return bloco;
}

extern "C" void explora_free(void *bloco) {
    if (bloco != nullptr) {
        estado().blocos.erase(bloco);
    }
    std::free(bloco);
}

namespace alocador {

void falha_proxima() { estado().falhar = true; }

bool falha_pendente() { return estado().falhar; }

long numero(const void *bloco) {
    const auto &blocos = estado().blocos;
    auto it = blocos.find(bloco);
    return it == blocos.end() ? -1 : it->second;
}

} // namespace alocador
