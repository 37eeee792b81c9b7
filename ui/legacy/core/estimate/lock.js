// The project's AHSP version lock: the analyses a project uses are frozen in the record
// (`set.lock`), so that its unit prices do not move when a newer database arrives.

import { ahspOf } from './record.js';
import { unit } from './calc.js';
import { initDB, dbAnalysis, dbByCode } from './db.js';

function frozen(a) {
  return {
    n: a.n, s: a.s, d: a.d || '', g: a.g || '',
    c: (a.c || []).map((c) => (c.n !== undefined ? { k: c.k, q: c.q, n: c.n } : { k: c.k, q: c.q })),
  };
}

/**
 * Adds to the lock every database analysis that a RAB row uses and the lock does not hold yet;
 * locked codes are never refreshed. Runs in every commit. Returns how many were added.
 */
export function lockSnap(ctx) {
  const L = ctx.rec.set?.lock;
  if (!L) return 0;
  L.a ||= {};
  let added = 0;
  for (const r of ctx.rec.rab || []) {
    if (Object.hasOwn(L.a, r.a)) continue;
    const a = ahspOf(ctx, r.a);
    if (a && !a.u) {
      L.a[r.a] = frozen(a);
      added++;
    }
  }
  return added;
}

/**
 * Switches the lock on (a new lock of the database version and today's UTC date, then a
 * snapshot) or off (the lock is removed and the database loaded again). Returns whether a lock
 * exists. The caller commits and redraws.
 */
export function lock(ctx, on, now = new Date()) {
  const set = ctx.rec.set;
  if (on) {
    if (!set.lock) set.lock = { v: ctx.db.v, t: now.toISOString().slice(0, 10), a: {} };
    lockSnap(ctx);
  } else {
    delete set.lock;
    initDB(ctx);
  }
  return !!set.lock;
}

/** State of the lock: {on, v, t, n locked analyses, dbv current database version}. */
export function lockInfo(ctx) {
  const L = ctx.rec.set?.lock;
  return {
    on: !!L,
    v: L?.v || '',
    t: L?.t || '',
    n: L ? Object.keys(L.a || {}).length : 0,
    dbv: ctx.db.v,
  };
}

// Components as a comparable key: code and coefficient to 6 significant digits, sorted.
function compKey(c) {
  return (c || []).map((x) => x.k + ':' + (Number(x.q) || 0).toPrecision(6)).sort().join('|');
}


/**
 * Locked analyses whose database analysis changed components or coefficients, or is gone:
 * {k, n, s, hsLock, hsNew (null when gone), gone}, with today's prices.
 */
export function lockDiff(ctx) {
  const locked = ctx.rec.set?.lock?.a || {};
  const byCode = dbByCode(ctx.db);
  const out = [];
  for (const [k, f] of Object.entries(locked)) {
    const x = byCode.get(k);
    const cur = x ? dbAnalysis(ctx.db, x) : null;
    if (cur && compKey(cur.c) === compKey(f.c)) continue;
    out.push({
      k, n: f.n, s: f.s,
      hsLock: unit(ctx, { k, ...f }),
      hsNew: cur ? unit(ctx, cur) : null,
      gone: !cur,
    });
  }
  return out;
}
