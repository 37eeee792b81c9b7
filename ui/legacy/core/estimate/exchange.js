// The exchange form of a project record (project file in JSON form, saved versions, undo
// snapshots, stored copies of projects that are not open): the record cut into named parts, and
// the record put back together from them.
//
//   main  {set, recent, acu}
//   hsd   {p: code → price of unchanged database components, c: other entries whole, au: codes
//          priced automatically}
//   ahsp  {a: the user's own analyses}
//   rab   {r: rows, b: sections, mon, buy, sewa}
//   foto, logo  {u: image data URL or ""}
//   rev, log    {L: list}
//   aud   {L, s}

import { migKost, normRab, buildHM } from './record.js';
import { dbAnalyses, lockApply } from './db.js';
import { mergeOwn } from './user-ahsp.js';
import { exchangeFault } from './shape.js';

/** The one message for a file that is not a project file of the estimator. */
export const NOT_PROJECT = 'File ini bukan file proyek RAB.';

/** The message for exchange-form data with a field of the wrong type. */
export function damagedData(fault) {
  return `File proyek ini rusak: ${fault}. Proyek tidak diubah.`;
}

const copy = (v) => structuredClone(v);
const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

/** The record in exchange form (a copy: later edits of the record do not reach it). */
export function parts(ctx) {
  const { rec, db } = ctx;
  const dbComp = new Map(db.h.map((c) => [c.k, c]));
  const p = {};
  const c = [];
  const au = [];
  for (const e of rec.hsd || []) {
    const d = dbComp.get(e.k);
    if (d && d.n === e.n && d.s === e.s) {
      if (Number(e.h)) p[e.k] = e.h;
    } else c.push(e);
    if (e.a) au.push(e.k);
  }
  const own = (rec.ahsp || []).filter((a) => a.u).map((a) => ({ k: a.k, n: a.n, s: a.s, d: a.d || '', u: 1, c: a.c || [] }));
  return copy({
    main: { set: rec.set || {}, recent: rec.recent || [], acu: rec.acu || {} },
    hsd: { p, c, au },
    ahsp: { a: own },
    rab: { r: rec.rab || [], b: rec.bag || [], mon: rec.mon || {}, buy: rec.buy || {}, sewa: rec.sewa || {} },
    foto: { u: rec.img?.foto || '' },
    logo: { u: rec.img?.logo || '' },
    rev: { L: rec.revs || [] },
    log: { L: rec.log || [] },
    aud: { L: rec.aud?.L || [], s: rec.aud?.s ?? null },
  });
}

/** Throws the damaged-data message when exchange-form data has a field of the wrong type. */
export function checkExchange(x) {
  if (!isObj(x)) throw new Error(NOT_PROJECT);
  const fault = exchangeFault(x);
  if (fault) throw new Error(damagedData(fault));
}

/**
 * Puts exchange-form data into the open record: settings over the defaults, basic prices rebuilt
 * over the database components, database analyses (with the data's version lock) followed by the
 * data's own analyses; rows, sections, pictures, revisions, field reports and audit trail are
 * replaced by the parts present. Then custom-code migration, row and section normalisation and the
 * price index. Data of the wrong shape is refused before anything changes. The field-report photos
 * (`lf`) are left to the caller.
 */
export function applyCloud(ctx, data) {
  checkExchange(data);
  const x = copy(data);
  const { rec, db } = ctx;
  const main = x.main || {};
  rec.set = { oh: 10, ppn: 11, proyek: '', ...(main.set || {}) };
  rec.recent = main.recent || [];
  rec.acu = main.acu || {};

  const h = x.hsd || {};
  const p = h.p || {};
  const c = h.c || [];
  const whole = new Map();
  for (const e of c) if (!whole.has(e.k)) whole.set(e.k, e);
  const au = new Set(h.au || []);
  rec.hsd = db.h.map((d) => whole.get(d.k) || { k: d.k, n: d.n, s: d.s, h: Object.hasOwn(p, d.k) ? Number(p[d.k]) || 0 : 0 })
    .concat(c.filter((e) => !db.DBK.has(e.k)));
  for (const e of rec.hsd) {
    if (au.has(e.k)) e.a = 1;
    else delete e.a;
  }
  rec.ahsp = mergeOwn(dbAnalyses(db), (x.ahsp?.a || []).map((a) => ({ ...a, d: a.d || '', u: 1, c: a.c || [] })));
  lockApply(ctx);
  rec.dbv = db.v;

  if (x.rab) {
    rec.rab = x.rab.r || [];
    rec.bag = x.rab.b || [];
    rec.mon = x.rab.mon || {};
    rec.buy = x.rab.buy || {};
    rec.sewa = x.rab.sewa || {};
  }
  for (const key of ['foto', 'logo']) {
    if (!x[key]) continue;
    rec.img = isObj(rec.img) ? rec.img : {};
    if (x[key].u) rec.img[key] = x[key].u;
    else delete rec.img[key];
  }
  if (x.rev) rec.revs = x.rev.L || [];
  if (x.log) rec.log = x.log.L || [];
  if (x.aud) rec.aud = { L: x.aud.L || [], s: x.aud.s ?? null };

  migKost(ctx);
  normRab(ctx);
  ctx.hooks?.normBag?.(ctx);
  buildHM(ctx);
}

/**
 * Reads the text of a project file in JSON form (a leading byte-order mark is ignored) and returns
 * its data, without touching any record. Text that is not JSON, a file of another program and a
 * file of another program is refused with "File ini bukan file proyek RAB.", a file with a field of the
 * wrong type anywhere inside with the damaged-data message naming that field.
 */
export function readProjectFile(text) {
  let x;
  try {
    x = JSON.parse(String(text ?? '').replace(/^\uFEFF/, ''));
  } catch {
    throw new Error(NOT_PROJECT);
  }
  if (!isObj(x) || x.app !== 'rab-ahsp') throw new Error(NOT_PROJECT);
  checkExchange(x);
  return x;
}
