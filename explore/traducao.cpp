#include "traducao.h"

#include <clocale>
#include <cstddef>
#include <string>

#ifdef STUDENT_DEQUE_GETTEXT
#include <libintl.h>
#include <unistd.h>
#endif

namespace {

const char dominio[] = "student_deque_explore";

#ifdef STUDENT_DEQUE_GETTEXT
// The catalogues' directory, found from the program's own place as the
// install lays them out (STUDENT_DEQUE_LOCALEDIR, relative to the
// program's directory), so that an install moved elsewhere, and the build
// tree, find theirs; where the system cannot say where the program is,
// the directory it was installed for.
std::string catalogos() {
    char caminho[4096];
    const ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n <= 0) {
        return STUDENT_DEQUE_INSTALLED_LOCALEDIR;
    }
    std::string programa(caminho, static_cast<std::size_t>(n));
    return programa.substr(0, programa.rfind('/') + 1) + STUDENT_DEQUE_LOCALEDIR;
}
#endif

} // namespace

void traducao_do_ambiente() {
#ifdef STUDENT_DEQUE_GETTEXT
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(dominio, catalogos().c_str());
    textdomain(dominio);
#else
    static_cast<void>(dominio);
#endif
}

const char *traduz(const char *mensagem) {
#ifdef STUDENT_DEQUE_GETTEXT
    return gettext(mensagem);
#else
    return mensagem;
#endif
}

std::string preenche(const std::string &modelo, std::initializer_list<std::string> valores) {
    std::string texto;
    for (std::size_t i = 0; i < modelo.size(); i++) {
        const std::size_t fim = modelo.find('}', i);
        if (modelo[i] == '{' && fim != std::string::npos && fim == i + 2 && modelo[i + 1] >= '1' &&
            static_cast<std::size_t>(modelo[i + 1] - '1') < valores.size()) {
            texto += valores.begin()[modelo[i + 1] - '1'];
            i = fim;
        } else {
            texto += modelo[i];
        }
    }
    return texto;
}
