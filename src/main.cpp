// A fixed demonstration of the student-record deque: two passes of insertions
// at alternating ends, listings, removals at both ends and the size after each
// phase, then a pause for the user. The exit status is 0 unless the output
// could not be written.
#include "pausa.h"
#include "roteiro.h"
#include "student_deque.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The script calls the module itself, and prints the driver's lines as they
// come.
struct Modulo {
    static Deque *cria_Deque() { return ::cria_Deque(); }
    static void libera_Deque(Deque *dq) { ::libera_Deque(dq); }
    static int tamanho_Deque(const Deque *dq) { return ::tamanho_Deque(dq); }
    static int insereInicio_Deque(Deque *dq, aluno al) { return ::insereInicio_Deque(dq, al); }
    static int insereFinal_Deque(Deque *dq, aluno al) { return ::insereFinal_Deque(dq, al); }
    static int removeInicio_Deque(Deque *dq) { return ::removeInicio_Deque(dq); }
    static int removeFinal_Deque(Deque *dq) { return ::removeFinal_Deque(dq); }
    static int consultaInicio_Deque(const Deque *dq, aluno *al) {
        return ::consultaInicio_Deque(dq, al);
    }
    static int consultaFinal_Deque(const Deque *dq, aluno *al) {
        return ::consultaFinal_Deque(dq, al);
    }
    static void imprime_Deque(const Deque *dq) { ::imprime_Deque(dq); }
    static void escreve(const char *texto) { std::fputs(texto, stdout); }
};

// Standard output is a stream: a write can fail long after the call that
// asked for it, and every later write then fails too. The report names the
// cause of the first failure and is made once.
struct Saida {
    int causa = 0; // errno of the first failed write, or 0
    bool relatada = false;

    void anota(int erro) {
        if (causa == 0 && erro != 0) {
            causa = erro;
        }
    }

    // Flushes, and notes the cause if this or an earlier write failed; the
    // error of an earlier write is still in errno, as nothing since failed.
    void confere() {
        if (std::ferror(stdout) != 0) {
            anota(errno != 0 ? errno : EIO);
        }
        errno = 0;
        if (std::fflush(stdout) != 0) {
            anota(errno != 0 ? errno : EIO);
        }
    }

    // Reports a failure not yet reported; true if all was written.
    bool relata() {
        if (causa != 0 && !relatada) {
            std::fprintf(stderr, "student_deque_demo: cannot write the output: %s\n",
                         std::strerror(causa));
            relatada = true;
        }
        return causa == 0;
    }
};

} // namespace

int main() {
    Modulo modulo;
    roteiro(modulo);

    // Output that was lost is reported before the wait, so the user sees it
    // while the program still waits; the wait happens all the same.
    Saida saida;
    saida.confere();
    saida.relata();
    saida.anota(pausa());
    saida.confere();
    return saida.relata() ? 0 : 1;
}
