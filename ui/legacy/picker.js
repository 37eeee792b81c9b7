// The AHSP picker: a modal search over all analyses through which a RAB row gets its analysis.

import { S, svc, commit } from './state.js';
import { search } from './core/estimate/search.js';
import { divs } from './core/estimate/db.js';
import { ahspOf } from './core/estimate/record.js';
import { unit, incomplete } from './core/estimate/calc.js';
import { rps } from './core/estimate/num.js';
import { esc } from './view/esc.js';
import { modal } from './view/dialogs.js';

const SHOW = 50;
const RECENT_MAX = 8;

/** Puts a picked code first in the record's recently picked list. */
export function pushRecent(rec, code) {
  rec.recent = [code, ...(rec.recent || []).filter((k) => k !== code)].slice(0, RECENT_MAX);
}

function itemHTML(ctx, a) {
  let meta = esc(a.k);
  if (a.u) meta += ' – AHSP manual';
  if (a.g) meta += ` – ${esc(a.g)}`;
  else if (a.d) meta += ` – ${esc(a.d)}`;
  if (a.r) meta += ' – rekonstruksi, cocokkan ke dokumen asli';
  const price = incomplete(ctx, a) ? '<span class="inc">harga belum lengkap</span>' : esc(rps(unit(ctx, a)));
  return `<button type="button" class="pick-item" role="option" data-k="${esc(a.k)}">
    <span><span class="pn">${esc(a.n)}</span><small>${meta}</small></span>
    <span class="pp">${price}<small>per ${esc(a.s)}</small></span></button>`;
}

/** The list and footer for the current query and division. */
export function pickerContent(ctx, q, div) {
  const all = ctx.rec.ahsp || [];
  let list;
  let foot;
  if (!q.trim() && !div) {
    list = (ctx.rec.recent || []).map((k) => ahspOf(ctx, k)).filter(Boolean);
    foot = `${list.length ? 'Terakhir dipakai. ' : ''}Ketik kata kunci untuk mencari di ${all.length} item AHSP.`;
  } else {
    const res = search(ctx, q, div);
    const full = ctx.lastFull;
    list = res.slice(0, SHOW);
    foot = `${res.length} item cocok`;
    if (res.length > full) foot += ` (${full} cocok penuh, sisanya sebagian)`;
    foot += res.length > SHOW ? '. Menampilkan 50 pertama, persempit pencarian.' : '.';
  }
  let html;
  if (list.length) html = list.map((a) => itemHTML(ctx, a)).join('');
  else {
    html = `<p class="pick-empty">${all.length
      ? 'Tidak ada yang cocok. Coba kata kunci lebih pendek.'
      : 'Database AHSP kosong. Impor dari CSV di tab AHSP.'}</p>`;
  }
  return { html, foot };
}

/**
 * Opens the picker; `cb(code)` gets the chosen analysis code. `replacing` names the item whose
 * analysis the choice replaces ("Ganti"); `q` is the search it opens with.
 */
export function openPicker(cb, { replacing = '', q: query = '' } = {}) {
  const ctx = S.ctx;
  const manual = typeof svc.newAhsp === 'function';
  const { box, close } = modal({
    role: 'dialog',
    label: 'Pilih item AHSP',
    cls: 'pick',
    escape: true,
    backdrop: true,
    html: `${replacing ? `<p class="pick-rep">Mengganti analisa item: <b>${esc(replacing)}</b></p>` : ''}<div class="pick-head">
        <input type="search" class="pick-q" placeholder="Cari: pengecoran kolom 20 mpa" aria-label="Cari AHSP">
        <select class="pick-d" aria-label="Divisi"><option value="">Semua divisi</option>${divs(ctx).map((d) => `<option value="${esc(d)}">${esc(d)}</option>`).join('')}</select>
        ${manual ? '<button type="button" data-a="manual">+ AHSP manual</button>' : ''}
        <button type="button" data-a="close">Tutup</button>
      </div>
      <div class="pick-list" role="listbox" aria-label="Hasil"></div>
      <p class="pick-foot"></p>`,
  });
  const q = box.querySelector('.pick-q');
  const d = box.querySelector('.pick-d');
  const listEl = box.querySelector('.pick-list');
  const footEl = box.querySelector('.pick-foot');
  const draw = () => {
    const { html, foot } = pickerContent(ctx, q.value, d.value);
    listEl.innerHTML = html;
    footEl.textContent = foot;
  };
  const choose = (code) => {
    pushRecent(ctx.rec, code);
    commit();
    close();
    cb(code);
  };
  q.value = query;
  q.addEventListener('input', draw);
  d.addEventListener('change', draw);
  box.addEventListener('click', (e) => {
    const item = e.target.closest('.pick-item');
    if (item) {
      choose(item.dataset.k);
      return;
    }
    const b = e.target.closest('button[data-a]');
    if (!b) return;
    if (b.dataset.a === 'close') close();
    else if (b.dataset.a === 'manual') {
      close();
      svc.newAhsp((code) => choose(code));
    }
  });
  draw();
  q.focus();
}
