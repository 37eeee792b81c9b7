// The whole plan of an estimate: analyses, crew sizes and durations (with the search for the
// fewest workers in contract mode), the network, the SMKK item over the whole time, crews and
// resource tallies, the calendar, weekly costs and weekly peak head-counts.

import { hsdOf, typ } from '../estimate/record.js';
import { JD, limits } from './settings.js';
import { anaOf, durOf, cname, unitKind } from './labour.js';
import { netOf, span } from './network.js';
import { calOf } from './calendar.js';
import { isoOf } from './dates.js';
import { ceilT, ceilLoad } from './round.js';

/** Durations of all rows for the per-item limit `t` (null in ideal mode). */
function durations(est, t, J, A, lim) {
  return est.rows.map((o, i) => durOf(o, t, J, A[i], lim));
}

/**
 * The per-item day limit of contract mode: { t, ok }. Infinity when one key worker per item
 * already fits the contract time; else the largest limit that fits (binary search); 1 with
 * ok = false when not even that fits.
 */
function contractLimit(est, J, A, lim, net, Tk) {
  let mo = 1;
  for (const a of A) if (a) mo = Math.max(mo, a.key ? Math.ceil(a.oh) : 1);
  const endWith = (t) => span(net, durations(est, t, J, A, lim).map((x) => x.D), lim.sc).T;
  if (endWith(mo) <= Tk) return { t: Infinity, ok: true };
  if (endWith(1) > Tk) return { t: 1, ok: false };
  let lo = 1;
  let hi = mo;
  while (lo < hi) {
    const mid = Math.ceil((lo + hi) / 2);
    if (endWith(mid) <= Tk) lo = mid;
    else hi = mid - 1;
  }
  return { t: lo, ok: true };
}

// The non-material components of an analysis merged by code and display name, with what their
// tallies need: [{ key, k, n, t, q coefficient, e basic-price entry, kind of unit }].
function resOf(ctx, a) {
  const merged = new Map();
  for (const c of a.c || []) {
    const q = Number(c.q) || 0;
    const t = typ(ctx, c.k);
    if (!(q > 0) || t === 'B') continue;
    const n = cname(ctx, c);
    const key = `${c.k}|${n}`;
    const m = merged.get(key);
    if (m) m.q += q;
    else {
      const e = hsdOf(ctx, c.k);
      merged.set(key, { key, k: c.k, n, t, q, e, kind: t === 'C' ? unitKind(e?.s) : '' });
    }
  }
  return [...merged.values()];
}

// Crews, equipment and resource tallies of the planned items; day loads by difference arrays.
function resources(ctx, est, it, J, T) {
  const res = {};
  const diff = new Map();
  const memo = new Map();
  for (const p of it) {
    if (!(p.D > 0) || !p.o.a) continue;
    const v = Number(p.o.r.v) || 0;
    let list = memo.get(p.o.a);
    if (!list) memo.set(p.o.a, (list = resOf(ctx, p.o.a)));
    for (const m of list) {
      const q = m.q * v;
      if (!(q > 0)) continue;
      let count;
      if (m.t === 'A') count = ceilT(q / p.D);
      else count = m.kind === 'jam' ? ceilT(q / (p.D * J.jk)) : m.kind === 'hari' ? ceilT(q / p.D) : 0;
      let tally = res[m.key];
      if (!tally) {
        tally = { k: m.k, n: m.n, s: m.e?.s ?? '', h: Number(m.e?.h) || 0, t: m.t, q: 0, day: null, peak: 0 };
        res[m.key] = tally;
        diff.set(m.key, new Float64Array(T + 2));
      }
      tally.q += q;
      if (!count) continue;
      (m.t === 'A' ? p.crew : p.eq).push([m.key, count]);
      const dd = diff.get(m.key);
      const per = m.t === 'A' ? q / p.D : count;
      dd[p.s] += per;
      dd[p.e + 1] -= per;
    }
  }
  for (const [key, dd] of diff) {
    const t = res[key];
    const day = new Float64Array(T + 1);
    let run = 0;
    let peak = 0;
    for (let d = 1; d <= T; d++) {
      run += dd[d];
      const x = t.t === 'A' ? ceilLoad(run) : Math.max(0, Math.round(run));
      day[d] = x;
      if (x > peak) peak = x;
    }
    t.day = day;
    t.peak = peak;
  }
  return res;
}

/**
 * The plan (`plan`) of the estimate `est` (result of `calc` on `ctx`). See the folder's README for
 * the fields; every date is a "YYYY-MM-DD" text.
 */
export function plan(ctx, est) {
  const J = JD(ctx);
  const lim = limits(ctx, J);
  const memo = new Map();
  const A = est.rows.map((o) => anaOf(ctx, o, J, memo));
  const Tk = J.kt > 0 ? Math.floor((J.kt * J.hk) / 7) : 0;
  const ideal = J.mode !== 'kontrak';
  const net = netOf(ctx, est, A);
  let t = null;
  let ok = true;
  if (!ideal && Tk > 0) ({ t, ok } = contractLimit(est, J, A, lim, net, Tk));
  const du = durations(est, t, J, A, lim);
  const D = du.map((x) => x.D);
  const run = span(net, D, lim.sc);
  const T = run.T;
  const it = est.rows.map((o, i) => {
    const [s, e] = run.se[i];
    const planned = !!o.a && D[i] > 0;
    return {
      o, A: A[i], sug: du[i].sug, sugN: du[i].sugN, n: du[i].n, D: planned ? D[i] : 0,
      s: planned ? s : 0, e: planned ? e : 0, why: run.why[i], crew: [], eq: [],
    };
  });
  if (T > 0) {
    for (const p of it) {
      if (p.o.a?.k === 'SMKK' && p.D > 0) Object.assign(p, { s: 1, e: T, D: T, why: 'sepanjang waktu pelaksanaan (biaya penerapan SMKK)' });
    }
  }
  const res = resources(ctx, est, it, J, T);
  return { ...timeline(J, T, it, res), it, res, J, Tk, ok, t, gs: run.gs, cs: lim.sc, lt: lim.lt, cap: lim.cap, ideal };
}

// The calendar, weeks, weekly costs and head-counts of a plan of T work days.
function timeline(J, T, it, res) {
  const cal = calOf(J, T);
  const hk = J.hk;
  const wof = cal ? (d) => Math.floor((cal.days[d] - cal.d0) / 7) + 1 : (d) => Math.ceil(d / hk);
  const pos = cal ? (d) => (cal.days[d] - cal.d0) / 7 : (d) => (d - 1) / hk;
  const posE = cal ? (d) => (cal.days[d] - cal.d0 + 1) / 7 : (d) => d / hk;
  const dts = [''];
  if (cal) for (let d = 1; d < cal.days.length; d++) dts.push(isoOf(cal.days[d]));
  const dt = (d) => (cal && d >= 1 && d < cal.days.length ? dts[d] : '');
  const wlab = (k) => (cal ? [isoOf(cal.d0 + 7 * (k - 1)), isoOf(cal.d0 + 7 * (k - 1) + 6)] : null);
  const W = T > 0 ? Math.max(1, wof(T)) : 1;
  const weekOf = new Int32Array(T + 1);
  for (let d = 1; d <= T; d++) weekOf[d] = wof(d);
  const dayCost = new Float64Array(T + 2);
  for (const p of it) {
    if (!(p.D > 0)) continue;
    const per = p.o.j / p.D;
    dayCost[p.s] += per;
    dayCost[p.e + 1] -= per;
  }
  const wk = new Array(W).fill(0);
  const wkTk = new Array(W).fill(0);
  const labour = Object.values(res).filter((x) => x.t === 'A' && x.day);
  let run = 0;
  for (let d = 1; d <= T; d++) {
    run += dayCost[d];
    const w = weekOf[d] - 1;
    wk[w] += run;
    let heads = 0;
    for (const x of labour) heads += x.day[d];
    if (heads > wkTk[w]) wkTk[w] = heads;
  }
  const kal = T > 0 ? (cal ? cal.days[T] - cal.d0 + 1 : Math.ceil((T * 7) / hk)) : 0;
  return {
    T, W, wk, wkTk, peak: wkTk.reduce((m, x) => (x > m ? x : m), 0), kal, cal: !!cal, t0: cal ? cal.t0 : '', dts,
    calCut: cal ? cal.cut : 0, wof, pos, posE, wlab, dt,
  };
}
