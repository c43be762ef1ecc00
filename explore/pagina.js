// The learner's page: steps through the frames, and draws the chain of the
// frame shown from its data (the JSON element of its section): the handle
// above, the nodes in a row, prox to the right and ant to the left, NULL at
// both ends, each field the call changed marked with its old value, each
// node it made as new, and each node it freed once more, below the chain. The build puts this file into the page.
(function () {
  'use strict';
  var NS = 'http://www.w3.org/2000/svg', LINHA = 18, LETRA = 7.9, TOPO = 140, VAO = 70;
  function el(pai, nome, atributos, texto) {
    var e = document.createElementNS(NS, nome);
    for (var a in atributos) { e.setAttribute(a, atributos[a]); }
    if (texto !== undefined) { e.textContent = texto; }
    if (pai) { pai.appendChild(e); }
    return e;
  }
  function caixa(svg, x, y, w, h, titulo, linhas, classe, rotulo, mudou) {
    var g = el(svg, 'g', { 'class': classe, 'data-rotulo': rotulo });
    el(g, 'rect', { 'class': 'caixa', x: x, y: y, width: w, height: h });
    el(g, 'rect', { 'class': 'titulo', x: x, y: y, width: w, height: LINHA + 4 });
    el(g, 'text', { x: x + 8, y: y + 16 }, titulo);
    linhas.forEach(function (l, i) {
      var antes = mudou && mudou[rotulo + '.' + l.split(' ')[0]];
      el(g, 'text', { x: x + 8, y: y + 22 + LINHA * (i + 1), 'class': antes ? 'mudou' : '' },
         antes ? l + ' (was ' + antes + ')' : l);
    });
  }
  // An arrow through the points p, named by a label of its own (never by
  // its colour alone): at the label's point, where one is given.
  function seta(svg, p, tipo, nome, rotulo) {
    var g = el(svg, 'g', { 'class': 'seta-' + tipo, 'data-nome': nome }), d = '';
    if (rotulo) {
      el(g, 'text', { 'class': 'nome-seta', x: rotulo[0], y: rotulo[1], 'text-anchor': rotulo[2] || 'middle' }, nome);
    }
    for (var i = 0; i < p.length; i += 2) { d += (i ? ' L' : 'M') + p[i] + ' ' + p[i + 1]; }
    el(g, 'path', { d: d });
    var n = p.length, x = p[n - 2], y = p[n - 1], dx = x - p[n - 4], dy = y - p[n - 3];
    var c = Math.sqrt(dx * dx + dy * dy) || 1, ux = dx / c, uy = dy / c;
    el(g, 'polygon', { points: [x, y, x - 9 * ux - 4 * uy, y - 9 * uy + 4 * ux,
                                x - 9 * ux + 4 * uy, y - 9 * uy - 4 * ux].join(' ') });
  }
  // The handle and the row of slots (nodes, and the nodes not drawn) of a
  // frame, from its data, with what the call changed; null where the frame
  // has no deque.
  function le(quadro) {
    var dados = quadro.querySelector('script.dados'), d = dados && JSON.parse(dados.textContent);
    if (!d) { return null; }
    function no(v) {
      if (v.omitidos !== undefined) { return { omitidos: v.omitidos }; }
      return { rotulo: v.rotulo, linhas: ['ant   ' + v.ant, 'dados', '  matricula ' + v.matricula,
                                          '  nome      ' + v.nome, '  n1        ' + v.n1, '  n2        ' + v.n2,
                                          '  n3        ' + v.n3, 'prox  ' + v.prox] };
    }
    return { titulo: d.titulo, linhas: ['inicio ' + d.inicio, 'final  ' + d.final, 'qtd    ' + d.qtd],
             vagas: d.vagas.map(no), liberados: d.liberados.map(no), mudou: d.mudou, novos: d.novos };
  }
  function desenha(quadro) {
    var pre = quadro.querySelector('pre.cadeia'), cadeia = le(quadro);
    if (!pre || !cadeia || quadro.querySelector('svg')) { return; }
    var vagas = cadeia.vagas, maior = 16, mudou = cadeia.mudou;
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
      var feito = cadeia.novos.indexOf(v.rotulo) >= 0;
      if (v.linhas) {
        caixa(svg, x, TOPO, w, h, v.rotulo + (feito ? ' (new)' : ''), v.linhas, feito ? 'no novo' : 'no', v.rotulo,
              mudou);
      }
      else { caixa(svg, x, TOPO, v.w, h, v.omitidos + ' nodes', ['', 'not drawn'], 'omitidos', ''); }
      x += v.w + VAO;
    });
    var yAnt = TOPO + 22 + LINHA - 4, yProx = TOPO + 22 + LINHA * 8 - 4;
    for (var i = 0; i + 1 < vagas.length; i++) {
      var fim = vagas[i].x + vagas[i].w, seguinte = vagas[i + 1].x, meio = (fim + seguinte) / 2;
      seta(svg, [fim, yProx, seguinte, yProx], 'prox', 'prox', [meio, yProx - 5]);
      seta(svg, [seguinte, yAnt, fim, yAnt], 'ant', 'ant', [meio, yAnt + 15]);
    }
    if (vagas.length) {
      var primeiro = vagas[0], ultimo = vagas[vagas.length - 1], borda = ultimo.x + ultimo.w;
      el(svg, 'text', { x: 30, y: yAnt + 4 }, 'NULL');
      seta(svg, [primeiro.x, yAnt, 68, yAnt], 'ant', 'ant', [(primeiro.x + 68) / 2, yAnt + 15]);
      el(svg, 'text', { x: borda + VAO - 10, y: yProx + 4 }, 'NULL');
      seta(svg, [borda, yProx, borda + VAO - 14, yProx], 'prox', 'prox', [borda + (VAO - 14) / 2, yProx - 5]);
      var yI = dq.y + 22 + LINHA - 4, yF = dq.y + 22 + 2 * LINHA - 4;
      var aI = primeiro.x + primeiro.w / 2, aF = ultimo.x + ultimo.w / 2 + 12;
      // Each named beside the end of its way down: inicio on the left of
      // it, final on the right, so that they stay apart over one node.
      seta(svg, [dq.x + dq.w, yI, aI, yI, aI, TOPO], 'ponta', 'inicio', [aI - 4, TOPO - 8, 'end']);
      seta(svg, [dq.x + dq.w, yF, aF, yF, aF, TOPO], 'ponta', 'final', [aF + 4, TOPO - 8, 'start']);
      x += 30;
    }
    // Each node the call freed, once more, below the chain, with no link.
    var yLiberado = TOPO + h + 40;
    cadeia.liberados.forEach(function (v, k) {
      caixa(svg, 100 + k * (w + VAO), yLiberado, w, h, v.rotulo + ' (freed)', v.linhas, 'no liberado', v.rotulo);
    });
    var largura = Math.max(x + 40, dq.x + dq.w + 40), altura = vagas.length ? TOPO + h + 20 : dq.h + 30;
    if (cadeia.liberados.length) { altura = yLiberado + h + 20; }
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
