// The "Validasi" tab of the BIM workspace: the findings of the model's check.

import { longTable } from '../../legacy/view/long-table.js';

const LEVEL = { bad: 'Kritis', warn: 'Peringatan', info: 'Info' };

export const valTab = {
  id: 'val',
  label: (ws) => `Validasi (${ws.st.findings.length})`,
  html(ws) {
    const { st, svc: { esc } } = ws;
    if (!st.findings.length) return '<p>✓ Tidak ada temuan. Semua elemen punya kuantitas dan terhubung ke lantai.</p>';
    const rows = st.findings.map((f, i) => ({
      key: String(i),
      text: `${f.kat} ${f.name} ${f.m}`,
      html: () => `<tr><td>${esc(LEVEL[f.lv] || f.lv)}</td><td>${esc(f.kat)}</td><td>${esc(f.name)}</td><td>${esc(f.storey)}</td><td>${esc(f.m)}</td><td>${esc(f.s)}</td></tr>`,
    }));
    return longTable({
      id: 'bim-val', cols: 6, cls: 'bim-t', rows,
      head: '<thead><tr><th>Tingkat</th><th>Kategori</th><th>Nama elemen</th><th>Lantai</th><th>Masalah</th><th>Saran</th></tr></thead>',
    });
  },
};
