// The two pictures of a frame: text for a terminal, and one HTML page.
#ifndef DESENHO_H
#define DESENHO_H

#include "formato.h"
#include "quadro.h"

#include <cstddef>
#include <memory>
#include <string>

// Draws the frames, as text or as a page.
class Desenho {
  public:
    virtual ~Desenho() = default;
    virtual void quadro(const Quadro &q) = 0;
    // Writes what follows the last frame: for a page, its script and end.
    virtual void encerra() = 0;
};

enum class Tracado { ascii, unicode };

// Frames as text on standard output, each as it comes, in 80 columns.
std::unique_ptr<Desenho> desenho_texto(Tracado tracado, const Rotulos &rotulos);

// The columns a compact frame wraps at, asked before each frame: a
// terminal's window may change between two.
using Largura = std::size_t (*)();

// Frames as text that a terminal shows whole: the chain as a row of boxes,
// each record on one line.
std::unique_ptr<Desenho> desenho_compacto(Tracado tracado, const Rotulos &rotulos, Largura largura);

// Every frame in one page on standard output: written as the frames come,
// with the page's script at its end. As an exercise, the page asks the
// learner to predict each call's result and handle before it shows them.
std::unique_ptr<Desenho> desenho_html(const Rotulos &rotulos, const std::string &titulo,
                                      bool exercicio = false);

#endif
