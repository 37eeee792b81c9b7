// "Ambil volume dari gambar DXF": lengths, closed areas and counts per layer of a drawing become
// volume-detail lines of one RAB row.

import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { goTab } from '../view/page.js';
import { showVolCard } from '../tabs/volume.js';
import { ahspOf } from '../core/estimate/record.js';
import { fq, fxd, numID } from '../core/estimate/num.js';
import { addLines } from '../core/volume/volume.js';
import {
  DXU, dxfUnit, dxfTakes, dxfDefault, dxfValue, dxfLines,
} from '../core/import/dxf.js';
import { importDialog, options } from './dialog.js';

const INTRO = `<p class="note">Simpan gambar dari program CAD sebagai <b>DXF</b> (file DWG tidak bisa dibaca). Gambar setiap jenis elemen pada layer tersendiri (mis. DINDING, KUSEN, KUDA-KUDA). Yang dibaca: LINE, POLYLINE/LWPOLYLINE (termasuk busur), ARC, CIRCLE, dan sisipan blok di model space.</p>`;
const NOTE = '<p class="mut">Contoh: dinding bata (m²) = panjang garis as dinding × tinggi dinding (isi “Dikali” 3). Kusen (m\') = panjang polyline kusen. Jumlah pintu = jumlah blok pintu. Objek di dalam blok tidak dijumlahkan panjangnya.</p>';
const UNITS = Object.entries(DXU).map(([, [f, name]]) => [f, name]);
const mulOf = (text) => {
  const t = String(text ?? '').trim();
  return t ? numID(t) : 1;
};

/** Opens the DXF take-off for RAB row `i`. */
export function openDxf(i) {
  const row = S.rec.rab[i];
  if (!row) return null;
  const a = ahspOf(S.ctx, row.a);
  const desc = row.u || (a ? a.n : row.a);
  const unit = a ? a.s : '';
  const st = { dxf: null, f: 0.001, known: false, unitName: 'mm', picks: [] };

  const dlg = importDialog({
    title: `Ambil volume dari gambar DXF — ${desc}${unit ? ` (${unit})` : ''}`,
    accept: '.dxf',
    pick: 'Pilih file DXF',
    intro: INTRO,
    buttons: '<button type="button" class="pri" data-a="apply" disabled>Tambahkan ke rincian volume</button>',
    onFile: (r) => {
      const u = dxfUnit(r.dxf.units);
      Object.assign(st, { dxf: r.dxf, f: u.f, known: u.known, unitName: u.name });
      st.picks = r.dxf.layers.map((L) => ({ L, on: false, take: dxfDefault(L, unit), mul: '' }));
      drawAll();
    },
    onFail: () => {
      st.dxf = null;
      st.picks = [];
      applyBtn.disabled = true;
    },
  });
  const { box, body, say } = dlg;
  const applyBtn = box.querySelector('button[data-a="apply"]');

  const result = (p) => fxd(dxfValue(p.L, p.take, st.f) * mulOf(p.mul), 3);

  function layerRow(p, j) {
    const L = p.L;
    const blocks = Object.keys(L.blocks).map((b) => `${b} × ${L.blocks[b]}`).join(', ') || '-';
    return `<tr data-j="${j}"><td><input type="checkbox" data-k="on" data-j="${j}"${p.on ? ' checked' : ''} aria-label="Ambil layer ${esc(L.name)}"></td>
<td>${esc(L.name)}</td><td class="num">${esc(fxd(L.len * st.f, 3))}</td><td class="num">${L.closed ? esc(fxd(L.area * st.f * st.f, 3)) : '-'}</td>
<td class="num">${L.n}</td><td>${esc(blocks)}</td>
<td><select data-k="take" data-j="${j}" aria-label="Ambil dari layer ${esc(L.name)}">${options(dxfTakes(L), p.take)}</select></td>
<td><input class="imp-mul" data-k="mul" data-j="${j}" inputmode="decimal" placeholder="1" value="${esc(p.mul)}" aria-label="Dikali untuk layer ${esc(L.name)}"></td>
<td class="num imp-res">${p.on ? esc(result(p)) : ''}</td></tr>`;
  }

  function drawAll() {
    const d = st.dxf;
    const read = st.known ? `terbaca dari file: ${st.unitName}` : 'satuan tidak tercatat di file, periksa pilihan ini';
    const info = `${read} · ${d.layers.length} layer · ${d.total} objek${d.paper ? ` · ${d.paper} objek paper space diabaikan` : ''}`;
    body.innerHTML = `<div class="imp-ctl"><label>Satuan gambar <select data-k="unit" aria-label="Satuan gambar">${options(UNITS, st.f)}</select></label>
<span class="mut imp-info">${esc(info)}</span></div>
${d.layers.length ? `<div class="imp-tw"><table class="imp-t"><thead><tr><th><span class="sr">Pilih</span></th><th>Layer</th><th>Panjang (m)</th><th>Luas tertutup (m²)</th><th>Objek</th><th>Blok</th><th>Ambil</th><th>Dikali</th><th>Hasil</th></tr></thead>
<tbody>${st.picks.map(layerRow).join('')}</tbody></table></div>` : '<p class="imp-empty">Tidak ada objek yang terbaca.</p>'}${NOTE}`;
    applyBtn.disabled = !st.picks.some((p) => p.on);
  }

  function refreshRow(j) {
    const tr = body.querySelector(`tr[data-j="${j}"] .imp-res`);
    if (tr) tr.textContent = st.picks[j].on ? result(st.picks[j]) : '';
    applyBtn.disabled = !st.picks.some((p) => p.on);
  }

  const onEdit = (e) => {
    const el = e.target;
    const k = el.dataset && el.dataset.k;
    if (!k) return;
    say('');
    if (k === 'unit') {
      st.f = Number(el.value) || 0.001;
      drawAll();
      return;
    }
    const j = Number(el.dataset.j);
    const p = st.picks[j];
    if (!p) return;
    if (k === 'on') p.on = el.checked;
    else if (k === 'take') p.take = el.value;
    else if (k === 'mul') p.mul = el.value;
    refreshRow(j);
  };
  body.addEventListener('change', onEdit);
  body.addEventListener('input', (e) => {
    if (e.target.dataset && e.target.dataset.k === 'mul') onEdit(e);
  });

  applyBtn.addEventListener('click', () => {
    const target = S.rec.rab.find((r) => r === row);
    const picks = st.picks.filter((p) => p.on).map((p) => ({ L: p.L, take: p.take, mul: mulOf(p.mul) }));
    if (!target || !picks.length) return;
    addLines(target, dxfLines(picks, st.f));
    showVolCard(target.id);
    commit();
    dlg.close();
    goTab('vol');
    render();
    toast(`${picks.length} baris dari DXF ditambahkan. Volume sekarang ${fq(target.v)}.`);
  });
  return dlg;
}
