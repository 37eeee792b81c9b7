// Basic prices (HSD): automatic prices from reference price × location index, the price-source
// trail, and the edits of the "Harga dasar" list. Functions take the estimator context `ctx`
// (record.js) and, where they price, the reference tables `ref` = {IKK, ACU, IKK_SRC}. The caller
// rebuilds the price index, commits and redraws.
//
// IKK: [{p: province, l: [[location name, index], …]}, …] in province order.
// ACU: [[description, unit, price at index 100, name pattern], …]. An entry whose pattern names one
// whole component (anchored at both ends, "^…$") wins over the general entries; among the general
// entries the first match wins. "buah", "unit", "bh" and "pcs" count the same thing.
// IKK_SRC: the index table's edition record (refdata/labels.js).
import { num, rpNum, fq, roundTo } from '../estimate/num.js';
import { ikkLabels } from '../refdata/labels.js';
import { unz } from '../volume/volume-guides.js';
import { typ, ahspOf, kostUse } from '../estimate/record.js';

export const OWN_IKK = '_lain';
export const CSV_ORIGIN = 'Impor daftar harga (CSV)';

const mapOf = (ctx, key) => ((ctx.rec.set ||= {})[key] ||= {});

/** Every location in table order: {p province, n name, v index}. */
export function ikkRows(IKK) {
  const out = [];
  for (const g of IKK) for (const [n, v] of g.l) out.push({ p: g.p, n, v });
  return out;
}

/** Index of a location name (exact, first in table order), or undefined. */
export function ikkOf(IKK, name) {
  for (const g of IKK) for (const [n, v] of g.l) if (n === name) return v;
  return undefined;
}

/**
 * The project's location index: with an own location the own index (read with `num`), else the
 * table index; 100 when there is no location, no table entry, or an own index that is not above 0.
 */
export function locIkk(set, IKK) {
  const loc = set && set.loc;
  if (!loc) return 100;
  if (loc === OWN_IKK) {
    const v = num(set.ikk);
    return v > 0 ? v : 100;
  }
  const v = ikkOf(IKK, loc);
  return v > 0 ? v : 100;
}

/** Whether a code belongs to the reference database (its code cannot change). */
export const isDbCode = (ctx, code) => !!(ctx.db && ctx.db.DBK && ctx.db.DBK.has(code));

/** Name of the location for messages: the table name, or "lokasi lain". */
export const locName = (set) => (set.loc === OWN_IKK ? 'lokasi lain' : set.loc);

// Per reference table: its compiled entries, and the match already found for a unit and name
// (the list is matched on every redraw of the price tab).
const compiled = new WeakMap();
const COUNTED = new Set(['buah', 'bh', 'pcs', 'biji']);

/** Unit key for matching reference prices: the counting units are one ("Unit" → "buah"). */
export function acuUnit(unit) {
  const u = unz(unit);
  if (COUNTED.has(u) || (u === '' && /^\s*unit\s*$/i.test(String(unit ?? '')))) return 'buah';
  return u;
}

function acuKeys(ACU) {
  let c = compiled.get(ACU);
  if (!c) {
    const keys = ACU.map(([, s, , pat], i) => {
      const src = pat instanceof RegExp ? pat.source : String(pat);
      return { i, u: acuUnit(s), re: pat instanceof RegExp ? pat : new RegExp(pat), whole: /^\^.*\$$/.test(src) };
    });
    c = { keys: [...keys.filter((k) => k.whole), ...keys.filter((k) => !k.whole)], seen: new Map() };
    compiled.set(ACU, c);
  }
  return c;
}

const normName = (n) => String(n ?? '').toLowerCase().replace(/\s+/g, ' ').trim();

/** Position of the reference entry that prices a basic-price entry, or -1. */
export function acuIdx(e, ACU) {
  const u = acuUnit(e.s);
  const n = normName(e.n);
  const { keys, seen } = acuKeys(ACU);
  const key = u + '\u0000' + n;
  let i = seen.get(key);
  if (i === undefined) {
    i = keys.find((k) => k.u === u && k.re.test(n))?.i ?? -1;
    seen.set(key, i);
  }
  return i;
}

/** Reference price: the user's correction when above 0, else the built-in price. */
export function acuPrice(ctx, ACU, i) {
  const c = Number(ctx.rec.acu && ctx.rec.acu[i]);
  return c > 0 ? c : ACU[i][2];
}

/** Rounding of location prices: whole rupiah below 1000, else the nearest hundred (halves up). */
export function rnd(x) {
  return x < 1000 ? Math.round(x) : Math.round(x / 100) * 100;
}

/** Location price of a reference entry at an index. */
export function locPrice(ctx, ACU, i, ikk) {
  // Rounded to 6 decimals first so that float noise does not decide a half.
  return rnd(roundTo((acuPrice(ctx, ACU, i) * ikk) / 100, 6));
}

/**
 * Automatic pricing. Every entry with a reference entry gets its location price and the mark
 * `a`, except a non-zero manual price that differs by more than 0.5 while `overwrite` is off.
 * Returns {n filled, s skipped}.
 */
export function applyAuto(ctx, ref, overwrite) {
  const ikk = locIkk(ctx.rec.set, ref.IKK);
  const sa = mapOf(ctx, 'sa');
  let n = 0;
  let s = 0;
  for (const e of ctx.rec.hsd) {
    const i = acuIdx(e, ref.ACU);
    if (i < 0) continue;
    const v = locPrice(ctx, ref.ACU, i, ikk);
    const h = Number(e.h) || 0;
    if (h !== 0 && !e.a && !overwrite && Math.abs(h - v) > 0.5) {
      s++;
      continue;
    }
    e.h = v;
    e.a = 1;
    delete sa[e.k];
    n++;
  }
  return { n, s };
}

/** The notice after automatic pricing. */
export function autoMsg(set, r) {
  return r.n + ' harga diisi otomatis untuk ' + locName(set) + '.'
    + (r.s ? '\n' + r.s + ' harga manual tidak ditimpa.' : '');
}

/**
 * Whether a price counts as automatic: marked so, or (for projects priced before the mark
 * existed) equal to the current location price within 0.5. Never without a price or a location.
 */
export function isAutoP(ctx, ref, e) {
  const set = ctx.rec.set;
  if (!(Number(e.h) > 0) || !(set && set.loc)) return false;
  if (e.a) return true;
  const i = acuIdx(e, ref.ACU);
  if (i < 0) return false;
  return Math.abs(e.h - locPrice(ctx, ref.ACU, i, locIkk(set, ref.IKK))) <= 0.5;
}

/** The text that explains an automatic price. */
function autoSrc(set, ref) {
  const where = set.loc === OWN_IKK ? 'lokasi proyek' : set.loc;
  return ikkLabels(ref.IKK_SRC).auto(where, fq(locIkk(set, ref.IKK)));
}

/** Source of a price: own text, automatic, import origin, "Estimasi" for a typed price, or "". */
export function hsSrc(ctx, ref, e) {
  const set = ctx.rec.set || {};
  const own = set.src && set.src[e.k];
  if (own) return own;
  if (isAutoP(ctx, ref, e)) return autoSrc(set, ref);
  const sa = set.sa && set.sa[e.k];
  if (sa) return sa;
  return Number(e.h) > 0 ? 'Estimasi' : '';
}

/** Sets the import origin of a code; empty text removes it. */
export function setSa(ctx, code, text) {
  const sa = mapOf(ctx, 'sa');
  if (text) sa[code] = String(text);
  else delete sa[code];
}

/** The user's own source text of a code (trimmed; empty removes it). */
export function setOwnSrc(ctx, code, text) {
  const src = mapOf(ctx, 'src');
  const t = String(text ?? '').trim();
  if (t) src[code] = t;
  else delete src[code];
}

/** A typed price: read with `rpNum`; it is no longer automatic nor imported. */
export function setPrice(ctx, e, text) {
  e.h = rpNum(text);
  delete e.a;
  setSa(ctx, e.k, '');
}

/** Corrects a reference price; 0 or the built-in price removes the correction. */
export function setAcu(ctx, ACU, i, value) {
  const v = Number(value) || 0;
  const acu = (ctx.rec.acu ||= {});
  if (v > 0 && v !== ACU[i][2]) acu[i] = v;
  else delete acu[i];
}

/** How many basic-price entries each reference entry prices ("Item cocok"). */
export function acuMatches(hsd, ACU) {
  const cnt = new Array(ACU.length).fill(0);
  for (const e of hsd) {
    const i = acuIdx(e, ACU);
    if (i >= 0) cnt[i]++;
  }
  return cnt;
}

/** Removes every automatic price (price 0, mark gone); returns how many. */
export function clearAuto(ctx) {
  let n = 0;
  for (const e of ctx.rec.hsd) {
    if (!e.a) continue;
    e.h = 0;
    delete e.a;
    n++;
  }
  return n;
}

/**
 * Deletes a basic-price entry unless an analysis uses it. Returns the refusal text, or '' when
 * deleted. The code's own source text and import origin go with it, so that a custom code
 * number used again later does not inherit them.
 */
export function hsdDelete(ctx, code) {
  const users = [...new Set(kostUse(ctx, code))];
  if (users.length) return code + ' masih dipakai di AHSP ' + users.join(', ') + '. Hapus dulu dari AHSP tersebut.';
  const i = ctx.rec.hsd.findIndex((e) => e.k === code);
  if (i >= 0) ctx.rec.hsd.splice(i, 1);
  setOwnSrc(ctx, code, '');
  setSa(ctx, code, '');
  return '';
}

/**
 * Changes the code of an entry (only codes typed by the user); the analyses follow.
 * Returns {ok, msg}; msg is empty when nothing happened.
 */
export function hsdRecode(ctx, e, next) {
  const k = String(next ?? '').trim();
  if (k === e.k) return { ok: false, msg: '' };
  if (isDbCode(ctx, e.k)) return { ok: false, msg: 'Kode bawaan database tidak bisa diubah.' };
  if (!k) return { ok: false, msg: 'Kode tidak boleh kosong.' };
  if (ctx.rec.hsd.some((x) => x !== e && x.k === k)) {
    return { ok: false, msg: 'Kode ' + k + ' sudah dipakai komponen lain. Pakai kode lain.' };
  }
  let n = 0;
  for (const a of ctx.rec.ahsp || []) {
    for (const c of a.c || []) if (c.k === e.k) { c.k = k; n++; }
  }
  e.k = k;
  return { ok: true, msg: n ? 'Kode diganti, ' + n + ' komponen AHSP ikut diperbarui.' : 'Kode diganti.' };
}

/**
 * Imports price rows {k, n, s, h}: an entry with the same code takes the four values and loses
 * its automatic mark; other codes are appended. Each code records the file as its origin.
 */
export function importPrices(ctx, items, fileName) {
  const origin = CSV_ORIGIN + (fileName ? ': ' + fileName : '');
  const byCode = new Map(ctx.rec.hsd.map((e) => [e.k, e]));
  let n = 0;
  for (const it of items) {
    if (!it.k) continue;
    const e = byCode.get(it.k);
    if (e) {
      Object.assign(e, { n: it.n, s: it.s, h: it.h });
      delete e.a;
    } else {
      const ne = { k: it.k, n: it.n, s: it.s, h: it.h };
      ctx.rec.hsd.push(ne);
      byCode.set(it.k, ne);
    }
    setSa(ctx, it.k, origin);
    n++;
  }
  return n;
}

/** The price list offered to modules: {k, n, s, h, t kind, src source text, auto}. */
export function hsdList(ctx, ref) {
  return ctx.rec.hsd.map((e) => ({
    k: e.k, n: e.n, s: e.s, h: Number(e.h) || 0, t: typ(ctx, e.k),
    src: hsSrc(ctx, ref, e), auto: isAutoP(ctx, ref, e),
  }));
}

/** Codes of the components of the analyses used by RAB rows, each once. */
export function hsdUsed(ctx) {
  const seen = new Set();
  const done = new Set();
  for (const r of ctx.rec.rab || []) {
    if (done.has(r.a)) continue;
    done.add(r.a);
    const a = ahspOf(ctx, r.a);
    for (const c of (a && a.c) || []) seen.add(c.k);
  }
  return [...seen];
}

/**
 * Prices set by modules: for each {k, h, src} whose code exists and whose price is a number
 * ≥ 0, price = h rounded to 2 decimals, no automatic mark, and the first 200 characters of
 * `src` as the code's own source text. Returns how many were set.
 */
export function hsdSet(ctx, items) {
  const byCode = new Map(ctx.rec.hsd.map((e) => [e.k, e]));
  let n = 0;
  for (const it of items || []) {
    const e = it && byCode.get(it.k);
    const h = e && it.h;
    if (!e || typeof h !== 'number' || !Number.isFinite(h) || h < 0) continue;
    e.h = roundTo(h, 2);
    delete e.a;
    if (it.src) setOwnSrc(ctx, e.k, String(it.src).slice(0, 200));
    n++;
  }
  return n;
}
