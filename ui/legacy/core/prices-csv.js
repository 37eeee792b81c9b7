// Price list CSV in and out ("kode,uraian,satuan,harga"), and the CSV cell reader it needs.
import { rpNum } from './num.js';

const BOM = '\uFEFF';

/**
 * Split one CSV line into trimmed cells. A double quote switches quoting on or off; inside
 * quotes a doubled quote stands for one quote character. Quoted cells do not span lines.
 */
export function csvCells(line, sep) {
  const out = [];
  let cur = '';
  let q = false;
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (c === '"') {
      if (q && line[i + 1] === '"') { cur += '"'; i++; } else q = !q;
    } else if (c === sep && !q) {
      out.push(cur.trim());
      cur = '';
    } else cur += c;
  }
  out.push(cur.trim());
  return out;
}

/** Non-blank lines of a text, without a byte-order mark and carriage returns. */
export function textLines(text) {
  return String(text ?? '').replace(/^\uFEFF/, '').split(/\r?\n/).map((l) => l.replace(/\r/g, ''))
    .filter((l) => l.trim() !== '');
}

/** Separator of a CSV file: ";" when the text holds one and its first line no comma, else ",". */
export function csvSep(text) {
  const first = textLines(text)[0] || '';
  return String(text).includes(';') && !first.includes(',') ? ';' : ',';
}

export function csvRows(text) {
  const sep = csvSep(text);
  return textLines(text).map((l) => csvCells(l, sep));
}

/**
 * Read a price list: rows of at least four cells give {k, n, s, h}; the first row is a header
 * when its fourth cell holds no digit; rows without a code are skipped.
 */
export function parsePriceCSV(text) {
  const rows = csvRows(text);
  if (rows.length && rows[0].length >= 4 && !/\d/.test(rows[0][3])) rows.shift();
  return rows
    .filter((r) => r.length >= 4 && r[0] !== '')
    .map((r) => ({ k: r[0], n: r[1], s: r[2], h: rpNum(r[3]) }));
}

/** Quote a field when it holds a separator, a quote or a line break (always when `force`). */
export function csvField(v, force) {
  const s = String(v ?? '');
  return force || /[",;\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

/**
 * A price as a plain number with a decimal point. "1.125" would read back as 1125 (dot as
 * thousands), so such a price gets a trailing zero: "1.1250".
 */
export function csvPrice(h) {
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
