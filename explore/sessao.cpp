#include "sessao.h"

#include "alocador.h"

#include <string>

// Each call: the frame held so far is drawn (the script has printed all it
// prints after that call), then the call is made with its output captured.
void Sessao::inicia(const std::string &chamada) {
    conclui();
    pendente_ = Quadro();
    pendente_.numero = ++numero_;
    pendente_.origem = origem_;
    pendente_.chamada = chamada;
    capturou_ = captura_.inicia();
    falhou_ = falhou_ || !capturou_;
}

void Sessao::termina(const Deque *dq, const std::string &resultado) {
    if (capturou_) {
        falhou_ = !captura_.termina(pendente_.impresso) || falhou_;
    }
    pendente_.resultado = resultado;
    pendente_.cadeia = le_cadeia(dq);
    pendente_.recusa_pendente = alocador::recusa_pendente();
    tem_pendente_ = true;
}

bool Sessao::conclui() {
    if (tem_pendente_) {
        desenho_.quadro(pendente_);
        tem_pendente_ = false;
    }
    return !falhou_;
}

void Sessao::recusa(const std::string &erro, const Deque *dq, bool liberada) {
    conclui();
    pendente_ = Quadro();
    pendente_.numero = ++numero_;
    pendente_.origem = origem_;
    pendente_.erro = erro;
    pendente_.cadeia = le_cadeia(dq);
    if (liberada) {
        pendente_.cadeia.estado = Cadeia::liberada;
    }
    pendente_.recusa_pendente = alocador::recusa_pendente();
    tem_pendente_ = true;
    conclui();
}

void Sessao::recusa_alocacao(const Deque *dq) {
    conclui();
    pendente_ = Quadro();
    pendente_.numero = ++numero_;
    pendente_.origem = origem_;
    alocador::recusa_proxima();
    pendente_.chamada = "fail_next_malloc";
    pendente_.cadeia = le_cadeia(dq);
    pendente_.recusa_pendente = true;
    tem_pendente_ = true;
}

Deque *Sessao::cria_Deque() {
    inicia("dq = cria_Deque()");
    Deque *dq = ::cria_Deque();
    termina(dq, dq == nullptr ? "NULL" : "a new handle");
    return dq;
}

// The handle is gone once the call returns, so nothing of it is read.
void Sessao::libera_Deque(Deque *dq) {
    inicia("libera_Deque(dq)");
    ::libera_Deque(dq);
    termina(nullptr, "");
    if (dq != nullptr) {
        pendente_.cadeia.estado = Cadeia::liberada;
    }
}

int Sessao::tamanho_Deque(const Deque *dq) {
    inicia("tamanho_Deque(dq)");
    const int r = ::tamanho_Deque(dq);
    termina(dq, std::to_string(r));
    return r;
}

int Sessao::Deque_vazia(const Deque *dq) {
    inicia("Deque_vazia(dq)");
    const int r = ::Deque_vazia(dq);
    termina(dq, std::to_string(r));
    return r;
}

int Sessao::Deque_cheia(const Deque *dq) {
    inicia("Deque_cheia(dq)");
    const int r = ::Deque_cheia(dq);
    termina(dq, std::to_string(r));
    return r;
}

int Sessao::insereInicio_Deque(Deque *dq, aluno al) {
    inicia("insereInicio_Deque(dq, " + registro(al) + ")");
    const int r = ::insereInicio_Deque(dq, al);
    termina(dq, std::to_string(r));
    return r;
}

int Sessao::insereFinal_Deque(Deque *dq, aluno al) {
    inicia("insereFinal_Deque(dq, " + registro(al) + ")");
    const int r = ::insereFinal_Deque(dq, al);
    termina(dq, std::to_string(r));
    return r;
}

int Sessao::removeInicio_Deque(Deque *dq) {
    inicia("removeInicio_Deque(dq)");
    const int r = ::removeInicio_Deque(dq);
    termina(dq, std::to_string(r));
    return r;
}

int Sessao::removeFinal_Deque(Deque *dq) {
    inicia("removeFinal_Deque(dq)");
    const int r = ::removeFinal_Deque(dq);
    termina(dq, std::to_string(r));
    return r;
}

std::string Sessao::consulta_resultado(int r, const aluno *al) const {
    if (r == 0) {
        return "0; al is as it was";
    }
    return "1; al = " + registro(*al);
}

int Sessao::consultaInicio_Deque(const Deque *dq, aluno *al) {
    inicia("consultaInicio_Deque(dq, &al)");
    const int r = ::consultaInicio_Deque(dq, al);
    termina(dq, consulta_resultado(r, al));
    return r;
}

int Sessao::consultaFinal_Deque(const Deque *dq, aluno *al) {
    inicia("consultaFinal_Deque(dq, &al)");
    const int r = ::consultaFinal_Deque(dq, al);
    termina(dq, consulta_resultado(r, al));
    return r;
}

void Sessao::imprime_Deque(const Deque *dq) {
    inicia("imprime_Deque(dq)");
    ::imprime_Deque(dq);
    termina(dq, "");
}
