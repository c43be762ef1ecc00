// Every frame in one self-contained page. Each frame is a section with its
// call, its output and its chain as lines of text, so that the page reads
// whole with scripts off; with scripts on, the page shows one frame at a
// time, its chain drawn in SVG from those lines, with buttons and keys to
// step. Nothing is fetched. A frame is a handful of elements and some
// hundred bytes, the frames not shown are never laid out, and only the
// frame shown is drawn, so that a page of a hundred thousand calls opens.
#include "desenho.h"

#include <cstdio>
#include <string>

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

// The class set here, before any frame arrives, keeps the frames out of the
// layout while the page loads; with scripts off it is never set.
const char abertura_da_pagina[] = R"(<script>document.documentElement.className = 'passo';</script>
<style>
body { font-family: sans-serif; margin: 1em 2em; color: #111; background: #fff; }
h1 { font-size: 1.3em; }
section { border-top: 1px solid #bbb; padding: 0.5em 0 1em; }
h2 { font-size: 1.05em; font-weight: normal; }
.erro { color: #a00; }
pre.impresso { background: #f4f4f4; border-left: 4px solid #999; padding: 0.4em 0.8em; tab-size: 8; }
.desenho { overflow-x: auto; }
svg text { font-family: monospace; font-size: 13px; fill: #111; white-space: pre; }
svg .caixa { fill: #fff; stroke: #333; }
svg .titulo { fill: #dde6f3; stroke: #333; }
svg .omitidos .caixa { fill: #fafafa; stroke: #888; stroke-dasharray: 4 3; }
svg path { fill: none; stroke-width: 1.5; }
svg .seta-prox path { stroke: #1f5fa8; } svg .seta-prox polygon { fill: #1f5fa8; }
svg .seta-ant path { stroke: #b2481b; } svg .seta-ant polygon { fill: #b2481b; }
svg .seta-ponta path { stroke: #555; } svg .seta-ponta polygon { fill: #555; }
.mudancas { margin: 0.3em 0; padding-left: 1.2em; }
svg text.mudou { font-weight: bold; fill: #8a2000; }
svg .novo .caixa { stroke: #1d6b2a; stroke-width: 3; }
.legenda { font-size: 0.9em; color: #333; }
nav { position: sticky; top: 0; background: #fff; padding: 0.4em 0; }
nav button { font-size: 1em; margin-right: 0.3em; }
.passo section { display: none; }
.passo section.atual { display: block; }
.passo section.atual.desenhado pre.cadeia { display: none; }
@media print { nav { display: none; } }
</style>
)";

// Steps through the frames, and draws the chain of the frame shown from its
// lines: the handle above, the nodes in a row, prox to the right and ant to
// the left, NULL at both ends.
const char script_da_pagina[] = R"(<script>
(function () {
  'use strict';
  var NS = 'http://www.w3.org/2000/svg', LINHA = 18, LETRA = 7.9, TOPO = 140, VAO = 70;
  var CABECA = /^(.*): inicio (\S+), final (\S+), qtd (-?\d+)$/;
  var NO = /^(\S+): ant (\S+), dados \{(-?\d+), ("(?:[^"\\]|\\.)*"), (\S+), (\S+), (\S+)\}, prox (\S+)$/;
  var ENTRE = /^\.\.\. (\d+) nodes between/;
  function el(pai, nome, atributos, texto) {
    var e = document.createElementNS(NS, nome);
    for (var a in atributos) { e.setAttribute(a, atributos[a]); }
    if (texto !== undefined) { e.textContent = texto; }
    if (pai) { pai.appendChild(e); }
    return e;
  }
  // What the call changed, from the section's data: each field as
  // "block.field" with its old value, and the nodes it made.
  function mudancas(quadro) {
    var campos = {};
    (quadro.getAttribute('data-mudou') || '').split(' ').forEach(function (c) {
      var i = c.indexOf('=');
      if (i > 0) { campos[c.slice(0, i)] = c.slice(i + 1); }
    });
    return { campos: campos, novos: (quadro.getAttribute('data-novos') || '').split(' ') };
  }
  function caixa(svg, x, y, w, h, titulo, linhas, classe, rotulo, mudou) {
    var g = el(svg, 'g', { 'class': classe, 'data-rotulo': rotulo });
    el(g, 'rect', { 'class': 'caixa', x: x, y: y, width: w, height: h });
    el(g, 'rect', { 'class': 'titulo', x: x, y: y, width: w, height: LINHA + 4 });
    el(g, 'text', { x: x + 8, y: y + 16 }, titulo);
    linhas.forEach(function (l, i) {
      var antes = mudou && mudou.campos[rotulo + '.' + l.split(' ')[0]];
      el(g, 'text', { x: x + 8, y: y + 22 + LINHA * (i + 1), 'class': antes ? 'mudou' : '' },
         antes ? l + ' (was ' + antes + ')' : l);
    });
  }
  function seta(svg, p, tipo, nome) {
    var g = el(svg, 'g', { 'class': 'seta-' + tipo, 'data-nome': nome }), d = '';
    for (var i = 0; i < p.length; i += 2) { d += (i ? ' L' : 'M') + p[i] + ' ' + p[i + 1]; }
    el(g, 'path', { d: d });
    var n = p.length, x = p[n - 2], y = p[n - 1], dx = x - p[n - 4], dy = y - p[n - 3];
    var c = Math.sqrt(dx * dx + dy * dy) || 1, ux = dx / c, uy = dy / c;
    el(g, 'polygon', { points: [x, y, x - 9 * ux - 4 * uy, y - 9 * uy + 4 * ux,
                                x - 9 * ux + 4 * uy, y - 9 * uy - 4 * ux].join(' ') });
  }
  // The handle and the row of slots (nodes, and the nodes not drawn) of a
  // frame's lines; null where the frame has no deque.
  function le(texto) {
    var linhas = texto.split('\n'), cab = CABECA.exec(linhas[0]);
    if (!cab) { return null; }
    var vagas = [];
    linhas.slice(1).forEach(function (l) {
      var m = NO.exec(l), e = ENTRE.exec(l);
      if (m) {
        vagas.push({ rotulo: m[1], linhas: ['ant   ' + m[2], 'dados', '  matricula ' + m[3], '  nome      ' + m[4],
                                           '  n1        ' + m[5], '  n2        ' + m[6], '  n3        ' + m[7],
                                           'prox  ' + m[8]] });
      } else if (e) {
        vagas.push({ omitidos: e[1] });
      }
    });
    return { titulo: cab[1], linhas: ['inicio ' + cab[2], 'final  ' + cab[3], 'qtd    ' + cab[4]], vagas: vagas };
  }
  function desenha(quadro) {
    var pre = quadro.querySelector('pre.cadeia'), cadeia = pre && le(pre.textContent);
    if (!cadeia || quadro.querySelector('svg')) { return; }
    var vagas = cadeia.vagas, maior = 16, mudou = mudancas(quadro);
    vagas.forEach(function (v) {
      (v.linhas || []).forEach(function (l) { maior = Math.max(maior, Array.from(l).length + 11); });
    });
    var w = Math.round(maior * LETRA + 18), h = LINHA * 9 + 12, x = 100;
    var svg = el(null, 'svg', { xmlns: NS, role: 'img' });
    el(svg, 'title', {}, quadro.querySelector('h2').textContent);
    var dq = { x: 20, y: 10, w: 230, h: LINHA * 4 + 12 };
    caixa(svg, dq.x, dq.y, dq.w, dq.h, cadeia.titulo, cadeia.linhas, 'cabeca', 'dq', mudou);
    vagas.forEach(function (v) {
      v.x = x;
      v.w = v.linhas ? w : 150;
      var feito = mudou.novos.indexOf(v.rotulo) >= 0;
      if (v.linhas) {
        caixa(svg, x, TOPO, w, h, v.rotulo + (feito ? ' (new)' : ''), v.linhas, feito ? 'no novo' : 'no', v.rotulo,
              mudou);
      }
      else { caixa(svg, x, TOPO, v.w, h, v.omitidos + ' nodes', ['', 'not drawn'], 'omitidos', ''); }
      x += v.w + VAO;
    });
    var yAnt = TOPO + 22 + LINHA - 4, yProx = TOPO + 22 + LINHA * 8 - 4;
    for (var i = 0; i + 1 < vagas.length; i++) {
      var fim = vagas[i].x + vagas[i].w, seguinte = vagas[i + 1].x;
      seta(svg, [fim, yProx, seguinte, yProx], 'prox', 'prox');
      seta(svg, [seguinte, yAnt, fim, yAnt], 'ant', 'ant');
    }
    if (vagas.length) {
      var primeiro = vagas[0], ultimo = vagas[vagas.length - 1], borda = ultimo.x + ultimo.w;
      el(svg, 'text', { x: 30, y: yAnt + 4 }, 'NULL');
      seta(svg, [primeiro.x, yAnt, 68, yAnt], 'ant', 'ant');
      el(svg, 'text', { x: borda + VAO - 10, y: yProx + 4 }, 'NULL');
      seta(svg, [borda, yProx, borda + VAO - 14, yProx], 'prox', 'prox');
      var yI = dq.y + 22 + LINHA - 4, yF = dq.y + 22 + 2 * LINHA - 4;
      var aI = primeiro.x + primeiro.w / 2, aF = ultimo.x + ultimo.w / 2 + 12;
      seta(svg, [dq.x + dq.w, yI, aI, yI, aI, TOPO], 'ponta', 'inicio');
      seta(svg, [dq.x + dq.w, yF, aF, yF, aF, TOPO], 'ponta', 'final');
      x += 30;
    }
    var largura = Math.max(x + 40, dq.x + dq.w + 40), altura = vagas.length ? TOPO + h + 20 : dq.h + 30;
    svg.setAttribute('width', largura);
    svg.setAttribute('height', altura);
    svg.setAttribute('viewBox', '0 0 ' + largura + ' ' + altura);
    var div = document.createElement('div');
    div.className = 'desenho';
    div.appendChild(svg);
    pre.parentNode.insertBefore(div, pre);
    quadro.classList.add('desenhado');
  }

  var quadros = document.getElementsByTagName('section');
  if (quadros.length === 0) { return; }
  var atual = 0, posicao = document.getElementById('posicao');
  function mostra(i) {
    quadros[atual].classList.remove('atual');
    atual = Math.max(0, Math.min(quadros.length - 1, i));
    desenha(quadros[atual]);
    quadros[atual].classList.add('atual');
    posicao.textContent = 'frame ' + (atual + 1) + ' of ' + quadros.length;
    if (history.replaceState) { history.replaceState(null, '', '#' + quadros[atual].id); }
  }
  document.getElementById('primeiro').onclick = function () { mostra(0); };
  document.getElementById('anterior').onclick = function () { mostra(atual - 1); };
  document.getElementById('proximo').onclick = function () { mostra(atual + 1); };
  document.getElementById('ultimo').onclick = function () { mostra(quadros.length - 1); };
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) { return; }
    var passo = { ArrowLeft: atual - 1, ArrowRight: atual + 1, Home: 0, End: quadros.length - 1 };
    if (e.key in passo) { e.preventDefault(); mostra(passo[e.key]); }
  });
  // A frame named in the address, as a link to one frame gives it; the ids
  // are frame-1, frame-2... in order.
  function pedido() {
    var m = /^#frame-(\d+)$/.exec(location.hash);
    return m && +m[1] >= 1 && +m[1] <= quadros.length ? +m[1] - 1 : -1;
  }
  window.addEventListener('hashchange', function () { if (pedido() >= 0) { mostra(pedido()); } });
  document.getElementById('controles').hidden = false;
  mostra(Math.max(0, pedido()));
})();
</script>
)";

// The chain of a frame as lines that read on their own and that the page's
// script parses: the handle's line, then one line for each node read and one
// for the nodes between the two ends that were not.
std::string linhas_da_cadeia(const Cadeia &c, const Rotulos &r) {
    if (c.estado != Cadeia::viva) {
        return c.estado == Cadeia::liberada ? "dq is released: the handle and every node are freed."
                                            : "dq = NULL: there is no deque.";
    }
    std::string s = (r.enderecos ? "Deque at " + r.de(c.dq) : std::string("Deque dq")) +
                    ": inicio " + r.de(c.descritor.inicio) + ", final " + r.de(c.descritor.final) +
                    ", qtd " + std::to_string(c.descritor.qtd);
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

class Html : public Desenho {
  public:
    Html(const Rotulos &rotulos, const std::string &titulo) : rotulos_(rotulos) {
        std::fputs("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                   "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n",
                   stdout);
        std::fputs(("<title>" + escapa(titulo) + "</title>\n").c_str(), stdout);
        std::fputs(abertura_da_pagina, stdout);
        std::fputs("</head>\n<body>\n", stdout);
        std::fputs(("<h1>" + escapa(titulo) + "</h1>\n").c_str(), stdout);
        std::fputs("<nav id=\"controles\" hidden><button id=\"primeiro\">First</button>"
                   "<button id=\"anterior\">Previous</button>"
                   "<button id=\"proximo\">Next</button><button id=\"ultimo\">Last</button> "
                   "<span id=\"posicao\"></span> (keys: left and right arrows, Home, End)</nav>\n"
                   "<p class=\"legenda\">In each drawing, <b>(was X)</b> marks a field the call "
                   "changed, with its old value, and <b>(new)</b> a node it made; the list under "
                   "the call says what it made, changed and freed.</p>\n",
                   stdout);
    }

    void quadro(const Quadro &q) override {
        std::string s = "<section id=\"frame-" + std::to_string(q.numero) + "\"" +
                        dados_das_mudancas(q.mudancas, q.cadeia) + ">\n<h2>" +
                        std::to_string(q.numero) + ". ";
        if (!q.origem.empty()) {
            s += escapa(q.origem) + ": ";
        }
        if (!q.erro.empty()) {
            s += "<span class=\"erro\">refused: " + escapa(q.erro) + "</span></h2>\n";
        } else {
            s += "<code>" + escapa(q.chamada) + "</code></h2>\n";
        }
        if (!q.resultado.empty()) {
            s += "<p>returns <code>" + escapa(q.resultado) + "</code></p>\n";
        }
        if (q.falha_pendente) {
            s += "<p>(the next malloc will return NULL)</p>\n";
        }
        const std::vector<std::string> linhas = resumo(q.mudancas, rotulos_);
        if (!linhas.empty()) {
            s += "<ul class=\"mudancas\">";
            for (const std::string &l : linhas) {
                s += "<li>" + escapa(l) + "</li>";
            }
            s += "</ul>\n";
        }
        if (q.copiou) {
            s += "<p>al, the record the query copied out:</p>\n<pre class=\"copia\">" +
                 escapa(registro(q.copia)) + "</pre>\n";
        }
        if (!q.impresso.empty()) {
            s += "<p>the call printed:</p>\n<pre class=\"impresso\">" + escapa(q.impresso) +
                 "</pre>\n";
        }
        if (!q.impresso_depois.empty()) {
            s += "<p>the demo's script printed, after the call:</p>\n<pre class=\"impresso\">" +
                 escapa(q.impresso_depois) + "</pre>\n";
        }
        s += "<pre class=\"cadeia\">" + escapa(linhas_da_cadeia(q.cadeia, rotulos_)) +
             "</pre>\n</section>\n";
        std::fputs(s.c_str(), stdout);
    }

    void encerra() override {
        std::fputs(script_da_pagina, stdout);
        std::fputs("</body>\n</html>\n", stdout);
    }

  private:
    // The changes as the page's script reads them: data-mudou holds each
    // changed field as block.field=old, data-novos the nodes made.
    std::string dados_das_mudancas(const Mudancas &m, const Cadeia &c) const {
        std::string mudou;
        for (const Mudanca &campo : m.campos) {
            const std::string antes = std::string(campo.campo) == "qtd"
                                          ? std::to_string(campo.qtd_antes)
                                          : rotulos_.de(campo.antes);
            const std::string dono = campo.dono == c.dq ? "dq" : rotulos_.de(campo.dono);
            mudou += (mudou.empty() ? "" : " ") + dono + "." + campo.campo + "=" + antes;
        }
        std::string novos;
        for (const void *no : m.novos) {
            novos += (novos.empty() ? "" : " ") + rotulos_.de(no);
        }
        return (mudou.empty() ? "" : " data-mudou=\"" + escapa(mudou) + "\"") +
               (novos.empty() ? "" : " data-novos=\"" + escapa(novos) + "\"");
    }

    Rotulos rotulos_;
};

} // namespace

std::unique_ptr<Desenho> desenho_html(const Rotulos &rotulos, const std::string &titulo) {
    return std::unique_ptr<Desenho>(new Html(rotulos, titulo));
}
