// The RAB as CSV: one line per item with an analysis, under its section, and the totals; and the
// writer of the modules' CSV files (rows of cells, CR LF).
// The RAB's lines are joined by line feeds and fields by commas; the download adds the byte-order
// mark.

import { num } from '../estimate/num.js';
import { qty4, rupiah, sen } from '../estimate/calc.js';

export const DRAFT_LINE = 'DRAF - BELUM TERVALIDASI';
export const CSV_HEAD = ['No', 'Kode AHSP', 'Uraian', 'Satuan', 'Volume', 'Harga satuan', 'Jumlah'];

/** A text field in double quotes, inner quotes doubled. */
export function quoted(text) {
  return `"${String(text ?? '').replace(/"/g, '""')}"`;
}

/**
 * A field written bare, unless it holds a comma, a quote or a line break (a unit or code typed
 * by the user can): then it is quoted, so that it stays one field.
 */
export function bare(value) {
  const s = String(value ?? '');
  return /[",\r\n]/.test(s) ? quoted(s) : s;
}

/**
 * A text that a spreadsheet would take for a formula (it begins with =, +, - or @) gets an
 * apostrophe in front, so that a name from a file or a model opens as the text it is.
 */
export const noFormula = (text) => (/^[=+\-@]/.test(text) ? `'${text}` : text);

/**
 * A field of the modules' CSV files: a text is kept from reading as a formula, and quoted when it
 * holds a double quote, comma, semicolon or line break (a semicolon too, for the spreadsheet
 * programs that split on it). Numbers are written as they are.
 */
export function cell(value) {
  const s = typeof value === 'string' ? noFormula(value) : String(value ?? '');
  return /[",;\r\n]/.test(s) ? quoted(s) : s;
}

/** Rows of fields as CSV text: fields by commas, every line ended by CR LF. */
export function csvRows(rows) {
  return rows.map((r) => r.map(cell).join(',') + '\r\n').join('');
}

/** The file name of the RAB CSV. */
export const csvName = (draft) => (draft ? 'DRAF RAB.csv' : 'RAB.csv');

/**
 * The CSV text of the estimate `est` (result of `calc`) with the tax percentage of `set`.
 * Section names and descriptions are always quoted; volumes have at most four decimals, unit
 * prices keep their sen, amounts and totals are whole rupiah, so each line's amount is its
 * volume × unit price as written.
 */
export function rabCSV(est, set = {}, draft = false) {
  const pct = num(set.ppn);
  const lines = [];
  if (draft) lines.push(DRAFT_LINE);
  lines.push(CSV_HEAD.join(','));
  let sum = 0;
  for (const g of est.gs) {
    lines.push([bare(g.no), '', quoted(String(g.n).toUpperCase())].join(','));
    for (const x of g.rows) {
      if (!x.a) continue;
      sum += x.j;
      lines.push([
        bare(x.no), bare(x.a.k), quoted(x.u), bare(x.a.s), bare(qty4(x.r.v)), bare(sen(x.hs)), bare(x.j),
      ].join(','));
    }
  }
  const tax = rupiah((sum * pct) / 100);
  const total = sum + tax;
  const tail = (label, v) => ['', '', '', '', '', bare(label), bare(v)].join(',');
  lines.push(tail('Jumlah', sum), tail(`PPN ${String(pct).replace('.', ',')}%`, tax), tail('Total', total));
  return lines.join('\n');
}
