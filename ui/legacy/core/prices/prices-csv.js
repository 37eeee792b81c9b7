// Price list CSV in and out ("kode,uraian,satuan,harga").
import { rpNum } from '../estimate/num.js';

const BOM = '\uFEFF';

/**
 * Read a price list from the rows of the CSV reader: rows of at least four cells give
 * {k, n, s, h}; the first row is a header when its fourth cell holds no digit; rows without a
 * code are skipped.
 */
export function parsePriceCSV(rows) {
  rows = rows.slice();
  if (rows.length && rows[0].length >= 4 && !/\d/.test(rows[0][3])) rows.shift();
  return rows
    .filter((r) => r.length >= 4 && r[0] !== '')
    .map((r) => ({ k: r[0], n: r[1], s: r[2], h: rpNum(r[3]) }));
}

/** Quote a field when it holds a separator, a quote or a line break (always when `force`). */
function csvField(v, force) {
  const s = String(v ?? '');
  return force || /[",;\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

/**
 * A price as a plain number with a decimal point. "1.125" would read back as 1125 (dot as
 * thousands), so such a price gets a trailing zero: "1.1250".
 */
function csvPrice(h) {
  const s = String(Number(h) || 0);
  return /^-?\d{1,3}\.\d{3}$/.test(s) ? s + '0' : s;
}

/** The price list file: header, then code, quoted name, unit and plain price per entry. */
export function priceCSV(hsd) {
  const lines = ['kode,uraian,satuan,harga'];
  for (const e of hsd) {
    lines.push([csvField(e.k), csvField(e.n, true), csvField(e.s), csvPrice(e.h)].join(','));
  }
  return BOM + lines.join('\n');
}

export const PRICE_CSV_NAME = 'harga-dasar.csv';
