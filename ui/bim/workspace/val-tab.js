// The "Validasi" tab of the BIM workspace: the model's health and the findings of the model check
// (under a storey filter only those of that storey, and those about the whole model), with the
// export "validasi-ifc.csv". A click on a finding about an element picks that element in 3-D.

import { longTable } from '../../legacy/view/long-table.js';
import { health } from '../core/health.js';
import { LEVEL } from '../core/boq-rows.js';
import { exportCsv } from './exports.js';

export const NO_FINDINGS = '✓ Tidak ada temuan. Semua elemen punya kuantitas dan terhubung ke lantai.';

const pct = (x) => `${Math.round(x * 100)}%`;

/** The findings shown under the storey filter. */
export function shownFindings(st) {
  if (st.storey === null || st.storey === undefined) return st.findings;
  return st.findings.filter((f) => f.id === null || st.byId.get(f.id)?.storey === st.storey);
}

/** The health block of a workspace state. */
export function healthHtml(st, esc) {
  const h = health(st.elements, st.findings);
  const u = h.unknown;
  const more = u.n && u.kats.length ? ` (${u.kats.map(esc).join(', ')})` : '';
  return `<section class="bim-health" aria-label="Kesehatan model">
<p><b>Kesehatan model: <span data-score>${esc(h.score)}</span></b> · ${h.n} elemen · ${pct(h.qShare)} punya kuantitas · ${pct(h.kShare)} kategorinya dikenali</p>
${u.n ? `<p data-unknown>${u.n} elemen belum dikategorikan${more}. Pilih kategorinya di detail grup BOQ, atau abaikan bila tidak dihitung.</p>` : ''}
<p>${h.broken} geometri rusak · ${h.pairs} tumpang tindih${h.noQ ? ' · tanpa base quantities (dihitung dari geometri)' : ''}</p></section>`;
}

export const valTab = {
  id: 'val',
  label: (ws) => `Validasi (${ws.st.findings.length})`,
  html(ws) {
    const { st, svc: { esc } } = ws;
    const list = shownFindings(st);
    const block = healthHtml(st, esc);
    if (!list.length) return `${block}<p data-none>${esc(NO_FINDINGS)}</p>`;
    const rows = list.map((f, i) => ({
      key: String(i),
      text: `${f.kat} ${f.name} ${f.storey} ${f.m}`,
      html: () => `<tr${f.id === null ? '' : ` data-act="find" data-id="${esc(f.id)}" tabindex="0" title="Tunjukkan elemen di 3D"`}><td>${esc(LEVEL[f.lv] || f.lv)}</td><td>${esc(f.kat)}</td><td>${esc(f.name)}</td><td>${esc(f.storey)}</td><td>${esc(f.m)}</td><td>${esc(f.s)}</td></tr>`,
    }));
    return `${block}<div class="row"><button type="button" data-act="val-csv">Ekspor laporan validasi</button></div>
${longTable({
    id: 'bim-val', cols: 6, cls: 'bim-t', rows,
    head: '<thead><tr><th>Tingkat</th><th>Kategori</th><th>Nama elemen</th><th>Lantai</th><th>Masalah</th><th>Saran</th></tr></thead>',
  })}`;
  },
  click(ws, el, act) {
    if (act === 'val-csv') exportCsv(ws, 'val');
    else if (act === 'find') ws.pick(Number(el.dataset.id));
  },
};
