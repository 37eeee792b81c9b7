// Model health: how much of a model the bill of quantities can count. The share of the counted
// elements that carry a quantity, the share whose category is a known work, the elements left
// uncategorised, and the broken geometries and overlaps among the findings, summed up in one
// score. Pure.

import { RECIPES, pipeCode } from './recipes.js';
import { KNOWN_NO_RECIPE } from './words.js';
import { cleanType } from './classify.js';
import { GEO, PAIR } from './checks.js';

export const GOOD = 'baik';
export const FAIR = 'cukup';
export const CHECK = 'perlu dicek';
/** Categories of the uncategorised list that are named (the rest is only counted). */
export const KATS_SHOWN = 8;

const EPS = 1e-9;
const LEFT_OUT = new Set(['Tulangan', 'Lansekap', 'Diabaikan']);
// MEP parts and furniture: a house's bill does not price them from the model.
const LEFT_OUT_WORDS = /flow|fitting|controller|distribution|perabot|furni/i;
const PIPE = 'Pipa / saluran';

/** Whether an element is weighed by the health check. */
const weighed = (el) => !LEFT_OUT.has(el.kat) && !LEFT_OUT_WORDS.test(el.kat || '');

/** Whether an element has a quantity: base quantities, a volume above 0, or an opening's width. */
export const hasQuantity = (el) => (Array.isArray(el.q) && el.q.length > 0) || el.g?.V > EPS
  || ((el.cls === 'IfcDoor' || el.cls === 'IfcWindow') && el.ow > EPS);

/** Whether an element's category is a known work (a recipe, a known category, or a sized pipe). */
export function knownCategory(el) {
  const kat = el.kat || '';
  if (RECIPES[kat] || KNOWN_NO_RECIPE.includes(kat)) return true;
  return kat === PIPE && !!pipeCode(`${cleanType(el.type)} ${el.name || ''}`);
}

/**
 * The health of a model from its own elements (derived works are passed over) and its findings:
 * {score, n, qShare, kShare, unknown: {n, kats}, broken, pairs, noQ}. `n` counts the weighed
 * elements; the uncategorised elements are counted over all counted ones, so that a fitting the
 * score leaves aside is still named; `kats` holds up to 8 of their categories, most frequent first.
 */
export function health(elements, findings = []) {
  const counted = elements.filter((el) => el && !el.skip && !el.derived);
  const weighedEls = counted.filter(weighed);
  const n = weighedEls.length;
  const share = (test) => (n ? weighedEls.filter(test).length / n : 0);
  const qShare = share(hasQuantity);
  const kShare = share(knownCategory);
  const per = new Map();
  let unknownN = 0;
  for (const el of counted) {
    if (knownCategory(el)) continue;
    unknownN++;
    per.set(el.kat || '', (per.get(el.kat || '') || 0) + 1);
  }
  const kats = [...per].sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0], 'id')).slice(0, KATS_SHOWN).map(([k]) => k);
  const pairs = findings.filter((f) => f.t === PAIR).length;
  const broken = findings.filter((f) => f.t === GEO && f.kat !== 'Tulangan').length;
  const noQ = counted.length > 0 && !counted.some((el) => el.cls !== 'IfcSpace' && Array.isArray(el.q) && el.q.length > 0);
  return { score: scoreOf(qShare, kShare, pairs), n, qShare, kShare, unknown: { n: unknownN, kats }, broken, pairs, noQ };
}

const countOnly = (kat) => !!RECIPES[kat]?.length && RECIPES[kat].every((l) => l.q === 'cnt');

/**
 * The notice after an import: file, elements, groups, the health score, the uncategorised elements
 * and the elements without base quantities (spaces, skipped elements and categories priced by count
 * left aside).
 */
export function importNote(file, elements, groups, h) {
  const counted = elements.filter((el) => el && !el.skip && !el.derived);
  const noQ = counted.filter((el) => el.cls !== 'IfcSpace' && !countOnly(el.kat) && !(Array.isArray(el.q) && el.q.length)).length;
  let t = `${file}: ${counted.length} elemen, ${groups} grup BOQ, kesehatan model ${h.score}`;
  if (h.unknown.n) t += `, ${h.unknown.n} elemen belum dikategorikan (lihat tab Validasi)`;
  if (noQ) t += `, ${noQ} elemen tanpa base quantities`;
  return `${t}.`;
}

/** The score of the two shares and the number of twin or overlap findings. */
export function scoreOf(qShare, kShare, pairs) {
  if (qShare >= 0.95 - EPS && kShare >= 0.8 - EPS && pairs < 10) return GOOD;
  if (qShare >= 0.8 - EPS && kShare >= 0.6 - EPS) return FAIR;
  return CHECK;
}
