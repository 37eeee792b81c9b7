// The planned crew of a calendar date: which workers and which items the schedule puts on site
// that day, offered when a daily report is filled in.

import { roundH } from '../plan/round.js';

/**
 * Planned workers and work of date `iso` (empty without a calendar or when the date is no work
 * day of the plan): tk display name → persons (each labour tally's load that day rounded, summed
 * per name; names with 0 left out), kj the active items as "number description" joined by "; ".
 */
export function planCrew(p, iso) {
  const out = { tk: {}, kj: '' };
  if (!p || !p.cal || !iso) return out;
  const d = p.dts.indexOf(iso);
  if (d < 1) return out;
  for (const t of Object.values(p.res || {})) {
    if (t.t !== 'A' || !t.day) continue;
    const n = roundH(t.day[d] || 0);
    if (n > 0) out.tk[t.n] = (out.tk[t.n] || 0) + n;
  }
  out.kj = p.it
    .filter((it) => it.D > 0 && it.s <= d && d <= it.e)
    .map((it) => `${it.o.no} ${it.o.u}`)
    .join('; ');
  return out;
}

/** Whether a planned crew has anything to fill in. */
export const crewEmpty = (c) => !Object.keys(c.tk).length && !c.kj;
