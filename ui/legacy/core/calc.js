// Unit prices of analyses and the estimate of the whole RAB.
//
// Unit price = Σ coefficient × basic price, plus overhead and profit, rounded by the project's
// rounding step. Amounts, section sums, tax and total are computed from the rounded unit prices
// and never rounded themselves (only their display is).

import { num, roundTo } from './num.js';
import { ROM } from './words.js';
import { hsdOf, typ } from './record.js';

function price(ctx, code) {
  return Number(hsdOf(ctx, code)?.h) || 0;
}

/** Unit price rounding: step 1, 10, 100 or 1000 rupiah to the nearest (halves up); 0 keeps it. */
export function rH(ctx, x) {
  const s = num(ctx.rec.set?.rhs);
  if (!(s > 0)) return x;
  // Decimal rounding of the quotient first, so that a half computed as 12.4999999999 still goes up.
  return Math.floor(roundTo(x / s, 9) + 0.5) * s;
}

/** Σ coefficient × basic price of the analysis (a missing price counts as 0). */
export function base(ctx, a) {
  let sum = 0;
  for (const c of a.c || []) sum += (Number(c.q) || 0) * price(ctx, c.k);
  return sum;
}

/** Unit price used in the RAB: base plus overhead and profit, rounded. */
export function unit(ctx, a) {
  return rH(ctx, base(ctx, a) * (1 + num(ctx.rec.set?.oh) / 100));
}

/** Cost per unit of work by kind (A labour, B material, C equipment), before overhead. */
export function compSum(ctx, a) {
  const s = { A: 0, B: 0, C: 0 };
  for (const c of a.c || []) s[typ(ctx, c.k)] += (Number(c.q) || 0) * price(ctx, c.k);
  return s;
}

/** True when a component has no basic-price entry or a price not above 0. */
export function incomplete(ctx, a) {
  return (a.c || []).some((c) => !(Number(hsdOf(ctx, c.k)?.h) > 0));
}

/** The rounded total ("Dibulatkan"): nearest thousand rupiah, halves up. */
export function bulat(total) {
  return Math.floor(roundTo(total / 1000, 9) + 0.5) * 1000;
}

/**
 * The estimate of the record: rows with unit prices and amounts, the non-empty sections with
 * their numerals and sums, the analyses used, the component needs, and sub-total, tax and total.
 */
export function calc(ctx) {
  const rec = ctx.rec;
  const bag = rec.bag || [];
  const rab = rec.rab || [];
  const bagIdx = new Map();
  bag.forEach((b, i) => {
    if (!bagIdx.has(b.id)) bagIdx.set(b.id, i);
  });
  const first = new Map();
  for (const a of rec.ahsp || []) if (a && !first.has(a.k)) first.set(a.k, a);

  // Numerals go to the sections that have rows, in sheet order.
  const secOf = rab.map((r) => bagIdx.get(r.b) ?? 0);
  const present = [...new Set(secOf)].sort((x, y) => x - y);
  const rk = {};
  const gs = present.map((bi, pos) => {
    rk[bi] = pos;
    return { id: bag[bi]?.id ?? '', n: bag[bi]?.n ?? '', no: ROM(pos + 1), rows: [], sum: 0 };
  });

  const hsOf = new Map();
  const used = [];
  const need = {};
  let sub = 0;
  const rows = rab.map((r, i) => {
    const a = first.get(r.a) || null;
    let hs = 0;
    if (a) {
      hs = hsOf.get(a);
      if (hs === undefined) {
        hs = unit(ctx, a);
        hsOf.set(a, hs);
        used.push(a);
      }
    }
    const v = Number(r.v) || 0;
    const j = hs * v;
    const bi = secOf[i];
    const sec = gs[rk[bi]];
    sub += j;
    sec.sum += j;
    const k = sec.rows.length + 1;
    if (a) for (const c of a.c || []) need[c.k] = (need[c.k] || 0) + (Number(c.q) || 0) * v;
    const row = { r, i, a, hs, j, bi, g: sec.n, k, no: sec.no + '.' + k, u: r.u || (a && a.n) || '' };
    sec.rows.push(row);
    return row;
  });
  const ppn = (sub * num(rec.set?.ppn)) / 100;
  return { rows, gs, rk, used, need, sub, ppn, total: sub + ppn };
}
