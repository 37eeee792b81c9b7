// The program's words: one spelling per concept, taken from here by every page, report and
// workbook of the estimator and by the shell. The reference-data converter (tools/refdata) writes
// the shipped data in these spellings too, by the rules below, and a test scans that data for the
// spellings left out.

export const G = Object.freeze({
  /** Overhead and profit, short. */
  buk: 'BU&K',
  /** Overhead and profit, in full. */
  bukFull: 'biaya umum dan keuntungan (BU&K)',
  /** The percentage field of overhead and profit. */
  bukPct: 'BU&K (%)',
});

/**
 * Spellings of the same word that the sources mix: [the program's word, the other spellings as a
 * pattern over text]. The case of the first letter is kept ("Fondasi" → "Pondasi").
 */
export const WORDS = Object.freeze([
  ['pondasi', /\b[Ff]ondasi\b/g],
]);

/**
 * Units of measure, by the program's form: [form, pattern of the other forms of the same unit as
 * a whole word of a unit or of "1 …" in a description]. Counted pieces are "buah" (never "unit",
 * "Unit" or "bh"); areas and volumes are "m2" and "m3" (never "m²", "m³"; "mm²" is another unit).
 */
export const UNITS = Object.freeze([
  ['buah', /(?<![\p{L}\d])(?:unit|bh)(?![\p{L}\d])/giu],
  ['m2', /(?<![\p{L}])m²/gu],
  ['m3', /(?<![\p{L}])m³/gu],
]);

/** A text with the program's words: each other spelling replaced, its first letter's case kept. */
export function inWords(text) {
  let out = String(text);
  for (const [word, other] of WORDS) {
    out = out.replace(other, (m) => (m[0] === m[0].toUpperCase() ? word[0].toUpperCase() + word.slice(1) : word));
  }
  return out;
}

/** A unit (the whole text of a unit field) in the program's form: "Unit" → "buah", "m²" → "m2". */
export function inUnits(unit) {
  let out = String(unit);
  for (const [form, other] of UNITS) out = out.replace(other, form);
  return out;
}

/** A description with the program's words and, after a "1 ", the program's unit ("1 Unit" → "1 buah"). */
export function inTerms(text) {
  return inWords(text).replace(/(^|[\s(])1(\s?)(\S+)/gu, (m, pre, sp, unit) => `${pre}1${sp}${inUnits(unit)}`);
}
