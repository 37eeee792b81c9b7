// The export buttons' work: the gate first, then the workbook, the BQ, the RAB CSV or the
// downloadable report of the open project, saved through `download`.

import { S } from '../state.js';
import { calc } from '../core/estimate/calc.js';
import { buildHM } from '../core/estimate/record.js';
import { gate, isDraft, valState } from '../core/report/gate.js';
import { hsSrc } from '../core/prices/prices.js';
import { themeOf } from '../core/report/cover.js';
import { xlBook, bqBook } from '../core/export/book.js';
import { rabCSV, csvName } from '../core/export/csv.js';
import { fname } from '../core/export/fname.js';
import { REF } from '../view/price-ref.js';
import { toast } from '../view/toast.js';
import { planOf } from '../report/printing.js';
import { viewLap } from '../tabs/laporan.js';
import { writeXlsx } from './xlsx-write.js';
import { loadExcel, EXCEL_FAILED } from './excel-load.js';
import { reportPage, reportName } from './report-page.js';
import { download } from './download.js';

export const XLSX_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/**
 * Later parts of the estimator hand their data to the workbook here:
 *   smkk(ctx)  the safety-cost groups [{ n, lines: [{ u, s, v, h }] }] when that analysis is on.
 */
export const exportHooks = { smkk: null };

// The schedule, when the program has one that plans item by item.
function fullPlan(ctx) {
  const p = planOf(ctx);
  return p && Array.isArray(p.it) ? p : null;
}

// Asks the gate; resolves to the draft flag, or null when the user cancelled.
async function pass(action) {
  const verdict = await gate(action);
  if (!verdict) return null;
  return verdict === 'draft' || isDraft();
}

function estimate() {
  buildHM(S.ctx);
  return calc(S.ctx);
}

async function saveBook(make, draft) {
  let ExcelJS;
  try {
    ExcelJS = await loadExcel();
  } catch {
    toast(EXCEL_FAILED);
    return null;
  }
  const ctx = S.ctx;
  const v = valState();
  const { name, book } = make(ctx, estimate(), {
    now: new Date(),
    hd: themeOf(ctx.rec.set || {}).c,
    draft,
    k: v ? v.k : 0,
    code: v && v.code ? v.code : '',
    plan: fullPlan(ctx),
    srcOf: (e) => hsSrc(ctx, REF, e),
    smkk: exportHooks.smkk ? exportHooks.smkk(ctx) : null,
  });
  return download(name, await writeXlsx(ExcelJS, book), XLSX_TYPE);
}

/** "Ekspor Excel": the linked workbook. */
export async function exportXlsx() {
  const draft = await pass('ekspor Excel');
  if (draft === null) return null;
  return saveBook(xlBook, draft);
}

/** The bill of quantities without prices. */
export async function exportBq() {
  const draft = await pass('ekspor BQ');
  if (draft === null) return null;
  return saveBook(bqBook, draft);
}

/** "Ekspor CSV": the RAB as CSV. */
export async function exportCsv() {
  const draft = await pass('ekspor CSV');
  if (draft === null) return null;
  return download(csvName(draft), rabCSV(estimate(), S.rec.set || {}, draft), 'text/csv;charset=utf-8');
}

// Every style sheet of the page, as text: a style element as written (a web view may drop rules
// it does not apply on screen, such as the page footer's, from the parsed form), a linked sheet
// rule by rule.
function pageCss() {
  const out = [];
  for (const sheet of document.styleSheets) {
    if (sheet.ownerNode && sheet.ownerNode.tagName === 'STYLE') {
      out.push(sheet.ownerNode.textContent);
      continue;
    }
    try {
      for (const rule of sheet.cssRules) out.push(rule.cssText);
    } catch {
      /* a sheet of another origin cannot be read */
    }
  }
  return out.join('\n');
}

/** The downloadable report page of the open project (text). */
export function reportHTML() {
  const proyek = (S.rec.set || {}).proyek;
  return reportPage({ title: fname('RAB', proyek), css: pageCss(), body: viewLap(true) });
}

/** "Unduh laporan (siap cetak)". */
export async function downloadReport() {
  const draft = await pass('mengunduh laporan');
  if (draft === null) return null;
  return download(reportName(draft, (S.rec.set || {}).proyek), reportHTML(), 'text/html;charset=utf-8');
}
