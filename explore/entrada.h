// The learner's lines, from a file or at a prompt. At a prompt, Ctrl-C
// clears the line being typed and the session goes on; on an empty line it
// says how to end, and a second one ends the input, as Ctrl-D does.
#ifndef ENTRADA_H
#define ENTRADA_H

#include <cstdio>
#include <string>

class Entrada {
  public:
    // At a prompt where interativo (line editing where the build has it).
    Entrada(std::FILE *arquivo, bool interativo);
    ~Entrada();
    Entrada(const Entrada &) = delete;
    Entrada &operator=(const Entrada &) = delete;

    // The next line, without its newline; false at the end of the input.
    bool le(std::string &linha);

  private:
    enum class Lida { linha, fim, interrompida };
    Lida le_uma(std::string &linha);

    std::FILE *arquivo_;
    bool interativo_;
    bool avisado_ = false; // a Ctrl-C on an empty line said how to end
};

#endif
