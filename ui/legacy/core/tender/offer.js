// The contractor's offer: unit prices from the basic prices with the offer's own overhead and a
// price adjustment, amounts per work section, tax and total, and the check against the owner's
// estimate (HPS). Amounts are carried as printed: unit prices and amounts in whole rupiah, each
// sum the sum of its printed lines.

import { num, fxd } from '../estimate/num.js';
import { base, rupiah, qty4 } from '../estimate/calc.js';

const blank = (v) => v === undefined || v === null || String(v).trim() === '';

/** The offer's overhead and profit in %: `ohp`, or the RAB's `oh` when it is absent or empty. */
export const ohP = (set = {}) => (blank(set.ohp) ? num(set.oh) : num(set.ohp));

/** The adjustment of basic prices for the offer in % (0 when absent). */
export const pfOf = (set = {}) => num(set.pf);

/** The offer unit price of analysis `a`: Σ coefficient × price × (1 + pf) × (1 + offer overhead), whole rupiah. */
export function hsPen(ctx, a, set = ctx.rec.set || {}) {
  return rupiah(base(ctx, a) * (1 + pfOf(set) / 100) * (1 + ohP(set) / 100));
}

/** The total rounded down to whole thousands ("Dibulatkan" of the offer). */
export const floorK = (x) => Math.floor((x + 1e-9) / 1000) * 1000;

/**
 * The offer of the estimate `est`: { gs [{ no, n, rows [{ o, hs, j }], sum }], sub, ppn, total, rd
 * (rounded down), hps, ratio, oh, pf }. The HPS is `hpsv` when above 0, else the RAB total with tax.
 */
export function penCalc(ctx, est) {
  const set = ctx.rec.set || {};
  const price = new Map();
  const hsOf = (a) => {
    if (!price.has(a)) price.set(a, hsPen(ctx, a, set));
    return price.get(a);
  };
  let sub = 0;
  const gs = est.gs.map((g) => {
    let sum = 0;
    const rows = g.rows.map((o) => {
      const hs = o.a ? hsOf(o.a) : 0;
      const j = o.a ? rupiah(qty4(o.r.v) * hs) : 0;
      sum += j;
      return { o, r: o.r, hs, j };
    });
    sub += sum;
    return { no: g.no, n: g.n, rows, sum };
  });
  const ppn = rupiah((sub * num(set.ppn)) / 100);
  const total = sub + ppn;
  const hps = num(set.hpsv) > 0 ? num(set.hpsv) : est.total;
  return { gs, sub, ppn, total, rd: floorK(total), hps, ratio: hps ? total / hps : 0, oh: ohP(set), pf: pfOf(set) };
}

/** The offer's share of the HPS as "98,50%", or "-" without an HPS. */
export const shareTxt = (pen) => (pen.hps ? `${fxd((pen.total / pen.hps) * 100, 2)}%` : '-');

/** The note on the offer against the HPS: { t, warn }. */
export function penWarn(pen) {
  const s = shareTxt(pen);
  if (pen.total > pen.hps + 0.5) return { t: `Total penawaran melebihi HPS (${s}). Penawaran yang melebihi HPS dinyatakan gugur.`, warn: true };
  if (pen.ratio < 0.8) {
    return {
      t: `Total penawaran ${s} dari HPS, di bawah 80%. Pokja akan melakukan klarifikasi kewajaran harga, dan jika menang, jaminan pelaksanaan menjadi 5% dari nilai total HPS (Perpres 16/2018 jo. Perpres 12/2021 Pasal 33).`,
      warn: true,
    };
  }
  return { t: `Total penawaran ${s} dari HPS (wajar: 80–100%). Jaminan pelaksanaan 5% dari nilai kontrak.`, warn: false };
}
