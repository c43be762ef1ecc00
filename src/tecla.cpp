#include "tecla.h"

#include <cstddef>

namespace {

const unsigned char colar_fim[] = "\033[201~";

// The bytes that follow a UTF-8 lead byte, as many as it says, each one a
// continuation byte; a byte that is not ends the key, taken with it.
void le_resto_do_caractere(FonteDeBytes &fonte, unsigned char primeiro) {
    int faltam = primeiro >= 0xF0 && primeiro <= 0xF4   ? 3
                 : primeiro >= 0xE0 && primeiro <= 0xEF ? 2
                 : primeiro >= 0xC2 && primeiro <= 0xDF ? 1
                                                        : 0;
    unsigned char c = 0;
    while (faltam > 0 && fonte.le(&c, Espera::breve) && (c & 0xC0) == 0x80) {
        faltam--;
    }
}

// A paste, to its closing mark, however long it takes to come.
void le_colagem(FonteDeBytes &fonte) {
    std::size_t casados = 0; // how much of the closing mark came last
    unsigned char c = 0;
    while (casados < sizeof colar_fim - 1 && fonte.le(&c, Espera::sem_limite)) {
        casados = c == colar_fim[casados] ? casados + 1 : c == colar_fim[0] ? 1 : 0;
    }
}

// A control sequence after its ESC [: parameter and intermediate bytes
// (0x20 to 0x3F) up to a final byte (0x40 to 0x7E); any other byte ends it,
// taken with it. ESC [ 200 ~ opens a paste, which belongs to the key.
void le_csi(FonteDeBytes &fonte) {
    char parametros[4] = {};
    std::size_t n = 0;
    unsigned char c = 0;
    bool veio = false;
    while ((veio = fonte.le(&c, Espera::breve)) && c >= 0x20 && c <= 0x3F) {
        if (n < sizeof parametros) {
            parametros[n] = static_cast<char>(c);
        }
        n++;
    }
    if (veio && c == '~' && n == 3 && parametros[0] == '2' && parametros[1] == '0' &&
        parametros[2] == '0') {
        le_colagem(fonte);
    }
}

// What follows an ESC: nothing (the Escape key), a control sequence, an SS3
// sequence (ESC O and one final byte), or a key pressed with Alt, which may
// itself be a sequence and so bring its own ESC.
void le_depois_do_escape(FonteDeBytes &fonte) {
    unsigned char c = 0x1B;
    while (c == 0x1B) {
        if (!fonte.le(&c, Espera::breve)) {
            return;
        }
    }
    if (c == '[') {
        le_csi(fonte);
    } else if (c == 'O') {
        (void)fonte.le(&c, Espera::breve);
    } else {
        le_resto_do_caractere(fonte, c);
    }
}

} // namespace

void le_tecla(FonteDeBytes &fonte) {
    unsigned char c = 0;
    if (!fonte.le(&c, Espera::sem_limite)) {
        return;
    }
    if (c == 0x1B) {
        le_depois_do_escape(fonte);
    } else {
        le_resto_do_caractere(fonte, c);
    }
}
