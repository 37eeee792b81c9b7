// Writes a workbook model (core/export-sheet.js) with the workbook library: the title block,
// column widths and formats, row styles, merged cells, formulas with their results, frozen
// column titles, print titles, page setup, footers and tab colours.
//
// The library is handed in (`ExcelJS`): the page loads it from the vendor folder, the tests
// import it directly.

import { XF, XC, DATA_ROW, col } from '../core/export/sheet.js';

const FONT = 'Arial';
const thin = { style: 'thin', color: { argb: XC.border } };
const BORDER = { top: thin, left: thin, bottom: thin, right: thin };
const solid = (argb) => ({ type: 'pattern', pattern: 'solid', fgColor: { argb } });

function rowLook(s, hd) {
  switch (s) {
    case 'g': return { font: { name: FONT, size: 10, bold: true, color: { argb: hd } }, fill: solid(XC.group) };
    case 's': return { font: { name: FONT, size: 10, bold: true }, fill: solid(XC.subtotal) };
    case 't': return { font: { name: FONT, size: 10.5, bold: true }, fill: solid(XC.total) };
    case 'n': return { font: { name: FONT, size: 9, italic: true, color: { argb: XC.note } }, plain: true, nowrap: true };
    case 'f': return { font: { name: FONT, size: 10 }, plain: true };
    default: return { font: { name: FONT, size: 10 } };
  }
}

function valueOf(cell) {
  if (cell == null || typeof cell !== 'object') return cell;
  if ('f' in cell) return { formula: cell.f, result: cell.r };
  return cell.v;
}

const isText = (cell) => {
  const v = cell != null && typeof cell === 'object' ? ('f' in cell ? cell.r : cell.v) : cell;
  return typeof v === 'string';
};

function titleBlock(ws, sheet, book) {
  const n = sheet.cols.length;
  const last = col(n);
  const title = (book.draft ? 'DRAF – BELUM TERVALIDASI · ' : '') + sheet.title.toUpperCase();
  const lines = [
    [title, { name: FONT, size: 14, bold: true, color: { argb: book.titleColor } }],
    [book.head[0], { name: FONT, size: 11, bold: true }],
    [book.head[1], { name: FONT, size: 9.5, color: { argb: XC.identity } }],
  ];
  lines.forEach(([text, font], i) => {
    ws.mergeCells(`A${i + 1}:${last}${i + 1}`);
    const c = ws.getCell(`A${i + 1}`);
    if (text) c.value = text;
    c.font = font;
    c.alignment = { vertical: 'middle' };
  });
  ws.getRow(1).height = 24;
  const head = ws.getRow(5);
  head.height = 30;
  sheet.cols.forEach((cd, i) => {
    const c = head.getCell(i + 1);
    c.value = cd.t;
    c.font = { name: FONT, size: 10, bold: true, color: { argb: 'FFFFFFFF' } };
    c.fill = solid(book.hd);
    c.alignment = { horizontal: 'center', vertical: 'middle', wrapText: true };
    c.border = BORDER;
  });
}

// Cells with the same look share one style object, so that the library writes each look once.
function styleCache() {
  const seen = new Map();
  return (key, make) => {
    let st = seen.get(key);
    if (!st) {
      st = make();
      seen.set(key, st);
    }
    return st;
  };
}

function cellStyle(look, cd, o, kind) {
  const font = { ...look.font };
  if (o.bold) font.bold = true;
  if (o.italic) font.italic = true;
  if (o.underline) font.underline = true;
  const st = {
    font,
    alignment: { vertical: 'top', horizontal: o.align ?? (cd.k ? 'right' : 'left'), wrapText: !look.nowrap && !!(o.wrap ?? cd.wrap) },
  };
  const fill = o.fill ? solid(o.fill) : look.fill;
  if (fill) st.fill = fill;
  if (kind) st.numFmt = XF[kind];
  if (!look.plain) st.border = BORDER;
  if (o.unlocked) st.protection = { locked: false };
  return st;
}

function dataRow(ws, sheet, row, at, hd, shared) {
  if (!row.c.length && !row.m) return;
  const look = rowLook(row.s, hd);
  const xr = ws.getRow(at);
  sheet.cols.forEach((cd, i) => {
    const cell = row.c[i];
    const c = xr.getCell(i + 1);
    const v = valueOf(cell);
    if (v != null && v !== '') c.value = v;
    const o = cell != null && typeof cell === 'object' ? cell : {};
    const kind = (o.k ?? cd.k) && !isText(cell) ? o.k ?? cd.k : '';
    const key = [row.s, i, kind, o.bold, o.italic, o.underline, o.align, o.wrap, o.fill, o.unlocked].join('|');
    c.style = shared(key, () => cellStyle(look, cd, o, kind));
  });
  if (row.m) ws.mergeCells(at, row.m[0], at, row.m[1]);
}

/** Adds one sheet of the model to the workbook `wb`. */
function addSheet(wb, sheet, book) {
  const ws = wb.addWorksheet(sheet.name, {
    properties: { tabColor: { argb: book.hd } },
    views: [{ state: 'frozen', xSplit: 0, ySplit: 5, topLeftCell: 'A6', showGridLines: false }],
    pageSetup: {
      paperSize: book.paper,
      orientation: sheet.land ? 'landscape' : 'portrait',
      fitToPage: true,
      fitToWidth: 1,
      fitToHeight: 0,
      horizontalCentered: true,
      margins: { left: 0.45, right: 0.45, top: 0.55, bottom: 0.6, header: 0.25, footer: 0.3 },
      printTitlesRow: '5:5',
    },
    headerFooter: { oddFooter: `&L&8${book.footer}&RHalaman &P dari &N` },
  });
  ws.columns = sheet.cols.map((cd) => ({ width: cd.w, style: { font: { name: FONT, size: 10 } } }));
  titleBlock(ws, sheet, book);
  const shared = styleCache();
  sheet.rows.forEach((row, i) => dataRow(ws, sheet, row, DATA_ROW + i, book.hd, shared));
}

/** The workbook model as .xlsx bytes. */
export async function writeXlsx(ExcelJS, book) {
  const wb = new ExcelJS.Workbook();
  wb.creator = book.creator;
  wb.created = book.created;
  // Spreadsheet programs recompute every formula when the file is opened.
  wb.calcProperties.fullCalcOnLoad = true;
  for (const sheet of book.sheets) addSheet(wb, sheet, book);
  return new Uint8Array(await wb.xlsx.writeBuffer());
}
