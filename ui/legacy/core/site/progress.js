// Progress monitoring: the weekly map of realised cumulative percentages per RAB row, compared
// with the planned percentages of the work plan.
//
// The map `mon` is stored in the project record: week number → row id → cumulative % (0–100).
// A week holds only the rows entered in that week; a row without an entry carries the value of
// its latest earlier week.

import { num, roundTo, fxd } from '../estimate/num.js';

// Float noise allowed on the thresholds of a critical contract.
const EPS = 1e-9;

function pctOf(v) {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) ? Math.min(100, Math.max(0, n)) : null;
}

/** Week numbers of the map with at least one entry, ascending. */
export function monWeeks(mon) {
  if (!mon || typeof mon !== 'object') return [];
  return Object.keys(mon)
    .map(Number)
    .filter((k) => Number.isInteger(k) && k >= 1 && mon[k] && typeof mon[k] === 'object' && Object.keys(mon[k]).length > 0)
    .sort((a, b) => a - b);
}

/** The largest week number with entries; 0 when none. */
export function monLast(mon) {
  const w = monWeeks(mon);
  return w.length ? w[w.length - 1] : 0;
}

/**
 * The realised % of row `id` at week `w`: the entry of the latest week ≤ w that has one, with
 * `from` the week it came from (0 when none; the value is then 0).
 */
export function monAt(mon, id, w) {
  const weeks = monWeeks(mon);
  for (let x = weeks.length - 1; x >= 0; x--) {
    const k = weeks[x];
    if (k > w) continue;
    const v = pctOf(mon[k][id]);
    if (v !== null) return { v, from: k };
  }
  return { v: 0, from: 0 };
}

/** The realised % of row `id` at week `w` (0 when nothing was entered up to then). */
export function monPct(mon, id, w) {
  return monAt(mon, id, w).v;
}

/**
 * A typed entry as a percentage: in volume mode (`mode` "v") the installed volume over the row's
 * volume (0 when the volume is not above 0); clamped to 0–100. Empty text gives null (no entry).
 */
export function entryPct(text, mode, volume) {
  if (text === null || text === undefined || String(text).trim() === '') return null;
  const n = num(text);
  let p = n;
  if (mode === 'v') {
    const vol = Number(volume) || 0;
    p = vol > 0 ? (n / vol) * 100 : 0;
  }
  return Math.min(100, Math.max(0, p));
}

/**
 * Sets the entry of row `id` in week `w` to `pct`; null removes it, and a week left empty is
 * removed, so the earlier value carries again. Changes `mon` in place.
 */
export function monSet(mon, w, id, pct) {
  const k = String(w);
  if (pct === null || pct === undefined) {
    if (mon[k]) {
      delete mon[k][id];
      if (Object.keys(mon[k]).length === 0) delete mon[k];
    }
    return mon;
  }
  const v = pctOf(pct);
  if (v === null) return mon;
  if (!mon[k] || typeof mon[k] !== 'object') mon[k] = {};
  mon[k][id] = v;
  return mon;
}

/** Planned % of an item plan `it` up to week `w` of plan `p` (0 when unplanned), at most 100. */
export function planPct(it, w, p) {
  if (!it || !p || !(it.D > 0)) return 0;
  let n = 0;
  for (let d = it.s; d <= it.e; d++) if (p.wof(d) <= w) n++;
  return Math.min(100, (n / it.D) * 100);
}

/** Sets every item with an analysis to its planned % of week `w`, rounded to two decimals. */
export function fillFromPlan(mon, est, p, w) {
  est.rows.forEach((o, i) => {
    if (!o.a) return;
    monSet(mon, w, o.r.id, roundTo(planPct(p?.it[i], w, p), 2));
  });
  return mon;
}

/**
 * The monitoring result for report week `w`: per item with an analysis its weight (share of the
 * subtotal in %), planned and realised % and weights; totals P, R and the deviation d = R − P;
 * `real` the realised cumulative weight of every week 1 … latest entered week.
 */
export function monData(est, p, mon, w) {
  const sub = est.sub;
  const rows = [];
  let P = 0;
  let R = 0;
  est.rows.forEach((o, i) => {
    if (!o.a) return;
    const wt = sub ? (o.j / sub) * 100 : 0;
    const pp = planPct(p?.it[i], w, p);
    const at = monAt(mon, o.r.id, w);
    const bp = (wt * pp) / 100;
    const br = (wt * at.v) / 100;
    P += bp;
    R += br;
    rows.push({ o, i, id: o.r.id, wt, pp, rp: at.v, from: at.from, bp, br });
  });
  const last = monLast(mon);
  const real = [];
  for (let k = 1; k <= last; k++) {
    let s = 0;
    for (const x of rows) s += (x.wt * monPct(mon, x.id, k)) / 100;
    real.push(s);
  }
  return { w, rows, P, R, d: R - P, real };
}

/** The realised cumulative weight per week 1 … latest entered week; null without entries. */
export function realList(est, mon) {
  const last = monLast(mon);
  return last ? monData(est, null, mon, last).real : null;
}

/**
 * Critical contract: behind plan by more than 10 % while the plan is below 70 %, or by more than
 * 5 % from 70 % on; thresholds compared with a 1e-9 tolerance. Gives the limit text or null.
 */
export function monKrit(d, P) {
  if (!(d < 0)) return null;
  const late = -d;
  if (P < 70 - EPS) return late > 10 + EPS ? '10% pada rencana 0–70%' : null;
  return late > 5 + EPS ? '5% pada rencana 70–100%' : null;
}

/** The status text of deviation `d` at planned cumulative `P`. */
export function monStat(d, P) {
  if (Math.abs(d) < 0.005) return 'Sesuai rencana';
  if (d > 0) return 'Lebih cepat dari rencana';
  const lim = monKrit(d, P);
  if (lim) {
    return `KONTRAK KRITIS: terlambat ${fxd(-d, 2)}% (batas ${lim}). Perlu rapat pembuktian (show cause meeting) dan rencana percepatan.`;
  }
  return 'Terlambat dari rencana';
}

/** A signed percentage with `dec` decimals and a decimal comma: "+1,50" / "-2,00" / "0,00". */
export function signPct(d, dec = 2) {
  const r = roundTo(d, dec);
  return (r > 0 ? '+' : '') + fxd(r, dec);
}

/** The report week shown by default: the latest week with entries, or 1. */
export function monWeek0(mon) {
  return monLast(mon) || 1;
}
