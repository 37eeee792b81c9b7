// The number to buy of one purchase line and its costs, and the list as a whole with its
// reconciliation against the RAB's material cost.
//
// Amounts are carried as they are printed: the price per purchase unit in sen (content × basic
// price), the cost in whole rupiah (number × that price), the RAB cost of a line as the sum of its
// members' requirement lines; the waste and rounding costs are the differences between them, so
// that the reconciliation adds up figure by figure.

import { num, roundTo } from '../estimate/num.js';
import { sen, rupiah, lineAmt } from '../estimate/calc.js';
import { hsdOf } from '../estimate/record.js';
import { groupMat } from '../report/groups.js';
import { matRows, matTotal } from '../report/needs.js';
import { BO } from './tables.js';
import { buyOf } from './options.js';
import { buyRows, SMKK } from './lines.js';

const TOL = 1e-9;
const CONT = new Set(['m3', 'm³', 'm³ (kubik)', 'm2', 'm²', 'm', "m'", 'm’', 'kg', 'liter', 'ltr', 'l']);
const COUNTED = new Set(['unit', 'set', 'buah', 'bh', 'pcs', 'daun', 'titik', 'bj', 'pasang', 'psg']);

/** Whether a purchase unit is bought in fractions (m³, kg, liter …): two decimals. */
export const isCont = (label) => CONT.has(String(label ?? '').trim().toLowerCase());

/** Up to a whole number, float noise (10⁻⁹) below it not counted. */
export const upTol = (x) => (x > TOL ? Math.ceil(x - TOL) : 0);

/**
 * The number to buy of `r` purchase units labelled `label` of content `z`: continuous units up to
 * two decimals, counted items of content 1 to the nearest whole number (at least 1 when anything
 * is needed), everything else up to a whole number.
 */
export function nbOf(r, label, z) {
  if (!(r > 0)) return 0;
  const l = String(label ?? '').trim().toLowerCase();
  if (CONT.has(l)) return upTol(roundTo(r, 6) * 100) / 100;
  if (COUNTED.has(l) && z === 1) return Math.max(1, Math.floor(r + 0.5 + TOL));
  return upTol(r);
}

/** The stored choice of a line (`rec.buy[key]`), {} when none. */
export const choiceOf = (rec, key) => {
  const c = rec.buy && rec.buy[key];
  return c && typeof c === 'object' ? c : {};
};

/**
 * The result of one line under its choice `ch` and the settings `bo`: { ch, opt, opts, own, sf, qs,
 * nb, hb, cost, c0, cS, cR, nob, rit }; `rit` is the number of truck trips of a bulk line bought
 * per m³, else 0.
 */
export function buyCalc(line, ch, bo) {
  const { opt, opts, own } = buyOf(line.e, bo, ch);
  const sf = num(ch.sf) > 0 ? num(ch.sf) : 0;
  const qs = line.q * (1 + sf / 100);
  const nob = opt.o === 'nob';
  const price = Number(line.e.h) || 0;
  const hb = sen(opt.z * price);
  const nb = nob ? 0 : nbOf(qs / opt.z, opt.l, opt.z);
  const cost = nob ? 0 : rupiah(nb * hb);
  const cQ = sf ? rupiah(line.c0 * (1 + sf / 100)) : line.c0;
  const cS = nob ? 0 : cQ - line.c0;
  const cR = nob ? 0 : cost - cQ;
  const rit = line.bulk && opt.o === 'm3' ? upTol(qs / opt.z / bo.rit) : 0;
  return { ch, opt, opts, own, sf, qs, nb, hb, cost, c0: line.c0, cS, cR, nob, rit };
}

/**
 * The reconciliation of the line results `res` against the material cost of the estimate: m the
 * requirement total (the SMKK item included), smkk its cost, nob the RAB cost of lines not bought,
 * s the waste costs, r the rounding costs, t the purchase total, d = m − smkk − nob + s + r − t and
 * ok when |d| ≤ 1 rupiah.
 */
export function buyRekon(ctx, est, res) {
  const m = matTotal(matRows(ctx, est));
  const sm = est.need && Object.hasOwn(est.need, SMKK) ? lineAmt(est.need[SMKK], hsdOf(ctx, SMKK)?.h) : 0;
  let nob = 0;
  let s = 0;
  let r = 0;
  let t = 0;
  for (const b of res) {
    if (b.nob) nob += b.c0;
    s += b.cS;
    r += b.cR;
    t += b.cost;
  }
  const d = m - sm - nob + s + r - t;
  return { m, smkk: sm, nob, s, r, t, d, ok: Math.abs(d) <= 1 };
}

/**
 * The purchase list of the estimate: { bo, lines [{ key, e, q, c0, mem, bulk, b }], groups
 * [[group, lines]], rk (reconciliation) }.
 */
export function buyList(ctx, est) {
  const rec = ctx.rec;
  const bo = BO(rec.set || {});
  const lines = buyRows(ctx, est).map((l) => ({ ...l, b: buyCalc(l, choiceOf(rec, l.key), bo) }));
  const groups = groupMat(lines.map((l) => [l.key, l.e, l])).map(([g, items]) => [g, items.map((x) => x[2])]);
  return { bo, lines, groups, rk: buyRekon(ctx, est, lines.map((l) => l.b)) };
}
