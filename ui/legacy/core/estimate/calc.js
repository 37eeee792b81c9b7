// Unit prices of analyses and the estimate of the whole RAB.
//
// Every money figure is carried at the precision it is shown with, so that each printed figure
// follows from the figures printed beside it:
//   - inside an analysis, in sen (two decimals): each component's coefficient × basic price, the
//     kind sums, their total D, overhead and profit E = D × BU&K %, and F = D + E;
//   - the unit price is F, or F rounded by the project's rounding step;
//   - a RAB amount is the volume as shown (four decimals) × the unit price, in whole rupiah;
//     section sums, "Jumlah", PPN (whole rupiah) and the total add those up.
// The workbook's formulas round at the same places (ROUND(…, 2) and ROUND(…, 0)).

import { num, roundTo } from './num.js';
import { ROM } from './words.js';
import { hsdOf, typ, buildHM } from './record.js';

// Nearest integer, an exact half up. A fraction a few float steps (at least 1e-9) below one half
// counts as the half, so that a price that is a half in decimal but comes out as …4999999 in
// binary still goes up.
function halfUp(q) {
  const f = Math.floor(q);
  return q - f >= 0.5 - Math.max(1e-9, 8 * Number.EPSILON * Math.abs(q)) ? f + 1 : f;
}

/** `x` rounded to a multiple of `step` (halves up); a step not above 0 keeps it. */
export function roundStep(step, x) {
  return step > 0 ? halfUp(x / step) * step : x;
}

// Halves away from zero, as a spreadsheet's ROUND does.
const away = (x, m) => (x < 0 ? -halfUp(-x * m) : halfUp(x * m)) / m;

/** Money in sen: two decimals, halves away from zero. */
export const sen = (x) => away(Number(x) || 0, 100);

/** Money in whole rupiah, halves away from zero. */
export const rupiah = (x) => away(Number(x) || 0, 1);

/** A quantity as it is shown: four decimals (as `fq` rounds it). */
export const qty4 = (x) => {
  const v = Number(x) || 0;
  const m = v * 1e4;
  const r = Math.round(m);
  // Most volumes have at most four decimals: the integer over 10⁴ is the same double.
  return Math.abs(m - r) < 1e-6 ? r / 1e4 : roundTo(v, 4);
};

/** One component line of an analysis: coefficient × basic price, in sen. */
export const compAmt = (q, h) => sen((Number(q) || 0) * sen(h));

/** A line of quantity × price in whole rupiah (RAB items and requirement lists). */
export const lineAmt = (q, h) => rupiah(qty4(q) * sen(h));

function baseIn(HM, a) {
  const cs = a.c;
  if (!cs) return 0;
  let sum = 0;
  for (let i = 0; i < cs.length; i++) {
    const e = HM.get(cs[i].k);
    if (e) sum += compAmt(cs[i].q, e.h);
  }
  return sen(sum);
}

/** F = D + E, with E = D × BU&K % in sen. */
export const withOh = (d, oh) => sen(d + sen((d * oh) / 100));

const hm = (ctx) => ctx.HM || buildHM(ctx);
const ohPct = (ctx) => num(ctx.rec.set?.oh);
const stepOf = (ctx) => num(ctx.rec.set?.rhs);

/** Unit price rounding: step 1, 10, 100 or 1000 rupiah to the nearest (halves up); 0 keeps it. */
export function rH(ctx, x) {
  return roundStep(stepOf(ctx), x);
}

/** Σ coefficient × basic price of the analysis, in sen (a missing price counts as 0). */
export function base(ctx, a) {
  return baseIn(hm(ctx), a);
}

/** Unit price used in the RAB: base plus overhead and profit, rounded. */
export function unit(ctx, a) {
  return roundStep(stepOf(ctx), withOh(baseIn(hm(ctx), a), ohPct(ctx)));
}

/** Cost per unit of work by kind (A labour, B material, C equipment), before overhead, in sen. */
export function compSum(ctx, a) {
  const s = { A: 0, B: 0, C: 0 };
  for (const c of a.c || []) s[typ(ctx, c.k)] += compAmt(c.q, hsdOf(ctx, c.k)?.h);
  return { A: sen(s.A), B: sen(s.B), C: sen(s.C) };
}

/**
 * The price lines of an analysis as every sheet prints them: kind sums A, B, C, D = A + B + C,
 * E = D × BU&K %, F = D + E and the unit price `hs` (F by the rounding step).
 */
export function priceParts(ctx, a) {
  const { A, B, C } = compSum(ctx, a);
  const D = sen(A + B + C);
  const E = sen((D * ohPct(ctx)) / 100);
  const F = sen(D + E);
  return { A, B, C, D, E, F, hs: roundStep(stepOf(ctx), F) };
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
  const oh = ohPct(ctx);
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
          sum += compAmt(q, m.h);
          slot.push(m.s);
          coef.push(q);
        }
        info = { hs: roundStep(step, withOh(sen(sum), oh)), from, to: slot.length };
        infoAt[at] = info;
        used.push(a);
      }
    }
    const hs = info ? info.hs : 0;
    const v = Number(r.v) || 0;
    const j = info ? rupiah(qty4(v) * hs) : 0;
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
  const ppn = rupiah((sub * num(rec.set?.ppn)) / 100);
  return { rows, gs, rk, used, need, sub, ppn, total: sub + ppn };
}
