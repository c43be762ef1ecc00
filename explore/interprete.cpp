#include "interprete.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

const char *const operacoes_aceitas =
    "  cria_Deque                 libera_Deque\n"
    "  tamanho_Deque              Deque_vazia              Deque_cheia\n"
    "  insereInicio_Deque M N A B C   insereFinal_Deque M N A B C\n"
    "  removeInicio_Deque         removeFinal_Deque\n"
    "  consultaInicio_Deque       consultaFinal_Deque      imprime_Deque\n"
    "  fail_next_malloc           (the next allocation returns NULL)\n"
    "M is the registration number, N the name (in double quotes if it holds a\n"
    "space), A B C the three marks. A # starts a comment.\n";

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
                    erro = "a name's closing double quote is missing";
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
        erro = "the registration number '" + s + "' is not a whole number";
        return false;
    }
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        erro = "the registration number " + s + " is out of range (-2147483648 to 2147483647)";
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
        erro = std::string("the mark ") + qual + " '" + s + "' is not a number";
        return false;
    }
    valor = std::strtof(s.c_str(), nullptr);
    if (std::isinf(valor)) {
        erro = std::string("the mark ") + qual + " " + s +
               " is out of range (a float holds up to about 3.4e38)";
        return false;
    }
    return true;
}

struct Operacao {
    const char *nome;
    std::size_t argumentos;
};

const Operacao operacoes[] = {
    {"cria_Deque", 0},           {"libera_Deque", 0},        {"tamanho_Deque", 0},
    {"Deque_vazia", 0},          {"Deque_cheia", 0},         {"insereInicio_Deque", 5},
    {"insereFinal_Deque", 5},    {"removeInicio_Deque", 0},  {"removeFinal_Deque", 0},
    {"consultaInicio_Deque", 0}, {"consultaFinal_Deque", 0}, {"imprime_Deque", 0},
    {"fail_next_malloc", 0},
};

const Operacao *procura(const std::string &nome) {
    const auto *fim = std::end(operacoes);
    const auto *op =
        std::find_if(std::begin(operacoes), fim, [&](const Operacao &o) { return nome == o.nome; });
    return op == fim ? nullptr : op;
}

} // namespace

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
        sessao_.origem("end of input");
        sessao_.libera_Deque(dq_);
        dq_ = nullptr;
    }
}

bool Interprete::executa(const std::string &texto, unsigned long numero, std::string &erro) {
    std::vector<std::string> palavras;
    sessao_.origem("line " + std::to_string(numero));
    bool aceita = divide(texto, palavras, erro);
    if (aceita && palavras.empty()) {
        return true;
    }
    if (aceita && liberado_ != 0) {
        erro = "the deque was released on line " + std::to_string(liberado_) +
               ", and no call may follow libera_Deque";
        aceita = false;
    }
    if (aceita) {
        const std::vector<std::string> argumentos(palavras.begin() + 1, palavras.end());
        aceita = chama(palavras[0], argumentos, erro);
        if (aceita && palavras[0] == "libera_Deque") {
            liberado_ = numero;
        } else if (aceita && palavras[0] == "cria_Deque" && dq_ != nullptr) {
            criado_ = numero;
        }
    }
    if (!aceita) {
        sessao_.recusa(erro, dq_, liberado_ != 0);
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
        erro = "the name is " + std::to_string(nome.size()) +
               " bytes long, and a record holds at most " + std::to_string(sizeof al.nome - 1);
        return false;
    }
    if (nome.find('\0') != std::string::npos) {
        erro = "the name holds a NUL byte";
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
        erro = "unknown operation '" + operacao + "'";
        return false;
    }
    if (argumentos.size() != op->argumentos) {
        erro = operacao + " takes " +
               (op->argumentos == 0 ? std::string("no arguments")
                                    : "5 arguments (matricula, nome, n1, n2, n3)") +
               ", not " + std::to_string(argumentos.size());
        return false;
    }
    if (operacao == "cria_Deque") {
        if (dq_ != nullptr) {
            erro = "the deque of line " + std::to_string(criado_) +
                   " is still held: another cria_Deque would lose it";
            return false;
        }
        dq_ = sessao_.cria_Deque();
    } else if (operacao == "libera_Deque") {
        sessao_.libera_Deque(dq_);
        dq_ = nullptr;
    } else if (operacao == "tamanho_Deque") {
        sessao_.tamanho_Deque(dq_);
    } else if (operacao == "Deque_vazia") {
        sessao_.Deque_vazia(dq_);
    } else if (operacao == "Deque_cheia") {
        sessao_.Deque_cheia(dq_);
    } else if (operacao == "insereInicio_Deque" || operacao == "insereFinal_Deque") {
        aluno al;
        if (!le_registro(argumentos, al, erro)) {
            return false;
        }
        if (operacao == "insereInicio_Deque") {
            sessao_.insereInicio_Deque(dq_, al);
        } else {
            sessao_.insereFinal_Deque(dq_, al);
        }
    } else if (operacao == "removeInicio_Deque") {
        sessao_.removeInicio_Deque(dq_);
    } else if (operacao == "removeFinal_Deque") {
        sessao_.removeFinal_Deque(dq_);
    } else if (operacao == "consultaInicio_Deque") {
        sessao_.consultaInicio_Deque(dq_, &al_);
    } else if (operacao == "consultaFinal_Deque") {
        sessao_.consultaFinal_Deque(dq_, &al_);
    } else if (operacao == "imprime_Deque") {
        sessao_.imprime_Deque(dq_);
    } else {
        sessao_.falha_proxima_alocacao(dq_);
    }
    return true;
}
