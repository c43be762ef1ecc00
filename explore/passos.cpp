#include "passos.h"

namespace {

passos::Observador observador = nullptr;
void *contexto = nullptr;

// The module's source, a line an element (fonte_do_modulo.inc, made by the
// build from the source the copy was made from).
const char *const fonte[] = {
#include "fonte_do_modulo.inc"
};

} // namespace

// Called by the learner's copy of the module after each step it marks.
extern "C" void explora_passo(int linha, const void *dq, const void *no) {
    if (observador != nullptr) {
        observador(contexto, linha, dq, no);
    }
}

namespace passos {

void observa(Observador quem, void *dados) {
    observador = quem;
    contexto = dados;
}

const char *linha(int numero) {
    const int total = static_cast<int>(sizeof fonte / sizeof fonte[0]);
    return numero >= 1 && numero <= total ? fonte[numero - 1] : "";
}

} // namespace passos
