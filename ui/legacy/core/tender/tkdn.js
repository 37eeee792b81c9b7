// The self-assessed domestic content (TKDN) of the estimate: per needed component its cost and
// its TKDN %, the domestic value per kind (labour and equipment are services, materials goods),
// optionally the overhead as a domestic service, and the company benefit weight (BMP).

import { num } from '../estimate/num.js';
import { rupiah, lineAmt } from '../estimate/calc.js';
import { hsdOf, typ } from '../estimate/record.js';

/** Natural local materials, as whole words of the padded lower-cased name: 100 % by default. */
export const NATURAL = /(^|\s)(pasir|batu|kerikil|split|sirtu|tanah|air|kayu|bambu|bata merah|dolken|kaso|papan|balok kayu|tanah urug|koral)(\s|$|,)/;

/** Kinds in table order with the group titles. */
export const TKD_KINDS = [['A', 'Jasa: tenaga kerja'], ['B', 'Barang: bahan/material'], ['C', 'Jasa: peralatan']];

/** The default TKDN % of a code: labour 100, natural local materials 100, else none (null). */
export function tkdDef(ctx, code) {
  const t = typ(ctx, code);
  if (t === 'A') return 100;
  if (t === 'B' && NATURAL.test(` ${String(hsdOf(ctx, code)?.n ?? '').toLowerCase()} `)) return 100;
  return null;
}

/** The TKDN % in force: the user's value, else the default (null = none). */
export function tkdOf(ctx, code) {
  const v = ctx.rec.set?.tkd?.[code];
  return typeof v === 'number' && Number.isFinite(v) ? v : tkdDef(ctx, code);
}

const share = (d, c) => (c ? (d / c) * 100 : 0);

/**
 * The TKDN of the estimate: { rows [{ k, e, t, q, h, c, p, d }], kinds { A|B|C: { c, d, p } }, direct,
 * oh (overhead %), ohc (overhead amount), tkdo, total, dom, comb, goods, serv, bmp, plus, miss }.
 * Costs and domestic values are whole rupiah (domestic value = cost × TKDN %).
 */
export function tkdnCalc(ctx, est) {
  const set = ctx.rec.set || {};
  const order = { A: 0, B: 1, C: 2 };
  const rows = [];
  for (const [k, q] of Object.entries(est.need || {})) {
    const e = hsdOf(ctx, k);
    const h = Number(e?.h) || 0;
    const c = lineAmt(q, h);
    if (!(c > 0)) continue;
    const p = tkdOf(ctx, k);
    rows.push({ k, e, t: typ(ctx, k), q, h, c, p, d: p == null ? 0 : rupiah((c * p) / 100) });
  }
  rows.sort((a, b) => order[a.t] - order[b.t] || b.c - a.c);
  const kinds = {};
  for (const [t] of TKD_KINDS) {
    const list = rows.filter((r) => r.t === t);
    const c = list.reduce((s, r) => s + r.c, 0);
    const d = list.reduce((s, r) => s + r.d, 0);
    kinds[t] = { c, d, p: share(d, c) };
  }
  const direct = kinds.A.c + kinds.B.c + kinds.C.c;
  const oh = num(set.oh);
  const ohc = rupiah((direct * oh) / 100);
  const tkdo = set.tkdo === 1 || set.tkdo === true;
  const total = direct + (tkdo ? ohc : 0);
  const dom = kinds.A.d + kinds.B.d + kinds.C.d + (tkdo ? ohc : 0);
  const comb = share(dom, total);
  const bmp = num(set.bmp);
  return {
    rows, kinds, direct, oh, ohc, tkdo, total, dom, comb,
    goods: kinds.B.p,
    serv: share(kinds.A.d + kinds.C.d, kinds.A.c + kinds.C.c),
    bmp, plus: comb + bmp,
    miss: rows.filter((r) => r.p == null).length,
  };
}
