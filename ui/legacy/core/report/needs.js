// The requirement lists of the report: materials from the estimate's needs, labour and equipment
// from the schedule's tallies.

import { hsdOf, typ } from '../estimate/record.js';
import { lineAmt } from '../estimate/calc.js';

const priceOf = (e) => Number(e?.h) || 0;

/**
 * The materials (kind B) of the estimate's needs as [code, entry, quantity], sorted by name
 * (the code stands in for a missing entry).
 */
export function matRows(ctx, est) {
  const out = [];
  for (const [k, q] of Object.entries(est.need)) if (typ(ctx, k) === 'B') out.push([k, hsdOf(ctx, k), q]);
  const name = (x) => String(x[1]?.n ?? x[0]);
  return out.sort((a, b) => name(a).localeCompare(name(b), 'id'));
}

/** Σ quantity × basic price of material lines, each line in whole rupiah. */
export const matTotal = (rows) => rows.reduce((s, [, e, q]) => s + lineAmt(q, priceOf(e)), 0);

/**
 * Labour ("A") or equipment ("C") tallies {k, n, s, h, q, peak}: those of the schedule when there
 * is one, else one per component code of the needs without a peak (null). Labour is sorted by
 * code then name, equipment by name.
 */
export function tallies(ctx, est, plan, kind) {
  let list;
  if (plan && plan.res) {
    list = Object.values(plan.res).filter((t) => t.t === kind);
  } else {
    list = Object.entries(est.need)
      .filter(([k]) => typ(ctx, k) === kind)
      .map(([k, q]) => {
        const e = hsdOf(ctx, k);
        return { k, n: e?.n ?? k, s: e?.s ?? '', h: priceOf(e), q, peak: null };
      });
  }
  const byName = (a, b) => String(a.n).localeCompare(String(b.n), 'id');
  return list.sort(kind === 'A' ? (a, b) => String(a.k).localeCompare(String(b.k), 'en', { numeric: true }) || byName(a, b) : byName);
}

/** Σ quantity × price over tallies, each line in whole rupiah. */
export const tallyTotal = (list) => list.reduce((s, t) => s + lineAmt(t.q, t.h), 0);
