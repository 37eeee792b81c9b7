// The reference AHSP database: loading its data file, merging it into the open record on every
// load (with the reconciliation when the record was last reconciled with another version), and
// the look-ups the other modules use.
//
// Data file: { v: version label, h: [[code, name, unit], …], d: [division name, …],
//              a: [[code, name, unit, division pos., group, [[comp. pos., coef(, label)], …],
//                   new flag, reserved flag(, reconstruction flag)], …] }

import { migKost, normRab, buildHM, ahspOf } from './record.js';
import { unit } from './calc.js';
import { mergeOwn } from './user-ahsp.js';

const BAD_DB = 'Database AHSP tidak dapat dibaca.';

/**
 * Reads the data file (the parsed JSON object) into the database used by the core:
 * { v, src (the source record, or null), d, h: [{k, n, s}], a: raw analyses, DBK: set of component codes }. Throws on a file of
 * another shape.
 */
export function loadDB(raw) {
  if (!raw || typeof raw !== 'object' || typeof raw.v !== 'string' || !Array.isArray(raw.h)
    || !Array.isArray(raw.d) || !Array.isArray(raw.a)) throw new Error(BAD_DB);
  const h = raw.h.map((e) => {
    if (!Array.isArray(e) || typeof e[0] !== 'string') throw new Error(BAD_DB);
    return Object.freeze({ k: e[0], n: String(e[1] ?? ''), s: String(e[2] ?? '') });
  });
  for (const x of raw.a) if (!Array.isArray(x) || typeof x[0] !== 'string' || !Array.isArray(x[5])) throw new Error(BAD_DB);
  return Object.freeze({
    v: raw.v,
    src: raw.src && typeof raw.src === 'object' ? Object.freeze({ ...raw.src }) : null,
    d: raw.d.slice(),
    h,
    a: raw.a,
    DBK: new Set(h.map((e) => e.k)),
  });
}

/** The in-memory analysis of one database entry (a new object every time). */
export function dbAnalysis(db, x) {
  const a = { k: x[0], n: String(x[1] ?? ''), s: String(x[2] ?? ''), d: db.d[x[3]] ?? '', g: String(x[4] ?? ''), b: x[6] ? 1 : 0 };
  if (x[8] !== undefined) a.r = x[8];
  a.c = [];
  for (const p of x[5]) {
    const comp = db.h[p[0]];
    if (!comp) continue;
    const c = { k: comp.k, q: Number(p[1]) || 0 };
    if (p.length > 2) c.n = String(p[2] ?? '');
    a.c.push(c);
  }
  return a;
}

const DB_BY_CODE = new WeakMap();

/** Code → the first raw analysis of that code in the database (built once per database). */
export function dbByCode(db) {
  let m = DB_BY_CODE.get(db);
  if (!m) {
    m = new Map();
    for (const x of db.a) if (!m.has(x[0])) m.set(x[0], x);
    DB_BY_CODE.set(db, m);
  }
  return m;
}

/** All database analyses, in database order, as new objects. */
export function dbAnalyses(db) {
  return db.a.map((x) => dbAnalysis(db, x));
}

/**
 * Replaces analyses by their copies frozen in the project's version lock: in place of the first
 * database analysis of the same code (keeping its flags), or appended when the database no longer
 * has the code. The user's own analyses are never overwritten.
 */
function lockedCopy(k, f) {
  return { k, n: f.n, s: f.s, d: f.d || '', g: f.g || '', c: (f.c || []).map((c) => ({ ...c })), lk: 1 };
}

/**
 * The analysis of a database code as a load gives it when no user analysis takes its place: the
 * database's, with the project's frozen copy over it when the version lock holds the code;
 * undefined when neither has the code.
 */
export function dbAnalysisOf(ctx, code) {
  const x = ctx.db.a.find((e) => e[0] === code);
  const f = ctx.rec.set?.lock?.a?.[code];
  const locked = f && typeof f === 'object' ? lockedCopy(code, f) : null;
  if (!x) return locked || undefined;
  const a = dbAnalysis(ctx.db, x);
  return locked ? { ...a, ...locked } : a;
}

export function lockApply(ctx) {
  const locked = ctx.rec.set?.lock?.a;
  if (!locked || typeof locked !== 'object') return;
  const list = ctx.rec.ahsp;
  const at = new Map();
  list.forEach((a, i) => {
    if (!a.u && !at.has(a.k)) at.set(a.k, i);
  });
  for (const [k, f] of Object.entries(locked)) {
    if (!f || typeof f !== 'object') continue;
    const copy = lockedCopy(k, f);
    const i = at.get(k);
    if (i === undefined) list.push(copy);
    else list[i] = { ...list[i], ...copy };
  }
}

// Basic prices after a database change: every database component with the record's price of the
// same code, then the record's own entries of other codes; rows whose analysis is gone are removed.
function reconcile(ctx) {
  const { rec, db } = ctx;
  const had = new Map();
  for (const e of rec.hsd || []) if (e && !had.has(e.k)) had.set(e.k, e);
  rec.hsd = db.h.map((c) => ({ k: c.k, n: c.n, s: c.s, h: Number(had.get(c.k)?.h) || 0 }))
    .concat((rec.hsd || []).filter((e) => e && !db.DBK.has(e.k)));
  const codes = new Set(rec.ahsp.map((a) => a.k));
  rec.rab = (rec.rab || []).filter((r) => codes.has(r.a));
}

/**
 * Loads the database into the record: custom-code migration, database analyses followed by the
 * user's own, the version lock, the reconciliation when the record's `dbv` is not the database's
 * version, row and section normalisation and the price index. The caller commits.
 */
export function initDB(ctx) {
  const rec = ctx.rec;
  if (!rec.set || typeof rec.set !== 'object') rec.set = {};
  migKost(ctx);
  const own = (Array.isArray(rec.ahsp) ? rec.ahsp : []).filter((a) => a && a.u);
  rec.ahsp = mergeOwn(dbAnalyses(ctx.db), own);
  lockApply(ctx);
  if (rec.dbv !== ctx.db.v) {
    reconcile(ctx);
    rec.dbv = ctx.db.v;
  }
  normRab(ctx);
  ctx.hooks?.normBag?.(ctx);
  buildHM(ctx);
}

/** Distinct non-empty division names of all analyses, sorted as plain text. */
export function divs(ctx) {
  const set = new Set();
  for (const a of ctx.rec.ahsp || []) if (a.d) set.add(a.d);
  return [...set].sort();
}

/** For each code {k, n, s, hs} of its analysis with the current unit price, or null. */
export function ahspInfo(ctx, codes) {
  return (codes || []).map((code) => {
    const a = ahspOf(ctx, code);
    return a ? { k: a.k, n: a.n, s: a.s, hs: unit(ctx, a) } : null;
  });
}
