// The characters a text frame is drawn with: ASCII, or box drawing where the
// terminal takes UTF-8.
#ifndef TRACOS_H
#define TRACOS_H

#include "desenho.h"

struct Tracos {
    const char *h, *v, *canto_se, *canto_sd, *canto_ie, *canto_id, *baixo, *cima, *seta, *pontos,
        *seta_esquerda;
};

const Tracos &tracos(Tracado tracado);

#endif
