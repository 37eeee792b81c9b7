// "Kirim ke RAB" on the BIM page: the ticked groups (with the derived site works) in their
// mappings become RAB items. A dialog says what will be added and updated, the estimated value and
// whether it is plausible per m² of floor, and lists the RAB rows the send would make obsolete or
// double, each with its check box; the estimator keeps the "bim" safety version before it writes,
// and sends nothing when that fails.

import { fq, rp } from '../legacy/core/estimate/num.js';
import { refreshRab } from './workspace/state.js';
import { sendPlan, plausibility } from './workspace/send-plan.js';

const VERDICT = { above: '⚠ Di atas kisaran wajar', below: '⚠ Di bawah kisaran wajar', within: '✓ Dalam kisaran wajar' };
const pct = (x) => `${Math.round(x * 100)}%`;

function rowList(ws, title, rows, kind, checked, extra = '') {
  const { esc } = ws.svc;
  if (!rows.length) return '';
  const items = rows.map((r) => {
    const v = kind === 'obs' ? r.ifk : r.id;
    const text = `${r.a} ${r.u || ws.st.known(r.a)?.n || ''} — ${fq(r.v)}${r.bag ? ` (${r.bag})` : ''}`;
    return `<li><label><input type="checkbox" data-drop="${kind}" value="${esc(v)}"${checked ? ' checked' : ''}> ${esc(text)}</label></li>`;
  }).join('');
  return `<div data-list="${kind}"><p><b>${esc(title)}</b> ${extra}</p><ul class="sendl">${items}</ul></div>`;
}

function plausibleHtml(esc, p) {
  const lines = [];
  if (p.verdict) {
    lines.push(`<p data-plaus>Perkiraan ${esc(rp(p.perM2))} per m² lantai (luas ${esc(fq(p.area))} m²); kisaran wajar ${esc(rp(p.lo))} – ${esc(rp(p.hi))} per m² untuk rumah sederhana sampai gedung di lokasi ini: <b>${VERDICT[p.verdict]}</b>.</p>`);
  } else lines.push('<p data-plaus>Luas lantai tidak terbaca dari model; periksa kewajaran nilai secara manual.</p>');
  if (p.top.length) lines.push(`<p>Grup termahal: ${p.top.map((x) => `${esc(x.label)} ${esc(rp(x.cost))} (${pct(x.share)})`).join(' · ')}.</p>`);
  if (p.bars) lines.push(`<p>Model memuat ${p.bars} batang tulangan; tulangan dihitung dari rasio atau detail, batang model tidak dicentang.</p>`);
  if (p.pairs || p.geo) lines.push(`<p>Temuan validasi: ${p.pairs} elemen kembar/tumpang tindih, ${p.geo} geometri/material bermasalah (lihat tab Validasi).</p>`);
  return lines.join('\n');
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
  const plan = sendPlan(st, trx.rabRows());
  if (!plan.items.length) {
    await svc.alertBox('Belum ada yang bisa dikirim', 'Centang grup BOQ yang sudah punya pemetaan AHSP dengan kuantitas lebih dari nol.');
    return null;
  }
  const ranks = st.plan.ranks;
  const bags = [...new Set([...plan.items].sort((a, b) => (ranks[a.bag] ?? 1e9) - (ranks[b.bag] ?? 1e9)).map((i) => i.bag))];
  const groups = new Set(plan.items.map((i) => i.ifk.slice(0, i.ifk.lastIndexOf('::')))).size;
  const left = plan.unpriced.length
    ? `<p>Baris tanpa harga (kode AHSP tidak ada di database, tidak dikirim):</p><ul data-unpriced>${plan.unpriced.map((u) => `<li>${esc(u.name)} — ${esc(u.m)}</li>`).join('')}</ul>`
    : '';
  const asked = svc.modal({
    title: 'Kirim ke RAB',
    wide: true,
    body: `<div data-send>
<p data-lines>${plan.items.length} baris dari ${groups} grup model ${esc(st.model.file)} dikirim ke RAB${plan.again ? `; ${plan.again} di antaranya memperbarui baris yang sudah ada (tidak dobel)` : ''}.</p>
<p>Perkiraan nilai <b data-value>${esc(rp(plan.total))}</b> (sebelum overhead &amp; PPN).</p>
${plausibleHtml(esc, plausibility(st, plan, Number(trx.ikk?.()) || 100))}
<p>Urutan bagian: ${bags.map(esc).join(' · ')}.</p>
<p class="mut">Rasio pembesian, bekisting dan galian adalah estimasi; periksa sebelum dipakai. Sebelum dikirim, RAB sekarang disimpan sebagai versi "bim".</p>${left}
${rowList(ws, 'Baris dari model yang tidak ada lagi (dihapus):', plan.obsolete, 'obs', true)}
${rowList(ws, 'Baris RAB berkode sama dari template atau isian manual (diganti):', plan.sameCode, 'code', true)}
${rowList(ws, 'Baris lain di bagian yang diisi model:', plan.sameSec, 'sec', false, '<button type="button" data-all>hapus semua</button>')}</div>`,
    buttons: [{ label: 'Batal', value: false }, { label: 'Kirim', value: true, primary: true }],
  });
  // The dialog is in the page now: its check boxes are read once it closes.
  const body = [...document.querySelectorAll('[data-send]')].pop();
  body?.addEventListener('click', (e) => {
    if (!e.target.closest('[data-all]')) return;
    for (const c of body.querySelectorAll('input[data-drop="sec"]')) c.checked = true;
  });
  if ((await asked) !== true) return null;
  const ticked = (kind) => [...(body?.querySelectorAll(`input[data-drop="${kind}"]:checked`) || [])].map((c) => c.value);
  const drop = [...ticked('code'), ...ticked('sec')];
  const dropIfk = ticked('obs');
  let r;
  try {
    r = await trx.addRab(plan.items, { rank: ranks, keep: true, drop, dropIfk });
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
