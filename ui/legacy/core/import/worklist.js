// Work lists from spreadsheets: the header row and column guesses, reading the rows into groups and
// items matched to analyses, the status line, and putting the chosen items into the RAB.
// Rows are plain arrays of cells (text or number); all functions are pure.

import { SKIPR } from './words.js';
import { ahspMatch } from './match.js';
import { numID, roundTo } from '../estimate/num.js';
import { nz } from '../estimate/search.js';
import { newRowId } from '../estimate/record.js';
import { newBag, sortRab, FIRST_BAG } from '../estimate/sheet.js';

export const FIRST_GROUP = 'Pekerjaan hasil impor';
export const VOL_SOURCE = 'impor Excel';
/** Thresholds of the automatic match. */
export const THRESHOLDS = [['Ketat', 0.55], ['Sedang', 0.4], ['Longgar', 0.28]];
export const DEFAULT_THRESHOLD = 0.4;

const text = (c) => (c == null ? '' : String(c));

/** The header row among the first 30 (0-based): the first with the best score of header words. */
export function headerGuess(rows) {
  let best = 0;
  let at = 0;
  rows.slice(0, 30).forEach((r, i) => {
    const t = (r || []).map(text).join(' ').toLowerCase();
    let s = 0;
    if (/uraian|pekerjaan|item/.test(t)) s += 2;
    if (t.includes('vol')) s += 2;
    if (t.includes('sat')) s += 1;
    if (/harga|jumlah/.test(t)) s += 1;
    if (s > best) {
      best = s;
      at = i;
    }
  });
  return at;
}

/** Spreadsheet column letters: A–Z, then AA, AB, … */
export function colLetter(i) {
  let s = '';
  let n = i + 1;
  while (n > 0) {
    const m = (n - 1) % 26;
    s = String.fromCharCode(65 + m) + s;
    n = Math.floor((n - 1) / 26);
  }
  return s;
}

/** The widest of the first `upto` rows. */
export function colCount(rows, upto) {
  return rows.slice(0, upto).reduce((m, r) => Math.max(m, (r || []).length), 0);
}

/** Column choices [index, label] under a header row: `name(i)` and " – " with up to 22 characters of the header cell. */
export function colChoices(rows, hdr, { upto = 80, name = colLetter } = {}) {
  const head = rows[hdr] || [];
  const out = [];
  for (let i = 0; i < colCount(rows, upto); i++) {
    const h = text(head[i]).replace(/\s+/g, ' ').trim().slice(0, 22).trimEnd();
    out.push([i, h ? `${name(i)} – ${h}` : name(i)]);
  }
  return out;
}

/** The first header cell matching each pattern (letter case ignored), or -1. */
export function colGuess(rows, hdr, patterns) {
  const head = (rows[hdr] || []).map((c) => text(c).trim());
  const out = {};
  for (const [key, re] of Object.entries(patterns)) out[key] = head.findIndex((h) => re.test(h));
  return out;
}

/** The column patterns of a work list. */
export const WL_COLS = { cu: /uraian|pekerjaan|item/i, cs: /^sat|satuan/i, cv: /vol|kuantitas|qty/i, ck: /kode|ahsp|analisa/i };

const MARKER = /^(?:[IVXLCDM]+|[A-Za-z]|\d+)[.)]\s*/;
const LOWER = new Set(['dan', 'atau', 'untuk']);

/** A group heading's name: the list marker dropped, and all-capital text in title case. */
export function headingName(desc) {
  const t = desc.replace(MARKER, '').trim();
  if (!/[A-Z]/.test(t) || t !== t.toUpperCase()) return t;
  return t.toLowerCase().split(' ').map((w, i) => (i && LOWER.has(w) ? w : w.charAt(0).toUpperCase() + w.slice(1))).join(' ');
}

const cellVolume = (c) => (typeof c === 'number' ? (Number.isFinite(c) ? c : 0) : numID(text(c).trim()));

/**
 * The items of a work list. `cols` {hdr, cu, cs, cv, ck (-1: none), thr}; `X` the word index.
 * Returns [{g, d, u, v, a (code or ''), s, alt [{k, s}], sel, how ('kode' | 'uraian' | '')}].
 */
export function readWorkList(rows, cols, X) {
  const { hdr, cu, cs, cv, ck = -1, thr = DEFAULT_THRESHOLD } = cols;
  const byCode = new Map(X.list.map((a) => [a.k, a]));
  let g = FIRST_GROUP;
  const out = [];
  for (let r = hdr + 1; r < rows.length; r++) {
    const row = rows[r] || [];
    const d = text(row[cu]).replace(/\s+/g, ' ').trim();
    if (!d || SKIPR.test(d)) continue;
    const v = cv >= 0 ? cellVolume(row[cv]) : 0;
    const u = cs >= 0 ? text(row[cs]).trim() : '';
    if (!(v > 0)) {
      if (!u) {
        const h = headingName(d);
        if (h.length > 2) g = h;
      }
      continue;
    }
    const code = ck >= 0 ? text(row[ck]).trim() : '';
    const it = { g, d, u, v, a: '', s: 0, alt: [], sel: false, how: '' };
    if (code && byCode.has(code)) Object.assign(it, { a: code, s: 1, how: 'kode' });
    else {
      const m = ahspMatch(X, d, u);
      it.alt = m.map((x) => ({ k: x.a.k, s: x.s }));
      if (m.length && m[0].s >= thr) Object.assign(it, { a: m[0].a.k, s: m[0].s, how: 'uraian' });
    }
    it.sel = !!it.a;
    out.push(it);
  }
  return out;
}

/** The status line under the review table. */
export function wlStatus(items) {
  const groups = new Set(items.map((x) => x.g.toLowerCase())).size;
  const withA = items.filter((x) => x.a).length;
  const sel = items.filter((x) => x.sel && x.a).length;
  return `${items.length} item bervolume dalam ${groups} kelompok · ${withA} punya AHSP · ${sel} akan diimpor`
    + (withA < items.length ? ' · baris kuning perlu dipilih AHSP-nya' : '');
}

/**
 * Puts the selected items with an analysis into the RAB: each into the section of its group name
 * (letter case ignored), created when missing; `replace` first removes every row and section (the
 * caller keeps a version before). Returns {n imported, m left out}.
 */
export function applyWorkList(ctx, items, { replace = false, now } = {}) {
  const rec = ctx.rec;
  const names = new Map((ctx.rec.ahsp || []).map((a) => [a.k, a.n]));
  if (replace) {
    rec.rab = [];
    rec.bag = [];
  }
  if (!Array.isArray(rec.rab)) rec.rab = [];
  if (!Array.isArray(rec.bag)) rec.bag = [];
  const taken = new Set(rec.rab.map((r) => r.id));
  let n = 0;
  for (const it of items) {
    if (!it.sel || !it.a || !names.has(it.a)) continue;
    const bag = rec.bag.find((b) => String(b.n).toLowerCase() === it.g.toLowerCase());
    const b = bag ? bag.id : newBag(rec, it.g, now);
    const id = newRowId(ctx, taken);
    taken.add(id);
    const row = { id, a: it.a, v: roundTo(it.v, 4), b, vs: VOL_SOURCE };
    if (nz(it.d) !== nz(names.get(it.a))) row.u = it.d;
    rec.rab.push(row);
    n++;
  }
  if (!rec.bag.length) newBag(rec, FIRST_BAG, now);
  sortRab(rec);
  return { n, m: items.length - n };
}

/** The notice after an import. */
export function wlNotice({ n, m }) {
  return `${n} pekerjaan diimpor${m ? `, ${m} baris dilewati` : ''}. Periksa tab Validasi & audit.`;
}
