// The BIM workspace's CSV files: "boq-ifc.csv" (every group with its AHSP lines), "validasi-ifc.csv"
// (the findings of the model check) and "daftar-potong-besi.csv" (the rebar cutting lists). Each
// passes the estimator's check before an output and is saved through the program's one download.

import { download } from '../../legacy/export/download.js';
import { csvRows } from '../../legacy/core/export/csv.js';
import { boqRows, valRows, cutGroups, BOQ_FILE, VAL_FILE } from '../core/boq-rows.js';
import { cutRows, CUT_FILE } from '../core/rebar.js';
import { mappingOf, lineValue, rebarOf, refreshRab } from './state.js';

const CSV = 'text/csv';

/** How the exports read the workspace's groups (see core/boq-rows.js and core/backup-html.js). */
export function groupReader(st) {
  return {
    byId: st.byId, groups: st.groups, plan: st.plan,
    lines: (g) => mappingOf(st, g), value: (g, l) => lineValue(st, g, l),
    info: (code) => st.known(code), rebar: (g) => rebarOf(st, g),
  };
}

function listHtml(esc, l) {
  if (!l.items.length) return '';
  const more = l.more ? `<li class="mut">… dan ${l.more} lainnya</li>` : '';
  return `<ul>${l.items.map((f) => `<li>${esc(f.m)}</li>`).join('')}${more}</ul>`;
}

/**
 * The estimator's check before `action`, asked on the BIM page: {draft} to go on, or null when the
 * user cancelled. Without the estimator the output can only go on as a draft.
 */
export async function passCheck(svc, action) {
  const trx = svc.TRX?.();
  if (!trx?.gate) return { draft: true };
  const { esc } = svc;
  const verdict = await trx.gate(action, (m) => svc.modal({
    title: m.title,
    body: `${m.k ? `<p>⛔ ${m.k} kesalahan kritis. Hasil dibuat sebagai draf.</p>${listHtml(esc, m.crit)}` : '<p>✓ Tidak ada kesalahan kritis.</p>'}
${m.p ? `<p>⚠ ${m.p} peringatan</p>${listHtml(esc, m.warn)}` : ''}`,
    buttons: [{ label: 'Batal', value: undefined }, { label: m.go, value: 'go', primary: true }],
  }));
  return verdict ? { draft: verdict === 'draft' } : null;
}

/** "boq-ifc.csv" (`kind` "boq") or "validasi-ifc.csv" (`kind` "val"); the saved name or null. */
export async function exportCsv(ws, kind) {
  const { st, svc } = ws;
  if (!st.model) return null;
  if (!(await passCheck(svc, 'ekspor CSV'))) return null;
  if (kind === 'val') return download(VAL_FILE, csvRows(valRows(st.findings)), CSV);
  refreshRab(st);
  return download(BOQ_FILE, csvRows(boqRows(st.groups, groupReader(st))), CSV);
}

/** "daftar-potong-besi.csv" of the groups with a rebar detail; the saved name or null. */
export async function exportCut(ws) {
  const { st, svc } = ws;
  let rows;
  try {
    rows = cutRows(cutGroups(st.groups, (g) => rebarOf(st, g)));
  } catch (e) {
    svc.toast(e.message);
    return null;
  }
  if (!(await passCheck(svc, 'ekspor CSV'))) return null;
  return download(CUT_FILE, csvRows(rows), CSV);
}
