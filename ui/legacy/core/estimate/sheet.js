// Operations of the RAB sheet on a project record: work sections (`bag`), their order, the rows
// (`rab`) inside them, sub-headings, and the edits of a row's own fields.
//
// Invariants every operation keeps: at least one section exists; every row's `b` names an
// existing section; `rab` is ordered by the position of its section in `bag`, and inside a
// section in the user's order. All functions take the record and change it in place.

import { num, numID } from './num.js';
import { LIM } from '../plan/settings.js';

/** Standard section names, offered as suggestions. */
export const BAGS = [
  'Pekerjaan Persiapan',
  'Pekerjaan Tanah',
  'Pekerjaan Pondasi',
  'Pekerjaan Struktur Beton',
  'Pekerjaan Dinding',
  'Pekerjaan Lantai',
  'Pekerjaan Kusen, Pintu dan Jendela',
  'Pekerjaan Atap',
  'Pekerjaan Plafon',
  'Pekerjaan Pengecatan',
  'Pekerjaan Sanitasi',
  'Pekerjaan Mekanikal dan Elektrikal',
  'Pekerjaan Lain-lain',
];

export const FIRST_BAG = 'Pekerjaan Persiapan';
const OTHER_BAG = 'Pekerjaan Lain-lain';

let seq = 0;

/** A new section id: "b", the time in base 36 and a running number of this page. */
export function bagId(now = Date.now()) {
  const id = `b${now.toString(36)}${seq}`;
  seq += 1;
  return id;
}

/** Appends a section named `name`; returns its id. */
export function newBag(rec, name, now) {
  if (!Array.isArray(rec.bag)) rec.bag = [];
  let id = bagId(now);
  while (rec.bag.some((b) => b.id === id)) id = bagId(now);
  rec.bag.push({ id, n: name });
  return id;
}

/** Id of the last section. */
export function lastBag(rec) {
  const b = rec.bag && rec.bag[rec.bag.length - 1];
  return b ? b.id : undefined;
}

/** Stable sort of the rows by the position of their section; rows of unknown sections go last. */
export function sortRab(rec) {
  const pos = new Map((rec.bag || []).map((b, i) => [b.id, i]));
  const end = pos.size;
  const keyed = rec.rab.map((r, i) => [pos.has(r.b) ? pos.get(r.b) : end, i, r]);
  keyed.sort((x, y) => x[0] - y[0] || x[1] - y[1]);
  rec.rab = keyed.map((k) => k[2]);
}

function ensureOne(rec) {
  if (!rec.bag.length) newBag(rec, FIRST_BAG);
}

/**
 * Section normalisation on load. Rows whose `b` names a section keep it (losing the legacy `g`);
 * other rows are placed by name (legacy `g`, else the division of their analysis, else
 * "Pekerjaan Lain-lain"): the last section of exactly that name, or a new one appended.
 * `divOf(code)` gives the division of an analysis code (or nothing).
 */
export function normBag(rec, divOf = () => '') {
  if (!Array.isArray(rec.bag)) rec.bag = [];
  if (!Array.isArray(rec.rab)) rec.rab = [];
  const ids = new Set(rec.bag.map((b) => b.id));
  for (const r of rec.rab) {
    if (r.b != null && ids.has(r.b)) {
      delete r.g;
      continue;
    }
    const name = String(r.g || divOf(r.a) || OTHER_BAG).trim();
    let found;
    for (const b of rec.bag) if (b.n === name) found = b;
    r.b = found ? found.id : newBag(rec, name);
    ids.add(r.b);
    delete r.g;
  }
  ensureOne(rec);
  sortRab(rec);
}

/** The standard names that no section uses yet. */
export function freeBagNames(rec) {
  const used = new Set((rec.bag || []).map((b) => b.n));
  return BAGS.filter((n) => !used.has(n));
}

/** A row's (or a row result's) sub-heading, "" when none. */
export function sgOf(x) {
  if (!x) return '';
  const r = x.r && typeof x.r === 'object' ? x.r : x;
  return r.sg ? String(r.sg) : '';
}

function bagOf(x) {
  const r = x.r && typeof x.r === 'object' ? x.r : x;
  return r.b;
}

/**
 * Writes rows with their sub-headings: a heading goes before a row whose sub-heading is not empty
 * and differs from that of the row before it in the same section.
 */
export function sgJoin(rows, rowW, headW) {
  let out = '';
  let prevSg = '';
  let prevB;
  rows.forEach((x, i) => {
    const sg = sgOf(x);
    const b = bagOf(x);
    const before = i > 0 && b === prevB ? prevSg : '';
    if (sg && sg !== before) out += headW(sg, x, i);
    out += rowW(x, i);
    prevSg = sg;
    prevB = b;
  });
  return out;
}

/** Appends a row for analysis `code` to section `b`; returns the row. */
export function addRow(rec, { id, a, b, v = 1 }) {
  const row = { id, a, v, b };
  rec.rab.push(row);
  sortRab(rec);
  return row;
}

/** Moves row `i` to the end of section `b`. */
export function moveRowTo(rec, i, b) {
  const [row] = rec.rab.splice(i, 1);
  if (!row) return;
  row.b = b;
  rec.rab.push(row);
  sortRab(rec);
}

/** Swaps row `i` with the nearest row of the same section above (dir -1) or below (dir 1). */
export function moveRow(rec, i, dir) {
  const row = rec.rab[i];
  if (!row) return false;
  for (let j = i + dir; j >= 0 && j < rec.rab.length; j += dir) {
    if (rec.rab[j].b === row.b) {
      rec.rab[i] = rec.rab[j];
      rec.rab[j] = row;
      return true;
    }
  }
  return false;
}

/** Removes row `i`. */
export function delRow(rec, i) {
  rec.rab.splice(i, 1);
}

/** Renames section `bi`; an empty (trimmed) name is refused. */
export function renameBag(rec, bi, name) {
  const t = String(name ?? '').trim();
  if (!t || !rec.bag[bi]) return false;
  rec.bag[bi].n = t;
  return true;
}

/** Swaps section `bi` with its neighbour above (dir -1) or below (dir 1). */
export function moveBag(rec, bi, dir) {
  const j = bi + dir;
  if (!rec.bag[bi] || j < 0 || j >= rec.bag.length) return false;
  [rec.bag[bi], rec.bag[j]] = [rec.bag[j], rec.bag[bi]];
  sortRab(rec);
  return true;
}

/** Number of rows in section `id`. */
export function bagCount(rec, id) {
  let n = 0;
  for (const r of rec.rab) if (r.b === id) n++;
  return n;
}

/** Removes section `bi` with its rows; a sheet left without sections gets "Pekerjaan Persiapan". */
export function delBag(rec, bi) {
  const b = rec.bag[bi];
  if (!b) return;
  rec.rab = rec.rab.filter((r) => r.b !== b.id);
  rec.bag.splice(bi, 1);
  ensureOne(rec);
}

/** A row's own description: line breaks with their surrounding spaces become one space; empty removes it. */
export function setDesc(row, text) {
  const t = String(text ?? '').replace(/[ \t]*[\r\n]+[ \t]*/g, ' ');
  if (t.trim() === '') delete row.u;
  else row.u = t;
}

/** A typed volume (rows in detail mode keep theirs). */
export function setVol(row, text) {
  if (row.vm === 'r') return;
  row.v = numID(text);
}

/** A typed duration in days: above 0 it is kept, within its bound (and the key-worker count goes); else the suggestion applies. */
export function setDur(row, text) {
  const d = Math.round(num(text));
  if (d > 0) {
    row.d = Math.min(d, LIM.d);
    delete row.n;
  } else delete row.d;
}

// "Pemasangan 1 m2 ", "Pembuatan 1 buah ", "Pengecoran 1 m3 ": the verb and the unit of measure
// that open an analysis title.
const TITLE_HEAD = /^\s*\S+an\s+(?:1|satu)\s+(?:m[123²³]?'?|kg|buah|bh|unit|titik|ls|lembar|batang|set|liter|ton)\s+/i;

/**
 * A short work name for a new row from its analysis title: the title without the opening verb
 * and unit ("Pemasangan 1 m2 Dinding bata merah …" → "Dinding bata merah …"). A title without
 * that opening is kept as it is.
 */
export function shortName(title) {
  const t = String(title || '').trim();
  const rest = t.replace(TITLE_HEAD, '');
  if (rest === t || !rest) return t;
  return rest[0].toUpperCase() + rest.slice(1);
}

/** Copies of rows for the clipboard of the sheet: every field but the id and the link key. */
export function copyRows(rows) {
  return rows.map((r) => {
    const { id, ifk, ...rest } = JSON.parse(JSON.stringify(r));
    return rest;
  });
}

/**
 * Inserts copies after row `at` (in its section), or at the end of section `b` when `at` is -1;
 * `newId()` gives each copy its id. Returns the inserted rows.
 */
export function pasteRows(rec, copies, at, b, newId) {
  const target = rec.rab[at];
  const sec = target ? target.b : b;
  const rows = copies.map((c) => ({ ...JSON.parse(JSON.stringify(c)), id: newId(), b: sec }));
  if (target) rec.rab.splice(at + 1, 0, ...rows);
  else rec.rab.push(...rows);
  sortRab(rec);
  return rows;
}
