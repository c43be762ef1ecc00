// The learner's page: steps through the frames, and draws the chain of the
// frame shown from its data (the JSON element of its section): the handle
// above, the nodes in a row, prox to the right and ant to the left, NULL at
// both ends, each field the call changed marked with its old value, each
// node it made as new, and each node it freed once more, below the chain. The build puts this file into the page.
(function () {
  'use strict';
  var NS = 'http://www.w3.org/2000/svg', LINHA = 18, LETRA = 7.9, TOPO = 140, VAO = 70;
  // The words the script writes, in the page's language: each a template
  // whose {1}, {2}... take the values given.
  var TEXTOS = JSON.parse(document.getElementById('textos').textContent);
  function t(chave) {
    var valores = Array.prototype.slice.call(arguments, 1);
    return TEXTOS[chave].replace(/\{(\d)\}/g, function (m, n) { return valores[n - 1]; });
  }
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
         antes ? l + t('era', antes) : l);
    });
    return g;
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
  // The width a drawing may take: the page's, within the window (a frame
  // is drawn before it is shown, when it has no width of its own).
  function livre() { return document.body.clientWidth || document.documentElement.clientWidth; }
  // The nodes in a row, prox to the right and ant to the left; returns the
  // row's right end.
  function emLinha(svg, dq, vagas, yAnt, yProx, x) {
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
    return x;
  }
  // The nodes in a column, for a narrow window: prox down on the right of
  // each node, ant up on its left, inicio and final coming round the
  // right; returns the column's right end.
  function emColuna(svg, dq, vagas, h) {
    var esquerda = 60, y = TOPO, direita = 0;
    vagas.forEach(function (v) {
      moveCaixa(svg, v, esquerda, y);
      v.y = y;
      y += h + 50;
      direita = Math.max(direita, esquerda + v.w);
    });
    for (var i = 0; i + 1 < vagas.length; i++) {
      var a = vagas[i], b = vagas[i + 1], xP = a.x + a.w * 0.75, xA = a.x + a.w * 0.25;
      seta(svg, [xP, a.y + h, xP, b.y], 'prox', 'prox', [xP + 6, a.y + h + 29, 'start']);
      seta(svg, [xA, b.y, xA, a.y + h], 'ant', 'ant', [xA - 6, a.y + h + 29, 'end']);
    }
    var primeiro = vagas[0], ultimo = vagas[vagas.length - 1], yAnt = primeiro.y + 22 + LINHA - 4;
    el(svg, 'text', { x: 8, y: yAnt + 4 }, 'NULL');
    seta(svg, [esquerda, yAnt, 44, yAnt], 'ant', 'ant', [(esquerda + 44) / 2, yAnt + 15]);
    var xNulo = ultimo.x + ultimo.w * 0.75;
    seta(svg, [xNulo, ultimo.y + h, xNulo, ultimo.y + h + 30], 'prox', 'prox', [xNulo + 6, ultimo.y + h + 20, 'start']);
    el(svg, 'text', { x: xNulo - 16, y: ultimo.y + h + 45 }, 'NULL');
    var yI = dq.y + 22 + LINHA - 4, yF = dq.y + 22 + 2 * LINHA - 4, xI = direita + 15, xF = direita + 30;
    seta(svg, [dq.x + dq.w, yI, xI, yI, xI, primeiro.y + 11, primeiro.x + primeiro.w, primeiro.y + 11], 'ponta',
         'inicio', [xI - 4, primeiro.y - 6, 'end']);
    seta(svg, [dq.x + dq.w, yF, xF, yF, xF, ultimo.y + 11, ultimo.x + ultimo.w, ultimo.y + 11], 'ponta', 'final',
         [xF + 4, ultimo.y - 6, 'start']);
    return xF;
  }
  // A box drawn at (x, y) instead of where the row put it.
  function moveCaixa(svg, v, x, y) {
    var g = v.g;
    if (g) { g.setAttribute('transform', 'translate(' + (x - v.x) + ' ' + (y - TOPO) + ')'); }
    v.x = x;
  }
  function desenha(quadro) {
    var pre = quadro.querySelector('pre.cadeia'), cadeia = le(quadro);
    if (!pre || !cadeia || quadro.querySelector('svg')) { return; }
    var vagas = cadeia.vagas, maior = 16, mudou = cadeia.mudou;
    // Every box as wide as the widest's lines, the freed nodes' among them.
    vagas.concat(cadeia.liberados).forEach(function (v) {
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
        v.g = caixa(svg, x, TOPO, w, h, v.rotulo + (feito ? t('novo') : ''), v.linhas, feito ? 'no novo' : 'no',
                    v.rotulo, mudou);
      }
      else { v.g = caixa(svg, x, TOPO, v.w, h, t('nos', v.omitidos), ['', t('omitidos')], 'omitidos', ''); }
      x += v.w + VAO;
    });
    var yAnt = TOPO + 22 + LINHA - 4, yProx = TOPO + 22 + LINHA * 8 - 4;
    // A row where it fits the window, else a column, read downwards.
    var coluna = vagas.length > 1 && x + 40 > livre();
    if (coluna) { x = emColuna(svg, dq, vagas, h); }
    else { x = emLinha(svg, dq, vagas, yAnt, yProx, x); }
    // Each node the call freed, once more, below the chain, with no link.
    var fundo = coluna ? vagas[vagas.length - 1].y + h + 50 : TOPO + h, yLiberado = fundo + 40;
    cadeia.liberados.forEach(function (v, k) {
      var lx = coluna ? 60 : 100 + k * (w + VAO), ly = coluna ? yLiberado + k * (h + 30) : yLiberado;
      caixa(svg, lx, ly, w, h, v.rotulo + t('liberado'), v.linhas, 'no liberado', v.rotulo);
      if (coluna) { x = Math.max(x, lx + w); }
    });
    var largura = Math.max(x + 40, dq.x + dq.w + 40), altura = vagas.length ? fundo + 20 : dq.h + 30;
    if (cadeia.liberados.length) {
      altura = (coluna ? yLiberado + cadeia.liberados.length * (h + 30) - 30 : yLiberado + h) + 20;
    }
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

  // The exercise: a frame with questions is shown first as its call and the
  // questions; revealed, it marks each answer right or wrong, in words, and
  // the score counts them. Nothing is kept or sent.
  var exercicio = document.documentElement.classList.contains('exercicio');
  var placar = { certas: 0, respostas: 0, revelados: 0, quadros: 0 };
  function perguntas(quadro) {
    var dados = quadro.querySelector('script.pergunta');
    return exercicio && dados ? JSON.parse(dados.textContent) : null;
  }
  function escolha(p) {
    var sel = document.createElement('select');
    sel.name = p.campo;
    [''].concat(p.opcoes).forEach(function (o) {
      var op = document.createElement('option');
      op.value = o;
      op.textContent = o || '?';
      sel.appendChild(op);
    });
    return sel;
  }
  // The chain the call starts from, as the frame before left it, to predict
  // from.
  function antes(quadro, form) {
    var anterior = quadro.previousElementSibling, pre = anterior && anterior.querySelector('pre.cadeia');
    if (!pre || anterior.tagName !== 'SECTION') { return; }
    var p = document.createElement('p'), copia = document.createElement('pre');
    p.textContent = t('antes');
    copia.className = 'antes';
    copia.textContent = pre.textContent;
    form.appendChild(p);
    form.appendChild(copia);
  }
  function pergunta(quadro) {
    var lista = perguntas(quadro);
    if (!lista || quadro.classList.contains('pendente') || quadro.classList.contains('revelado')) { return; }
    quadro.classList.add('pendente');
    var form = document.createElement('form');
    form.className = 'previsao';
    antes(quadro, form);
    lista.forEach(function (p) {
      var rotulo = document.createElement('label'), veredito = document.createElement('span');
      rotulo.textContent = t(p.campo) + ' ';
      rotulo.appendChild(escolha(p));
      veredito.className = 'veredito';
      rotulo.appendChild(veredito);
      form.appendChild(rotulo);
    });
    var botao = document.createElement('button');
    botao.type = 'submit';
    botao.textContent = t('revela');
    form.appendChild(botao);
    form.addEventListener('submit', function (e) { e.preventDefault(); revela(quadro, form, lista); });
    // Enter on a choice reveals too, as it would in a text field.
    form.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' && e.target.tagName === 'SELECT') { e.preventDefault(); revela(quadro, form, lista); }
    });
    quadro.querySelector('h2').insertAdjacentElement('afterend', form);
  }
  function revela(quadro, form, lista) {
    if (!quadro.classList.contains('pendente')) { return; }
    lista.forEach(function (p) {
      var sel = form.elements[p.campo], certa = sel.value === p.certa;
      var veredito = sel.parentNode.querySelector('.veredito');
      veredito.textContent = ' ' + (certa ? t('certa') : t('errada', p.certa));
      veredito.className = 'veredito ' + (certa ? 'certa' : 'errada');
      sel.disabled = true;
      placar.certas += certa ? 1 : 0;
      placar.respostas++;
    });
    form.querySelector('button').remove();
    quadro.classList.remove('pendente');
    quadro.classList.add('revelado');
    placar.revelados++;
    mostraPlacar();
  }
  function mostraPlacar() {
    document.getElementById('placar').textContent = placar.revelados === placar.quadros
      ? t('fim', placar.certas, placar.respostas)
      : t('placar', placar.certas, placar.respostas, placar.revelados, placar.quadros);
  }

  function mostra(i) {
    quadros[atual].classList.remove('atual');
    atual = Math.max(0, Math.min(quadros.length - 1, i));
    pergunta(quadros[atual]);
    desenha(quadros[atual]);
    quadros[atual].classList.add('atual');
    posicao.textContent = t('posicao', atual + 1, quadros.length);
    if (history.replaceState) { history.replaceState(null, '', '#' + quadros[atual].id); }
  }
  document.getElementById('primeiro').onclick = function () { mostra(0); };
  document.getElementById('anterior').onclick = function () { mostra(atual - 1); };
  document.getElementById('proximo').onclick = function () { mostra(atual + 1); };
  document.getElementById('ultimo').onclick = function () { mostra(quadros.length - 1); };
  document.addEventListener('keydown', function (e) {
    // Keys on a choice are the choice's.
    if (e.altKey || e.ctrlKey || e.metaKey || e.target.tagName === 'SELECT') { return; }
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
  // On a touch screen, a swipe steps (to the left for the next frame), and
  // the hint names what the device has.
  var toque = null;
  document.addEventListener('touchstart', function (e) {
    toque = e.touches.length === 1 ? { x: e.touches[0].clientX, y: e.touches[0].clientY } : null;
  }, { passive: true });
  document.addEventListener('touchend', function (e) {
    if (!toque || e.changedTouches.length !== 1) { return; }
    var dx = e.changedTouches[0].clientX - toque.x, dy = e.changedTouches[0].clientY - toque.y;
    toque = null;
    if (Math.abs(dx) > 60 && Math.abs(dx) > 2 * Math.abs(dy)) { mostra(atual + (dx < 0 ? 1 : -1)); }
  });
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    document.getElementById('dica').textContent = t('toque');
  }
  if (exercicio) {
    Array.prototype.forEach.call(quadros, function (q) { placar.quadros += perguntas(q) ? 1 : 0; });
    mostraPlacar();
  }
  document.getElementById('controles').hidden = false;
  mostra(Math.max(0, pedido()));
})();
