// The program's words: one spelling per concept, taken from here by every page, report and
// workbook of the estimator and by the shell.

export const G = Object.freeze({
  /** Overhead and profit, short. */
  buk: 'BU&K',
  /** Overhead and profit, in full. */
  bukFull: 'biaya umum dan keuntungan (BU&K)',
  /** The percentage field of overhead and profit. */
  bukPct: 'BU&K (%)',
});
