// "Kirim ke RAB" on the BIM page: the ticked groups (with the derived site works) in their
// mappings become RAB items; a dialog says what will be added and which lines stay unpriced; the
// estimator keeps the "bim" safety version before it writes, and sends nothing when that fails.

import { isTicked, itemsOf, refreshRab, shownGroups } from './workspace/state.js';

/** The items of the ticked groups under the storey filter: {items, unpriced, groups, ranks}. */
export function modelItems(st) {
  const sent = shownGroups(st).filter((g) => isTicked(st, g));
  const { items, unpriced } = itemsOf(st, sent);
  const label = new Map(sent.map((g) => [g.key, `${g.kat}${g.type ? ` ${g.type}` : ''} · ${g.storey}`]));
  return {
    items,
    unpriced: unpriced.map((u) => ({ ...u, name: label.get(u.ifk.slice(0, u.ifk.lastIndexOf('::'))) || u.ifk })),
    groups: new Set(items.map((i) => i.ifk.slice(0, i.ifk.lastIndexOf('::')))).size,
    ranks: st.plan.ranks,
  };
}

/** Runs the send of the workspace `ws`. */
export async function sendRab(ws) {
  const { st, svc } = ws;
  const { esc } = svc;
  const trx = st.getTrx();
  if (!trx || !st.model) {
    await svc.alertBox('Belum ada yang bisa dikirim', 'Buka proyek dan impor model IFC lebih dulu.');
    return null;
  }
  refreshRab(st);
  const plan = modelItems(st);
  if (!plan.items.length) {
    await svc.alertBox('Belum ada yang bisa dikirim', 'Centang grup BOQ yang sudah punya pemetaan AHSP dengan kuantitas lebih dari nol.');
    return null;
  }
  const again = plan.items.filter((i) => st.ifc.has(i.ifk)).length;
  const bags = [...new Set([...plan.items].sort((a, b) => (plan.ranks[a.bag] ?? 1e9) - (plan.ranks[b.bag] ?? 1e9)).map((i) => i.bag))];
  const left = plan.unpriced.length
    ? `<p>Baris tanpa harga (kode AHSP tidak ada di database, tidak dikirim):</p><ul data-unpriced>${plan.unpriced.map((u) => `<li>${esc(u.name)} — ${esc(u.m)}</li>`).join('')}</ul>`
    : '';
  const ok = await svc.modal({
    title: 'Kirim ke RAB',
    wide: true,
    body: `<p data-lines>${plan.items.length} baris dari ${plan.groups} grup model ${esc(st.model.file)} ditambahkan ke RAB${again ? ` (${again} di antaranya memperbarui baris yang sudah ada)` : ''}.</p>
<p>Urutan bagian: ${bags.map(esc).join(' · ')}.</p>
<p class="mut">Rasio pembesian, bekisting dan galian adalah estimasi; periksa sebelum dipakai. Sebelum dikirim, RAB sekarang disimpan sebagai versi "bim".</p>${left}`,
    buttons: [{ label: 'Batal', value: false }, { label: 'Kirim', value: true, primary: true }],
  });
  if (ok !== true) return null;
  let r;
  try {
    r = await trx.addRab(plan.items, { rank: plan.ranks, keep: true });
  } catch (e) {
    await svc.alertBox('Gagal mengirim ke RAB', svc.errText(e));
    return null;
  }
  let text = `RAB: ${r.added} baris ditambahkan, ${r.updated} diperbarui`;
  if (r.removed) text += `, ${r.removed} dihapus (tidak dobel)`;
  if (r.skipped) text += `, ${r.skipped} dilewati`;
  if (r.rev) text += `. RAB sebelum pembaruan disimpan sebagai ${r.rev} — lihat perubahannya di Pusat Dokumen › CCO.`;
  svc.toast(text);
  refreshRab(st);
  ws.redraw();
  return r;
}
