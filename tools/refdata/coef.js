// Coefficients whose decimal comma was lost in the transcription ("13,632" read as 13632).

/** Whether a coefficient is a decimal-comma misread: flagged by the transcription and a whole number ≥ 1000. */
export function isMisread(value, flagged) {
  return Boolean(flagged) && Number.isInteger(value) && value >= 1000;
}

/** The possible readings of a misread whole number: the comma put back after each of its digits (or before them). */
export function readings(value) {
  const digits = String(value).length;
  const out = [];
  for (let k = 1; k <= digits; k++) out.push(Number((value / 10 ** k).toPrecision(12)));
  return out;
}

// Without anything to compare with, the circular's usual print precision: three decimals.
export const DEFAULT_DECIMALS = 3;

/**
 * Chooses the reading of a misread coefficient: the one nearest (by ratio) to the reference value,
 * or the three-decimal reading when there is no reference.
 */
export function correct(value, reference) {
  const all = readings(value);
  if (!(reference > 0)) return all[Math.min(DEFAULT_DECIMALS, all.length) - 1];
  let best = all[0];
  for (const r of all) {
    if (Math.abs(Math.log(r / reference)) < Math.abs(Math.log(best / reference))) best = r;
  }
  return best;
}

/** Median of a list of numbers (undefined for an empty list). */
export function median(xs) {
  if (!xs.length) return undefined;
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}
