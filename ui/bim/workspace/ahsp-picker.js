// "Pilih AHSP": a search over the estimator's AHSP list for one mapping line. The results follow
// the typing 150 ms after the last key; each shows code, name, unit (✓ when it fits the line's
// kind) and unit price. Enter takes the first result; Escape or a click outside cancels.

import { KIND_DIM, dimOfUnit } from '../core/kinds.js';
import { rps } from '../../legacy/core/estimate/num.js';

export const REFRESH_MS = 150;
const PLACEHOLDER = 'Cari uraian atau kode AHSP, mis. beton kolom, bekisting balok, 2.2.1';
const NONE = 'Tidak ada hasil. Coba kata lain atau awal kode, mis. "2.2.1".';

/**
 * Opens the picker with `query` for a line of kind `kind` (null for a new line); resolves with the
 * chosen {k, n, s, hs} or null.
 */
export function pickAhsp(ws, { query = '', kind = null } = {}) {
  const { esc } = ws.svc;
  const trx = ws.st.getTrx();
  const doc = document;
  return new Promise((resolve) => {
    const back = doc.createElement('div');
    back.className = 'bim-pick-back';
    back.innerHTML = `<div class="bim-pick" role="dialog" aria-modal="true" aria-label="Pilih AHSP">
<h3>Pilih AHSP</h3><input type="search" aria-label="Cari AHSP" placeholder="${esc(PLACEHOLDER)}" value="${esc(query)}">
<ul class="bim-pick-list" role="listbox" aria-label="Hasil pencarian AHSP"></ul></div>`;
    const box = back.firstElementChild;
    const input = box.querySelector('input');
    const list = box.querySelector('ul');
    let found = [];
    let timer = 0;
    const prev = doc.activeElement;

    function show() {
      found = trx ? trx.ahspFind(input.value) || [] : [];
      list.innerHTML = found.length ? found.map((a, i) => {
        const fits = kind && KIND_DIM[kind] === dimOfUnit(a.s) ? ' ✓' : '';
        return `<li role="option"><button type="button" data-i="${i}"><b>${esc(a.k)}</b> ${esc(a.n)} <span class="mut">${esc(a.s)}${fits}</span> <span class="num">${esc(rps(a.hs))}</span></button></li>`;
      }).join('') : `<li class="mut">${esc(NONE)}</li>`;
    }
    function close(value) {
      clearTimeout(timer);
      back.remove();
      prev?.focus?.();
      resolve(value);
    }
    input.addEventListener('input', () => {
      clearTimeout(timer);
      timer = setTimeout(show, REFRESH_MS);
    });
    box.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        e.stopPropagation();
        close(null);
      } else if (e.key === 'Enter' && e.target === input) {
        e.preventDefault();
        clearTimeout(timer);
        show();
        if (found.length) close(found[0]);
      }
    });
    back.addEventListener('mousedown', (e) => {
      if (e.target === back) close(null);
    });
    list.addEventListener('click', (e) => {
      const b = e.target.closest('button[data-i]');
      if (b) close(found[Number(b.dataset.i)] || null);
    });
    doc.body.append(back);
    show();
    input.focus();
    input.select();
  });
}
