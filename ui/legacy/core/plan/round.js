// Rounding of the planner. Ratios of person-days, quantities and crews are rounded with a small
// tolerance so that a value that is whole up to float error (3.0000000004, 2.9999999997) is not
// pushed to the next integer.

/** Ceiling of x − 10⁻⁹. */
export const ceilT = (x) => Math.ceil(x - 1e-9);

/** Floor of x + 10⁻⁹. */
export const floorT = (x) => Math.floor(x + 1e-9);

/** Nearest integer, halves upward. */
export const roundH = (x) => Math.floor(x + 0.5);

/** A daily labour load as whole persons: ceiling of x − 10⁻⁶, never below 0. */
export const ceilLoad = (x) => Math.max(0, Math.ceil(x - 1e-6));

/** A number from a stored field: finite and ≥ 0, else 0; at most `max`. */
export function bounded(v, max) {
  const n = Number(v);
  if (!Number.isFinite(n) || n <= 0) return 0;
  return n > max ? max : n;
}
