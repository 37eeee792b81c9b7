// The work-day calendar of a plan: which calendar date each work day falls on, from the start
// date (SPMK), skipping Sundays, Saturdays in a five-day week, and the listed holidays.

import { dayNum, isoOf, dow } from './dates.js';

/** Calendar days the holiday scan covers at most. */
export const SCAN = 6000;

/** The holidays of the text `lb` as day numbers (tokens of the exact form YYYY-MM-DD). */
export function holidays(lb) {
  const out = new Set();
  for (const tok of String(lb ?? '').split(/[\s,;]+/)) {
    const n = dayNum(tok);
    if (Number.isFinite(n)) out.add(n);
  }
  return out;
}

/**
 * The calendar (`calOf`) for the settings `J` and a plan of `T` work days: null without a valid
 * start date; else { t0 start text, d0 its day number, days (day number of work day k at index
 * k, 1..), cut }. Work days are counted for max(T, 1) days. Holidays are looked for over SCAN
 * calendar days; when the plan runs beyond them, later work days skip only Sundays (and
 * Saturdays) and `cut` is the last work day found inside the scan.
 */
export function calOf(J, T) {
  const d0 = dayNum(J.tm);
  if (!Number.isFinite(d0)) return null;
  const off = holidays(J.lb);
  const want = Math.max(1, Math.floor(T) || 0);
  const days = new Int32Array(want + 1);
  let k = 0;
  let x = d0;
  const weekday = (n) => {
    const w = dow(n);
    return w !== 0 && !(J.hk === 5 && w === 6);
  };
  for (; k < want && x < d0 + SCAN; x++) if (weekday(x) && !off.has(x)) days[++k] = x;
  const cut = k < want ? k : 0;
  for (; k < want; x++) if (weekday(x)) days[++k] = x;
  return { t0: isoOf(d0), d0, days, cut };
}
