#include "fileira.h"

#include "traducao.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

namespace {

// A piece of the row, its four lines as wide as each other: the boxes' top,
// the prox line, the ant line and the boxes' bottom.
struct Peca {
    std::array<std::string, 4> l;
    std::size_t largura = 0;
};

// Pads each line to the widest, on its right, or on its left where the
// piece leads into a box.
Peca peca(std::string a, std::string b, std::string c, std::string d, bool a_direita = false) {
    Peca p{{std::move(a), std::move(b), std::move(c), std::move(d)}};
    for (const std::string &l : p.l) {
        p.largura = std::max(p.largura, colunas(l));
    }
    for (std::string &l : p.l) {
        const std::string folga(p.largura - colunas(l), ' ');
        if (a_direita) {
            l.insert(0, folga);
        } else {
            l += folga;
        }
    }
    return p;
}

// A node as its two links: the fields the arrows leave from.
Peca caixa(const std::string &rotulo, const Tracos &t) {
    const std::size_t w = std::max<std::size_t>(colunas(rotulo) + 6, 8);
    const std::string dentro(w - 7, ' ');
    return peca(std::string(t.canto_se) + t.h + " " + rotulo + " " +
                    repete(t.h, w - colunas(rotulo) - 5) + t.canto_sd,
                std::string(t.v) + " prox" + dentro + t.v,
                std::string(t.v) + " ant " + dentro + t.v,
                t.canto_ie + repete(t.h, w - 2) + t.canto_id);
}

struct Setas {
    std::string direita, esquerda;
};

// The arrows between two neighbours: the left one's prox, the right one's
// ant.
Peca elo(bool prox, bool ant, const Setas &s) {
    return peca("", prox ? " " + s.direita + " " : "", ant ? " " + s.esquerda + " " : "", "");
}

// The nodes between the two ends, not read: the links that lead into them.
Peca lacuna(long omitidos, bool prox, bool ant, const Setas &s) {
    return peca("  " + preenche(traduz("{1} nodes"), {std::to_string(omitidos)}),
                prox ? " " + s.direita + " ...     " : "",
                ant ? "     ... " + s.esquerda + " " : "",
                "  " + std::string(traduz("not drawn")) + "  ");
}

// What each node's links hold, against the row: drawn, or written out.
struct Lido {
    const NoVisto *no;
    bool ant_na_fileira, prox_na_fileira;
    bool liberado; // a node the call freed, not in the row
};

bool lido(const std::vector<NoVisto> &nos, const void *bloco) {
    return std::any_of(nos.begin(), nos.end(),
                       [&](const NoVisto &n) { return n.endereco == bloco; });
}

// An end's link is drawn where it is NULL; one into the gap where it leads
// to a node not read; any other where it is the neighbour's.
std::vector<Lido> confere(const std::vector<NoVisto> &nos, std::size_t antes_da_lacuna) {
    std::vector<Lido> lidos;
    for (std::size_t i = 0; i < nos.size(); i++) {
        const vista_no &f = nos[i].campos;
        const bool lacuna_antes = i == antes_da_lacuna + 1;
        const bool lacuna_depois = i == antes_da_lacuna;
        const bool ant = i == 0         ? f.ant == nullptr
                         : lacuna_antes ? f.ant != nullptr && !lido(nos, f.ant)
                                        : f.ant == nos[i - 1].endereco;
        const bool prox = i + 1 == nos.size() ? f.prox == nullptr
                          : lacuna_depois     ? f.prox != nullptr && !lido(nos, f.prox)
                                              : f.prox == nos[i + 1].endereco;
        lidos.push_back(Lido{&nos[i], ant, prox, false});
    }
    return lidos;
}

using Unidade = std::vector<Peca>;

std::size_t largura_de(const Unidade &u) {
    return std::accumulate(u.begin(), u.end(), std::size_t{0},
                           [](std::size_t w, const Peca &p) { return w + p.largura; });
}

// The pieces, a node with what leads into it: the handle's inicio before
// the first, the links or the gap before each other, the ends after the
// last.
std::vector<Unidade> unidades(const Cadeia &c, const std::vector<Lido> &lidos, const Mudancas &m,
                              const Rotulos &r, const Tracos &t) {
    const Setas s{std::string(t.h) + t.h + t.seta, std::string(t.seta_esquerda) + t.h + t.h};
    std::vector<Unidade> lista;
    for (std::size_t i = 0; i < lidos.size(); i++) {
        const Lido &n = lidos[i];
        Peca antes;
        if (i == 0) {
            antes =
                peca("", n.no->endereco == c.descritor.inicio ? "inicio " + s.direita + " " : "",
                     n.ant_na_fileira ? "NULL " + s.esquerda + " " : "", "", true);
        } else if (i == c.frente.size()) {
            antes = lacuna(c.omitidos, lidos[i - 1].prox_na_fileira, n.ant_na_fileira, s);
        } else {
            antes = elo(lidos[i - 1].prox_na_fileira, n.ant_na_fileira, s);
        }
        const std::string rotulo =
            r.de(n.no->endereco) + (novo(m, n.no->endereco) ? traduz(" (new)") : "");
        lista.push_back({antes, caixa(rotulo, t)});
    }
    const Lido &ultimo = lidos.back();
    lista.back().push_back(
        peca("", ultimo.prox_na_fileira ? " " + s.direita + " NULL" : "",
             ultimo.no->endereco == c.descritor.final ? " " + s.esquerda + " final" : "", ""));
    return lista;
}

const char margem[] = "    ";
const char recuo[] = "        "; // a row that goes on from the one above

// Each unit goes on the row while it and the start of the next fit; where
// it does not, the row ends with the unit's link, and the next row starts
// with that link again, so that each arrow cut shows at both ends.
std::vector<std::vector<Peca>> em_linhas(const std::vector<Unidade> &lista, std::size_t largura) {
    const Peca inicio = peca(margem, margem, margem, margem);
    std::vector<std::vector<Peca>> linhas{{inicio}};
    std::size_t usada = inicio.largura;
    for (std::size_t i = 0; i < lista.size(); i++) {
        const std::size_t seguinte = i + 1 < lista.size() ? lista[i + 1].front().largura : 0;
        if (i > 0 && usada + largura_de(lista[i]) + seguinte > largura) {
            linhas.back().push_back(lista[i].front());
            linhas.push_back({peca(recuo, recuo, recuo, recuo)});
            usada = colunas(recuo);
        }
        linhas.back().insert(linhas.back().end(), lista[i].begin(), lista[i].end());
        usada += largura_de(lista[i]);
    }
    return linhas;
}

std::string sem_brancos_no_fim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A node's record, and any link the row does not draw.
std::string registro_do_no(const Lido &n, const Rotulos &r) {
    std::string texto = registro(n.no->campos.dados);
    if (!n.ant_na_fileira) {
        texto += ", ant " + r.de(n.no->campos.ant);
    }
    if (!n.prox_na_fileira) {
        texto += ", prox " + r.de(n.no->campos.prox);
    }
    return texto;
}

// The records, a line each under a column of the nodes' names: the
// chain's, then those the call freed, with their links.
std::vector<std::string> registros(const std::vector<Lido> &lidos, const Mudancas &m,
                                   const Rotulos &r) {
    std::vector<Lido> todos = lidos;
    if (!m.liberado_o_deque) {
        std::transform(m.liberados.begin(), m.liberados.end(), std::back_inserter(todos),
                       [](const NoVisto &n) {
                           return Lido{&n, false, false, true};
                       });
    }
    std::vector<std::string> nomes(todos.size());
    std::transform(todos.begin(), todos.end(), nomes.begin(), [&](const Lido &n) {
        return r.de(n.no->endereco) + (n.liberado                ? traduz(" (freed)")
                                       : novo(m, n.no->endereco) ? traduz(" (new)")
                                                                 : "");
    });
    const std::size_t w = std::accumulate(
        nomes.begin(), nomes.end(), std::size_t{0},
        [](std::size_t maior, const std::string &nome) { return std::max(maior, colunas(nome)); });
    std::vector<std::string> linhas(todos.size());
    std::transform(todos.begin(), todos.end(), nomes.begin(), linhas.begin(),
                   [&](const Lido &n, const std::string &nome) {
                       return margem + nome + std::string(w + 2 - colunas(nome), ' ') +
                              registro_do_no(n, r);
                   });
    return linhas;
}

} // namespace

std::vector<std::string> fileira(const Cadeia &c, const Mudancas &m, const Rotulos &r,
                                 const Tracos &t, std::size_t largura) {
    std::vector<NoVisto> nos = c.frente;
    nos.insert(nos.end(), c.fundo.begin(), c.fundo.end());
    const std::size_t antes_da_lacuna = c.omitidos > 0 ? c.frente.size() - 1 : nos.size();
    const std::vector<Lido> lidos = confere(nos, antes_da_lacuna);
    std::vector<std::string> linhas;
    if (!lidos.empty()) {
        for (const auto &pecas : em_linhas(unidades(c, lidos, m, r, t), largura)) {
            for (std::size_t j = 0; j < 4; j++) {
                std::string l;
                for (const Peca &p : pecas) {
                    l += p.l[j];
                }
                linhas.push_back(sem_brancos_no_fim(l));
            }
        }
    }
    const std::vector<std::string> rs = registros(lidos, m, r);
    linhas.insert(linhas.end(), rs.begin(), rs.end());
    return linhas;
}
