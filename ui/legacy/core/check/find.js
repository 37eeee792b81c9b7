// Findings of the automatic validation and the phrases their messages share.

/** A finding: level 1–3, severity "k" (critical) or "p" (warning), category, message, tab. */
export function finding(lv, sv, cat, m, go, extra) {
  return { lv, sv, cat, m, go, ...extra };
}

/** "item I.2 “Pengecoran …”" */
export const itemOf = (o) => `item ${o.no} “${o.u}”`;

/** "AHSP 2.2.1.1 “Pengecoran …”" */
export const refOf = (a) => `AHSP ${a.k} “${a.n}”`;

/** Whether a stored value is a finite number (a number, or text with digits that reads as one). */
export function finite(x) {
  if (typeof x === 'number') return Number.isFinite(x);
  return typeof x === 'string' && /\d/.test(x);
}
