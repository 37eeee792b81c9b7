// The "Perubahan" tab of the BIM workspace: what changed against the previous model.

const count = (d) => (d && !d.none ? (d.neu?.length || 0) + (d.chg?.length || 0) + (d.del?.length || 0) : 0);

export const diffTab = {
  id: 'diff',
  label: (ws) => `Perubahan (${count(ws.st.diff)})`,
  html(ws) {
    const d = ws.st.diff;
    if (!d) return '<p class="mut">Belum ada model sebelumnya untuk dibandingkan.</p>';
    const { esc } = ws.svc;
    return `<p>Dibanding model sebelumnya <b>${esc(d.base)}</b>: ${d.neu?.length || 0} baru, ${d.chg?.length || 0} berubah, ${d.del?.length || 0} hilang.</p>`;
  },
};
