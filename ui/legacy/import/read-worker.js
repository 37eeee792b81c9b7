// The reading worker: turns the bytes of one chosen file into plain sheets of cells or a DXF
// take-off, away from the page, with the reader libraries that ship inside the program. The page
// ends the worker after the answer or when the time allowed has passed.

import { readBytes } from '../core/import/sheets.js';
import { EXCEL_FAILED } from '../export/excel-load.js';

const libs = {};

async function load(kind) {
  try {
    if (kind === 'xlsx' && !libs.ExcelJS) {
      await import('../../vendor/exceljs.min.js');
      libs.ExcelJS = self.ExcelJS;
    } else if (kind === 'xls' && !libs.XLSX) libs.XLSX = await import('../../vendor/xlsx.mjs');
  } catch {
    throw new Error(EXCEL_FAILED);
  }
  if ((kind === 'xlsx' && !libs.ExcelJS) || (kind === 'xls' && !libs.XLSX)) throw new Error(EXCEL_FAILED);
}

self.onmessage = async (ev) => {
  const { kind, bytes, stall } = ev.data || {};
  try {
    // Test hook: a worker that never answers, as a hostile file would make it.
    if (stall) for (;;);
    await load(kind);
    self.postMessage({ ok: true, ...(await readBytes(kind, bytes, libs)) });
  } catch (e) {
    self.postMessage({ ok: false, msg: e instanceof Error && e.message ? e.message : String(e) });
  }
};
