// Every frame in one self-contained page. Each frame is a section with its
// call, its output and its chain as lines of text, so that the page reads
// whole with scripts off; with scripts on, the page shows one frame at a
// time, its chain drawn in SVG from the frame's data (a JSON element beside
// the lines), with buttons and keys to step. Nothing is fetched. A frame is
// a handful of elements and under two thousand bytes, the frames not shown
// are never laid out, and only the frame shown is drawn, so that a page of
// a hundred thousand calls opens.
#include "desenho.h"
#include "traducao.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Text of an element: no attribute takes anything but numbers.
std::string escapa(const std::string &s) {
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

// The page's style and script, explore/pagina.css and explore/pagina.js,
// put here by the build (pagina.inc). The class set first, before any
// frame arrives, keeps the frames out of the layout while the page loads;
// with scripts off it is never set.
#include "pagina.inc"

const char abertura_da_pagina[] =
    "<script>document.documentElement.className = 'passo';</script>\n";
const char abertura_do_exercicio[] =
    "<script>document.documentElement.className = 'passo exercicio';</script>\n";

// A text as a JSON string, safe inside a script element: no byte of it can
// end the element or the string.
std::string json(const std::string &s) {
    std::string r = "\"";
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            r += '\\';
            r += c;
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            r += escape;
        } else {
            r += c;
        }
    }
    return r + "\"";
}

// The chain of a frame as lines that read on their own and that the page's
// script parses: the handle's line, then one line for each node read and one
// for the nodes between the two ends that were not.
std::string linhas_da_cadeia(const Cadeia &c, const Rotulos &r) {
    if (c.estado != Cadeia::viva) {
        return std::string(c.estado == Cadeia::liberada
                               ? traduz("dq is released: the handle and every node are freed")
                               : traduz("dq = NULL: there is no deque")) +
               ".";
    }
    std::string s =
        (r.enderecos ? preenche(traduz("Deque at {1}"), {r.de(c.dq)}) : std::string("Deque dq")) +
        ": inicio " + r.de(c.descritor.inicio) + ", final " + r.de(c.descritor.final) + ", qtd " +
        std::to_string(c.descritor.qtd);
    auto linha = [&](const NoVisto &n) {
        const aluno &d = n.campos.dados;
        s += "\n" + r.de(n.endereco) + ": ant " + r.de(n.campos.ant) + ", dados {" +
             std::to_string(d.matricula) + ", " + nome_entre_aspas(d) + ", " + nota(d.n1) + ", " +
             nota(d.n2) + ", " + nota(d.n3) + "}, prox " + r.de(n.campos.prox);
    };
    for (const auto &n : c.frente) {
        linha(n);
    }
    if (c.omitidos > 0) {
        s += "\n... " + std::to_string(c.omitidos) + " nodes between, not drawn ...";
    }
    for (const auto &n : c.fundo) {
        linha(n);
    }
    return s;
}

// What the call changed, as two JSON members: "mudou", each changed field
// as "block.field" and its old value, and "novos", the nodes made.
std::string dados_das_mudancas(const Mudancas &m, const Cadeia &c, const Rotulos &r) {
    std::string mudou;
    for (const Mudanca &campo : m.campos) {
        const std::string dono = campo.dono == c.dq ? "dq" : r.de(campo.dono);
        mudou += std::string(mudou.empty() ? "" : ",") + json(dono + "." + campo.campo) + ":" +
                 json(valor_antes(campo, r));
    }
    std::string novos;
    for (const void *no : m.novos) {
        novos += std::string(novos.empty() ? "" : ",") + json(r.de(no));
    }
    return "\"mudou\":{" + mudou + "},\"novos\":[" + novos + "]";
}

// A node as the page's script reads it.
std::string dados_do_no(const NoVisto &n, const Rotulos &r) {
    const aluno &d = n.campos.dados;
    return "{\"rotulo\":" + json(r.de(n.endereco)) + ",\"ant\":" + json(r.de(n.campos.ant)) +
           ",\"matricula\":" + std::to_string(d.matricula) +
           ",\"nome\":" + json(nome_entre_aspas(d)) + ",\"n1\":" + json(nota(d.n1)) +
           ",\"n2\":" + json(nota(d.n2)) + ",\"n3\":" + json(nota(d.n3)) +
           ",\"prox\":" + json(r.de(n.campos.prox)) + "}";
}

// A JSON list, an item a line: the page's lines stay short, as a source
// file's should.
std::string lista(const std::vector<std::string> &itens) {
    std::string s;
    for (const std::string &i : itens) {
        s += (s.empty() ? "\n" : ",\n") + i;
    }
    return "[" + s + "]";
}

// A frame's chain and what the call changed, as the page's script reads
// them: the handle, a slot for each node read (or for the nodes between the
// two ends, not read), each changed field as block.field with its old
// value, the nodes made, and the nodes freed as the frame before saw them.
std::string dados_do_quadro(const Quadro &q, const Rotulos &r) {
    const Cadeia &c = q.cadeia;
    if (c.estado != Cadeia::viva) {
        return "null";
    }
    const auto no = [&](const NoVisto &n) { return dados_do_no(n, r); };
    std::vector<std::string> vagas;
    std::transform(c.frente.begin(), c.frente.end(), std::back_inserter(vagas), no);
    if (c.omitidos > 0) {
        vagas.push_back("{\"omitidos\":" + std::to_string(c.omitidos) + "}");
    }
    std::transform(c.fundo.begin(), c.fundo.end(), std::back_inserter(vagas), no);
    std::vector<std::string> liberados;
    std::transform(q.mudancas.liberados.begin(), q.mudancas.liberados.end(),
                   std::back_inserter(liberados), no);
    return "{\"titulo\":" + json(r.enderecos ? "Deque" : "Deque dq") +
           ",\"inicio\":" + json(r.de(c.descritor.inicio)) +
           ",\"final\":" + json(r.de(c.descritor.final)) +
           ",\"qtd\":" + std::to_string(c.descritor.qtd) + ",\"vagas\":" + lista(vagas) + ",\n" +
           dados_das_mudancas(q.mudancas, c, r) + ",\"liberados\":" + lista(liberados) + "}";
}

// A question of the exercise: the field, its choices and the right one.
std::string pergunta(const char *campo, const std::vector<std::string> &opcoes,
                     const std::string &certa) {
    std::string s = "{\"campo\":" + json(campo) + ",\"certa\":" + json(certa) + ",\"opcoes\":[";
    for (std::size_t i = 0; i < opcoes.size(); i++) {
        s += (i > 0 ? "," : "") + json(opcoes[i]);
    }
    return s + "]}";
}

std::vector<std::string> de_0_a(int ultimo) {
    std::vector<std::string> numeros;
    for (int i = 0; i <= ultimo; i++) {
        numeros.push_back(std::to_string(i));
    }
    return numeros;
}

// What a call returns, as the exercise asks it: a number (a count for
// tamanho_Deque, else 0 or 1), or the handle cria_Deque gives.
std::string pergunta_do_retorno(const Quadro &q) {
    const std::string dado = q.resultado.substr(0, q.resultado.find(';'));
    if (q.chamada.find("cria_Deque") != std::string::npos) {
        return pergunta("returns", {traduz("a new handle"), "NULL"}, dado);
    }
    const bool conta = q.chamada.compare(0, 13, "tamanho_Deque") == 0;
    return pergunta("returns", de_0_a(conta ? std::max(q.cadeia.descritor.qtd, 1) + 1 : 1), dado);
}

// The blocks a learner may choose for inicio and final: NULL and every node
// the frame or the one before it read, in the order they were made.
std::vector<std::string> blocos(const Quadro &q, const Rotulos &r) {
    std::vector<const NoVisto *> nos;
    for (const auto *lidos : {&q.cadeia.frente, &q.cadeia.fundo, &q.mudancas.liberados}) {
        std::transform(lidos->begin(), lidos->end(), std::back_inserter(nos),
                       [](const NoVisto &n) { return &n; });
    }
    std::sort(nos.begin(), nos.end(),
              [](const NoVisto *a, const NoVisto *b) { return a->numero < b->numero; });
    std::vector<std::string> nomes{"NULL"};
    std::transform(nos.begin(), nos.end(), std::back_inserter(nomes),
                   [&](const NoVisto *n) { return r.de(n->endereco); });
    return nomes;
}

// The exercise's questions on a frame of a call: what it returns, where it
// returns something, and the handle's fields after it, where there is a
// handle; none for a refused line.
std::string perguntas(const Quadro &q, const Rotulos &r) {
    std::vector<std::string> itens;
    if (!q.erro.empty() || q.chamada == "fail_next_malloc") {
        return "";
    }
    if (!q.resultado.empty()) {
        itens.push_back(pergunta_do_retorno(q));
    }
    const Cadeia &c = q.cadeia;
    if (c.estado == Cadeia::viva) {
        const std::vector<std::string> nomes = blocos(q, r);
        itens.push_back(pergunta("inicio", nomes, r.de(c.descritor.inicio)));
        itens.push_back(pergunta("final", nomes, r.de(c.descritor.final)));
        itens.push_back(
            pergunta("qtd", de_0_a(c.descritor.qtd + 1), std::to_string(c.descritor.qtd)));
    }
    if (itens.empty()) {
        return "";
    }
    return "<script type=\"application/json\" class=\"pergunta\">" + lista(itens) + "</script>\n";
}

class Html : public Desenho {
  public:
    Html(const Rotulos &rotulos, const std::string &titulo, bool exercicio)
        : rotulos_(rotulos), exercicio_(exercicio) {
        // TRANSLATORS: the page's language, as HTML's lang attribute names it.
        std::fputs(
            preenche("<!DOCTYPE html>\n<html lang=\"{1}\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, "
                     "initial-scale=1\">\n",
                     {traduz("en")})
                .c_str(),
            stdout);
        std::fputs(("<title>" + escapa(titulo) + "</title>\n").c_str(), stdout);
        std::fputs(exercicio ? abertura_do_exercicio : abertura_da_pagina, stdout);
        std::fputs("<style>\n", stdout);
        std::fputs(estilo_da_pagina, stdout);
        std::fputs("</style>\n", stdout);
        std::fputs("</head>\n<body>\n", stdout);
        std::fputs(("<h1>" + escapa(titulo) + "</h1>\n").c_str(), stdout);
        std::fputs(
            preenche("<nav id=\"controles\" hidden><button id=\"primeiro\">{1}</button>"
                     "<button id=\"anterior\">{2}</button><button id=\"proximo\">{3}</button>"
                     "<button id=\"ultimo\">{4}</button> <span id=\"posicao\" "
                     "aria-live=\"polite\"></span> <span id=\"dica\">{5}</span>",
                     {traduz("First"), traduz("Previous"), traduz("Next"), traduz("Last"),
                      traduz("(keys: left and right arrows, Home, End)")})
                .c_str(),
            stdout);
        // The exercise's score, said aloud as it changes.
        if (exercicio) {
            std::fputs(" <span id=\"placar\" aria-live=\"polite\"></span>", stdout);
        }
        std::fputs("</nav>\n<p class=\"legenda\">", stdout);
        std::fputs(traduz("In each drawing, <b>(was X)</b> marks a field the call changed, with "
                          "its old value, <b>(new)</b> a node it made and <b>(freed)</b> one it "
                          "freed, drawn once more below the chain; the list under the call says "
                          "what it made, changed and freed."),
                   stdout);
        std::fputs("</p>\n", stdout);
        if (exercicio) {
            std::fputs("<p class=\"legenda\" id=\"instrucoes\">", stdout);
            std::fputs(traduz("An exercise: before each call's frame, predict what the call "
                              "returns and what the handle holds after it, then reveal the "
                              "frame, which marks each answer right or wrong."),
                       stdout);
            std::fputs("</p>\n<noscript><p>", stdout);
            std::fputs(traduz("The exercise needs scripts: without them every frame is shown, "
                              "with its answers."),
                       stdout);
            std::fputs("</p></noscript>\n", stdout);
        }
        textos_do_script();
    }

    void quadro(const Quadro &q) override {
        std::string s = "<section id=\"frame-" + std::to_string(q.numero) + "\">\n<h2>" +
                        std::to_string(q.numero) + ". ";
        if (!q.origem.empty()) {
            s += escapa(q.origem) + ": ";
        }
        if (!q.erro.empty()) {
            s += "<span class=\"erro\">" + preenche(traduz("refused: {1}"), {escapa(q.erro)}) +
                 "</span></h2>\n<p>" +
                 preenche(traduz("the line: {1}"),
                          {"<code>" + escapa(legivel(q.linha_recusada)) + "</code>"}) +
                 "</p>\n";
        } else {
            s += "<code>" + escapa(q.chamada) + "</code></h2>\n";
        }
        if (!q.resultado.empty()) {
            s += "<p>" +
                 preenche(traduz("returns {1}"), {"<code>" + escapa(q.resultado) + "</code>"}) +
                 "</p>\n";
        }
        if (q.falha_pendente) {
            s += "<p>" + escapa(traduz("(the next malloc will return NULL)")) + "</p>\n";
        }
        const std::vector<std::string> linhas = resumo(q.mudancas, rotulos_);
        if (!linhas.empty()) {
            s += "<ul class=\"mudancas\">";
            for (const std::string &l : linhas) {
                s += "<li>" + escapa(l) + "</li>";
            }
            s += "</ul>\n";
        }
        if (!q.passos.empty()) {
            s += "<details class=\"passos\"><summary>" +
                 escapa(preenche(traduz("the call's {1} steps, as the module's code makes them"),
                                 {std::to_string(q.passos.size())})) +
                 "</summary>\n<pre class=\"passos\">";
            for (const std::string &l : linhas_dos_passos(q.passos, rotulos_)) {
                s += escapa(l) + "\n";
            }
            s += "</pre></details>\n";
        }
        if (q.copiou) {
            s += "<p>" + escapa(traduz("al, the record the query copied out:")) +
                 "</p>\n<pre class=\"copia\">" + escapa(registro(q.copia)) + "</pre>\n";
        }
        if (!q.impresso.empty()) {
            s += "<p>" + escapa(traduz("the call printed:")) + "</p>\n<pre class=\"impresso\">" +
                 escapa(q.impresso) + "</pre>\n";
        }
        if (!q.impresso_depois.empty()) {
            s += "<p>" + escapa(traduz("the demo's script printed, after the call:")) +
                 "</p>\n<pre class=\"impresso\">" + escapa(q.impresso_depois) + "</pre>\n";
        }
        s += "<pre class=\"cadeia\">" + escapa(linhas_da_cadeia(q.cadeia, rotulos_)) + "</pre>\n";
        s += "<script type=\"application/json\" class=\"dados\">" + dados_do_quadro(q, rotulos_) +
             "</script>\n";
        if (exercicio_) {
            s += perguntas(q, rotulos_);
        }
        s += "</section>\n";
        std::fputs(s.c_str(), stdout);
    }

    void encerra() override {
        std::fputs("<script>\n", stdout);
        std::fputs(script_da_pagina, stdout);
        std::fputs("</script>\n", stdout);
        std::fputs("</body>\n</html>\n", stdout);
    }

  private:
    // The words the page's script writes, in the page's language: a JSON
    // object of templates, each value in for its {1}.
    static void textos_do_script() {
        const std::pair<const char *, const char *> textos[] = {
            {"era", traduz(" (was {1})")},
            {"novo", traduz(" (new)")},
            {"liberado", traduz(" (freed)")},
            {"nos", traduz("{1} nodes")},
            {"omitidos", traduz("not drawn")},
            {"posicao", traduz("frame {1} of {2}")},
            {"toque", traduz("(swipe left or right, or tap the buttons)")},
            {"returns", traduz("the call returns")},
            {"inicio", traduz("inicio after it")},
            {"final", traduz("final after it")},
            {"qtd", traduz("qtd after it")},
            {"antes", traduz("before the call:")},
            {"revela", traduz("Reveal")},
            {"certa", traduz("right")},
            {"errada", traduz("wrong: it is {1}")},
            {"placar", traduz("score: {1} of {2} answers right, {3} of {4} frames revealed")},
            {"fim", traduz("every frame revealed, score: {1} of {2} answers right")},
        };
        std::string s = "<script type=\"application/json\" id=\"textos\">{";
        for (const auto &t : textos) {
            s += std::string(s.back() == '{' ? "\n" : ",\n") + json(t.first) + ":" + json(t.second);
        }
        std::fputs((s + "}</script>\n").c_str(), stdout);
    }

    Rotulos rotulos_;
    bool exercicio_;
};

} // namespace

std::unique_ptr<Desenho> desenho_html(const Rotulos &rotulos, const std::string &titulo,
                                      bool exercicio) {
    return std::unique_ptr<Desenho>(new Html(rotulos, titulo, exercicio));
}
