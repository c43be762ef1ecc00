// A frame as text: the call and its result, what it printed (each line
// behind a bar), then the chain. In full, in 80 columns, the handle and the
// nodes are boxes one below the other, prox pointing down and ant up; the
// compact form draws the chain as a row (fileira.cpp), at the terminal's
// width.
#include "desenho.h"
#include "fileira.h"
#include "tracos.h"
#include "traducao.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Pads a label to a column.
std::string campo(const std::string &s, std::size_t n) {
    return s + std::string(n > colunas(s) ? n - colunas(s) : 0, ' ');
}

const char margem[] = "    ";        // the call and its output
const char continua[] = "        ";  // a long line's next part
const std::size_t coluna_caixa = 11; // where the boxes start
const std::size_t coluna_prox = 13;  // the arrows between the nodes
const std::size_t coluna_ant = 21;

const Tracos ascii{"-", "|", "+", "+", "+", "+", "v", "^", ">", ":", "<"};
const Tracos unicode{"─", "│", "┌", "┐", "└", "┘", "▼", "▲", "►", "⋮", "◄"};

// The fewest columns a compact frame is drawn in, however narrow the
// terminal says it is: a box and its arrows.
const std::size_t largura_minima = 40;

class Texto : public Desenho {
  public:
    // Without largura, the full form.
    Texto(Tracado tracado, const Rotulos &rotulos, Largura largura = nullptr)
        : t_(tracos(tracado)), rotulos_(rotulos), largura_(largura) {}

    void quadro(const Quadro &q) override {
        m_ = &q.mudancas;
        limite_ = largura_ != nullptr ? std::max(largura_(), largura_minima) : 80;
        cabecalho(q);
        if (largura_ != nullptr) {
            compacto(q);
        } else {
            if (q.copiou) {
                copia(q.copia);
            }
            cadeia(q.cadeia);
            liberados(q.mudancas);
        }
        std::fputs("\n", stdout);
    }

    void encerra() override {}

  private:
    void linha(const std::string &s) {
        std::fputs(s.c_str(), stdout);
        std::fputc('\n', stdout);
    }

    void cabecalho(const Quadro &q) {
        std::string topo = "[" + std::to_string(q.numero) + "] ";
        if (!q.origem.empty()) {
            topo += q.origem + ": ";
        }
        if (!q.erro.empty()) {
            longa(topo + preenche(traduz("refused: {1}"), {q.erro}), ' ');
            linha(std::string(margem) +
                  preenche(traduz("the line: {1}"), {legivel(q.linha_recusada)}));
        } else {
            longa(topo + q.chamada, ',');
        }
        if (!q.resultado.empty()) {
            longa(std::string(margem) + preenche(traduz("returns {1}"), {q.resultado}), ',');
        }
        if (q.falha_pendente) {
            linha(std::string(margem) + traduz("(the next malloc will return NULL)"));
        }
        for (const std::string &l : resumo(q.mudancas, rotulos_)) {
            longa(std::string(margem) + l, ',');
        }
        passos(q.passos);
        impresso(traduz("the call printed:"), q.impresso);
        impresso(traduz("the demo's script printed, after the call:"), q.impresso_depois);
        linha("");
    }

    // The last separator outside a quoted name within the limit; failing
    // that, the first after it, so that a word wider than a line stands on
    // a line of its own; npos where there is none.
    static std::size_t onde_quebrar(const std::string &resto, char separador, std::size_t limite) {
        std::size_t quebra = std::string::npos;
        bool aspas = false;
        for (std::size_t i = 0; i < resto.size(); i++) {
            if (resto[i] == '\\' && aspas) {
                i++;
            } else if (resto[i] == '"') {
                aspas = !aspas;
            } else if (!aspas && resto[i] == separador && i > std::strlen(continua)) {
                if (colunas(resto.substr(0, i + 1)) > limite && quebra != std::string::npos) {
                    break;
                }
                quebra = i;
                if (colunas(resto.substr(0, i + 1)) > limite) {
                    break;
                }
            }
        }
        return quebra;
    }

    // A line of more than 80 columns goes on under the margin, broken after
    // a separator (a comma, or a blank) that is not inside a quoted name.
    void longa(const std::string &texto, char separador) {
        const std::size_t limite = limite_;
        std::string resto = texto;
        while (colunas(resto) > limite) {
            const std::size_t quebra = onde_quebrar(resto, separador, limite);
            if (quebra == std::string::npos) {
                break;
            }
            // A comma ends its part; a blank is dropped.
            linha(resto.substr(0, separador == ' ' ? quebra : quebra + 1));
            resto = continua + resto.substr(quebra + 1 + (resto[quebra + 1] == ' ' ? 1 : 0));
        }
        linha(resto);
    }

    // Each line of the output behind a bar, empty lines too, so that what was
    // printed is told apart from the picture, under who printed it.
    void impresso(const char *quem, const std::string &texto) {
        if (texto.empty()) {
            return;
        }
        linha(std::string(margem) + quem);
        std::size_t inicio = 0;
        while (inicio < texto.size()) {
            std::size_t fim = texto.find('\n', inicio);
            if (fim == std::string::npos) {
                fim = texto.size();
            }
            std::string resto = texto.substr(inicio, fim - inicio);
            linha(std::string(margem) + t_.v + (resto.empty() ? "" : " " + resto));
            inicio = fim + 1;
        }
    }

    // A box whose first line carries its name and a marker on its left.
    void caixa(const std::string &marcador, const std::string &nome,
               const std::vector<std::string> &linhas, std::size_t minimo = 0,
               const std::string &marcador_fim = "") {
        std::size_t w = std::max(minimo, colunas(nome) + 4);
        for (const auto &l : linhas) {
            w = std::max(w, colunas(l) + 2);
        }
        const std::string recuo(coluna_caixa, ' ');
        linha(campo(marcador, coluna_caixa) + t_.canto_se + t_.h + " " + nome + " " +
              repete(t_.h, w - colunas(nome) - 3) + t_.canto_sd);
        for (const auto &l : linhas) {
            linha(recuo + t_.v + " " + campo(l, w - 2) + " " + t_.v);
        }
        linha(campo(marcador_fim, coluna_caixa) + t_.canto_ie + repete(t_.h, w) + t_.canto_id);
    }

    std::string em(std::size_t coluna, const std::string &s, const std::string &antes = "") {
        return campo(antes, coluna) + s;
    }

    void setas_entre() {
        linha(em(coluna_ant, t_.cima, em(coluna_prox, t_.v)));
        linha(em(coluna_ant, std::string(t_.v) + " ant", em(coluna_prox, t_.v, "        prox")));
        linha(em(coluna_ant, t_.v, em(coluna_prox, t_.baixo)));
    }

    // A node's lines, each link the call changed with its old value.
    std::vector<std::string> linhas_do_no(const NoVisto &n) const {
        const aluno &d = n.campos.dados;
        const Rotulos &r = rotulos_;
        return {"ant    " + r.de(n.campos.ant) + era(*m_, n.endereco, "ant", r),
                "dados  matricula  " + std::to_string(d.matricula),
                "       nome       " + nome_entre_aspas(d),
                "       n1         " + nota(d.n1),
                "       n2         " + nota(d.n2),
                "       n3         " + nota(d.n3),
                "prox   " + r.de(n.campos.prox) + era(*m_, n.endereco, "prox", r)};
    }

    // The steps inside the call, where asked for.
    void passos(const std::vector<Passo> &lista) {
        if (lista.empty()) {
            return;
        }
        linha(std::string(margem) + traduz("the call's steps, as the module's code makes them:"));
        for (const std::string &l : linhas_dos_passos(lista, rotulos_)) {
            longa(std::string(margem) + l, ',');
        }
    }

    // The record a query copied into al, a box of its own.
    void copia(const aluno &al) {
        linha(std::string(margem) + traduz("al, the record the query copied out:"));
        caixa(std::string(margem) + "al " + t_.h + t_.h + t_.seta, "aluno al",
              {"matricula  " + std::to_string(al.matricula), "nome       " + nome_entre_aspas(al),
               "n1         " + nota(al.n1), "n2         " + nota(al.n2),
               "n3         " + nota(al.n3)});
        linha("");
    }

    // Each node a removal freed, once more, as the frame before saw it
    // (libera_Deque's are listed: they are every node).
    void liberados(const Mudancas &m) {
        if (m.liberado_o_deque) {
            return;
        }
        for (const NoVisto &n : m.liberados) {
            linha("");
            caixa(std::string(margem) + traduz("freed:"),
                  rotulos_.de(n.endereco) + traduz(" (freed)"), linhas_do_no(n));
        }
    }

    // The handle's ends point at the box's top line (inicio) and bottom line
    // (final), so that one node that is both shows both.
    void no(const NoVisto &n, const Cadeia &c, std::size_t w) {
        const std::string inicio = n.endereco == c.descritor.inicio
                                       ? std::string("inicio ") + t_.h + t_.seta
                                       : std::string();
        const std::string final = n.endereco == c.descritor.final
                                      ? std::string("final ") + t_.h + t_.h + t_.seta
                                      : std::string();
        caixa(inicio, rotulos_.de(n.endereco) + (novo(*m_, n.endereco) ? traduz(" (new)") : ""),
              linhas_do_no(n), w, final);
    }

    // For a frame with no live deque, what stands in its place; false if
    // there is one.
    bool sem_cadeia(const Cadeia &c) {
        if (c.estado == Cadeia::sem_deque) {
            linha(std::string(margem) + traduz("dq = NULL: there is no deque"));
        } else if (c.estado == Cadeia::liberada) {
            linha(std::string(margem) +
                  traduz("dq is released: the handle and every node are freed"));
        }
        return c.estado != Cadeia::viva;
    }

    // The compact form: a line for the handle, then the row and the
    // records. A record a query copied is in its result's line.
    void compacto(const Quadro &q) {
        const Cadeia &c = q.cadeia;
        if (sem_cadeia(c)) {
            return;
        }
        const std::string dq = rotulos_.enderecos ? "dq = " + rotulos_.de(c.dq) + " " : "dq ";
        longa(std::string(margem) + dq + t_.h + t_.h + t_.seta + " " +
                  descritor_em_linha(c, *m_, rotulos_),
              ',');
        for (const std::string &l : fileira(c, *m_, rotulos_, t_, limite_)) {
            longa(l, ',');
        }
    }

    void cadeia(const Cadeia &c) {
        if (sem_cadeia(c)) {
            return;
        }
        std::string marcador = std::string(margem) + "dq " + t_.h + t_.h + t_.seta;
        if (rotulos_.enderecos) {
            linha(std::string(margem) + "dq = " + rotulos_.de(c.dq));
        }
        caixa(marcador, rotulos_.enderecos ? "Deque" : "Deque dq",
              {"inicio  " + rotulos_.de(c.descritor.inicio) + era(*m_, c.dq, "inicio", rotulos_),
               "final   " + rotulos_.de(c.descritor.final) + era(*m_, c.dq, "final", rotulos_),
               "qtd     " + std::to_string(c.descritor.qtd) + era(*m_, c.dq, "qtd", rotulos_)});
        if (c.frente.empty()) {
            return;
        }
        linha("");
        linha(em(coluna_ant - 2, "NULL"));
        linha(em(coluna_ant, t_.cima));
        linha(em(coluna_ant, std::string(t_.v) + " ant"));
        const std::size_t w = largura_dos_nos(c);
        nos(c.frente, c, w);
        if (c.omitidos > 0) {
            setas_entre();
            linha(em(coluna_ant, t_.pontos, em(coluna_prox, t_.pontos)));
            linha(em(
                coluna_ant,
                std::string(t_.pontos) + "   " +
                    preenche(traduz("{1} nodes between, not drawn"), {std::to_string(c.omitidos)}),
                em(coluna_prox, t_.pontos)));
            linha(em(coluna_ant, t_.pontos, em(coluna_prox, t_.pontos)));
            setas_entre();
            nos(c.fundo, c, w);
        }
        linha(em(coluna_prox, std::string(t_.v) + " prox"));
        linha(em(coluna_prox, t_.baixo));
        linha(em(coluna_prox - 2, "NULL"));
    }

    void nos(const std::vector<NoVisto> &lista, const Cadeia &c, std::size_t w) {
        for (std::size_t i = 0; i < lista.size(); i++) {
            if (i > 0) {
                setas_entre();
            }
            no(lista[i], c, w);
        }
    }

    // One width for every node of a frame, the widest's.
    std::size_t largura_dos_nos(const Cadeia &c) const {
        std::size_t w = 0;
        for (const auto *lista : {&c.frente, &c.fundo}) {
            for (const auto &n : *lista) {
                for (const auto &l : linhas_do_no(n)) {
                    w = std::max(w, colunas(l) + 2);
                }
            }
        }
        return w;
    }

    const Tracos &t_;
    Rotulos rotulos_;
    Largura largura_;
    std::size_t limite_ = 80;     // the columns of the frame being drawn
    const Mudancas *m_ = nullptr; // the changes of the frame being drawn
};

} // namespace

const Tracos &tracos(Tracado tracado) { return tracado == Tracado::unicode ? unicode : ascii; }

std::unique_ptr<Desenho> desenho_texto(Tracado tracado, const Rotulos &rotulos) {
    return std::unique_ptr<Desenho>(new Texto(tracado, rotulos));
}

std::unique_ptr<Desenho> desenho_compacto(Tracado tracado, const Rotulos &rotulos,
                                          Largura largura) {
    return std::unique_ptr<Desenho>(new Texto(tracado, rotulos, largura));
}
