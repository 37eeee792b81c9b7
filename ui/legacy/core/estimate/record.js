// The estimator's project record: the context every core function works on, the fresh record,
// component kinds, the price and analysis indexes, custom component codes and the row
// normalisation that runs on every load.
//
// Every core function of the estimator takes the context `ctx` as its first argument:
//   ctx.rec    the open project record (changed in place by the operations that edit it);
//   ctx.db     the loaded reference database (`loadDB` in db.js);
//   ctx.HM     code → basic-price entry, rebuilt by `buildHM` (never stored);
//   ctx.hooks  functions of other estimator modules that the core calls at fixed points:
//                normBag(ctx)            section normalisation, run on every load;
//                smkkSync(ctx)           keeps the safety-cost price current, run by `buildHM`;
//                wlMatch(ctx, q, unit)   work-list matcher, first results of `ahspFind`;
//   ctx.lastFull  number of full matches of the most recent `search`.
// The page keeps one context (`createCtx`) and replaces `ctx.rec` when another project is opened.
// The core never saves or redraws: after an operation that changes the record the caller commits.

/** A new context over a loaded database; `rec` defaults to the fresh record. */
export function createCtx(db, rec = freshRecord(), hooks = {}) {
  return { db, rec, HM: new Map(), AM: new Map(), hooks, lastFull: 0 };
}

/** The record of a project with nothing stored; `initDB` fills in prices, analyses and sections. */
export function freshRecord() {
  return { set: { oh: 10, ppn: 11, proyek: 'Proyek contoh' } };
}

/** Component kinds: A labour, B material, C equipment, with their names in sheets and reports. */
export const KINDS = Object.freeze({
  A: Object.freeze({ sheet: 'Upah', report: 'Tenaga kerja' }),
  B: Object.freeze({ sheet: 'Bahan', report: 'Bahan' }),
  C: Object.freeze({ sheet: 'Alat', report: 'Peralatan' }),
});

/** True for a custom component code ("Kost-3"). */
export function isKost(code) {
  return typeof code === 'string' && code.startsWith('Kost-');
}

/** Kind of a component code: "A", "B" or "C"; a custom code carries its own kind (default "B"). */
export function typ(ctx, code) {
  const k = String(code ?? '');
  if (k.startsWith('L.')) return 'A';
  if (k.startsWith('E.')) return 'C';
  if (isKost(k)) {
    const t = hsdOf(ctx, k)?.t;
    return t === 'A' || t === 'C' ? t : 'B';
  }
  return 'B';
}

/**
 * Rebuilds the code → basic-price index `HM` (and the code → analysis position index behind
 * `ahspOf`), after letting the safety-cost module bring its price up to date. Run after any change
 * of basic prices or analyses and at the start of every redraw. Returns `HM`.
 */
export function buildHM(ctx) {
  ctx.hooks?.smkkSync?.(ctx);
  const HM = new Map();
  for (const e of ctx.rec.hsd || []) if (e && !HM.has(e.k)) HM.set(e.k, e);
  const AM = new Map();
  (ctx.rec.ahsp || []).forEach((a, i) => {
    if (a && !AM.has(a.k)) AM.set(a.k, i);
  });
  ctx.HM = HM;
  ctx.AM = AM;
  return HM;
}

/** Basic-price entry of a code, or undefined. */
export function hsdOf(ctx, code) {
  return (ctx.HM || buildHM(ctx)).get(code);
}

/** First analysis in list order with that code, or undefined. */
export function ahspOf(ctx, code) {
  const L = ctx.rec.ahsp || [];
  // The index may be older than the list; trust it only while it still points at the code.
  const i = ctx.AM?.get(code);
  if (i !== undefined && L[i]?.k === code) return L[i];
  return L.find((a) => a && a.k === code);
}

/** Label of a component: its own label, else the basic-price name, else the code. */
export function cname0(ctx, c) {
  return c.n || hsdOf(ctx, c.k)?.n || c.k;
}

const KOST_N = /^Kost-(\d+)$/;

/** The next free custom code: "Kost-" and the smallest number from 1 not used anywhere. */
export function nextKost(ctx) {
  const used = new Set();
  const see = (k) => {
    const m = KOST_N.exec(k);
    if (m) used.add(Number(m[1]));
  };
  for (const e of ctx.rec.hsd || []) see(e.k);
  for (const a of ctx.rec.ahsp || []) for (const c of a.c || []) see(c.k);
  let n = 1;
  while (used.has(n)) n++;
  return 'Kost-' + n;
}

/** The code `nextKost` would give now (shown before a custom component is created). */
export const peekKost = nextKost;

/**
 * Appends a custom basic-price entry and rebuilds the index. `kind` other than "A"/"B"/"C" is
 * taken as material. Returns the new code.
 */
export function addKost(ctx, kind, name, unit, price) {
  const k = nextKost(ctx);
  const h = Number(price);
  const t = kind === 'A' || kind === 'B' || kind === 'C' ? kind : 'B';
  (ctx.rec.hsd ||= []).push({ k, n: String(name ?? '').trim(), s: String(unit ?? '').trim(), h: Number.isFinite(h) ? h : 0, t });
  buildHM(ctx);
  return k;
}

/** Codes of the analyses whose components use the code, in list order. */
export function kostUse(ctx, code) {
  return (ctx.rec.ahsp || []).filter((a) => (a.c || []).some((c) => c.k === code)).map((a) => a.k);
}

const OLD_KOST = /^Kost\/user-(\d+)$/;

function renameKeys(obj, rename) {
  if (!obj || typeof obj !== 'object') return;
  for (const key of Object.keys(obj)) {
    const to = rename(key);
    if (to === key) continue;
    if (!(to in obj)) obj[to] = obj[key];
    delete obj[key];
  }
}

/**
 * Converts old custom codes "Kost/user-N" to "Kost-N" in basic prices, analysis components, the
 * purchase and rental settings and the price-source notes. Returns how many basic-price entries
 * were converted.
 */
export function migKost(ctx) {
  const rec = ctx.rec;
  const rename = (k) => (typeof k === 'string' ? k.replace(OLD_KOST, 'Kost-$1') : k);
  let count = 0;
  for (const e of rec.hsd || []) {
    const k = rename(e.k);
    if (k !== e.k) {
      e.k = k;
      count++;
    }
  }
  for (const a of rec.ahsp || []) for (const c of a.c || []) c.k = rename(c.k);
  renameKeys(rec.buy, rename);
  renameKeys(rec.sewa, rename);
  renameKeys(rec.set?.src, rename);
  renameKeys(rec.set?.sa, rename);
  return count;
}

const B36 = '0123456789abcdefghijklmnopqrstuvwxyz';

function randomId() {
  let s = 'r';
  for (let i = 0; i < 7; i++) s += B36[Math.floor(Math.random() * 36)];
  return s;
}

/** A new row id ("r" and 7 random base-36 characters) not used by any row of the record. */
export function newRowId(ctx, taken = new Set((ctx.rec.rab || []).map((r) => r.id))) {
  let id;
  do id = randomId(); while (taken.has(id));
  return id;
}

/**
 * Row normalisation on load: project id "p0" when absent, rows with detail rows take their volume
 * from them, rows without id get one.
 */
export function normRab(ctx) {
  const rec = ctx.rec;
  if (!rec.pid) rec.pid = 'p0';
  if (!Array.isArray(rec.rab)) rec.rab = [];
  const taken = new Set(rec.rab.map((r) => r.id).filter(Boolean));
  for (const r of rec.rab) {
    if (Array.isArray(r.bv) && r.bv.length && !r.vm) r.vm = 'r';
    if (!r.id) {
      r.id = newRowId(ctx, taken);
      taken.add(r.id);
    }
  }
}
