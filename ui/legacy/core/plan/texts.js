// Short texts of a plan shared by the schedule tab, the reports and the workbook.

/** A crew or equipment as texts "9 Pekerja", by the tallies' names. */
export function crewList(pairs, plan) {
  return (pairs || []).map(([key, n]) => `${n} ${plan.res?.[key]?.n ?? String(key).split('|').pop()}`);
}

/** A crew or equipment list (`crewTxt`): "9 Pekerja, 3 Tukang batu". */
export const crewTxt = (pairs, plan) => crewList(pairs, plan).join(', ');

/** Heads per day of a crew. */
export const heads = (pairs) => (pairs || []).reduce((s, [, n]) => s + n, 0);

/** The week of an item plan: "3", or "3–5" when it spans weeks; "-" when not planned. */
export function weekSpan(plan, it) {
  if (!(it.s > 0)) return '-';
  const a = plan.wof(it.s);
  const b = plan.wof(it.e);
  return a === b ? String(a) : `${a}–${b}`;
}
