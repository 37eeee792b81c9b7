// Unit prices of analyses and the estimate of the whole RAB.
//
// Unit price = Σ coefficient × basic price, plus overhead and profit, rounded by the project's
// rounding step. Amounts, section sums, tax and total are computed from the rounded unit prices
// and never rounded themselves (only their display is).

import { num } from './num.js';
import { ROM } from './words.js';
import { hsdOf, typ, buildHM } from './record.js';

// Nearest integer, an exact half up. A fraction a few float steps (at least 1e-9) below one half
// counts as the half, so that a price that is a half in decimal but comes out as …4999999 in
// binary still goes up.
function halfUp(q) {
  const f = Math.floor(q);
  return q - f >= 0.5 - Math.max(1e-9, 8 * Number.EPSILON * Math.abs(q)) ? f + 1 : f;
}

function roundStep(step, x) {
  return step > 0 ? halfUp(x / step) * step : x;
}

function baseIn(HM, a) {
  const cs = a.c;
  if (!cs) return 0;
  let sum = 0;
  for (let i = 0; i < cs.length; i++) {
    const e = HM.get(cs[i].k);
    if (e) sum += (Number(cs[i].q) || 0) * (Number(e.h) || 0);
  }
  return sum;
}

const hm = (ctx) => ctx.HM || buildHM(ctx);
const ohFactor = (ctx) => 1 + num(ctx.rec.set?.oh) / 100;
const stepOf = (ctx) => num(ctx.rec.set?.rhs);

/** Unit price rounding: step 1, 10, 100 or 1000 rupiah to the nearest (halves up); 0 keeps it. */
export function rH(ctx, x) {
  return roundStep(stepOf(ctx), x);
}

/** Σ coefficient × basic price of the analysis (a missing price counts as 0). */
export function base(ctx, a) {
  return baseIn(hm(ctx), a);
}

/** Unit price used in the RAB: base plus overhead and profit, rounded. */
export function unit(ctx, a) {
  return roundStep(stepOf(ctx), baseIn(hm(ctx), a) * ohFactor(ctx));
}

/** Cost per unit of work by kind (A labour, B material, C equipment), before overhead. */
export function compSum(ctx, a) {
  const s = { A: 0, B: 0, C: 0 };
  for (const c of a.c || []) s[typ(ctx, c.k)] += (Number(c.q) || 0) * (Number(hsdOf(ctx, c.k)?.h) || 0);
  return s;
}

/** True when a component has no basic-price entry or a price not above 0. */
export function incomplete(ctx, a) {
  return (a.c || []).some((c) => !(Number(hsdOf(ctx, c.k)?.h) > 0));
}

/** The rounded total ("Dibulatkan"): nearest thousand rupiah, halves up. */
export function bulat(total) {
  return halfUp(total / 1000) * 1000;
}

/**
 * The estimate of the record: rows with unit prices and amounts, the non-empty sections with
 * their numerals and sums, the analyses used, the component needs, and sub-total, tax and total.
 */
export function calc(ctx) {
  const rec = ctx.rec;
  const bag = rec.bag || [];
  const rab = rec.rab || [];
  const list = rec.ahsp || [];
  const HM = hm(ctx);
  const factor = ohFactor(ctx);
  const step = stepOf(ctx);
  const bagIdx = new Map();
  bag.forEach((b, i) => {
    if (!bagIdx.has(b.id)) bagIdx.set(b.id, i);
  });

  // Position of the first analysis of a code: through the index of `buildHM` while it points at
  // the code, else through a map of the list built once for this estimate.
  const AM = ctx.AM;
  let firstAt = null;
  const posOf = (code) => {
    const i = AM?.get(code);
    if (i !== undefined && list[i]?.k === code) return i;
    if (!firstAt) {
      firstAt = new Map();
      list.forEach((a, x) => {
        if (a && !firstAt.has(a.k)) firstAt.set(a.k, x);
      });
    }
    return firstAt.get(code) ?? -1;
  };

  // Numerals go to the sections that have rows, in sheet order.
  const secOf = rab.map((r) => bagIdx.get(r.b) ?? 0);
  const present = [...new Set(secOf)].sort((x, y) => x - y);
  const rk = {};
  const gs = present.map((bi, pos) => {
    rk[bi] = pos;
    return { id: bag[bi]?.id ?? '', n: bag[bi]?.n ?? '', no: ROM(pos + 1), rows: [], sum: 0 };
  });

  // Per analysis, once: its unit price and the run of its components in `slot`/`coef`. Needs are
  // summed per slot (codes in order of first use) and written out as an object at the end.
  const infoAt = new Array(list.length);
  const comp = new Map();
  const needQ = [];
  const slot = [];
  const coef = [];
  const used = [];
  let sub = 0;
  const rows = rab.map((r, i) => {
    const at = posOf(r.a);
    const a = at >= 0 ? list[at] : null;
    let info = null;
    if (a) {
      info = infoAt[at];
      if (!info) {
        let sum = 0;
        const from = slot.length;
        for (const c of a.c || []) {
          let m = comp.get(c.k);
          if (!m) {
            m = { h: Number(HM.get(c.k)?.h) || 0, s: needQ.length };
            comp.set(c.k, m);
            needQ.push(0);
          }
          const q = Number(c.q) || 0;
          sum += q * m.h;
          slot.push(m.s);
          coef.push(q);
        }
        info = { hs: roundStep(step, sum * factor), from, to: slot.length };
        infoAt[at] = info;
        used.push(a);
      }
    }
    const hs = info ? info.hs : 0;
    const v = Number(r.v) || 0;
    const j = hs * v;
    const sec = gs[rk[secOf[i]]];
    sub += j;
    sec.sum += j;
    if (info) for (let x = info.from; x < info.to; x++) needQ[slot[x]] += coef[x] * v;
    const k = sec.rows.length + 1;
    const row = { r, i, a, hs, j, bi: secOf[i], g: sec.n, k, no: sec.no + '.' + k, u: r.u || (a && a.n) || '' };
    sec.rows.push(row);
    return row;
  });
  const need = {};
  for (const [code, m] of comp) need[code] = needQ[m.s];
  const ppn = (sub * num(rec.set?.ppn)) / 100;
  return { rows, gs, rk, used, need, sub, ppn, total: sub + ppn };
}
