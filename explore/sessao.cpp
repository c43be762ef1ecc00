/*
 * Wraps each operation of the deque module so that it leaves a frame showing the call, its output,
 * its result and the chain after it. A call goes through abre_quadro, the module's function and
 * fecha_quadro, in that order. The finished frame is then held in pendente_, so that escreve can
 * still add to it, and is drawn when the next frame opens. The last frame of a run therefore needs
 * a call to conclui. anterior_ carries the chain from one frame to the next for comparison.
 */
#include "sessao.h"

#include "alocador.h"
#include "passos.h"
#include "traducao.h"

#include <algorithm>
#include <cstring>

#include <string>

namespace {

std::string como_numero(int r) { return std::to_string(r); }

// The empty text leaves the frame without a result.
std::string sem_resultado(int) { return std::string(); }

// What a query gave, and the record it copied into al.
auto copiado_em(const aluno *al) {
    // The lambda keeps the pointer and runs after the query, so it reads the record just copied;
    // at 0, al is not read.
    return [al](int r) {
        return r == 0 ? std::string(traduz("0; al is as it was"))
                      : preenche(traduz("1; al = {1}"), {registro(*al)});
    };
}

} // namespace

void Sessao::novo_quadro() {
    // The held frame has to be drawn before pendente_ is overwritten.
    conclui();
    pendente_ = Quadro();
    pendente_.numero = ++numero_;
    pendente_.origem = origem_;
}

// Each call: the frame held so far is drawn (the script has printed all it
// prints after that call), then the call is made with its output captured.
void Sessao::abre_quadro(const std::string &chamada) {
    novo_quadro();
    pendente_.chamada = chamada;
    // The first step is compared with the chain as it stood before the call, each later one with
    // the step before it.
    antes_do_passo_ = anterior_;
    passos::observa(mostra_passos_ ? &Sessao::passo : nullptr, this);
    // Capture starts after novo_quadro has drawn the held frame, so that drawing does not end up
    // in this call's output.
    capturou_ = captura_.inicia();
    // A failure is kept for the rest of the session, and conclui reports it.
    falhou_ = falhou_ || !capturou_;
}

// The observer is a plain function pointer, so the session travels as the context given to observa
// and is cast back here.
void Sessao::passo(void *sessao, int linha, const void *dq, const void *no) {
    static_cast<Sessao *>(sessao)->anota_passo(linha, static_cast<const Deque *>(dq), no);
}

// The chain after a step, and the node no where the chain does not reach
// it: its links are shown once a step has set them, never read unset.
void Sessao::anota_passo(int linha, const Deque *dq, const void *no) {
    Passo p;
    p.linha = linha;
    p.cadeia = le_cadeia(dq);
    // Holds this step's changes alone, not those since the call began.
    p.mudancas = compara(antes_do_passo_, p.cadeia);
    antes_do_passo_ = p.cadeia;
    p.no = no;
    p.no_liberado = !alocador::vivo(no, alocador::numero(no));
    const auto lido = [&](const NoVisto &n) { return n.endereco == no; };
    p.no_fora = std::none_of(p.cadeia.frente.begin(), p.cadeia.frente.end(), lido) &&
                std::none_of(p.cadeia.fundo.begin(), p.cadeia.fundo.end(), lido);
    const Passo *antes = pendente_.passos.empty() ? nullptr : &pendente_.passos.back();
    const char *texto = passos::linha(linha);
    // Once set, the flag stays set for the later steps of the call; a new frame starts with no
    // steps and so with it clear. The text is matched as written, blanks included.
    p.ant_posto =
        (antes != nullptr && antes->ant_posto) || std::strstr(texto, "no->ant = ") != nullptr;
    p.prox_posto =
        (antes != nullptr && antes->prox_posto) || std::strstr(texto, "no->prox = ") != nullptr;
    // A freed node's fields must not be read, and a node in the chain already has its fields in
    // p.cadeia.
    if (p.no_fora && !p.no_liberado) {
        p.campos_do_no = vista_elemento(static_cast<const elemento *>(no));
    }
    pendente_.passos.push_back(p);
}

void Sessao::fecha_quadro(const Deque *dq, const std::string &resultado, bool liberada) {
    if (capturou_) {
        // recolhe stands first so that it still runs after an earlier failure; the other way
        // round, || would skip it and leave the capture uncollected.
        falhou_ = !captura_.recolhe(pendente_.impresso) || falhou_;
    }
    pendente_.resultado = resultado;
    le(dq, liberada);
}

// The chain as the frame held shows it, and what changed since the frame
// before.
void Sessao::le(const Deque *dq, bool liberada) {
    // Steps are reported only between abre_quadro and this point.
    passos::observa(nullptr, nullptr);
    pendente_.cadeia = le_cadeia(dq);
    if (liberada) {
        // Tells a released deque from one that was never made, since both are read from a null dq.
        pendente_.cadeia.estado = Cadeia::liberada;
    }
    // Compared before anterior_ is replaced; otherwise the chain would be compared with itself.
    pendente_.mudancas = compara(anterior_, pendente_.cadeia);
    anterior_ = pendente_.cadeia;
    pendente_.falha_pendente = alocador::falha_pendente();
    tem_pendente_ = true;
}

// Must follow chama, while the query's frame is still held. The record is copied because the
// caller may change al before the frame is drawn.
void Sessao::anota_copia(int r, const aluno *al) {
    if (r == 1 && al != nullptr) {
        pendente_.copiou = true;
        pendente_.copia = *al;
    }
}

// resultado is applied after chamada returns, so it can word what the call left behind as well as
// r.
template <typename Chamada, typename Texto>
int Sessao::chama(const std::string &texto, const Deque *dq, Chamada chamada, Texto resultado) {
    abre_quadro(texto);
    const int r = chamada();
    fecha_quadro(dq, resultado(r));
    return r;
}

bool Sessao::conclui() {
    // Clearing the flag makes a second call draw nothing.
    if (tem_pendente_) {
        desenho_.quadro(pendente_);
        tem_pendente_ = false;
    }
    return !falhou_;
}

void Sessao::recusa(const std::string &erro, const std::string &linha, const Deque *dq,
                    bool liberada) {
    novo_quadro();
    pendente_.erro = erro;
    pendente_.linha_recusada = linha;
    le(dq, liberada);
    // Drawn at once, unlike a call's frame, which waits for the script's output.
    conclui();
}

void Sessao::falha_proxima_alocacao(const Deque *dq) {
    novo_quadro();
    // Set before le, which records the pending failure in this same frame.
    alocador::falha_proxima();
    pendente_.chamada = "fail_next_malloc";
    le(dq, false);
}

// Spelled out without chama, which handles only int results; the chain is read from the handle
// just returned.
Deque *Sessao::cria_Deque() {
    abre_quadro("dq = cria_Deque()");
    Deque *dq = ::cria_Deque();
    fecha_quadro(dq, dq == nullptr ? "NULL" : traduz("a new handle"));
    return dq;
}

// The handle is gone once the call returns, so nothing of it is read.
void Sessao::libera_Deque(Deque *dq) {
    abre_quadro("libera_Deque(dq)");
    ::libera_Deque(dq);
    // Releasing a null dq frees nothing, so its frame shows no deque and not a released one.
    fecha_quadro(nullptr, "", dq != nullptr);
}

int Sessao::tamanho_Deque(const Deque *dq) {
    return chama(
        "tamanho_Deque(dq)", dq, [dq] { return ::tamanho_Deque(dq); }, como_numero);
}

int Sessao::Deque_vazia(const Deque *dq) {
    return chama(
        "Deque_vazia(dq)", dq, [dq] { return ::Deque_vazia(dq); }, como_numero);
}

int Sessao::Deque_cheia(const Deque *dq) {
    return chama(
        "Deque_cheia(dq)", dq, [dq] { return ::Deque_cheia(dq); }, como_numero);
}

int Sessao::insereInicio_Deque(Deque *dq, aluno al) {
    return chama(
        "insereInicio_Deque(dq, " + registro(al) + ")", dq,
        [dq, al] { return ::insereInicio_Deque(dq, al); }, como_numero);
}

int Sessao::insereFinal_Deque(Deque *dq, aluno al) {
    return chama(
        "insereFinal_Deque(dq, " + registro(al) + ")", dq,
        [dq, al] { return ::insereFinal_Deque(dq, al); }, como_numero);
}

int Sessao::removeInicio_Deque(Deque *dq) {
    return chama(
        "removeInicio_Deque(dq)", dq, [dq] { return ::removeInicio_Deque(dq); }, como_numero);
}

int Sessao::removeFinal_Deque(Deque *dq) {
    return chama(
        "removeFinal_Deque(dq)", dq, [dq] { return ::removeFinal_Deque(dq); }, como_numero);
}

int Sessao::consultaInicio_Deque(const Deque *dq, aluno *al) {
    const int r = chama(
        "consultaInicio_Deque(dq, &al)", dq, [dq, al] { return ::consultaInicio_Deque(dq, al); },
        copiado_em(al));
    anota_copia(r, al);
    return r;
}

int Sessao::consultaFinal_Deque(const Deque *dq, aluno *al) {
    const int r = chama(
        "consultaFinal_Deque(dq, &al)", dq, [dq, al] { return ::consultaFinal_Deque(dq, al); },
        copiado_em(al));
    anota_copia(r, al);
    return r;
}

void Sessao::imprime_Deque(const Deque *dq) {
    chama(
        "imprime_Deque(dq)", dq,
        [dq] {
            ::imprime_Deque(dq);
            // A dummy value, since chama needs an int; sem_resultado discards it.
            return 0;
        },
        sem_resultado);
}
