// Payment terms and the contractor's cash flow before VAT: down payment, terms at progress
// thresholds of the planned S-curve, retention and its release after the maintenance period,
// weekly spending against receipts and the largest working capital. Pure.

import { num, numID } from '../estimate/num.js';

/** Bounds of the numeric term settings (days for the delays, percent for the rest). */
export const TER_LIM = { um: 100, ret: 100, lag: 3650, mp: 3650, bo: 200 };
/** At most this many terms. */
export const MAXTER = 50;
export const TL0 = '25, 50, 75, 100';

const clamp = (v, hi) => Math.min(hi, Math.max(0, v));

/** The payment-term settings of `set` (the project settings) with every default filled in. */
export function TER(set = {}) {
  const t = set.ter && typeof set.ter === 'object' ? set.ter : {};
  const oh = num(set.oh);
  const val = (k, d) => {
    const v = Number(t[k]);
    return t[k] != null && t[k] !== '' && Number.isFinite(v) && v >= 0 ? clamp(v, TER_LIM[k]) : d;
  };
  return {
    um: val('um', 20),
    ret: val('ret', 5),
    lag: val('lag', 14),
    mp: val('mp', 180),
    tl: typeof t.tl === 'string' ? t.tl : TL0,
    bo: val('bo', Math.round(100 / (1 + oh / 100))),
    per: t.per === 'b' ? 'b' : 'm',
  };
}

/**
 * Stores one field: `tl` and `per` as entered; numbers read in Indonesian form, removed (back to
 * the default) when empty, unreadable or negative, and cut to their bound.
 */
export function terSet(set, key, value) {
  const t = set.ter && typeof set.ter === 'object' ? set.ter : (set.ter = {});
  if (key === 'tl' || key === 'per') {
    t[key] = String(value ?? '');
    return;
  }
  if (!Object.hasOwn(TER_LIM, key)) return;
  const s = String(value ?? '').trim();
  const v = /\d/.test(s) ? numID(s) : NaN;
  if (!Number.isFinite(v) || v < 0 || /^-/.test(s)) delete t[key];
  else t[key] = clamp(v, TER_LIM[key]);
}

/** The thresholds of a threshold text: numbers in (0, 100], unique, ascending, ending at 100. */
export function thresholds(tl) {
  const seen = new Set();
  for (const piece of String(tl ?? '').split(/[,;\s]+/)) {
    if (!piece) continue;
    const v = numID(piece);
    if (/\d/.test(piece) && v > 0 && v <= 100) seen.add(v);
  }
  const out = [...seen].sort((a, b) => a - b).slice(0, MAXTER - 1);
  if (!out.length || out[out.length - 1] < 100) out.push(100);
  return out;
}

/**
 * The cash flow from the settings `T` (see TER), the contract value `K` before VAT, the VAT rate
 * `ppn` (a fraction) and the planned cost per week `wk`. Weeks are numbered from 1; the arrays
 * `out`, `inn` and `cum` hold week k at index k − 1.
 */
export function terFlow(T, K, ppn, wk = []) {
  const pW = wk.length;
  const lw = Math.ceil(T.lag / 7);
  const cum = [];
  let c = 0;
  for (const x of wk) cum.push((c += Number(x) || 0));
  const weekOf = (p) => {
    if (!K) return 1;
    const i = cum.findIndex((x) => (x / K) * 100 >= p - 1e-6);
    return i >= 0 ? i + 1 : Math.max(1, pW);
  };
  let prev = 0;
  const L = thresholds(T.tl).map((p, i) => {
    const w = weekOf(p);
    const pr = ((p - prev) / 100) * K;
    prev = p;
    const pu = (pr * T.um) / 100;
    const re = (pr * T.ret) / 100;
    return { no: i + 1, p, w, pw: w + lw, pr, pu, re, net: pr - pu - re };
  });
  const um = (K * T.um) / 100;
  const ret = (K * T.ret) / 100;
  const rw = pW + Math.ceil(T.mp / 7) + lw;
  const W = Math.max(pW, 1, ...L.map((t) => t.pw));
  const out = new Array(W).fill(0);
  const inn = new Array(W).fill(0);
  for (let k = 0; k < pW; k++) out[k] = ((Number(wk[k]) || 0) * T.bo) / 100;
  inn[0] += um;
  for (const t of L) inn[t.pw - 1] += t.net;
  const bal = [];
  let run = 0;
  let low = 0;
  for (let k = 0; k < W; k++) {
    run += inn[k] - out[k];
    bal.push(run);
    if (run < low) low = run;
  }
  return { T, K, L, um, ret, rw, ppn, W, out, inn, cum: bal, mk: low < 0 ? -low : 0, bt: K * (1 - T.bo / 100) };
}

/** The cash flow of an estimate `est` and its plan (null without planned items). */
export function terCalc(set, est, plan) {
  return terFlow(TER(set), est.sub, num(set.ppn) / 100, plan ? plan.wk : []);
}

/** The first and last date of week k when the plan has a calendar, else null. */
export const wkDate = (plan, k) => (plan && plan.cal ? plan.wlab(k) : null);
