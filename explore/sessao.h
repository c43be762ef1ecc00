// The calls of a run, each made on the module and then drawn: the script's
// and the learner's lines come through here alike.
#ifndef SESSAO_H
#define SESSAO_H

#include "captura.h"
#include "desenho.h"

#include <string>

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
    // The demo's script's own lines, printed after the call: its frame
    // tells them apart from what the module printed.
    void escreve(const char *texto) { pendente_.impresso_depois += texto; }

    // A frame with no call: a refused line, as typed, and the chain as it
    // stands.
    void recusa(const std::string &erro, const std::string &linha, const Deque *dq, bool liberada);
    // A frame with no call of the module: the next allocation is to fail.
    void falha_proxima_alocacao(const Deque *dq);

    // Draws the frame still held; false if a capture failed so far.
    bool conclui();

    // Whether each frame holds the steps inside its call.
    void mostra_passos(bool sim) { mostra_passos_ = sim; }

  private:
    // A new frame, after the one held is drawn.
    void novo_quadro();
    // The frame of a call that gives a number: the call, written as texto
    // and made with its output captured, what it gave as resultado words it,
    // and dq's chain after it.
    template <typename Chamada, typename Texto>
    int chama(const std::string &texto, const Deque *dq, Chamada chamada, Texto resultado);
    void abre_quadro(const std::string &chamada);
    // Ends the frame of a call: what it printed and gave, and the chain,
    // shown as released where the call released it.
    void fecha_quadro(const Deque *dq, const std::string &resultado, bool liberada = false);
    void le(const Deque *dq, bool liberada);
    static void passo(void *sessao, int linha, const void *dq, const void *no);
    void anota_passo(int linha, const Deque *dq, const void *no);
    void anota_copia(int r, const aluno *al);

    Desenho &desenho_;
    Captura &captura_;
    std::string origem_;
    Quadro pendente_;
    Cadeia anterior_;       // the chain of the frame before, to compare with
    Cadeia antes_do_passo_; // the chain before the step being made
    bool mostra_passos_ = false;
    bool tem_pendente_ = false;
    bool capturou_ = false;
    bool falhou_ = false;
    unsigned long numero_ = 0;
};

#endif
