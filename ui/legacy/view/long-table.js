// Long tables: the one table view for lists that can run into thousands of rows (the RAB sheet,
// basic prices, the analysis list, volume details, planning lists). Only the rows on screen and
// a margin around them are in the page; gaps of the right height stand in for the others, so the
// page scrolls as if every row were there. While printing, every row is drawn.
//
// API
//   longTable(def) → markup: the optional filter box, then the table with the rows of the
//   current window. Call it while building a page's content; then call mountTables(root) once the
//   markup is in the page (the estimator's redraw cycle does this after every redraw).
//   def = {
//     id       name, unique on the page. The filter text, the selection and the measured row
//              heights live under it while the page lives (redraws keep them).
//     cols     number of columns (the gaps span them)
//     cls      class of the <table>;  wrap: class of a <div> put around the table (optional)
//     head     markup before the body: <colgroup>, <thead> (optional)
//     rows     [{ key, html, text, grp, kind }] in table order:
//              key   unique and stable across redraws (heights, selection and focus follow it)
//              html  () → '<tr …>…</tr>', called only for rows that are drawn
//              text  what the filter box searches; a row without text is a structure row
//                    (heading, subtotal) kept while a row of its group `grp` is kept
//              kind  rows of one kind share a height estimate until they have been measured
//     filter   { label, placeholder } shows a filter box above the table; Ctrl+F goes there
//              (the page's own find cannot see rows that are not drawn)
//     count    (shown, all) → text beside the filter box (default "{shown} dari {all} baris")
//     empty    markup of one <tr> shown when the filter keeps no row (optional)
//   }
//   A page that filters with a search box of its own marks it data-find: Ctrl+F goes there.
//   Each drawn <tr> gets data-lt="<position>". Inside a row:
//     data-col="<name>"  cells the keyboard moves between: ↑/↓ and Enter go to the same column
//                        in the row above or below (drawing it first when needed), Tab/Shift+Tab
//                        to the next/previous such cell of the row (past the last one, on to the
//                        row's buttons as usual).
//                        Moving into a cell selects its content, so typing replaces it.
//     data-lt-sel        a click selects the row (Shift: a range, Ctrl: add or remove); selected
//                        rows carry aria-selected="true".
//   table(id) → handle of a drawn table, or null:
//     reveal(key) → the row's element, drawn and scrolled into view
//     cell(key, col) → that cell (drawn and in view), or null;  focusCell(key, col) the same,
//     focused with its content selected
//     selected() → keys of the selected rows in table order;  select(keys);  keys() → keys kept
//     by the filter, in order;  keyOf(element) → key of the row holding the element
//   noteFocus()  remembers the row holding the focus before content is rebuilt, so that the next
//                window draws it even when it is off screen (the redraw cycle calls it).

import { esc } from './esc.js';
import { offsets, span, parts, keptRows, step } from './row-window.js';

const MARGIN = 500;
const GUESS = 40;
// Lists this short are drawn whole.
const WHOLE = 60;
const states = new Map();
let installed = false;
let printing = false;
let frame = 0;

function state(id) {
  let st = states.get(id);
  if (!st) {
    st = { id, q: '', sel: new Set(), anchor: null, heights: new Map(), kinds: new Map(), top: 0, pin: null };
    states.set(id, st);
  }
  return st;
}

function heightOf(st, row) {
  const h = st.heights.get(row.key);
  if (h !== undefined) return h;
  const k = st.kinds.get(row.kind || '');
  return k ? k.sum / k.n : GUESS;
}

function layout(st) {
  const { rows } = st.def;
  st.offs = offsets(st.list.length, (p) => heightOf(st, rows[st.list[p]]));
}

function rowMarkup(st, p) {
  const row = st.def.rows[st.list[p]];
  const html = row.html();
  const at = html.indexOf('<tr') + 3;
  const sel = st.sel.has(row.key) ? ' aria-selected="true"' : '';
  return `${html.slice(0, at)} data-lt="${p}"${sel}${html.slice(at)}`;
}

function gapMarkup(st, h) {
  return `<tr class="lt-gap" aria-hidden="true"><td colspan="${st.def.cols}" style="height:${Math.round(h)}px"></td></tr>`;
}

function pinPos(st) {
  if (st.pin == null) return [];
  const p = st.list.findIndex((i) => st.def.rows[i].key === st.pin);
  return p >= 0 ? [p] : [];
}

// The band of the table in view, in table coordinates, with the margin.
function band(st, rect) {
  let top = 0;
  let bottom = window.innerHeight;
  if (st.clip) {
    const c = st.clip.getBoundingClientRect();
    top = Math.max(top, c.top);
    bottom = Math.min(bottom, c.bottom);
  }
  return { top: top - rect.top - MARGIN, bottom: bottom - rect.top + MARGIN };
}

function plan(st, b) {
  if (printing || st.list.length <= WHOLE) {
    if (!printing) {
      st.start = 0;
      st.end = st.list.length;
    }
    return parts(st.offs, 0, st.list.length);
  }
  const { start, end } = span(st.offs, b.top, b.bottom);
  st.start = start;
  st.end = end;
  return parts(st.offs, start, end, pinPos(st));
}

function bodyMarkup(st, ps) {
  if (!st.list.length) return st.def.empty || '';
  return ps.map((x) => ('gap' in x ? gapMarkup(st, x.gap) : rowMarkup(st, x.i))).join('');
}

/** Markup of a long table (see the top of this file). */
export function longTable(def) {
  const st = state(def.id);
  st.def = def;
  st.list = keptRows(def.rows, st.q);
  layout(st);
  // The window is a guess from where the table was last time; mounting corrects it.
  const y = (window.scrollY || 0) - st.top;
  const ps = plan(st, { top: y - MARGIN, bottom: y + window.innerHeight + MARGIN });
  const bar = def.filter ? filterBar(st) : '';
  const table = `<table class="${esc(def.cls || '')}" data-lt-t="${esc(def.id)}">${def.head || ''}<tbody data-lt-id="${esc(def.id)}">${bodyMarkup(st, ps)}</tbody></table>`;
  return bar + (def.wrap ? `<div class="${esc(def.wrap)}">${table}</div>` : table);
}

function countText(st) {
  const all = st.def.rows.filter((r) => typeof r.text === 'string').length;
  const shown = st.list.filter((i) => typeof st.def.rows[i].text === 'string').length;
  return st.def.count ? st.def.count(shown, all) : `${shown} dari ${all} baris`;
}

function filterBar(st) {
  const f = st.def.filter;
  return `<div class="lt-bar"><input type="search" class="lt-q" data-act="lt-q" data-lt-q="${esc(st.id)}" value="${esc(st.q)}" aria-label="${esc(f.label || 'Saring baris')}" placeholder="${esc(f.placeholder || 'Saring baris…')}">
<span class="lt-n" data-lt-n="${esc(st.id)}" aria-live="polite">${esc(countText(st))}</span></div>`;
}

// Measures the drawn rows; when a height differs from the one assumed, the gaps follow.
function measure(st) {
  let changed = false;
  if (!st.tbody) return false;
  for (const tr of st.tbody.children) {
    const p = tr.dataset.lt;
    if (p === undefined) continue;
    const row = st.def.rows[st.list[Number(p)]];
    if (!row) continue;
    const h = tr.offsetHeight;
    if (!h) continue;
    const old = st.heights.get(row.key);
    if (old === h) continue;
    st.heights.set(row.key, h);
    const kind = row.kind || '';
    const k = st.kinds.get(kind) || { sum: 0, n: 0 };
    if (old === undefined) {
      k.sum += h;
      k.n += 1;
    } else k.sum += h - old;
    st.kinds.set(kind, k);
    changed = true;
  }
  if (!changed) return false;
  layout(st);
  let at = 0;
  for (const tr of st.tbody.children) {
    if (tr.dataset.lt !== undefined) at = Number(tr.dataset.lt) + 1;
    else if (tr.classList.contains('lt-gap')) {
      const next = tr.nextElementSibling;
      const to = next && next.dataset.lt !== undefined ? Number(next.dataset.lt) : st.list.length;
      tr.firstElementChild.style.height = `${Math.round(st.offs[to] - st.offs[at])}px`;
    }
  }
  return true;
}

// Brings the body to the parts `ps`, keeping the rows already drawn (the focused one above all:
// a row taken out of the page would lose the focus and the text being typed).
function paint(st, ps) {
  const tb = st.tbody;
  if (!st.list.length) {
    tb.innerHTML = st.def.empty || '';
    return;
  }
  const want = new Set();
  for (const x of ps) if ('i' in x) want.add(x.i);
  const have = new Map();
  for (const tr of [...tb.children]) {
    const p = tr.dataset.lt;
    if (p !== undefined && want.has(Number(p))) have.set(Number(p), tr);
    else tr.remove();
  }
  const fresh = ps.filter((x) => 'i' in x && !have.has(x.i));
  if (fresh.length) {
    const t = document.createElement('tbody');
    t.innerHTML = fresh.map((x) => rowMarkup(st, x.i)).join('');
    for (const tr of [...t.children]) have.set(Number(tr.dataset.lt), tr);
  }
  let next = tb.firstElementChild;
  for (const x of ps) {
    if ('gap' in x) {
      const t = document.createElement('tbody');
      t.innerHTML = gapMarkup(st, x.gap);
      tb.insertBefore(t.firstElementChild, next);
      continue;
    }
    const tr = have.get(x.i);
    if (tr === next) next = tr.nextElementSibling;
    else tb.insertBefore(tr, next);
  }
}

function covers(st, b) {
  const { start, end } = span(st.offs, b.top + MARGIN / 2, b.bottom - MARGIN / 2);
  return start >= st.start && end <= st.end;
}

function update(st, force) {
  if (!st.tbody || !st.tbody.isConnected) return;
  const rect = st.tbody.getBoundingClientRect();
  const b = band(st, rect);
  if (!force && !printing && covers(st, b)) return;
  const anchor = force ? null : anchorOf(st, rect, b);
  paint(st, plan(st, b));
  // Rows measured at other heights than assumed move the band: draw again until it is covered.
  for (let k = 0; k < 8 && measure(st) && !printing; k++) {
    const b2 = band(st, st.tbody.getBoundingClientRect());
    if (covers(st, b2)) break;
    paint(st, plan(st, b2));
  }
  // Rows above the screen that got their real height move what the user looks at: scroll by as
  // much, so the row at the top of the screen stays where it was.
  if (anchor && !printing) {
    const now = anchor.el ? (anchor.el.isConnected ? anchor.el.getBoundingClientRect().top : anchor.top) : st.tbody.getBoundingClientRect().bottom;
    const moved = now - anchor.top;
    if (Math.abs(moved) >= 1) {
      if (st.clip) st.clip.scrollTop += moved;
      else window.scrollBy(0, moved);
    }
  }
}

// The first drawn row on screen, with its place; at the end of the table the table's bottom, so
// that a table scrolled to its end stays there.
function anchorOf(st, rect, b) {
  const top = b.top + MARGIN + rect.top;
  if (b.bottom - MARGIN >= st.offs[st.list.length]) return { el: null, top: rect.bottom };
  for (const tr of st.tbody.children) {
    if (tr.dataset.lt === undefined) continue;
    const r = tr.getBoundingClientRect();
    if (r.bottom > top) return { el: tr, top: r.top };
  }
  return null;
}

function scrollParent(el) {
  for (let p = el.parentElement; p && p !== document.body; p = p.parentElement) {
    const o = getComputedStyle(p).overflowY;
    if (o === 'auto' || o === 'scroll') return p;
  }
  return null;
}

/** Fills the long tables drawn into `root` with their windows (see the top of this file). */
export function mountTables(root) {
  install();
  for (const tb of root.querySelectorAll('tbody[data-lt-id]')) {
    const st = states.get(tb.dataset.ltId);
    if (!st || !st.def) continue;
    st.tbody = tb;
    st.clip = scrollParent(tb);
    st.pin = null;
    const rect = tb.getBoundingClientRect();
    st.top = rect.top + window.scrollY;
    measure(st);
    update(st, false);
  }
}

/** Remembers the row that holds the focus (see the top of this file). */
export function noteFocus() {
  const el = document.activeElement;
  for (const st of states.values()) {
    st.pin = null;
    if (!el || !st.tbody || !st.tbody.contains(el)) continue;
    st.pin = keyOf(st, el);
  }
}

function keyOf(st, el) {
  const tr = el.closest('tr[data-lt]');
  if (!tr || tr.parentElement !== st.tbody) return null;
  const row = st.def.rows[st.list[Number(tr.dataset.lt)]];
  return row ? row.key : null;
}

function posOf(st, key) {
  return st.list.findIndex((i) => st.def.rows[i].key === key);
}

function rowEl(st, p) {
  return st.tbody.querySelector(`:scope > tr[data-lt="${p}"]`);
}

// Draws row p and scrolls it into view (below the moving column headers).
function revealPos(st, p) {
  let tr = rowEl(st, p);
  if (!tr) {
    const rect = st.tbody.getBoundingClientRect();
    const y = rect.top + st.offs[p];
    window.scrollBy(0, y - window.innerHeight / 3);
    update(st, true);
    tr = rowEl(st, p);
    if (!tr) return null;
  }
  const r = tr.getBoundingClientRect();
  const head = st.tbody.parentElement.querySelector('thead');
  const top = (st.clip ? st.clip.getBoundingClientRect().top : 0) + (head ? head.offsetHeight : 0) + 8;
  const bottom = (st.clip ? st.clip.getBoundingClientRect().bottom : window.innerHeight) - 40;
  if (r.top < top) window.scrollBy(0, r.top - top);
  else if (r.bottom > bottom) window.scrollBy(0, r.bottom - bottom);
  update(st, false);
  return tr;
}

function focusCell(el) {
  el.focus({ preventScroll: true });
  if (el.isContentEditable) {
    const range = document.createRange();
    range.selectNodeContents(el);
    const s = window.getSelection();
    s.removeAllRanges();
    s.addRange(range);
  } else if (typeof el.select === 'function') el.select();
}

function cellIn(tr, col) {
  return tr ? tr.querySelector(`[data-col="${col}"]`) : null;
}

function hasCol(st, p, col) {
  const row = st.def.rows[st.list[p]];
  return !!(row && row.cols && row.cols.includes(col));
}

// Keys of the cells: ↑ ↓ Enter within a column, Tab along the row.
function onKey(e) {
  const el = e.target;
  if (!el || !el.closest || e.altKey || e.ctrlKey || e.metaKey) return;
  const col = el.dataset && el.dataset.col;
  if (!col) return;
  const tb = el.closest('tbody[data-lt-id]');
  const st = tb && states.get(tb.dataset.ltId);
  if (!st || st.tbody !== tb) return;
  const tr = el.closest('tr[data-lt]');
  const p = Number(tr.dataset.lt);
  let to = null;
  if (e.key === 'ArrowDown' || e.key === 'ArrowUp' || (e.key === 'Enter' && !e.shiftKey)) {
    const dir = e.key === 'ArrowUp' ? -1 : 1;
    const q = step(st.list.length, p, dir, (i) => hasCol(st, i, col));
    if (q < 0) {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      e.stopPropagation();
      el.blur();
      return;
    }
    const row = revealPos(st, q);
    to = cellIn(row, col);
  } else if (e.key === 'Tab') {
    // Past the row's last cell Tab goes on as usual, to the row's buttons.
    const cells = [...tr.querySelectorAll('[data-col]')];
    const k = cells.indexOf(el) + (e.shiftKey ? -1 : 1);
    if (k < 0 || k >= cells.length) return;
    to = cells[k];
  } else return;
  if (!to) return;
  e.preventDefault();
  e.stopPropagation();
  focusCell(to);
  // Drawing rows may have moved the page under the cell: bring it into view once more.
  const r = to.getBoundingClientRect();
  if (r.bottom > window.innerHeight || r.top < 0) to.scrollIntoView({ block: 'nearest' });
}

function paintSel(st) {
  if (!st.tbody) return;
  for (const tr of st.tbody.querySelectorAll(':scope > tr[data-lt]')) {
    const row = st.def.rows[st.list[Number(tr.dataset.lt)]];
    if (row && st.sel.has(row.key)) tr.setAttribute('aria-selected', 'true');
    else tr.removeAttribute('aria-selected');
  }
}

function onClick(e) {
  const h = e.target.closest && e.target.closest('[data-lt-sel]');
  if (!h) return;
  const tb = h.closest('tbody[data-lt-id]');
  const st = tb && states.get(tb.dataset.ltId);
  if (!st || st.tbody !== tb) return;
  const key = keyOf(st, h);
  if (key == null) return;
  if (e.shiftKey && st.anchor != null && posOf(st, st.anchor) >= 0) {
    const a = posOf(st, st.anchor);
    const b = posOf(st, key);
    st.sel = new Set();
    for (let p = Math.min(a, b); p <= Math.max(a, b); p++) {
      const row = st.def.rows[st.list[p]];
      if (typeof row.text === 'string') st.sel.add(row.key);
    }
  } else if (e.ctrlKey || e.metaKey) {
    if (st.sel.has(key)) st.sel.delete(key);
    else st.sel.add(key);
    st.anchor = key;
  } else {
    st.sel = new Set([key]);
    st.anchor = key;
  }
  paintSel(st);
}

function onFilter(e) {
  const id = e.target.dataset && e.target.dataset.ltQ;
  const st = id && states.get(id);
  if (!st || !st.tbody) return;
  st.q = e.target.value;
  st.list = keptRows(st.def.rows, st.q);
  layout(st);
  st.tbody.innerHTML = '';
  st.start = 0;
  st.end = 0;
  // A new filter result is read from its first row.
  const top = st.tbody.parentElement.getBoundingClientRect().top;
  if (top < 0) window.scrollBy(0, top - 8);
  update(st, true);
  const n = document.querySelector(`[data-lt-n="${CSS.escape(id)}"]`);
  if (n) n.textContent = countText(st);
}

function onFind(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey || e.key.toLowerCase() !== 'f') return;
  const box = [...document.querySelectorAll('input[data-lt-q], input[data-find]')].find((b) => b.offsetParent !== null);
  if (!box) return;
  e.preventDefault();
  box.focus();
  box.select();
}

function everyTable(fn) {
  for (const st of states.values()) if (st.tbody && st.tbody.isConnected) fn(st);
}

function onScroll() {
  if (frame) return;
  frame = requestAnimationFrame(() => {
    frame = 0;
    everyTable((st) => update(st, false));
  });
}

function setPrinting(on) {
  if (printing === on) return;
  printing = on;
  everyTable((st) => {
    if (on) paint(st, parts(st.offs, 0, st.list.length));
    else update(st, true);
  });
}

function install() {
  if (installed) return;
  installed = true;
  document.addEventListener('scroll', onScroll, { capture: true, passive: true });
  window.addEventListener('resize', onScroll);
  document.addEventListener('keydown', onKey, true);
  document.addEventListener('keydown', onFind, true);
  document.addEventListener('click', onClick);
  document.addEventListener('input', onFilter);
  // A row that grows or shrinks (a block opened or closed) moves the rows below it.
  document.addEventListener('toggle', (e) => {
    const tb = e.target.closest && e.target.closest('tbody[data-lt-id]');
    const st = tb && states.get(tb.dataset.ltId);
    if (st && st.tbody === tb && measure(st)) update(st, false);
  }, true);
  window.addEventListener('beforeprint', () => setPrinting(true));
  window.addEventListener('afterprint', () => setPrinting(false));
  const mq = window.matchMedia && window.matchMedia('print');
  if (mq && mq.addEventListener) mq.addEventListener('change', (e) => setPrinting(e.matches));
}

/** Handle of a drawn table (see the top of this file), or null. */
export function table(id) {
  const st = states.get(id);
  if (!st || !st.tbody || !st.tbody.isConnected) return null;
  return {
    reveal(key) {
      const p = posOf(st, key);
      return p < 0 ? null : revealPos(st, p);
    },
    cell(key, col) {
      const p = posOf(st, key);
      return p < 0 ? null : cellIn(revealPos(st, p), col);
    },
    focusCell(key, col) {
      const el = this.cell(key, col);
      if (el) focusCell(el);
      return el;
    },
    selected: () => st.list.map((i) => st.def.rows[i].key).filter((k) => st.sel.has(k)),
    select(keys) {
      st.sel = new Set(keys);
      st.anchor = keys.length ? keys[keys.length - 1] : null;
      paintSel(st);
    },
    keys: () => st.list.map((i) => st.def.rows[i].key),
    keyOf: (el) => keyOf(st, el),
  };
}
