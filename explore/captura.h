// What a call prints on standard output, taken as it is written: standard
// output goes to a temporary file for the length of the call.
#ifndef CAPTURA_H
#define CAPTURA_H

#include <string>

class Captura {
  public:
    // The temporary file is made at once; aberta() says whether it could be.
    Captura();
    ~Captura();
    Captura(const Captura &) = delete;
    Captura &operator=(const Captura &) = delete;

    bool aberta() const { return arquivo_ >= 0; }
    // Between these two, standard output goes to the file. recolhe gives
    // what was written, and false if it could not be kept whole.
    bool inicia();
    bool recolhe(std::string &texto);

  private:
    int arquivo_ = -1;
    int saida_ = -1; // the real standard output, while a call is captured
};

#endif
