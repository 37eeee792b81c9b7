// The recapitulation's figures: the cost composition by kind and the cross-checks that every
// derived total agrees with the RAB sum.

import { num } from '../estimate/num.js';
import { lineAmt, rupiah } from '../estimate/calc.js';
import { hsdOf, typ } from '../estimate/record.js';
import { matRows, matTotal, tallies, tallyTotal } from './needs.js';

/**
 * Labour A, material B and equipment C of the needs (quantity × basic price, each code's line in
 * whole rupiah as the requirement lists print it), before overhead.
 */
export function kindSums(ctx, est) {
  const s = { A: 0, B: 0, C: 0 };
  for (const [k, q] of Object.entries(est.need)) s[typ(ctx, k)] += lineAmt(q, hsdOf(ctx, k)?.h);
  return s;
}

/** A share of the RAB sum with one decimal and a decimal comma; "-" when the sum is 0. */
export function share(x, sub) {
  if (!sub) return '-';
  return `${((x / sub) * 100).toFixed(1).replace('.', ',')}%`;
}

/**
 * "Komposisi biaya": the lines [label, amount] of labour, material, equipment, overhead and
 * their sum.
 */
export function composition(ctx, est) {
  const { A, B, C } = kindSums(ctx, est);
  const oh = num(ctx.rec.set?.oh);
  const bu = rupiah(((A + B + C) * oh) / 100);
  return [
    ['Tenaga kerja (upah)', A],
    ['Bahan / material', B],
    ['Peralatan', C],
    [`Biaya umum dan keuntungan ${String(oh).replace('.', ',')}%`, bu],
    ['Jumlah (sebelum PPN)', A + B + C + bu],
  ];
}

// Σ coefficient × basic price of an analysis before any rounding.
function rawBase(ctx, a) {
  return (a.c || []).reduce((s, c) => s + (Number(c.q) || 0) * (Number(hsdOf(ctx, c.k)?.h) || 0), 0);
}

/**
 * Whether a value matches its comparison: within max(tolerance, Rp 1, |comparison| × 10⁻⁹).
 * A tolerance that is itself a sum of rounding differences can be reached exactly (every unit
 * price rounded the same way); the tiny slack on top keeps the float noise of that sum from
 * turning an exact match into a failure.
 */
export function within(value, cmp, tol = 0) {
  const allow = Math.max(tol, 1, 0.5, Math.abs(cmp) * 1e-9);
  const slack = 1e-12 * (tol + Math.abs(cmp) + Math.abs(value));
  return Math.abs(value - cmp) <= allow + slack;
}

/** The label of the S-curve's cross-check. */
export const KURVA_LINK = 'Nilai yang dibagi di Kurva S = jumlah RAB (bobot 100%)';

/**
 * The cross-checks: [{t label, v value, c comparison, ok}]. Those that need the schedule (its
 * labour and equipment tallies and the S-curve's weekly costs) use it when given; without one
 * the labour and equipment totals come from the needs and the S-curve check is left out.
 */
export function linkData(ctx, est, plan = null) {
  const f = 1 + num(ctx.rec.set?.oh) / 100;
  const { A, B, C } = kindSums(ctx, est);
  let items = 0;
  let hsv = 0;
  // What rounding explains: amounts carried to whole rupiah (`shown`), unit prices in sen and by
  // the rounding step (`step`), and the requirement lines carried to whole rupiah (`lines`).
  let shown = 0;
  let step = 0;
  for (const o of est.rows) {
    items += o.j;
    if (!o.a) continue;
    const v = Number(o.r.v) || 0;
    hsv += o.hs * v;
    shown += Math.abs(o.j - o.hs * v);
    step += Math.abs(o.hs - rawBase(ctx, o.a) * f) * Math.abs(v);
  }
  let lines = 0;
  for (const [k, q] of Object.entries(est.need)) {
    const h = Number(hsdOf(ctx, k)?.h) || 0;
    lines += Math.abs(lineAmt(q, h) - q * h) * f;
  }
  const stepped = num(ctx.rec.set?.rhs) > 0 && step > 0.5;
  const sub = est.sub;
  // A requirement tab prints its lines (a trade of a labour code, say) each in whole rupiah from a
  // quantity of four decimals, as the needs are carried per code: both carryings may differ.
  const carry = (lines) => lines.reduce((s, [q, h]) => s + Math.abs(lineAmt(q, h) - q * (Number(h) || 0)), 0);
  const needOf = (kind) => Object.entries(est.need).filter(([k]) => typ(ctx, k) === kind).map(([k, q]) => [q, hsdOf(ctx, k)?.h]);
  const tallied = (kind) => {
    const list = tallies(ctx, est, plan, kind);
    return [tallyTotal(list), carry(list.map((t) => [t.q, t.h])) + carry(needOf(kind))];
  };
  const [TA, slackA] = tallied('A');
  const [TC, slackC] = tallied('C');
  const out = [
    ['Jumlah semua item pekerjaan = jumlah RAB', items, sub],
    ['HSP × volume semua item = jumlah RAB', hsv, sub, shown],
    [`(Upah + bahan + alat) × (1 + BU&K) = jumlah RAB${stepped ? ' (selisih karena pembulatan harga satuan)' : ''}`, (A + B + C) * f, sub, shown + step + lines],
    ['Total biaya di tab Kebutuhan tenaga kerja = komponen upah', TA, A, slackA],
    ['Total biaya di tab Kebutuhan material = komponen bahan', B, matTotal(matRows(ctx, est))],
    ['Total biaya di tab Kebutuhan alat = komponen alat', TC, C, slackC],
  ];
  if (plan && Array.isArray(plan.wk)) {
    out.push([KURVA_LINK, plan.wk.reduce((s, x) => s + x, 0), sub]);
  }
  return out.map(([t, v, c, tl = 0]) => ({ t, v, c, ok: within(v, c, tl) }));
}
