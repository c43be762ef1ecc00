// A learner's sequence: one call a line, named as the module names its
// operations, run on one deque.
#ifndef INTERPRETE_H
#define INTERPRETE_H

#include "sessao.h"

#include <string>
#include <vector>

class Interprete {
  public:
    explicit Interprete(Sessao &sessao);
    ~Interprete();
    Interprete(const Interprete &) = delete;
    Interprete &operator=(const Interprete &) = delete;

    // Runs one line, numbered numero; false, with the reason in erro and the
    // chain drawn as it stands, when the line is refused. A refused line
    // changes nothing.
    bool executa(const std::string &texto, unsigned long numero, std::string &erro);

    // End of input: the deque still held is released, in a frame of its own.
    void fim();
    // Releases the deque still held without drawing it.
    void abandona();

  private:
    bool chama(const std::string &operacao, const std::vector<std::string> &argumentos,
               std::string &erro);
    bool le_registro(const std::vector<std::string> &argumentos, aluno &al, std::string &erro);

    Sessao &sessao_;
    Deque *dq_ = nullptr;
    aluno al_;
    unsigned long criado_ = 0;   // the line of the cria_Deque that made dq, or 0
    unsigned long liberado_ = 0; // the line of libera_Deque, or 0
};

// The operations a line can name, with their arguments, for the usage text.
std::string operacoes_aceitas();

#endif
