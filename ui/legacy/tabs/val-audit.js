// The section "Riwayat perhitungan (audit trail)" of the tab "Validasi & audit": the newest
// entries with their changes and effect on the RAB total, the CSV export and clearing.

import { S, render } from '../state.js';
import { esc } from '../view/esc.js';
import { ask } from '../view/dialogs.js';
import { audEntry, audCsv, audCsvName } from '../core/check/audit-text.js';
import { AUD_MAX } from '../core/check/audit.js';
import { download } from '../export/download.js';
import { audRec, audStore } from '../check/audit-svc.js';

const SHOWN = 60;

export const CLEAR_ASK = 'Kosongkan seluruh riwayat perhitungan proyek ini? Pencatatan dimulai lagi dari kondisi sekarang.';

function entryHTML(e) {
  const d = audEntry(e);
  if (e.init) return `<li class="aud-e aud-init"><span class="aud-t">${esc(d.when)}</span> ${esc(d.head)}</li>`;
  const sign = d.delta.startsWith('−') ? 'neg' : d.delta.startsWith('+') ? 'pos' : '';
  const rows = d.rows.map(([p, a, b, x, sub]) => `<tr><td>${esc(p)}${sub ? `<br><small class="mut">${esc(sub)}</small>` : ''}</td><td class="n">${esc(a)}</td><td class="n">${esc(b)}</td><td class="n">${esc(x)}</td></tr>`).join('');
  return `<li class="aud-e"><details><summary><span class="aud-t">${esc(d.when)}</span> <span class="aud-h">${esc(d.head)}</span> <b class="aud-d ${sign}">${esc(d.delta)}</b></summary>
<table class="rt aud-tb"><thead><tr><th>Parameter</th><th>Sebelum</th><th>Sesudah</th><th>Dampak ke jumlah RAB</th></tr></thead><tbody>${rows}</tbody></table>
<p class="aud-tr">${esc(d.trace)}</p></details></li>`;
}

/** The section's markup. */
export function auditView() {
  const L = audStore(S.rec).L;
  const dis = L.length ? '' : ' disabled';
  const list = L.length
    ? `<ol class="aud-l">${L.slice(-SHOWN).reverse().map(entryHTML).join('')}</ol>`
    : '<p class="mut">Belum ada catatan. Riwayat mulai tercatat setelah ada perubahan data.</p>';
  return `<section class="card aud"><h2>Riwayat perhitungan (audit trail)</h2>
<p>Setiap perubahan harga, koefisien, volume, item, BU&amp;K, dan PPN dicatat otomatis bersama dampaknya, sehingga selisih anggaran bisa ditelusuri ke sumbernya. Tersimpan bersama proyek (${L.length} catatan, maks. ${AUD_MAX} terakhir).</p>
<div class="tbar"><button type="button" data-act="aud-csv"${dis}>Ekspor riwayat (CSV)</button>
<button type="button" data-act="aud-clear"${dis}>Kosongkan riwayat</button></div>${list}</section>`;
}

/** The section's click handlers. */
export const auditClicks = {
  'aud-csv': () => {
    const L = audStore(S.rec).L;
    if (!L.length) return null;
    return download(audCsvName((S.rec.set || {}).proyek), audCsv(L), 'text/csv;charset=utf-8');
  },
  'aud-clear': async () => {
    if (!(await ask(CLEAR_ASK, 'Kosongkan', { danger: true }))) return;
    S.rec.aud = { L: [], s: null };
    audRec();
    render();
  },
};
