// The bytes of one key, as a terminal sends them: the wait reads a key to its
// last byte and no further, so that whatever comes after it stays for the
// shell, however soon it is typed.
#ifndef TECLA_H
#define TECLA_H

// How long a read may wait for its byte: as long as it takes (the first
// byte of a key, the inside of a paste), or a tenth of a second (the rest of
// a key, whose bytes come together).
enum class Espera { sem_limite, breve };

// Where the bytes come from: the terminal, or a test's table.
class FonteDeBytes {
  public:
    // One byte into c; false at the end of input, on an error, and when a
    // brief wait found none.
    virtual bool le(unsigned char *c, Espera espera) = 0;

  protected:
    FonteDeBytes() = default;
    FonteDeBytes(const FonteDeBytes &) = default;
    FonteDeBytes &operator=(const FonteDeBytes &) = default;
    ~FonteDeBytes() = default;
};

// Reads one key from fonte, to its last byte: a UTF-8 character by its lead
// byte; ESC [ and a control sequence to its final byte, a paste from
// ESC [ 200 ~ to ESC [ 201 ~; ESC O and one byte; ESC and a key, which is
// Alt with it; or ESC alone, once nothing follows it. A byte that breaks a
// key's form ends the key, taken with it.
void le_tecla(FonteDeBytes &fonte);

#endif
