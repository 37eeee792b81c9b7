// The estimator page's redraw cycle: the tab bar, the summary header, the current tab's content,
// the save status, and the one set of delegated event handlers for the tab content.

import { S, status, onStatus, damagedNote } from '../state.js';
import { buildHM } from '../core/estimate/record.js';
import { calc } from '../core/estimate/calc.js';
import { tabDef, shownGroups, shownTabs } from '../tabs/registry.js';
import { esc } from './esc.js';
import { drawHero } from './hero.js';
import { setupWideTables } from './layout.js';
import { mountTables, noteFocus } from './long-table.js';

const before = [];
const after = [];

/** Adds work at the start of every redraw, before the price index is rebuilt (tab history, print rules, …). */
export function beforeRender(fn) {
  before.push(fn);
}

/** Adds work after the content is in the page (later views: banners, sticky columns, …). */
export function afterRender(fn) {
  after.push(fn);
}

const measured = [];

/**
 * Adds work right after the redraw's estimate is computed, before the header and the content are
 * drawn (the validation whose state they show). A failing piece of work does not stop the redraw.
 */
export function onEstimate(fn) {
  measured.push(fn);
}

let cycleEst = null;

/** The estimate of the record, computed once per redraw (outside a redraw: freshly). */
export function estimate() {
  return cycleEst || calc(S.ctx);
}

function $(id) {
  return document.getElementById(id);
}

/** Draws the tab bar: one labelled block per group with its tab buttons. */
export function drawTabs() {
  const el = $('tabs');
  if (!el) return;
  el.innerHTML = shownGroups().map(({ g, cls, ids }) => {
    const gid = `tg-${cls}`;
    return `<div class="tg ${cls}" role="group" aria-labelledby="${gid}"><span class="tgl" id="${gid}">${esc(g)}</span>
      <div class="tgb" role="tablist" aria-labelledby="${gid}">${ids.map((id) => {
        const on = id === S.tab;
        return `<button type="button" role="tab" class="tb${on ? ' on' : ''}" aria-selected="${on}" data-tab="${id}">${esc(tabDef(id).name)}</button>`;
      }).join('')}</div></div>`;
  }).join('');
}

/** Shows the save status. */
export function drawSave() {
  const el = $('svs');
  if (!el) return;
  el.className = `svs ${status.st}`;
  if (status.st === 'busy') el.textContent = 'Menyimpan…';
  else if (status.st === 'err') el.textContent = `⚠ Gagal menyimpan: ${status.err}`;
  else {
    const t = status.t ? new Date(status.t) : null;
    el.textContent = t
      ? `✓ Tersimpan ${String(t.getHours()).padStart(2, '0')}.${String(t.getMinutes()).padStart(2, '0')}`
      : '✓ Tersimpan';
  }
}

// Which element of the content has the focus, so that a redraw can give it back. An editable
// text field that was typed into since it got the focus keeps its text: the redraw may come from
// leaving another field while the user already types into this one, and no key may get lost.
function focusKey() {
  const el = document.activeElement;
  const view = $('view');
  if (!el || !view || !view.contains(el) || !el.dataset || !el.dataset.act) return null;
  const row = el.closest('[data-i]');
  const bag = el.closest('[data-bi]');
  const k = {
    act: el.dataset.act,
    sel: row ? `[data-i="${row.dataset.i}"]` : bag ? `[data-bi="${bag.dataset.bi}"]` : '',
    start: typeof el.selectionStart === 'number' ? el.selectionStart : null,
    end: typeof el.selectionEnd === 'number' ? el.selectionEnd : null,
  };
  if (el.isContentEditable) {
    const s = window.getSelection();
    k.all = !!(s && s.rangeCount && el.textContent && s.toString() === el.textContent);
    if (el.dataset.orig !== undefined && el.textContent !== el.dataset.orig) {
      k.text = el.textContent;
      k.orig = el.dataset.orig;
    }
  }
  return k;
}

function restoreFocus(k) {
  if (!k) return;
  const el = $('view').querySelector(`${k.sel} [data-act="${k.act}"]`.trim());
  if (!el) return;
  if (el.isContentEditable) {
    if (k.text !== undefined) el.textContent = k.text;
    el.focus({ preventScroll: true });
    if (k.orig !== undefined) el.dataset.orig = k.orig;
    const range = document.createRange();
    range.selectNodeContents(el);
    if (!k.all) range.collapse(false);
    const s = window.getSelection();
    s.removeAllRanges();
    s.addRange(range);
    return;
  }
  el.focus({ preventScroll: true });
  if (k.start !== null && typeof el.setSelectionRange === 'function') {
    try {
      el.setSelectionRange(k.start, k.end);
    } catch {
      /* not a text box */
    }
  }
}

let inChange = false;
let later = 0;

/**
 * The renderer the page installs: a redraw asked for while a change event is being handled waits
 * until the focus has moved on (a change fires as the user leaves a box), so that the redrawn
 * content gives the focus back to where the user went.
 */
export function redraw() {
  if (!inChange) {
    renderPage();
    return;
  }
  if (!later) {
    later = setTimeout(() => {
      later = 0;
      renderPage();
    }, 0);
  }
}

function drawHeroInto() {
  const hero = $('hero');
  if (!hero) return;
  let h = '';
  try {
    h = drawHero();
  } catch {
    h = '';
  }
  hero.innerHTML = h;
}

/** Redraws the tab bar and the summary header only (the content is left as it is). */
export function drawHeader() {
  drawTabs();
  drawHeroInto();
}

// The notice above the content while a damaged stored record is held.
function drawDamaged() {
  let el = $('dmg');
  if (!S.damaged) {
    if (el) el.remove();
    return;
  }
  if (!el) {
    el = document.createElement('div');
    el.id = 'dmg';
    el.className = 'dmg';
    el.setAttribute('role', 'alert');
    $('view').before(el);
  }
  el.textContent = damagedNote(S.damaged);
}

/** The redraw cycle. */
export function renderPage() {
  clearTimeout(later);
  later = 0;
  const focus = focusKey();
  noteFocus();
  const scrollX = [...document.querySelectorAll('#view .xsw')].map((w) => w.scrollLeft);
  if (!tabDef(S.tab)) S.tab = shownTabs()[0] || 'set';
  for (const fn of before) fn();
  if (S.ctx) buildHM(S.ctx);
  try {
    cycleEst = S.ctx ? calc(S.ctx) : null;
  } catch {
    cycleEst = null;
  }
  for (const fn of measured) {
    try {
      fn(cycleEst);
    } catch {
      /* the work reports its own failures */
    }
  }
  drawHeader();
  const view = $('view');
  const def = tabDef(S.tab);
  view.innerHTML = def ? def.view() : '';
  view.dataset.tab = S.tab;
  mountTables(view);
  if (def && def.after) def.after(view);
  for (const fn of after) fn(view);
  drawSave();
  drawDamaged();
  setupWideTables(view);
  view.querySelectorAll('.xsw').forEach((w, i) => {
    if (scrollX[i]) w.scrollLeft = scrollX[i];
  });
  cycleEst = null;
  restoreFocus(focus);
  // Inside the desktop program the shell follows the current tab.
  const host = globalThis.TarumesaHost;
  if (host && typeof host.rendered === 'function') host.rendered(S.tab);
}

/** Opens a tab. */
export function goTab(id) {
  if (!tabDef(id)) return;
  S.tab = id;
  renderPage();
  window.scrollTo(0, 0);
}

function dispatch(type, e) {
  const el = e.target.closest && e.target.closest('[data-act]');
  if (!el) return;
  const def = tabDef(S.tab);
  const fn = def && def.on[type] && def.on[type][el.dataset.act];
  if (!fn) return;
  inChange = type === 'change';
  try {
    fn(el, e);
  } finally {
    inChange = false;
  }
}

function isEditable(el) {
  return !!(el && el.isContentEditable && el.dataset && el.dataset.act);
}

/** The text of a form control or of an editable text field. */
export function textOf(el) {
  return el.isContentEditable ? el.innerText : el.value;
}

/** Attaches the page's handlers once: tab bar, hero tiles and the delegated handlers of the content. */
export function bindPage() {
  const tabsEl = $('tabs');
  if (tabsEl) {
    tabsEl.addEventListener('click', (e) => {
      const b = e.target.closest('[data-tab]');
      if (b) goTab(b.dataset.tab);
    });
  }
  const hero = $('hero');
  if (hero) {
    hero.addEventListener('click', (e) => {
      const b = e.target.closest('[data-go]');
      if (b) goTab(b.dataset.go);
    });
  }
  const view = $('view');
  for (const type of ['click', 'change', 'input', 'focusout']) view.addEventListener(type, (e) => dispatch(type, e));
  // Editable text fields: leaving one whose text changed is its change event; Enter ends the
  // editing (instead of a line break) and Escape gives the old text back.
  view.addEventListener('focusin', (e) => {
    if (isEditable(e.target)) e.target.dataset.orig = e.target.textContent;
  });
  view.addEventListener('focusout', (e) => {
    const el = e.target;
    if (isEditable(el) && el.textContent !== el.dataset.orig) {
      el.dataset.orig = el.textContent;
      dispatch('change', e);
    }
  });
  view.addEventListener('keydown', (e) => {
    const el = e.target;
    if (isEditable(el) && (e.key === 'Enter' || e.key === 'Escape')) {
      e.preventDefault();
      if (e.key === 'Escape') el.textContent = el.dataset.orig ?? el.textContent;
      el.blur();
      return;
    }
    dispatch('keydown', e);
  });
  onStatus(drawSave);
}
