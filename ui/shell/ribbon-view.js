// The ribbon on the page: the tab row with "File", the groups of the selected tab, the quick-access
// bar, the state of every item, collapse and peek, and fitting to the window's width.

import { RIBBON_TABS, RIBBON, QAT, itemState, tooltip } from '../ribbon.js';
import { esc } from './format.js';
import { icon } from './icons.js';
import { PANEL_VIEWS } from './views.js';

export const FIT_LEVELS = ['fit1', 'fit2', 'fit3'];

export function installRibbon(app) {
  const { doc, st, prefs, win } = app;
  const tabsEl = doc.getElementById('rtabs');
  const ribbonEl = doc.getElementById('ribbon');
  const qatEl = doc.getElementById('qat');
  const collapseEl = doc.getElementById('rcollapse');
  let peek = false;
  let shown = []; // [element, item] of the drawn items

  const current = () => (RIBBON[prefs.p.ribbon] ? prefs.p.ribbon : RIBBON_TABS[0][0]);

  function itemHtml(item, n) {
    const tip = tooltip(item);
    const title = item.cmd.kind === 'soon' ? item.cmd.text : tip;
    return `<button type="button" class="ri ${item.t}" data-ri="${n}" title="${esc(title)}" aria-label="${esc(item.label)}">${icon(item.icon, item.t === 'big' ? 26 : 16)}<span class="rl">${esc(item.label)}</span></button>`;
  }

  app.drawRibbon = () => {
    const tab = current();
    tabsEl.innerHTML = `<button type="button" class="rfile" data-file>File</button>${RIBBON_TABS.map(([id, label]) => `<button type="button" class="rtab${id === tab ? ' on' : ''}" data-rtab="${id}" aria-pressed="${id === tab}">${esc(label)}</button>`).join('')}`;
    const items = [];
    ribbonEl.innerHTML = `<div class="rin">${RIBBON[tab].map((g) => `<div class="rg" role="group" aria-label="${esc(g.label)}"><div class="rgi">${g.items.map((it) => {
      if (it.t !== 'stack') return itemHtml(it, items.push(it) - 1);
      return `<div class="rstack">${it.items.map((s) => itemHtml(s, items.push(s) - 1)).join('')}</div>`;
    }).join('')}</div><div class="rgl">${esc(g.label)}</div></div>`).join('')}</div>`;
    shown = [...ribbonEl.querySelectorAll('[data-ri]')].map((el) => [el, items[Number(el.dataset.ri)]]);
    qatEl.innerHTML = QAT.map(([ic, tip], i) => `<button type="button" data-qat="${i}" title="${esc(tip)}" aria-label="${esc(tip)}">${icon(ic, 16)}</button>`).join('');
    drawCollapse();
    app.drawRibbonState();
    fit();
  };

  app.drawRibbonState = () => {
    const trx = app.trx();
    const s = {
      ready: !!(st.info && trx),
      view: st.view,
      tab: st.tab,
      tabs: trx ? new Set(trx.tabs().map(([id]) => id)) : null,
      prefs: prefs.p,
      panelView: PANEL_VIEWS.has(st.view),
      has: app.hasModuleOp,
    };
    for (const [el, item] of shown) {
      const { disabled, on, why } = itemState(item, s);
      el.disabled = disabled;
      el.title = why || tooltip(item);
      el.classList.toggle('on', on);
      if (item.toggle || item.radio) el.setAttribute('aria-pressed', String(on));
    }
    QAT.forEach(([, tip, cmd], i) => {
      const b = qatEl.querySelector(`[data-qat="${i}"]`);
      if (!b) return;
      const { disabled, why } = itemState({ cmd, label: tip }, s);
      b.disabled = disabled;
      b.title = why || tip;
    });
  };

  function drawCollapse() {
    const c = !!prefs.p.collapsed;
    collapseEl.innerHTML = icon(c ? 'chevron-down' : 'chevron-up', 16);
    collapseEl.title = c ? 'Tampilkan ribbon (Ctrl+F1)' : 'Ciutkan ribbon (Ctrl+F1)';
    collapseEl.setAttribute('aria-label', collapseEl.title);
    ribbonEl.classList.toggle('peek', peek);
  }

  app.toggleRibbon = () => {
    prefs.set('collapsed', !prefs.p.collapsed);
    peek = false;
    app.applyLayout();
    drawCollapse();
    fit();
  };

  app.endPeek = () => {
    if (!peek) return;
    peek = false;
    drawCollapse();
  };

  function selectTab(id) {
    const again = id === current();
    prefs.set('ribbon', id);
    if (prefs.p.collapsed) peek = !(again && peek);
    app.drawRibbon();
  }

  /** Narrows the ribbon step by step while its content is wider than it. */
  function fit() {
    const inner = ribbonEl.firstElementChild;
    if (!inner) return;
    ribbonEl.classList.remove(...FIT_LEVELS);
    for (const level of FIT_LEVELS) {
      if (inner.scrollWidth <= ribbonEl.clientWidth + 1) break;
      ribbonEl.classList.add(level);
    }
  }

  let resizeTimer = null;
  win.addEventListener('resize', () => {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(fit, 80);
  });

  tabsEl.addEventListener('click', (e) => {
    if (e.target.closest('[data-file]')) return app.exec(app.cmds.file);
    const t = e.target.closest('[data-rtab]');
    if (t) selectTab(t.dataset.rtab);
    return undefined;
  });
  tabsEl.addEventListener('dblclick', (e) => {
    if (e.target.closest('[data-rtab]')) app.toggleRibbon();
  });
  collapseEl.addEventListener('click', () => app.toggleRibbon());
  ribbonEl.addEventListener('click', (e) => {
    const b = e.target.closest('[data-ri]');
    if (!b) return;
    const hit = shown.find(([el]) => el === b);
    if (hit) app.exec(hit[1].cmd);
  });
  qatEl.addEventListener('click', (e) => {
    const b = e.target.closest('[data-qat]');
    if (b) app.exec(QAT[Number(b.dataset.qat)][2]);
  });
  // A click anywhere outside the ribbon and its tabs ends a peek.
  doc.addEventListener('pointerdown', (e) => {
    if (peek && !e.target.closest('#ribbon, #rtabs')) app.endPeek();
  }, true);
}
