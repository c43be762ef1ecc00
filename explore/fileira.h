// The chain as one row of boxes, for a frame that has to fit a terminal:
// each node a box of its two links, prox pointing right and ant left, the
// row wrapped at the terminal's width; then each record on a line of its
// own.
#ifndef FILEIRA_H
#define FILEIRA_H

#include "formato.h"
#include "quadro.h"
#include "tracos.h"

#include <cstddef>
#include <string>
#include <vector>

// The lines of the row and of the records, none wider than largura where a
// box fits it. An arrow is drawn only where the field holds the block it
// points at in the row; a link that does not is written out on its node's
// line, so that nothing drawn says more than the nodes hold.
std::vector<std::string> fileira(const Cadeia &c, const Mudancas &m, const Rotulos &r,
                                 const Tracos &t, std::size_t largura);

#endif
