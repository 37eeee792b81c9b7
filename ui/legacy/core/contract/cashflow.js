// The periods of the cash-flow table: one row per week, or per calendar month when the plan has a
// start date and the settings ask for months. Pure.

import { BLNL, tgl } from '../plan/dates.js';
import { wkDate } from './terms.js';

/** Whether the monthly table is offered: only with a calendar. */
export const monthly = (res, plan) => res.T.per === 'b' && !!(plan && plan.cal);

/**
 * Rows { lab, out, inn, bal, cum } of the cash flow `res` (from terFlow): by week ("Minggu k",
 * with the week's first date when there is a calendar), or by month of the weeks' first dates with
 * the month's sums and the balance of its last week.
 */
export function cashRows(res, plan) {
  const weeks = res.out.map((out, i) => {
    const d = wkDate(plan, i + 1);
    return { k: i + 1, d: d ? d[0] : '', out, inn: res.inn[i], cum: res.cum[i] };
  });
  if (!monthly(res, plan)) {
    return weeks.map((w) => ({ lab: `Minggu ${w.k}${w.d ? ` (${tgl(w.d)})` : ''}`, out: w.out, inn: w.inn, bal: w.inn - w.out, cum: w.cum }));
  }
  const rows = [];
  let cur = null;
  for (const w of weeks) {
    const ym = w.d.slice(0, 7);
    if (!cur || cur.ym !== ym) {
      const [y, m] = ym.split('-').map(Number);
      cur = { ym, lab: `${BLNL[m - 1]} ${y}`, out: 0, inn: 0, bal: 0, cum: 0 };
      rows.push(cur);
    }
    cur.out += w.out;
    cur.inn += w.inn;
    cur.bal = cur.inn - cur.out;
    cur.cum = w.cum;
  }
  return rows.map(({ lab, out, inn, bal, cum }) => ({ lab, out, inn, bal, cum }));
}
