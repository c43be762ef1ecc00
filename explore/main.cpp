// student_deque_explore: runs the demonstration's script, or a learner's own
// sequence of calls, and after every call draws the deque's chain as the
// module's nodes hold it, as text or as one HTML page.
#include "console.h"
#include "desenho.h"
#include "entrada.h"
#include "interprete.h"
#include "roteiro.h"
#include "traducao.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#define isatty _isatty
#else
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

const char programa[] = "student_deque_explore";

// A message on standard error, under the program's name.
void erro(const std::string &mensagem) {
    std::fprintf(stderr, "%s: %s\n", programa, mensagem.c_str());
}

// Flushes standard output; false, with the cause reported, if anything
// written to it was lost.
bool saida_inteira() {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    erro(preenche(traduz("cannot write the output: {1}"),
                  {std::strerror(errno != 0 ? errno : EIO)}));
    return false;
}

void uso(std::FILE *saida) {
    std::fputs(
        preenche(
            traduz("usage: {1} [--html | --exercise | --compact | --full] [--ascii | --unicode]\n"
                   "       [--addresses] [--steps] [FILE | -]\n"
                   "Draws a deque's chain of nodes after every call. Without FILE it runs the\n"
                   "demonstration's script; with FILE (- for standard input) it runs the calls\n"
                   "FILE holds, one a line:\n"),
            {programa})
            .c_str(),
        saida);
    std::fputs(operacoes_aceitas().c_str(), saida);
    std::fputs(traduz("  --html       one HTML page of every frame, instead of text\n"
                      "  --exercise   the page as an exercise: predict each call's result and\n"
                      "               handle, then reveal its frame\n"
                      "  --compact    the chain as a row of boxes, each record on a line, to fit\n"
                      "               a terminal (the form at a prompt)\n"
                      "  --full       each node a box of all its fields (the form elsewhere)\n"
                      "  --ascii      draw with ASCII characters only\n"
                      "  --unicode    draw with box-drawing characters\n"
                      "  --addresses  name the blocks by their addresses, not dq, #1, #2...\n"
                      "  --steps      show each step inside an insertion or a removal\n"),
               saida);
#ifdef STUDENT_DEQUE_GETTEXT
    std::fputs(
        traduz("Messages are in the language that LANGUAGE, LC_ALL, LC_MESSAGES or LANG\n"
               "asks for, where a translation is installed (Brazilian Portuguese, pt_BR).\n"),
        saida);
#else
    std::fputs("Messages are in English: this build has no translations.\n", saida);
#endif
}

struct Opcoes {
    bool html = false;
    bool exercicio = false;
    int compacto = -1; // -1: at a prompt
    bool enderecos = false;
    bool passos = false;
    int tracado = -1; // -1: from the terminal's encoding
    const char *arquivo = nullptr;
};

// 0 to go on, else the exit status.
int le_opcoes(int argc, char **argv, Opcoes &o) {
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--help") {
            uso(stdout);
            return saida_inteira() ? -1 : 1;
        } else if (a == "--version") {
            std::printf("%s %d.%d.%d%s\n", programa, STUDENT_DEQUE_VERSION_MAJOR,
                        STUDENT_DEQUE_VERSION_MINOR, STUDENT_DEQUE_VERSION_PATCH,
                        STUDENT_DEQUE_VERSION_SNAPSHOT != 0 ? "+snapshot" : "");
            return saida_inteira() ? -1 : 1;
        } else if (a == "--html" || a == "--exercise") {
            o.html = true;
            o.exercicio = o.exercicio || a == "--exercise";
        } else if (a == "--compact" || a == "--full") {
            o.compacto = a == "--compact" ? 1 : 0;
        } else if (a == "--ascii" || a == "--unicode") {
            o.tracado = a == "--ascii" ? 0 : 1;
        } else if (a == "--addresses") {
            o.enderecos = true;
        } else if (a == "--steps") {
            o.passos = true;
        } else if ((a.size() > 1 && a[0] == '-') || o.arquivo != nullptr) {
            erro(preenche(o.arquivo != nullptr ? traduz("one FILE only, not also '{1}'")
                                               : traduz("unknown option '{1}'"),
                          {a}));
            uso(stderr);
            return 2;
        } else {
            o.arquivo = argv[i];
        }
    }
    return 0;
}

// Box-drawing characters where the terminal's encoding is UTF-8 (the
// locale's character type is the environment's by now).
Tracado tracado_do_terminal() {
#ifdef _WIN32
    return GetConsoleOutputCP() == CP_UTF8 ? Tracado::unicode : Tracado::ascii;
#else
    const char *codigo = nl_langinfo(CODESET);
    return std::strcmp(codigo, "UTF-8") == 0 ? Tracado::unicode : Tracado::ascii;
#endif
}

// The terminal's columns, where standard output is one; else 80.
std::size_t colunas_do_terminal() {
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO janela;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &janela) != 0) {
        return static_cast<std::size_t>(janela.srWindow.Right - janela.srWindow.Left + 1);
    }
#else
    struct winsize janela {};
    if (ioctl(1, TIOCGWINSZ, &janela) == 0 && janela.ws_col > 0) {
        return janela.ws_col;
    }
#endif
    return 80;
}

// The compact form where asked for, and at a prompt whose frames a
// terminal shows; the full one for a file, a pipe and less.
bool compacto(const Opcoes &o) {
    if (o.compacto >= 0) {
        return o.compacto == 1;
    }
    return o.arquivo != nullptr && std::strcmp(o.arquivo, "-") == 0 && isatty(0) != 0 &&
           isatty(1) != 0;
}

// The learner's lines: a refused one stops a file with status 1, after the
// chain as it stood; at a prompt the learner goes on.
int sequencia(Sessao &sessao, const char *arquivo) {
    const bool padrao = std::strcmp(arquivo, "-") == 0;
    std::FILE *entrada = padrao ? stdin : std::fopen(arquivo, "r");
    if (entrada == nullptr) {
        erro(preenche(traduz("cannot open {1}: {2}"), {arquivo, std::strerror(errno)}));
        return 1;
    }
    const bool interativo = padrao && isatty(0) != 0;
    const std::string nome = padrao ? traduz("standard input") : arquivo;
    Interprete interprete(sessao);
    Entrada linhas(entrada, interativo);
    std::string linha;
    std::string motivo;
    unsigned long numero = 0;
    int status = 0;
    while (status == 0 && linhas.le(linha)) {
        numero++;
        // A byte order mark, as Windows' Notepad begins a UTF-8 file with.
        if (numero == 1 && linha.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            linha.erase(0, 3);
        }
        if (!interprete.executa(linha, numero, motivo)) {
            std::fflush(stdout);
            std::fprintf(stderr, "%s: %s:%lu: %s\n", programa, nome.c_str(), numero,
                         motivo.c_str());
            status = interativo ? 0 : 1;
        }
        sessao.conclui();
    }
    if (status == 0 && std::ferror(entrada) != 0) {
        erro(preenche(traduz("cannot read {1}: {2}"), {nome, std::strerror(errno)}));
        status = 1;
    }
    if (status == 0) {
        interprete.fim();
    }
    if (!padrao) {
        std::fclose(entrada);
    }
    return status;
}

} // namespace

int main(int argc, char **argv) {
    // Only the character type and the messages' language are taken from
    // the environment: numbers are read and printed as in C.
#ifndef _WIN32
    std::setlocale(LC_CTYPE, "");
#endif
    traducao_do_ambiente();
    Opcoes o;
    const int pedido = le_opcoes(argc, argv, o);
    if (pedido != 0) {
        return pedido < 0 ? 0 : pedido;
    }
    const Tracado tracado = o.tracado < 0 ? tracado_do_terminal()
                                          : (o.tracado == 1 ? Tracado::unicode : Tracado::ascii);
    // The drawing follows the console's code page as the user chose it;
    // the console then takes the frames' UTF-8 as characters.
    console_em_utf8();
    Captura captura;
    if (!captura.aberta()) {
        erro(preenche(traduz("cannot make a temporary file for what the calls print: {1}"),
                      {std::strerror(errno)}));
        return 1;
    }
    Rotulos rotulos;
    rotulos.enderecos = o.enderecos;
    const std::string titulo =
        std::string("student_deque: ") +
        (o.arquivo == nullptr
             ? traduz("the demonstration's script")
             : (std::strcmp(o.arquivo, "-") == 0 ? traduz("standard input") : o.arquivo));
    std::unique_ptr<Desenho> desenho = o.html ? desenho_html(rotulos, titulo, o.exercicio)
                                       : compacto(o)
                                           ? desenho_compacto(tracado, rotulos, colunas_do_terminal)
                                           : desenho_texto(tracado, rotulos);
    Sessao sessao(*desenho, captura);
    sessao.mostra_passos(o.passos);
    int status = 0;
    if (o.arquivo == nullptr) {
        roteiro(sessao);
    } else {
        status = sequencia(sessao, o.arquivo);
    }
    const bool capturou = sessao.conclui();
    desenho->encerra();
    if (!saida_inteira()) {
        return 1;
    }
    if (!capturou) {
        erro(traduz("what a call printed could not be kept whole"));
        return 1;
    }
    return status;
}
