// The verification code of an estimate: a short fingerprint of every row amount and the total.
import { hashStr } from '../versions/versions.js';
import { rupiah } from '../estimate/calc.js';

/**
 * "ABCD-EFG": FNV-1a (32 bit) of "id:amount|…|total" in base 36, upper case, seven characters.
 * Amounts and the total are in whole rupiah; the total is the estimate's "Total" including PPN
 * (`est.total`), not the figure rounded to thousands below it.
 */
export function vcode(est) {
  const parts = est.rows.map((o) => `${o.r.id}:${rupiah(o.j)}`);
  const s = hashStr(parts.join('|') + '|' + rupiah(est.total)).toUpperCase().padStart(7, '0');
  return s.slice(0, 4) + '-' + s.slice(4);
}
