// The shipped data in the program's words and units (ui/legacy/core/glossary.js): the circular and
// the price list mix spellings of one word ("Fondasi"/"Pondasi") and of one unit ("Unit", "unit",
// "bh", "buah"; "m²", "m2"), the program shows one. Codes, numbers and sources stay as they are.
import { inTerms, inUnits } from '../../ui/legacy/core/glossary.js';

const named = (c) => (typeof c[2] === 'string' ? [c[0], c[1], inTerms(c[2]), ...c.slice(3)] : c);

/**
 * The database {h, d, a, …} with its components' names and units, the analyses' descriptions,
 * units, groups and own component names, and the division names in the program's terms.
 */
export function dbInTerms(db) {
  return {
    ...db,
    h: db.h.map(([k, n, s, ...rest]) => [k, inTerms(n), inUnits(s), ...rest]),
    d: db.d.map(inTerms),
    a: db.a.map(([k, n, s, div, group, comps, ...rest]) => [k, inTerms(n), inUnits(s), div, inTerms(group), comps.map(named), ...rest]),
  };
}

/** Reference prices [description, unit, price, pattern, source] with the description and unit in the program's terms. */
export const acuInTerms = (rows) => rows.map(([d, u, ...rest]) => [inTerms(d), inUnits(u), ...rest]);
