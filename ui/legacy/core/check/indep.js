// The independent recomputation of the estimate, straight from the stored prices, analyses and
// volumes, and the tolerance with which two amounts count as equal. It shares only the carrying
// rules of the price calculation (sen inside an analysis, whole rupiah per line), not its
// look-ups or sums, so that a fault in either shows up as a difference.
import { num } from '../estimate/num.js';
import { compAmt, sen, withOh, roundStep, lineAmt, rupiah } from '../estimate/calc.js';

/** Two amounts are equal when |a − b| ≤ max(tol, 0.5, |b| × 10⁻⁹). */
export function near(a, b, tol = 0) {
  return Math.abs(a - b) <= Math.max(tol, 0.5, Math.abs(b) * 1e-9);
}

/**
 * {row: row id → amount, sec: section id → sum, it: sum of all rows, gs: sum of all sections,
 * ppn, total}. Basic prices by code (a later duplicate wins), analyses by code (the first wins);
 * a row whose analysis is missing counts 0.
 */
export function indep(rec) {
  const price = new Map();
  for (const e of rec.hsd || []) if (e) price.set(e.k, Number(e.h) || 0);
  const ana = new Map();
  for (const a of rec.ahsp || []) if (a && !ana.has(a.k)) ana.set(a.k, a);
  const oh = num(rec.set?.oh);
  const step = num(rec.set?.rhs);
  const hsOf = (a) => {
    let d = 0;
    for (const c of a.c || []) d += compAmt(c.q, price.get(c.k) || 0);
    return roundStep(step, withOh(sen(d), oh));
  };
  const row = {};
  const sec = {};
  let it = 0;
  for (const r of rec.rab || []) {
    const a = ana.get(r.a);
    const j = a ? lineAmt(Number(r.v) || 0, hsOf(a)) : 0;
    row[r.id] = j;
    sec[r.b] = (sec[r.b] || 0) + j;
    it += j;
  }
  const gs = Object.values(sec).reduce((s, x) => s + x, 0);
  const ppn = rupiah((it * num(rec.set?.ppn)) / 100);
  return { row, sec, it, gs, ppn, total: it + ppn };
}
