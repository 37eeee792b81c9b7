// The volume tab: one card per RAB row, where the volume is typed directly or computed from
// detail lines with the formula guide of the row's kind of work.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { calc } from '../core/estimate/calc.js';
import { newRowId, ahspOf } from '../core/estimate/record.js';
import { fq, fmtIn } from '../core/estimate/num.js';
import { addRow, lastBag } from '../core/estimate/sheet.js';
import {
  bvLine, toDetail, toDirect, setCell, cellOut, addLine, delLine, addExample, setDirect, setNote,
  unitHint, isDetail,
} from '../core/volume/volume.js';
import { vgItem, exProduct, exAddable, calcKinds, hintOff } from '../core/volume/volume-guides.js';
import { openPicker } from '../picker.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { openPaste } from '../view/forms/paste-dialog.js';
import '../view/vol-hsd-style.js';
import { longTable, table } from '../view/long-table.js';

/**
 * Work that other views offer on the cards once they exist: the calculators by kind
 * (`calc.bs` rebar, `calc.bk` formwork, `calc.cs` wood paint area), the DXF take-off and the
 * workbook export. Each is a function taking the row index (the export takes nothing).
 */
export const volHooks = { calc: {}, dxf: null, xlsx: null };

const CALC_LABEL = { bs: 'Hitung pembesian', bk: 'Hitung bekisting', cs: 'Hitung luas cat kayu' };
const COLS = [['n', 'Jumlah'], ['p', 'Panjang'], ['l', 'Lebar'], ['t', 'Tinggi/tebal']];

const unitOf = (a) => (a && a.s ? a.s : '-');

function calcBtn(row, kind) {
  if (!volHooks.calc[kind]) return '';
  const n = row[kind] && Array.isArray(row[kind].rows) ? row[kind].rows.length : 0;
  return `<button type="button" data-act="vcalc" data-k="${kind}">${CALC_LABEL[kind]}${n ? ` (${n})` : ''}</button>`;
}

/** The guide box above a detail table. */
export function vgBox(i, a) {
  const row = S.rec.rab[i];
  const g = vgItem(a, row && row.u);
  if (!g) return '';
  const cols = COLS.map(([, label], k) => `<span class="vg-c${hintOff(g.h[k]) ? ' off' : ''}"><b>${label}</b> ${esc(g.h[k])}</span>`).join('');
  let ex = '';
  if (g.ex) {
    const p = exProduct(g.ex);
    ex = `<div class="vg-ex">Contoh: ${esc(g.ex.d)}${p ? ` → ${p.vals.map(esc).join(' × ')} = ${esc(fq(p.v))} ${esc(unitOf(a))}` : ''}`
      + (exAddable(g.ex) ? ' <button type="button" class="sm" data-act="vg-ex">Tambah baris contoh</button>' : '')
      + '</div>';
  }
  return `<div class="vg"><div class="vg-t"><span class="badge">Cara mengisi</span> <b>${esc(g.t)}</b></div>
<div class="vg-f">${esc(g.f)}</div><div class="vg-cols">${cols}</div>${ex}
${g.note ? `<div class="vg-n">${esc(g.note)}</div>` : ''}${g.calc ? calcBtn(row, g.calc) : ''}</div>`;
}

function lineHTML(line, j) {
  const cell = (f) => `<td><input class="bvn" data-act="bv" data-f="${f}" inputmode="decimal" placeholder="0,00" value="${esc(cellOut(line[f]))}" aria-label="${esc(COLS.find((c) => c[0] === f)?.[1] || 'Vol. langsung')}"></td>`;
  return `<tr data-j="${j}"><td class="num">${j + 1}</td>
<td><input class="bvd" data-act="bv" data-f="d" placeholder="mis. Kolom K1 as A-1" value="${esc(line.d)}" aria-label="Keterangan / lokasi"></td>
${COLS.map(([f]) => cell(f)).join('')}${cell('v')}
<td class="c"><input type="checkbox" data-act="bvk"${line.k ? ' checked' : ''} aria-label="Kurangi"></td>
<td class="num bvv">${esc(fq(bvLine(line)))}</td>
<td><button type="button" class="x" data-act="bv-del" aria-label="Hapus baris">×</button></td></tr>`;
}

function detailBody(i, row, a) {
  const lines = row.bv || [];
  const table = lines.length
    ? `<div class="xsw"><table class="rab bvt"><thead><tr><th>No</th><th>Keterangan / lokasi</th><th>Jumlah</th><th>Panjang</th><th>Lebar</th><th>Tinggi/tebal</th>
<th title="Isi jika volume baris ini sudah diketahui, misalnya dari software model 3D">Vol. langsung</th><th>Kurangi</th><th>Volume</th><th></th></tr></thead>
<tbody>${lines.map(lineHTML).join('')}</tbody></table></div>`
    : '<p class="mut">Belum ada baris. Klik “Tambah baris” atau “Tempel dari software 3D/Excel”.</p>';
  return `${a ? vgBox(i, a) : ''}${table}
<div class="tbar"><button type="button" data-act="bv-add">Tambah baris</button><button type="button" data-act="bv-paste">Tempel dari software 3D/Excel</button></div>
<p class="note">${esc(unitHint(a && a.s))} Kolom kosong tidak dikalikan. Jika “Vol. langsung” diisi, angka itu yang dipakai untuk baris tersebut. Gunakan koma untuk desimal (mis. 2,75). Penjelasan lengkap ada di Panduan, bab Volume.</p>`;
}

function directBody(row, a) {
  return `<div class="form vd">
<label>Volume (${esc(unitOf(a))})<input data-act="vd" inputmode="decimal" placeholder="mis. 12,5" value="${esc(fmtIn(row.v))}"></label>
<label>Sumber / catatan (opsional)<input data-act="vs" placeholder="mis. model 3D – schedule kolom, atau hitungan manual" value="${esc(row.vs || '')}"></label>
</div>`;
}

function modeText(row) {
  return isDetail(row)
    ? `Rincian perhitungan, ${(row.bv || []).length} baris`
    : 'Input langsung' + (row.vs ? ' · ' + row.vs : '');
}

function cardHTML(x) {
  const { r: row, a, i } = x;
  const detail = isDetail(row);
  const tools = [
    `<button type="button" data-act="vm-d" aria-pressed="${!detail}"${!detail ? ' class="on"' : ''}>Input langsung</button>`,
    `<button type="button" data-act="vm-r" aria-pressed="${detail}"${detail ? ' class="on"' : ''}>Rincian perhitungan</button>`,
    volHooks.dxf ? '<button type="button" data-act="vdxf">Ambil dari DXF</button>' : '',
    ...calcKinds(a).map((k) => calcBtn(row, k)),
  ].join('');
  return `<tr class="vrow"><td><details class="vcard" data-i="${i}"${S.ui.open.has(row.id) ? ' open' : ''}>
<summary data-act="vcard"><span class="vno">${esc(x.no)}</span><span class="vdesc"><b>${esc(x.u)}</b> <span class="mut">${esc(a ? a.k : '')}</span>
<small class="vmode">${esc(modeText(row))}</small></span><span class="vtot"><b class="vsum">${esc(fq(row.v))}</b> ${esc(unitOf(a))}</span></summary>
<div class="vbody"><div class="tbar">${tools}</div>${detail ? detailBody(i, row, a) : directBody(row, a)}</div>
</details></td></tr>`;
}

/** The volume tab's content. */
export function viewVol() {
  const c = calc(S.ctx);
  const bar = [
    '<button type="button" class="pri" data-act="vol-add">Tambah pekerjaan</button>',
    '<button type="button" data-act="vol-open">Buka semua</button>',
    '<button type="button" data-act="vol-close">Tutup semua</button>',
    volHooks.xlsx ? '<button type="button" data-act="vol-xlsx">Ekspor Excel</button>' : '',
  ].join('');
  const intro = '<p class="note">Pilih cara mengisi volume tiap pekerjaan: <b>Input langsung</b> bila angkanya sudah jadi (dari model 3D atau hitungan sendiri), atau <b>Rincian perhitungan</b> dari ukuran-ukuran (jumlah × panjang × lebar × tinggi). Hasilnya langsung dipakai di RAB dan semua laporan.</p>';
  if (!c.rows.length) return `<div class="tbar">${bar}</div>${intro}<p class="mut">Belum ada pekerjaan. Klik “Tambah pekerjaan”.</p>`;
  // One long table: a heading line per section, then one card per row.
  const rows = [];
  c.gs.forEach((g, k) => {
    rows.push({ key: `s:${k}:${g.n}`, kind: 'sec', html: () => `<tr class="vsec-row"><td><h3 class="vsec">${esc(g.no)}. ${esc(g.n)}</h3></td></tr>` });
    for (const x of g.rows) {
      rows.push({ key: `v:${x.r.id}`, kind: S.ui.open.has(x.r.id) ? 'open' : 'card', html: () => cardHTML(x) });
    }
  });
  return `<div class="tbar">${bar}</div>${intro}${longTable({ id: 'vol', cols: 1, cls: 'vcards', rows })}`;
}

/** Opens the tab with one card open and in view (the RAB sheet's "Rincian" does the same). */
export function showVolCard(rowId) {
  S.ui.open = new Set([rowId]);
  S.ui.focus = rowId;
}

const cardOf = (el) => el.closest('details.vcard');
const rowIdx = (el) => Number(cardOf(el)?.dataset.i);
const lineIdx = (el) => Number(el.closest('tr[data-j]')?.dataset.j);

function done() {
  commit();
  render();
}

/** Refreshes the totals of a card in place (no redraw while the user types). */
function refreshCard(card, row) {
  const sum = card.querySelector('.vsum');
  if (sum) sum.textContent = fq(row.v);
  const mode = card.querySelector('.vmode');
  if (mode) mode.textContent = modeText(row);
}

function addWork() {
  const rec = S.rec;
  if (!(rec.ahsp || []).length) {
    toast('Impor AHSP dulu di tab AHSP.');
    return;
  }
  const b = lastBag(rec);
  if (!b) return;
  openPicker((code) => {
    const row = addRow(rec, { id: newRowId(S.ctx), a: code, b, v: 0 });
    S.ui.open = new Set([row.id]);
    done();
  });
}

function onCell(el) {
  const i = rowIdx(el);
  const row = S.rec.rab[i];
  const j = lineIdx(el);
  if (!row || !row.bv || !row.bv[j]) return;
  if (el.dataset.act === 'bvk') setCell(row, j, 'k', el.checked);
  else setCell(row, j, el.dataset.f, el.value);
  const v = el.closest('tr').querySelector('.bvv');
  if (v) v.textContent = fq(bvLine(row.bv[j]));
  refreshCard(cardOf(el), row);
  commit();
}

let focusLine = null;

registerTab({
  id: 'vol',
  view: viewVol,
  on: {
    click: {
      'vol-add': () => addWork(),
      'vol-open': () => {
        S.ui.open = new Set(S.rec.rab.map((r) => r.id));
        render();
      },
      'vol-close': () => {
        S.ui.open.clear();
        render();
      },
      'vol-xlsx': () => volHooks.xlsx && volHooks.xlsx(),
      vcard: (el) => {
        const card = cardOf(el);
        const row = S.rec.rab[Number(card.dataset.i)];
        if (!row) return;
        // The click comes before the card toggles.
        if (card.open) S.ui.open.delete(row.id);
        else S.ui.open.add(row.id);
      },
      'vm-r': (el) => {
        const row = S.rec.rab[rowIdx(el)];
        if (!row) return;
        S.ui.open.add(row.id);
        if (toDetail(row)) done();
      },
      'vm-d': (el) => {
        const row = S.rec.rab[rowIdx(el)];
        if (!row || !isDetail(row)) return;
        toDirect(row);
        done();
      },
      'bv-add': (el) => {
        const i = rowIdx(el);
        const row = S.rec.rab[i];
        if (!row) return;
        focusLine = { i, j: addLine(row), sel: 'input.bvd' };
        done();
      },
      'bv-del': (el) => {
        const i = rowIdx(el);
        const row = S.rec.rab[i];
        if (!row) return;
        const j = lineIdx(el);
        delLine(row, j);
        // The focus goes to the line that took the deleted one's place, not to the first line.
        if (row.bv.length) focusLine = { i, j: Math.min(j, row.bv.length - 1), sel: 'button[data-act="bv-del"]' };
        done();
      },
      'bv-paste': (el) => openPaste(rowIdx(el)),
      'vg-ex': (el) => {
        const i = rowIdx(el);
        const row = S.rec.rab[i];
        const g = row && vgItem(ahspOf(S.ctx, row.a), row.u);
        if (!g || !exAddable(g.ex)) return;
        addExample(row, g.ex);
        S.ui.open.add(row.id);
        done();
      },
      vcalc: (el) => {
        const fn = volHooks.calc[el.dataset.k];
        if (fn) fn(rowIdx(el));
      },
      vdxf: (el) => volHooks.dxf && volHooks.dxf(rowIdx(el)),
    },
    input: {
      bv: onCell,
      vd: (el) => {
        const row = S.rec.rab[rowIdx(el)];
        if (!row) return;
        setDirect(row, el.value);
        refreshCard(cardOf(el), row);
        commit();
      },
      vs: (el) => {
        const row = S.rec.rab[rowIdx(el)];
        if (!row) return;
        setNote(row, el.value);
        refreshCard(cardOf(el), row);
        commit();
      },
    },
    change: { bvk: onCell },
    focusout: {
      bv: (el) => {
        if (el.dataset.f === 'd' || el.value.trim() === '') return;
        const out = cellOut(el.value);
        if (out === el.value) return;
        el.value = out;
        onCell(el);
      },
      vd: (el) => {
        const row = S.rec.rab[rowIdx(el)];
        if (row) el.value = fmtIn(row.v);
      },
    },
  },
  after(view) {
    if (focusLine) {
      const { i, j, sel } = focusLine;
      focusLine = null;
      const d = view.querySelector(`details.vcard[data-i="${i}"] tr[data-j="${j}"] ${sel}`);
      // After the redraw has given the focus back to the element of the same kind.
      if (d) queueMicrotask(() => d.focus());
    }
    if (S.ui.focus) {
      const id = S.ui.focus;
      S.ui.focus = null;
      const t = table('vol');
      const tr = t && t.reveal(`v:${id}`);
      if (tr) tr.scrollIntoView({ block: 'start' });
    }
  },
});
