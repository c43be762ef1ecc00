// The calls of a run, each made on the module and then drawn: the script's
// and the learner's lines come through here alike.
#ifndef SESSAO_H
#define SESSAO_H

#include "captura.h"
#include "quadro.h"

#include <string>

// Draws the frames, as text or as a page.
class Desenho {
  public:
    virtual ~Desenho() = default;
    virtual void quadro(const Quadro &q) = 0;
    // Writes what follows the last frame.
    virtual void termina() = 0;
};

class Sessao {
  public:
    Sessao(Desenho &desenho, Captura &captura) : desenho_(desenho), captura_(captura) {}

    // Where the next calls come from, for their frames ("line 3").
    void origem(const std::string &texto) { origem_ = texto; }

    // The operations, as the script and the learner call them. Each makes a
    // frame of its own; what the script prints after a call goes into that
    // call's frame.
    Deque *cria_Deque();
    void libera_Deque(Deque *dq);
    int tamanho_Deque(const Deque *dq);
    int Deque_vazia(const Deque *dq);
    int Deque_cheia(const Deque *dq);
    int insereInicio_Deque(Deque *dq, aluno al);
    int insereFinal_Deque(Deque *dq, aluno al);
    int removeInicio_Deque(Deque *dq);
    int removeFinal_Deque(Deque *dq);
    int consultaInicio_Deque(const Deque *dq, aluno *al);
    int consultaFinal_Deque(const Deque *dq, aluno *al);
    void imprime_Deque(const Deque *dq);
    void escreve(const char *texto) { pendente_.impresso += texto; }

    // A frame with no call: a refused line and the chain as it stands.
    void recusa(const std::string &erro, const Deque *dq, bool liberada);
    // A frame with no call: the next allocation is to fail.
    void recusa_alocacao(const Deque *dq);

    // Draws the frame still held; false if a capture failed so far.
    bool conclui();

  private:
    void inicia(const std::string &chamada);
    void termina(const Deque *dq, const std::string &resultado);
    std::string consulta_resultado(int r, const aluno *al) const;

    Desenho &desenho_;
    Captura &captura_;
    std::string origem_;
    Quadro pendente_;
    bool tem_pendente_ = false;
    bool capturou_ = false;
    bool falhou_ = false;
    unsigned long numero_ = 0;
};

#endif
