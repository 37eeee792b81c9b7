// What the three site calculators share: reading an element's typed fields, a new element of a
// type, counts that float noise cannot tip, and writing the results into a row's volume details.
import { numID, fmtIn, roundTo } from '../estimate/num.js';
import { bvRow, recalc } from '../volume/volume.js';
import { ceilT, floorT } from '../plan/round.js';

export { ceilT, floorT };

/** A typed field as a number (Indonesian format; empty or unreadable = 0). */
export const fv = (el, k) => numID(String(el[k] ?? '').trim());

/** The count of identical elements, never below 0. */
export const cnt = (el) => Math.max(0, fv(el, 'n'));

/**
 * A new element of type `t` from a type table {t: {label, f: [[key, default, label, choices?]]}}:
 * every field as text, the count "1".
 */
export function newEl(types, t) {
  const def = types[t];
  const el = { t, d: '', n: '1' };
  for (const [k, v] of def.f) el[k] = v;
  return el;
}

/** The element's description, or its type's label. */
export const elName = (types, el) => String(el.d ?? '').trim() || (types[el.t] ? types[el.t].label : '');

const filled = (s) => s != null && String(s).trim() !== '';
const blank = (l) => !['d', 'n', 'p', 'l', 't', 'v'].some((f) => filled(l[f]));

/**
 * Stores the calculator's elements on the row and writes one detail line per kept element:
 * `kind` "bs", "cs" or "bk"; `items` [{ el, v result, name }] already filtered; `suffix` the
 * description's ending. Lines written earlier by the same calculator and empty lines go; lines
 * typed by hand stay. The row takes its volume from the details. Returns the sum of the lines.
 */
export function writeLines(row, kind, items, suffix) {
  row[kind] = { rows: items.map((x) => x.el) };
  row.bv = (Array.isArray(row.bv) ? row.bv : []).filter((l) => l.src !== kind && !blank(l));
  let sum = 0;
  for (const x of items) {
    const v = roundTo(x.v, 2);
    sum += v;
    row.bv.push({ ...bvRow(), d: x.name + suffix, v: fmtIn(v), src: kind });
  }
  row.vm = 'r';
  recalc(row);
  return roundTo(sum, 2);
}
