// The user's own analyses ("AHSP manual"): codes, the editor's draft and its save, deletion with the
// rows that use the analysis, the AHSP CSV import and its template, and the small look-ups the
// editor and the custom-component dialog need.
//
// Pure: every function works on the record handed to it (fields `ahsp`, `hsd`, `rab`, `recent`)
// and never touches the page. The caller commits and redraws.

import { num } from './num.js';
import { nz } from './search.js';
import { compAmt, sen } from './calc.js';

/** Prefix of codes made in the editor. */
export const AM = 'AM.';

/** File name and content of the AHSP CSV template. */
export const AHSP_CSV_NAME = 'templat-ahsp.csv';
export const AHSP_CSV_TEMPLATE = [
  'kode_ahsp,uraian,satuan,kode_komponen,koefisien,divisi',
  'A.01,Galian tanah biasa,m3,L.01,0.75,Divisi 2 Pekerjaan Tanah',
  'A.01,Galian tanah biasa,m3,L.04,0.025,Divisi 2 Pekerjaan Tanah',
].join('\r\n') + '\r\n';

/**
 * The prefix followed by the smallest number from 1 (at least three digits) that no code of the
 * list uses. `list` holds analyses or plain codes.
 */
export function nextCode(prefix, list) {
  const used = new Set(list.map((a) => (typeof a === 'string' ? a : a.k)));
  for (let n = 1; ; n++) {
    const code = prefix + String(n).padStart(3, '0');
    if (!used.has(code)) return code;
  }
}

const copyComps = (c) => (c || []).map((x) => (x.n != null ? { k: x.k, q: x.q, n: x.n } : { k: x.k, q: x.q }));

/**
 * Start values of the editor. A user analysis is edited in place; any other analysis is copied
 * under a new "AM." code; none starts empty. `mode` is "edit", "copy" or "new"; `orig` is the code
 * of the edited analysis, `from` the code of the copied one.
 */
export function draftFor(src, list) {
  if (src && src.u) {
    return { mode: 'edit', orig: src.k, k: src.k, n: src.n || '', s: src.s || '', d: src.d || '', c: copyComps(src.c) };
  }
  const k = nextCode(AM, list);
  if (src) {
    return { mode: 'copy', from: src.k, k, n: (src.n || '') + ' (modifikasi)', s: src.s || '', d: src.d || '', c: copyComps(src.c) };
  }
  return { mode: 'new', k, n: '', s: '', d: '', c: [] };
}

/** Adds a component with coefficient `q` (0 by default); a code already in the draft is refused. */
export function addComp(draft, code, q = 0) {
  if (draft.c.some((x) => x.k === code)) return { err: `Komponen ${code} sudah ada di AHSP ini.` };
  draft.c.push({ k: code, q });
  return { i: draft.c.length - 1 };
}

/**
 * Sum of coefficient × price of a component list, each line in sen as analyses carry it;
 * `priceOf(code)` gives 0 for unknown codes.
 */
export function compBase(comps, priceOf) {
  let s = 0;
  for (const x of comps) s += compAmt(x.q, priceOf(x.k) || 0);
  return sen(s);
}

/**
 * Saves the editor's draft into `rec.ahsp`. Returns { err } with the message to show, or { code }.
 * An edit replaces the edited analysis at its place; when its code changed, the RAB rows and the
 * recent list follow to the new code. New analyses and copies are appended.
 */
export function saveDraft(rec, draft) {
  const k = String(draft.k ?? '').trim();
  const n = String(draft.n ?? '').trim();
  const s = String(draft.s ?? '').trim();
  const d = String(draft.d ?? '').trim();
  if (!k || !n || !s) return { err: 'Kode, uraian, dan satuan wajib diisi.' };
  const own = draft.mode === 'edit' ? draft.orig : undefined;
  if (k !== own && rec.ahsp.some((a) => a.k === k)) return { err: `Kode ${k} sudah dipakai. Gunakan kode lain.` };
  if (!draft.c.length) return { err: 'Tambahkan minimal satu komponen.' };
  const an = {
    k, n, s, d, u: 1,
    c: draft.c.map((x) => (x.n ? { k: x.k, q: Number(x.q) || 0, n: x.n } : { k: x.k, q: Number(x.q) || 0 })),
  };
  const at = own === undefined ? -1 : rec.ahsp.findIndex((a) => a.u && a.k === own);
  if (at >= 0) rec.ahsp[at] = an;
  else rec.ahsp.push(an);
  if (own !== undefined && own !== k) {
    for (const r of rec.rab || []) if (r.a === own) r.a = k;
    if (Array.isArray(rec.recent)) rec.recent = rec.recent.map((c) => (c === own ? k : c));
  }
  return { code: k };
}

/**
 * Removes the user analysis `code` and every RAB row that uses the code. A user analysis that took
 * the place of a database analysis gives that place back to `restore` (the database analysis, see
 * `dbAnalysisOf`), so the database analysis is there again at once. Returns the number of rows
 * removed, or -1 when there is no such user analysis.
 */
export function delUserAhsp(rec, code, restore) {
  const at = rec.ahsp.findIndex((a) => a.u && a.k === code);
  if (at < 0) return -1;
  if (restore && !rec.ahsp.some((a, i) => i !== at && a.k === code)) rec.ahsp.splice(at, 1, restore);
  else rec.ahsp.splice(at, 1);
  const before = rec.rab.length;
  rec.rab = rec.rab.filter((r) => r.a !== code);
  return before - rec.rab.length;
}

/**
 * Reads the rows of an AHSP CSV file (already split into cells). The first row is a header when
 * its fifth cell holds no digit. Every row with at least five cells [AHSP code, description, unit,
 * component code, coefficient, division] adds one component to the analysis of that code;
 * description, unit and division come from the first row of each code. Rows without an AHSP code
 * or a component code are skipped. Returns { list, missing, skipped }: the analyses in order of
 * first appearance, the component codes without a basic-price entry, and the count of skipped rows.
 */
export function parseAhspCsv(rows, hsd) {
  const known = new Set((hsd || []).map((h) => h.k));
  const start = rows.length && !/\d/.test(String(rows[0][4] ?? '')) ? 1 : 0;
  const byCode = new Map();
  const missing = [];
  const seenMissing = new Set();
  let skipped = 0;
  for (let i = start; i < rows.length; i++) {
    const r = rows[i];
    if (r.length < 5) continue;
    const code = String(r[0]).trim();
    const comp = String(r[3]).trim();
    if (!code || !comp) { skipped++; continue; }
    let an = byCode.get(code);
    if (!an) {
      an = { k: code, n: String(r[1]).trim(), s: String(r[2]).trim(), d: String(r[5] ?? '').trim(), u: 1, c: [] };
      byCode.set(code, an);
    }
    an.c.push({ k: comp, q: num(r[4]) });
    if (!known.has(comp) && !seenMissing.has(comp)) { seenMissing.add(comp); missing.push(comp); }
  }
  return { list: [...byCode.values()], missing, skipped };
}

/**
 * The analysis list of a loaded record: `base` (the database analyses) with the user's own
 * analyses. A user analysis whose code is a database code takes that analysis's place, so that
 * the user's version stays the one in force after every load, as it was when it was imported;
 * the others are appended in their order.
 */
export function mergeOwn(base, own) {
  const mine = new Map();
  for (const a of own) if (!mine.has(a.k)) mine.set(a.k, a);
  const placed = new Set();
  const out = base.map((a) => {
    const u = mine.get(a.k);
    if (!u || placed.has(a.k)) return a;
    placed.add(a.k);
    return u;
  });
  for (const a of own) if (!placed.has(a.k)) out.push(a);
  return out;
}

/**
 * Puts imported analyses into `rec.ahsp`: each replaces the first analysis of the same code at its
 * place (a database analysis too, so the imported one is the one in force) and any further
 * analysis of that code is dropped; new codes are appended.
 */
export function applyAhspImport(rec, list) {
  for (const an of list) {
    const at = rec.ahsp.findIndex((a) => a.k === an.k);
    if (at < 0) { rec.ahsp.push(an); continue; }
    rec.ahsp[at] = an;
    for (let i = rec.ahsp.length - 1; i > at; i--) if (rec.ahsp[i].k === an.k) rec.ahsp.splice(i, 1);
  }
}

/** The notice after an import: the count, and up to 15 component codes that have no price entry. */
export function importNotice(count, missing) {
  let msg = `${count} AHSP diimpor.`;
  if (missing.length) msg += '\nKomponen belum ada harganya: ' + missing.slice(0, 15).join(', ');
  return msg;
}

/**
 * Basic-price entries for the editor's component search: the first `max` entries whose normalised
 * "code name" contains the normalised query. An empty query finds nothing.
 */
export function findComps(hsd, query, max = 15) {
  const q = nz(query || '');
  if (!q) return [];
  const out = [];
  for (const h of hsd) {
    if (nz(h.k + ' ' + (h.n || '')).includes(q)) {
      out.push(h);
      if (out.length >= max) break;
    }
  }
  return out;
}

/** A basic-price entry with the same name and unit (compared after normalisation), or undefined. */
export function sameEntry(hsd, name, unit) {
  const n = nz(name || '');
  const s = nz(unit || '');
  return hsd.find((h) => nz(h.n || '') === n && nz(h.s || '') === s);
}
