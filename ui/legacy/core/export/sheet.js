// The workbook model: sheets of rows and cells that a writer turns into an .xlsx file. Pure data,
// so that every formula and its computed result can be checked without a spreadsheet program.
//
// A book: { creator, created, hd (main colour, ARGB), draft, paper (spreadsheet paper code),
//           head: [project line, identity line], footer: project name for the page footer,
//           sheets: [sheet, …] in tab order }.
// A sheet: { name, title, cols: [{ t title, w width, k format kind, wrap }], land, rows }.
// Data rows start at row 6 (rows 1–5 are the common title block). A row:
//   { s: style ("" plain, "g" group, "s" subtotal, "t" total, "n" note, "f" free text without
//     borders), c: cells by column
//     (index 0 = column A), m: [first, last] merged columns (1-based) or absent }.
// A cell: null or undefined (empty), a number or text, or an object with
//   v      a value, or
//   f, r   a formula (without "=") and its result as the program computes it;
//   and optionally bold, italic, underline, align ("left" | "center" | "right"), fill (ARGB),
//   wrap, unlocked (editable in a protected sheet), k (format kind overriding the column's).
// An empty row ({ s: "", c: [] }) is a spacer and gets no borders.

/** Number formats by column kind. */
export const XF = Object.freeze({
  rp: '#,##0;[Red]-#,##0',
  rps: '#,##0.00;[Red]-#,##0.00',
  q: '#,##0.00##;[Red]-#,##0.00##',
  k: '0.0000',
  p: '0.00"%"',
  i: '0',
  t: '@',
});

/** Fixed colours of the workbook. */
export const XC = Object.freeze({
  border: 'FF8C97A5',
  draftTitle: 'FFB42318',
  identity: 'FF4A5563',
  group: 'FFEAF0F7',
  subtotal: 'FFF5F7FA',
  total: 'FFFFF4CC',
  note: 'FF5D6B7E',
  input: 'FFFFF9E0',
});

export const DATA_ROW = 6;

/** "#1f4e79" or "1F4E79" -> "FF1F4E79"; anything else gives the fallback. */
export function argb(hex, fallback = 'FF1F4E79') {
  const m = /^#?([0-9a-f]{6})$/i.exec(String(hex ?? '').trim());
  return m ? 'FF' + m[1].toUpperCase() : fallback;
}

/** Column letter of a 1-based column number (up to 26 columns). */
export const col = (n) => String.fromCharCode(64 + n);

/** A sheet name as formulas write it: quoted when it holds anything but letters and digits. */
export function sheetRef(name) {
  return /^[A-Za-z][A-Za-z0-9_]*$/.test(name) ? name : `'${name.replace(/'/g, "''")}'`;
}

/** A reference to a cell of another sheet ("'Harga dasar'!D7"); `abs` makes it absolute. */
export function ref(sheet, c, row, abs = false) {
  const d = abs ? '$' : '';
  return `${sheetRef(sheet)}!${d}${col(c)}${d}${row}`;
}

/** A formula cell. */
export const fx = (f, r, extra = {}) => ({ f, r, ...extra });

/** Value of a cell as the workbook shows it before any recalculation. */
export function cellValue(cell) {
  if (cell == null) return null;
  if (typeof cell !== 'object') return cell;
  return 'f' in cell ? cell.r : cell.v ?? null;
}

/** A sheet under construction: rows are added in order and each add returns its row number. */
export class SheetModel {
  constructor(name, title, cols, land = false) {
    this.name = name;
    this.title = title;
    this.cols = cols;
    this.land = land;
    this.rows = [];
  }

  /** The number the next added row will get. */
  get next() {
    return DATA_ROW + this.rows.length;
  }

  /** Adds a row; `m` merges the columns m[0]..m[1]. Returns its row number. */
  add(cells, s = '', m) {
    const row = { s, c: cells };
    if (m) row.m = m;
    this.rows.push(row);
    return this.next - 1;
  }

  /** Adds a spacer row. */
  gap() {
    return this.add([]);
  }

  /** The cell at a row number and a 1-based column. */
  at(row, c) {
    return this.rows[row - DATA_ROW]?.c[c - 1];
  }

  /** The value shown in a cell (a formula's result). */
  val(row, c) {
    return Number(cellValue(this.at(row, c))) || 0;
  }

  /**
   * SUM over the given rows of column `c` (a range when they follow each other) with its result;
   * the constant 0 without rows.
   */
  sum(c, rows) {
    if (!rows.length) return 0;
    const L = col(c);
    const consecutive = rows.every((r, i) => i === 0 || r === rows[i - 1] + 1);
    const f = consecutive ? `SUM(${L}${rows[0]}:${L}${rows[rows.length - 1]})` : `SUM(${rows.map((r) => L + r).join(',')})`;
    return fx(f, rows.reduce((acc, r) => acc + this.val(r, c), 0));
  }

  /** The model as plain data. */
  done() {
    return { name: this.name, title: this.title, cols: this.cols, land: this.land, rows: this.rows };
  }
}

/** A column definition. */
export const C = (t, w, k, wrap = false) => ({ t, w, ...(k ? { k } : {}), ...(wrap ? { wrap: true } : {}) });
