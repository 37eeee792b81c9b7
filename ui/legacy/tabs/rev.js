// The tab "Revisi & CCO": saving the RAB as a revision, the list of revisions with the contract
// mark, the comparison of two revisions and the change order against the contract. Also installs
// the page's revision service (svc.revAdd) and the revision part of the document data.

import { registerTab } from './registry.js';
import { S, svc, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { ask, promptText } from '../view/dialogs.js';
import { rp } from '../core/estimate/num.js';
import { calc } from '../core/estimate/calc.js';
import { buildHM } from '../core/estimate/record.js';
import { tgl, ymd } from '../core/plan/dates.js';
import { CUR, ents, revAdd, revById, revTot, revDel, revKontrak } from '../core/contract/revisions.js';
import { reportCtx, docOpen } from '../report/body.js';
import { sec } from '../report/frame.js';
import { printSec, planOf } from '../report/printing.js';
import { revcParts, ccoBody, PICK_TWO } from '../report/sec-rev.js';
import { thead } from '../report/table.js';
import { longTable } from '../view/long-table.js';
import '../report/style.js';

const EXPLAIN = 'Revisi adalah salinan beku (volume dan harga satuan) RAB pada saat disimpan, mis. Rev.0 untuk RAB awal, Rev.1 setelah perubahan desain. Revisi tidak ikut berubah saat RAB diedit.';
const SUGGEST = ['RAB awal', 'Perubahan desain', 'Hasil review', 'Addendum 1', 'Kontrak'];
const SIGN = [['pnm', 'Nama penyedia (perusahaan)'], ['pdir', 'Direktur penyedia'], ['pws', 'Pengawas / konsultan'], ['ppk', 'Pejabat Pembuat Komitmen']];

/**
 * Saves the current RAB as a revision with `note`; shows the notice when the list is full.
 * Returns the new revision's name, or "" when none was saved. The caller commits.
 */
export function saveRevision(note) {
  buildHM(S.ctx);
  const r = revAdd(S.ctx, calc(S.ctx), note);
  if (r.err) {
    toast(r.err);
    return '';
  }
  return r.rev.n;
}

svc.revAdd = saveRevision;
const prevExt = svc.docExt;
svc.docExt = (c) => ({
  ...(prevExt ? prevExt(c) : {}),
  krev: c.rec.set?.krev || '',
  revs: (c.rec.revs || []).map((r) => ({ ...JSON.parse(JSON.stringify(r)), total: revTot(r).total })),
});

const dateOf = (t) => (t ? tgl(ymd(new Date(t))) : '');

function revList(rc) {
  const revs = S.rec.revs || [];
  const krev = rc.set.krev;
  if (!revs.length) return '<p class="mut rv-empty">Belum ada revisi. Klik “Simpan RAB saat ini sebagai revisi baru”.</p>';
  const rows = revs.map((r) => {
    const k = r.id === krev;
    return `<tr data-id="${esc(r.id)}"${k ? ' class="rv-k"' : ''}><td><b>${esc(r.n)}</b>${k ? ' (kontrak)' : ''}</td><td>${esc(dateOf(r.t))}</td>`
      + `<td><input type="text" data-act="rv-note" value="${esc(r.note || '')}" placeholder="mis. RAB awal / addendum 1" aria-label="Catatan ${esc(r.n)}"></td>`
      + `<td class="n">${ents(r).length}</td><td class="n">${esc(rp(revTot(r).total))}</td>`
      + `<td><button type="button" data-act="rv-k">${k ? 'Batal kontrak' : 'Jadikan kontrak'}</button> <button type="button" data-act="rv-del" title="Hapus ${esc(r.n)}">×</button></td></tr>`;
  }).join('');
  const cur = `<tr class="rv-cur"><td><b>RAB saat ini</b></td><td>${esc(tgl(ymd(new Date())))}</td><td class="mut">selalu mengikuti tab RAB</td>`
    + `<td class="n">${rc.est.rows.length}</td><td class="n">${esc(rp(rc.est.total))}</td><td></td></tr>`;
  return `<table class="tbl rv-list"><thead><tr><th>Revisi</th><th>Tanggal</th><th>Catatan</th><th>Pekerjaan</th><th>Total</th><th></th></tr></thead><tbody>${rows}${cur}</tbody></table>`;
}

/** Table parts of a section as a long table with a filter box. */
function long(id, p, cls) {
  return longTable({
    id,
    cols: p.cols.length,
    cls: `rt ${cls}`,
    wrap: 'xsw',
    head: thead(p.cols),
    rows: p.rows,
    filter: { label: 'Saring pekerjaan', placeholder: 'Saring pekerjaan: uraian, kode, atau nomor' },
    count: (n, all) => `${n} dari ${all} pekerjaan`,
    empty: `<tr class="empty"><td colspan="${p.cols.length}">Tidak ada pekerjaan yang cocok dengan saringan.</td></tr>`,
  });
}

function compare(rc) {
  const revs = S.rec.revs || [];
  if (!revs.length) return '<section class="card"><h2>Perbandingan revisi</h2><p class="mut">Simpan minimal satu revisi untuk membandingkan.</p></section>';
  const a = rc.set.rva && revs.some((r) => r.id === rc.set.rva) ? rc.set.rva : revs[0].id;
  const b = rc.set.rvb && revById(S.ctx, rc.set.rvb, rc.est) ? rc.set.rvb : CUR;
  const opt = (id, label, on) => `<option value="${esc(id)}"${id === on ? ' selected' : ''}>${esc(label)}</option>`;
  const selA = revs.map((r) => opt(r.id, r.n, a)).join('');
  const selB = revs.map((r) => opt(r.id, r.n, b)).join('') + opt(CUR, 'RAB saat ini', b);
  const p = revcParts({ ...rc, set: { ...rc.set, rva: a, rvb: b } });
  const body = p ? `${p.lead}${long('rv-cmp', p, 'rt-revc')}${p.foot}` : `<p class="mut">${esc(PICK_TWO)}</p>`;
  return `<section class="card"><h2>Perbandingan revisi</h2><div class="form">
<label for="rv-a">Revisi lama</label><select id="rv-a" data-act="rv-pick" data-k="rva">${selA}</select>
<label for="rv-b">dibandingkan dengan</label><select id="rv-b" data-act="rv-pick" data-k="rvb">${selB}</select></div>
${docOpen(rc)}${sec('revc', body, 0, rc)}</div></section>`;
}

function cco(rc) {
  const set = rc.set;
  const field = ([k, label]) => `<label for="rv-${k}">${esc(label)}</label><input id="rv-${k}" type="text" data-act="rv-sig" data-k="${k}" value="${esc(set[k] ?? '')}"${k === 'pnm' && set.pembuat ? ` placeholder="${esc(set.pembuat)}"` : ''}>`;
  return `<section class="card"><h2>Pekerjaan tambah/kurang (CCO)</h2>
<details class="rv-sign"><summary>Data penandatangan</summary><div class="form">${SIGN.map(field).join('')}</div></details>
<label class="chk"><input type="checkbox" data-act="rv-cco1"${set.cco1 ? ' checked' : ''}> Tampilkan hanya pekerjaan yang berubah</label>
${docOpen(rc)}${sec('cco', ccoBody(rc, (p) => long('rv-cco', p, 'rt-cco')), 0, rc)}</div></section>`;
}

/** The tab's content. */
export function viewRev() {
  const rc = reportCtx(S.ctx, planOf(S.ctx));
  return `<section class="card"><h2>Revisi RAB</h2><p>${esc(EXPLAIN)}</p>
<div class="tbar"><button type="button" class="pri" data-act="rv-save">Simpan RAB saat ini sebagai revisi baru</button>
<button type="button" data-act="rv-print" data-sec="revc">Cetak perbandingan</button><button type="button" data-act="rv-print" data-sec="cco">Cetak tambah/kurang (CCO)</button></div>
${revList(rc)}</section>${compare(rc)}${cco(rc)}`;
}

const idOf = (el) => el.closest('tr[data-id]').dataset.id;
const setOf = () => S.rec.set || (S.rec.set = {});

async function onSave() {
  const n = (S.rec.revs || []).length;
  const note = await promptText('Catatan revisi ini (mis. RAB awal, perubahan desain, addendum 1)', SUGGEST, n ? `Perubahan ke-${n}` : 'RAB awal');
  if (note == null) return;
  const name = saveRevision(note);
  if (!name) return;
  const set = setOf();
  if (!set.rva) set.rva = S.rec.revs.at(-1).id;
  commit();
  render();
  toast(`${name} disimpan.`);
}

async function onDel(el) {
  const id = idOf(el);
  const r = (S.rec.revs || []).find((x) => x.id === id);
  if (!r || !(await ask(`Hapus ${r.n}? Revisi yang dihapus tidak bisa dikembalikan.`, 'Hapus'))) return;
  revDel(S.ctx, id);
  commit();
  render();
}

registerTab({
  id: 'rev',
  view: viewRev,
  on: {
    click: {
      'rv-save': () => onSave(),
      'rv-print': (el) => printSec(el.dataset.sec),
      'rv-k': (el) => {
        revKontrak(S.ctx, idOf(el));
        commit();
        render();
      },
      'rv-del': (el) => onDel(el),
    },
    change: {
      'rv-note': (el) => {
        const r = (S.rec.revs || []).find((x) => x.id === idOf(el));
        if (!r) return;
        r.note = el.value.trim();
        commit();
        render();
      },
      'rv-pick': (el) => {
        setOf()[el.dataset.k] = el.value;
        commit();
        render();
      },
      'rv-sig': (el) => {
        const set = setOf();
        const v = el.value.trim();
        if (v) set[el.dataset.k] = v;
        else delete set[el.dataset.k];
        commit();
        render();
      },
      'rv-cco1': (el) => {
        const set = setOf();
        if (el.checked) set.cco1 = 1;
        else delete set.cco1;
        commit();
        render();
      },
    },
  },
});
