// The document data record that the estimator hands to the other modules (`docData`): the
// estimate with its sections and items, the schedule summary, and the parts other modules of the
// estimator add (progress, payment terms, revisions, field reports, logo).

import { num } from '../estimate/num.js';
import { hsdOf, typ } from '../estimate/record.js';
import { compSum } from '../estimate/calc.js';
import { cname } from './labour.js';
import { crewList } from './texts.js';

/** The schedule summary of a plan (`docData().plan`). */
export function planSummary(p) {
  const wl = [];
  if (p.cal) for (let k = 1; k <= p.W; k++) wl.push(p.wlab(k));
  return {
    T: p.T, W: p.W, kal: p.kal, hk: p.J.hk, jk: p.J.jk, t0: p.t0, wk: p.wk.slice(), wl, peak: p.peak,
    res: Object.values(p.res).map((t) => ({ n: t.n, t: t.t, s: t.s, q: t.q, peak: t.peak })),
  };
}

/**
 * The record for the estimate `est` of `ctx` and its plan `p` (null without items). `ext` gives
 * what other parts of the estimator own, each optional:
 *   monL the highest monitored week; mon(rowId) → cumulative % per week 1..monL;
 *   ter payment-term settings; krev contract revision id; revs saved revisions; log field reports;
 *   logo company logo as a data URL.
 */
export function docData(ctx, est, p, ext = {}) {
  const set = ctx.rec.set || {};
  const monL = Number(ext.monL) || 0;
  const rows = est.rows.map((o, i) => {
    const a = o.a;
    const it = p?.it[i];
    const planned = it && it.D > 0;
    const sums = a ? compSum(ctx, a) : { A: 0, B: 0, C: 0 };
    return {
      id: o.r.id, no: o.no, g: o.g, u: o.u, k: a ? a.k : '', n: a ? a.n || '' : '', s: a ? a.s || '' : '',
      v: Number(o.r.v) || 0, hs: o.hs, j: o.j, up: sums.A, bh: sums.B, al: sums.C,
      comp: a ? (a.c || []).map((c) => {
        const e = hsdOf(ctx, c.k);
        return { k: c.k, n: cname(ctx, c), t: typ(ctx, c.k), q: Number(c.q) || 0, s: e ? e.s ?? '' : '', h: e ? Number(e.h) || 0 : 0 };
      }) : [],
      ifk: o.r.ifk || '', sg: o.r.sg || '',
      d0: planned ? it.s : 0, d1: planned ? it.e : 0, D: planned ? it.D : 0,
      w0: planned ? p.wof(it.s) : 0, w1: planned ? p.wof(it.e) : 0,
      crew: planned ? crewList(it.crew, p) : [], eq: planned ? crewList(it.eq, p) : [],
      mon: monL && ext.mon ? ext.mon(o.r.id) : [],
    };
  });
  return {
    set: JSON.parse(JSON.stringify(set)), oh: num(set.oh), ppn: num(set.ppn), sub: est.sub, ppnV: est.ppn, total: est.total,
    gs: est.gs.map((g) => ({ n: g.n, no: g.no, sum: g.sum })), rows, plan: p ? planSummary(p) : null, monL,
    ter: ext.ter || {}, krev: ext.krev || '', revs: ext.revs || [], log: ext.log || [], logo: ext.logo || '',
  };
}
