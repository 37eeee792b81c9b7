// The "BOQ" tab of the BIM workspace: the model's elements per storey and per work category.

import { modelSummary } from './state.js';

export const boqTab = {
  id: 'boq',
  label: (ws) => `BOQ (${ws.st.groups.length})`,
  html(ws) {
    const { st, svc } = ws;
    const { esc } = svc;
    const fmt = (v) => Number(v).toLocaleString('id-ID', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
    const s = modelSummary(st.storeys, st.elements);
    const storeyRows = s.perStorey.map((x) => `<tr><td>${esc(x.name)}</td><td class="num">${fmt(x.elev)} m</td><td class="num">${x.n}</td></tr>`).join('')
      + (s.none ? `<tr><td>(tanpa lantai)</td><td></td><td class="num">${s.none}</td></tr>` : '');
    const katRows = s.kats.map(([k, n]) => `<tr><td>${esc(k)}</td><td class="num">${n}</td></tr>`).join('');
    return `<div class="row" style="align-items:flex-start;gap:32px">
<table aria-label="Elemen per lantai"><thead><tr><th>Lantai</th><th>Elevasi</th><th>Elemen</th></tr></thead><tbody>${storeyRows}</tbody></table>
<table aria-label="Elemen per kategori"><thead><tr><th>Kategori pekerjaan</th><th>Elemen</th></tr></thead><tbody>${katRows}</tbody></table></div>`;
  },
};
