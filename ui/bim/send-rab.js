// "Kirim ke RAB" on the BIM page: the model's groups (with the derived site works) in their first
// mapping become RAB items; a dialog says what will be added and which lines stay unpriced; the
// estimator keeps the "bim" safety version before it appends, and sends nothing when that fails.

import { buildGroups } from './core/groups.js';
import { initialMapping } from './core/recipes.js';
import { derivedElements } from './core/derived.js';
import { rabPlan, rabItems } from './core/rab-plan.js';

// Groups left out by default: the model's own bars (reinforcement comes from ratios) and cables
// (the per-point analyses include them); rooms too when floors or ceilings are modelled.
const NOT_SENT = new Set(['Tulangan', 'Kabel / conduit']);

/** The RAB items of a model: {items, unpriced, groups, ranks}. known(code) → {n, s} | null. */
export function modelItems(model, storeys, elements, known) {
  const all = [...elements, ...derivedElements(elements, storeys)];
  const byId = new Map(all.map((e) => [e.id, e]));
  const groups = buildGroups(all, storeys);
  const finishes = groups.some((g) => g.kat === 'Penutup lantai' || g.kat === 'Plafon');
  const sent = groups.filter((g) => !NOT_SENT.has(g.kat) && !(finishes && String(g.kat).startsWith('Ruang')));
  const mapping = new Map(sent.map((g) => [g.key, initialMapping(g, g.ids.map((id) => byId.get(id)), known)]));
  const plan = rabPlan(groups, storeys);
  const { items, unpriced } = rabItems(sent, plan, { byId, lines: (g) => mapping.get(g.key), known, file: model.file });
  const label = new Map(sent.map((g) => [g.key, `${g.kat}${g.type ? ` ${g.type}` : ''} · ${g.storey}`]));
  return {
    items,
    unpriced: unpriced.map((u) => ({ ...u, name: label.get(u.ifk.slice(0, u.ifk.lastIndexOf('::'))) || u.ifk })),
    groups: new Set(items.map((i) => i.ifk.slice(0, i.ifk.lastIndexOf('::')))).size,
    ranks: plan.ranks,
  };
}

/** Runs the send for the page's state `st` through the module services `svc`. */
export async function sendRab(svc, st) {
  const { esc } = svc;
  const trx = svc.TRX();
  if (!trx || !st.model) {
    await svc.alertBox('Belum ada yang bisa dikirim', 'Buka proyek dan impor model IFC lebih dulu.');
    return null;
  }
  const cache = new Map();
  const known = (code) => {
    if (!cache.has(code)) cache.set(code, trx.ahspInfo([code])[0] || null);
    return cache.get(code);
  };
  const plan = modelItems(st.model, st.storeys, st.elements, known);
  if (!plan.items.length) {
    await svc.alertBox('Belum ada yang bisa dikirim', 'Centang grup BOQ yang sudah punya pemetaan AHSP dengan kuantitas lebih dari nol.');
    return null;
  }
  const inRab = new Set(trx.ifcRows().map((r) => r.ifk));
  const again = plan.items.filter((i) => inRab.has(i.ifk)).length;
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
  return r;
}
