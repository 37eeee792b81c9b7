// What keeps the estimate's figures from being final: used components without a price, and the
// items they touch (and items without an analysis, which have no price at all). Screens, the
// printed report and the checks before printing all read this one list.

import { hsdOf } from '../estimate/record.js';

const priced = (ctx, code) => Number(hsdOf(ctx, code)?.h) > 0;

/**
 * The unpriced part of the estimate `est` (result of `calc`):
 *   codes   used component codes whose basic price is missing or not above 0, in order of use
 *   rows    indices (in `rab`) of the items whose unit price is not complete
 *   noAhsp  how many of those items have no analysis
 */
export function unpriced(ctx, est) {
  const codes = Object.keys(est.need).filter((k) => !priced(ctx, k));
  const missing = new Set(codes);
  const open = new Map();
  const rows = new Set();
  let noAhsp = 0;
  for (const o of est.rows) {
    if (!o.a) {
      rows.add(o.i);
      noAhsp++;
      continue;
    }
    if (!open.has(o.a)) open.set(o.a, (o.a.c || []).some((c) => missing.has(c.k)));
    if (open.get(o.a)) rows.add(o.i);
  }
  return { codes, rows, noAhsp };
}

/** The mark of an item whose unit price is not complete. */
export const UNPRICED_MARK = 'harga belum lengkap';

/** The printed note under the RAB and the recapitulation; "" when everything is priced. */
export function unpricedNote(u) {
  if (!u.rows.size) return '';
  const parts = [];
  if (u.codes.length) parts.push(`${u.codes.length} komponen terpakai belum berharga`);
  if (u.noAhsp) parts.push(`${u.noAhsp} item tanpa analisa`);
  return `Belum final: ${parts.join(' dan ')}, sehingga ${u.rows.size} item bertanda “${UNPRICED_MARK}” dan jumlah di atas belum lengkap.`;
}
