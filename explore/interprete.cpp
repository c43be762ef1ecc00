#include "interprete.h"

#include "traducao.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Splits a line into words: blanks part them, double quotes keep a word's
// blanks (\" and \\ stand for themselves inside them), # starts a comment.
bool divide(const std::string &texto, std::vector<std::string> &palavras, std::string &erro) {
    std::size_t i = 0;
    while (i < texto.size()) {
        const char c = texto[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            i++;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string palavra;
            for (i++;; i++) {
                if (i >= texto.size()) {
                    erro = traduz("a name's closing double quote is missing");
                    return false;
                }
                if (texto[i] == '"') {
                    break;
                }
                if (texto[i] == '\\' && i + 1 < texto.size() &&
                    (texto[i + 1] == '"' || texto[i + 1] == '\\')) {
                    i++;
                }
                palavra += texto[i];
            }
            i++;
            palavras.push_back(palavra);
        } else {
            std::size_t fim = texto.find_first_of(" \t\r#\"", i);
            if (fim == std::string::npos) {
                fim = texto.size();
            }
            palavras.push_back(texto.substr(i, fim - i));
            i = fim;
        }
    }
    return true;
}

bool numero_inteiro(const std::string &s, int &valor, std::string &erro) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos) {
        erro = preenche(traduz("the registration number '{1}' is not a whole number"), {s});
        return false;
    }
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        erro = preenche(
            traduz("the registration number {1} is out of range (-2147483648 to 2147483647)"), {s});
        return false;
    }
    valor = static_cast<int>(v);
    return true;
}

std::size_t fim_dos_digitos(const std::string &s, std::size_t i) {
    const std::size_t fim = s.find_first_not_of("0123456789", i);
    return fim == std::string::npos ? s.size() : fim;
}

// A decimal number such as 7, -7.5, .5 or 1e3: no hexadecimal, infinity or
// NaN. A mark too large for a float is out of range.
bool numero_real(const std::string &s, const char *qual, float &valor, std::string &erro) {
    const std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    std::size_t j = fim_dos_digitos(s, i);
    std::size_t digitos = j - i;
    if (j < s.size() && s[j] == '.') {
        const std::size_t k = fim_dos_digitos(s, j + 1);
        digitos += k - j - 1;
        j = k;
    }
    if (digitos > 0 && j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        const std::size_t k =
            j + 1 + ((j + 1 < s.size() && (s[j + 1] == '-' || s[j + 1] == '+')) ? 1 : 0);
        const std::size_t e = fim_dos_digitos(s, k);
        j = e > k ? e : std::string::npos;
    }
    if (digitos == 0 || j != s.size()) {
        erro = preenche(traduz("the mark {1} '{2}' is not a number"), {qual, s});
        return false;
    }
    valor = std::strtof(s.c_str(), nullptr);
    if (std::isinf(valor)) {
        erro =
            preenche(traduz("the mark {1} {2} is out of range (a float holds up to about 3.4e38)"),
                     {qual, s});
        return false;
    }
    // A mark that is not 0 but that a float holds only as 0, or with fewer
    // digits than its others (a subnormal), would not be the mark written.
    const bool zero_escrito = s.find_first_of("123456789") == std::string::npos ||
                              s.find_first_of("123456789") > s.find_first_of("eE");
    if (std::fpclassify(valor) == FP_SUBNORMAL || (valor == 0.0F && !zero_escrito)) {
        erro = preenche(
            traduz("the mark {1} {2} is out of range (a float holds down to about 1.2e-38, and 0)"),
            {qual, s});
        return false;
    }
    return true;
}

// What a line's call acts on: the session that draws it, the deque, and the
// record the queries copy into.
struct Alvo {
    Sessao &sessao;
    // cppcheck-suppress unusedStructMember ; the rows' lambdas use it, which cppcheck does not see
    Deque *&dq;
    // cppcheck-suppress unusedStructMember ; as dq
    aluno &al;
};

// An operation a line can name: its name, its arguments as the usage shows
// them (none, or the five fields of a record, read into lido), and the
// call it makes.
struct Operacao {
    const char *nome;
    const char *argumentos;
    void (*chamada)(Alvo &alvo, const aluno &lido);
};

const char campos_do_registro[] = "M N A B C";

// The rows of the module's own operations are written with these, whose
// name is the very member of Sessao they call: a mistyped name does not
// build.
#define SO_O_DEQUE(nome)                                                                           \
    {                                                                                              \
#nome, "", [](Alvo & a, const aluno &) { a.sessao.nome(a.dq); }                            \
    }
#define COM_REGISTRO(nome)                                                                         \
    {                                                                                              \
#nome, campos_do_registro, [](Alvo & a, const aluno &r) { a.sessao.nome(a.dq, r); }        \
    }
#define COM_COPIA(nome)                                                                            \
    {                                                                                              \
#nome, "", [](Alvo & a, const aluno &) { a.sessao.nome(a.dq, &a.al); }                     \
    }

const Operacao operacoes[] = {
    {"cria_Deque", "", [](Alvo &a, const aluno &) { a.dq = a.sessao.cria_Deque(); }},
    {"libera_Deque", "",
     [](Alvo &a, const aluno &) {
         a.sessao.libera_Deque(a.dq);
         a.dq = nullptr;
     }},
    SO_O_DEQUE(tamanho_Deque),
    SO_O_DEQUE(Deque_vazia),
    SO_O_DEQUE(Deque_cheia),
    COM_REGISTRO(insereInicio_Deque),
    COM_REGISTRO(insereFinal_Deque),
    SO_O_DEQUE(removeInicio_Deque),
    SO_O_DEQUE(removeFinal_Deque),
    COM_COPIA(consultaInicio_Deque),
    COM_COPIA(consultaFinal_Deque),
    SO_O_DEQUE(imprime_Deque),
    // Not the module's: the next allocation returns NULL.
    {"fail_next_malloc", "", [](Alvo &a, const aluno &) { a.sessao.falha_proxima_alocacao(a.dq); }},
};

#undef SO_O_DEQUE
#undef COM_REGISTRO
#undef COM_COPIA

const Operacao *procura(const std::string &nome) {
    const auto *fim = std::end(operacoes);
    const auto *op =
        std::find_if(std::begin(operacoes), fim, [&](const Operacao &o) { return nome == o.nome; });
    return op == fim ? nullptr : op;
}

std::size_t quantos_argumentos(const Operacao &op) { return *op.argumentos == '\0' ? 0 : 5; }

// How many letters to change, add or take away to make a into b.
std::size_t distancia(const std::string &a, const std::string &b) {
    std::vector<std::size_t> linha(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); j++) {
        linha[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); i++) {
        std::size_t diagonal = linha[0];
        linha[0] = i;
        for (std::size_t j = 1; j <= b.size(); j++) {
            const std::size_t acima = linha[j];
            linha[j] = std::min(
                {linha[j] + 1, linha[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = acima;
        }
    }
    return linha[b.size()];
}

// The letters a and b begin with alike.
std::size_t prefixo_comum(const std::string &a, const std::string &b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) {
        n++;
    }
    return n;
}

// The operation whose name is nearest to a name the table lacks, where one
// is near enough to be what was meant (a third of its letters or fewer to
// change): the nearest by the letters to change, each letter it begins with
// alike counting one less, so that insere_Deque finds the insertions, not
// libera_Deque.
const char *mais_perto(const std::string &nome) {
    const Operacao *melhor = nullptr;
    std::size_t menor = 0;
    long melhor_pontos = 0;
    for (const Operacao &op : operacoes) {
        const std::size_t d = distancia(nome, op.nome);
        const long pontos = static_cast<long>(d) - static_cast<long>(prefixo_comum(nome, op.nome));
        if (melhor == nullptr || pontos < melhor_pontos) {
            melhor = &op;
            menor = d;
            melhor_pontos = pontos;
        }
    }
    return menor * 3 <= std::strlen(melhor->nome) ? melhor->nome : nullptr;
}

} // namespace

std::string operacoes_aceitas() {
    std::string texto;
    for (std::size_t i = 0; i < std::size(operacoes); i++) {
        std::string linha = std::string(i % 2 == 0 ? "  " : "") + operacoes[i].nome;
        if (*operacoes[i].argumentos != '\0') {
            linha += std::string(" ") + operacoes[i].argumentos;
        }
        const bool fim_da_linha = i % 2 == 1 || i + 1 == std::size(operacoes);
        texto += fim_da_linha
                     ? linha + "\n"
                     : linha + std::string(36 - std::min<std::size_t>(linha.size(), 35), ' ');
    }
    return texto +
           traduz("M is the registration number, N the name (in double quotes if it holds a\n"
                  "space), A B C the three marks. fail_next_malloc makes the next allocation\n"
                  "return NULL. A # starts a comment.\n");
}

Interprete::Interprete(Sessao &sessao) : sessao_(sessao) {
    // cppcheck-suppress memsetClassFloat
    std::memset(&al_, 0, sizeof al_);
}

Interprete::~Interprete() { abandona(); }

void Interprete::abandona() {
    ::libera_Deque(dq_);
    dq_ = nullptr;
}

void Interprete::fim() {
    if (dq_ != nullptr) {
        sessao_.origem(traduz("end of input"));
        sessao_.libera_Deque(dq_);
        dq_ = nullptr;
    }
}

bool Interprete::executa(const std::string &texto, unsigned long numero, std::string &erro) {
    std::vector<std::string> palavras;
    sessao_.origem(preenche(traduz("line {1}"), {std::to_string(numero)}));
    bool aceita = divide(texto, palavras, erro);
    if (aceita && palavras.empty()) {
        return true;
    }
    if (aceita && palavras.size() == 1 && (palavras[0] == "help" || palavras[0] == "?")) {
        std::fputs(operacoes_aceitas().c_str(), stdout);
        return true;
    }
    if (aceita && liberado_ != 0 && palavras[0] != "cria_Deque") {
        erro = preenche(traduz("the deque was released on line {1}: only cria_Deque, for a new "
                               "one, may follow libera_Deque"),
                        {std::to_string(liberado_)});
        aceita = false;
    }
    if (aceita) {
        const std::vector<std::string> argumentos(palavras.begin() + 1, palavras.end());
        // libera_Deque on the null handle releases nothing, and ends nothing.
        const bool havia_deque = dq_ != nullptr;
        aceita = chama(palavras[0], argumentos, erro);
        if (aceita && palavras[0] == "libera_Deque" && havia_deque) {
            liberado_ = numero;
        } else if (aceita && palavras[0] == "cria_Deque" && dq_ != nullptr) {
            criado_ = numero;
            liberado_ = 0;
        }
    }
    if (!aceita) {
        sessao_.recusa(erro, texto, dq_, liberado_ != 0);
    }
    return aceita;
}

bool Interprete::le_registro(const std::vector<std::string> &argumentos, aluno &al,
                             std::string &erro) {
    // cppcheck-suppress memsetClassFloat
    std::memset(&al, 0, sizeof al);
    if (!numero_inteiro(argumentos[0], al.matricula, erro)) {
        return false;
    }
    const std::string &nome = argumentos[1];
    if (nome.size() >= sizeof al.nome) {
        erro = preenche(traduz("the name is {1} bytes long, and a record holds at most {2}"),
                        {std::to_string(nome.size()), std::to_string(sizeof al.nome - 1)});
        return false;
    }
    if (nome.find('\0') != std::string::npos) {
        erro = traduz("the name holds a NUL byte");
        return false;
    }
    std::memcpy(al.nome, nome.data(), nome.size());
    return numero_real(argumentos[2], "n1", al.n1, erro) &&
           numero_real(argumentos[3], "n2", al.n2, erro) &&
           numero_real(argumentos[4], "n3", al.n3, erro);
}

bool Interprete::chama(const std::string &operacao, const std::vector<std::string> &argumentos,
                       std::string &erro) {
    const Operacao *op = procura(operacao);
    if (op == nullptr) {
        const char *perto = mais_perto(operacao);
        erro =
            perto != nullptr
                ? preenche(traduz("unknown operation '{1}': did you mean {2}? (help lists them)"),
                           {operacao, perto})
                : preenche(traduz("unknown operation '{1}' (help lists them)"), {operacao});
        return false;
    }
    if (argumentos.size() != quantos_argumentos(*op)) {
        erro =
            preenche(quantos_argumentos(*op) == 0
                         ? traduz("{1} takes no arguments, not {2}")
                         : traduz("{1} takes 5 arguments (matricula, nome, n1, n2, n3), not {2}"),
                     {operacao, std::to_string(argumentos.size())});
        return false;
    }
    if (operacao == "cria_Deque" && dq_ != nullptr) {
        erro = preenche(
            traduz("the deque of line {1} is still held: another cria_Deque would lose it"),
            {std::to_string(criado_)});
        return false;
    }
    aluno lido{};
    if (quantos_argumentos(*op) != 0 && !le_registro(argumentos, lido, erro)) {
        return false;
    }
    Alvo alvo{sessao_, dq_, al_};
    op->chamada(alvo, lido);
    return true;
}
