// Reading outside files into plain data, given the reader libraries: spreadsheets (.xlsx through the
// workbook library, .xls through the legacy reader, .csv through the program's own CSV reader) into
// sheets of rows of cells (text or number), and DXF drawings into their take-off. Runs in the
// reading worker; every failure is an Error with one Indonesian message.

import { decodeText, parseCSV } from './text.js';
import { dxfParse } from './dxf.js';

export const UNREADABLE = 'File tidak bisa dibaca.';
export const EMPTY = 'File tidak berisi baris data.';
export const NOT_TEXT = 'File ini bukan teks CSV. Simpan ulang dari Excel sebagai CSV atau pilih file .xlsx.';
export const BIN_XLSX = 'File ini bukan workbook .xlsx yang utuh (mungkin rusak atau berformat lain). Buka di Excel lalu simpan ulang sebagai .xlsx.';
export const MAX_CELLS = 2000000;
export const MAX_ROWS = 200000;
export const MAX_TEXT = 1000;
export const TOO_MANY = `Tabel terlalu besar untuk diimpor (lebih dari ${MAX_ROWS.toLocaleString('id-ID')} baris atau ${MAX_CELLS.toLocaleString('id-ID')} sel).`;
export const SHEET_BYTES = 30 * 1024 * 1024;
export const DXF_BYTES = 100 * 1024 * 1024;
export const tooBig = (max) => `File terlalu besar untuk diimpor (maksimal ${Math.round(max / 1048576)} MB).`;

/** A failure with its message for the user. */
export class ReadError extends Error {}

const fail = (msg) => {
  throw new ReadError(msg);
};

/** The kind of a file by its name: xlsx, xls, csv, dxf, or ''. */
export function kindOf(name) {
  const m = /\.([a-z]+)$/i.exec(String(name ?? ''));
  const ext = m ? m[1].toLowerCase() : '';
  if (ext === 'xlsx' || ext === 'xlsm') return 'xlsx';
  if (ext === 'txt') return 'csv';
  return ['xls', 'csv', 'dxf'].includes(ext) ? ext : '';
}

const pad = (n) => String(n).padStart(2, '0');

/** A cell of the workbook library as plain text or number ('' for empty and error cells). */
export function cellValue(v) {
  if (v == null) return '';
  if (typeof v === 'number') return Number.isFinite(v) ? v : '';
  if (typeof v === 'string') return v.slice(0, MAX_TEXT);
  if (typeof v === 'boolean') return v ? 'TRUE' : 'FALSE';
  if (v instanceof Date) {
    return Number.isNaN(v.getTime()) ? '' : `${v.getUTCFullYear()}-${pad(v.getUTCMonth() + 1)}-${pad(v.getUTCDate())}`;
  }
  if (typeof v === 'object') {
    if (Array.isArray(v.richText)) return v.richText.map((r) => String(r?.text ?? '')).join('').slice(0, MAX_TEXT);
    if ('formula' in v || 'sharedFormula' in v) return cellValue(v.result);
    if ('text' in v) return cellValue(v.text);
    if ('error' in v) return '';
  }
  return '';
}

// Counts cells across the sheets of one file and stops the read beyond the limits.
function budget() {
  let cells = 0;
  return (rowNo, n) => {
    cells += n;
    if (rowNo > MAX_ROWS || cells > MAX_CELLS) fail(TOO_MANY);
  };
}

/** Rows of a workbook-library worksheet, empty rows kept as [] so that row numbers stay. */
function excelRows(ws, spend) {
  const rows = [];
  ws.eachRow({ includeEmpty: false }, (row, no) => {
    const vals = Array.isArray(row.values) ? row.values : [];
    spend(no, vals.length);
    const out = [];
    for (let c = 1; c < vals.length; c++) out.push(cellValue(vals[c]));
    while (out.length && out[out.length - 1] === '') out.pop();
    while (rows.length < no - 1) rows.push([]);
    rows[no - 1] = out;
  });
  return rows;
}

const hasRows = (sheets) => sheets.some((s) => s.rows.some((r) => r.some((c) => c !== '')));

async function readXlsx(bytes, ExcelJS) {
  if (!(bytes[0] === 0x50 && bytes[1] === 0x4b)) fail(BIN_XLSX);
  const wb = new ExcelJS.Workbook();
  try {
    await wb.xlsx.load(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
  } catch {
    fail(BIN_XLSX);
  }
  const spend = budget();
  return wb.worksheets.map((ws) => ({ name: String(ws.name ?? ''), rows: excelRows(ws, spend) }));
}

function readXls(bytes, XLSX) {
  let wb;
  try {
    wb = XLSX.read(bytes, { type: 'array', cellDates: true, cellFormula: false, cellHTML: false, dense: true });
  } catch {
    fail(UNREADABLE);
  }
  const spend = budget();
  return (wb.SheetNames || []).map((name) => {
    const raw = XLSX.utils.sheet_to_json(wb.Sheets[name], { header: 1, raw: true, defval: '', blankrows: true });
    const rows = raw.map((r, i) => {
      spend(i + 1, r.length);
      const out = r.map(cellValue);
      while (out.length && out[out.length - 1] === '') out.pop();
      return out;
    });
    return { name: String(name), rows };
  });
}

/**
 * Text of a file: UTF-16 or UTF-8 by its byte-order mark; without one UTF-8, or Windows-1252 when
 * the bytes are not UTF-8 (older spreadsheet exports). Bytes of a binary file give `NOT_TEXT`.
 */
export function fileText(bytes, notText = NOT_TEXT) {
  const b = bytes;
  const bom = (b[0] === 0xff && b[1] === 0xfe) || (b[0] === 0xfe && b[1] === 0xff) || (b[0] === 0xef && b[1] === 0xbb && b[2] === 0xbf);
  if (bom) return decodeText(b);
  if (b.subarray(0, 65536).includes(0)) fail(notText);
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(b);
  } catch {
    return new TextDecoder('windows-1252').decode(b);
  }
}

function readCsv(bytes) {
  const rows = parseCSV(fileText(bytes)).map((r) => r.map((c) => c.slice(0, MAX_TEXT)));
  const spend = budget();
  rows.forEach((r, i) => spend(i + 1, r.length));
  return [{ name: 'CSV', rows }];
}

/**
 * Reads the bytes of a file of `kind` with the libraries {ExcelJS, XLSX}: for spreadsheets
 * {sheets: [{name, rows}]} with at least one filled cell, for DXF {dxf: take-off}. Throws an Error
 * with the message for the user.
 */
export async function readBytes(kind, bytes, libs = {}) {
  try {
    return await read(kind, bytes, libs);
  } catch (e) {
    // a library's own failure (in its own words) is an unreadable file to the user
    throw e instanceof ReadError ? e : new ReadError(UNREADABLE);
  }
}

async function read(kind, bytes, libs) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  if (kind === 'dxf') {
    if (b.byteLength > DXF_BYTES) fail(tooBig(DXF_BYTES));
    const head = new TextDecoder('latin1').decode(b.subarray(0, 18));
    const r = dxfParse(head === 'AutoCAD Binary DXF' ? head : fileText(b, 'File ini bukan gambar DXF berformat teks.'));
    if (typeof r === 'string') fail(r);
    return { dxf: r };
  }
  if (b.byteLength > SHEET_BYTES) fail(tooBig(SHEET_BYTES));
  if (!b.byteLength) fail(EMPTY);
  let sheets;
  if (kind === 'xlsx') sheets = await readXlsx(b, libs.ExcelJS);
  else if (kind === 'xls') sheets = readXls(b, libs.XLSX);
  else if (kind === 'csv') sheets = readCsv(b);
  else fail('Jenis file tidak didukung. Pilih file .xlsx, .xls, atau .csv.');
  if (!hasRows(sheets)) fail(EMPTY);
  return { sheets };
}
