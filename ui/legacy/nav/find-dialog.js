// "Cari fitur": one search box over every tab and the main commands; Enter or a click opens the
// tab and, for a command, brings its element into view, highlights it and presses it.

import { S } from '../state.js';
import { goTab } from '../view/page.js';
import { modal, uid } from '../view/dialogs.js';
import { esc } from '../view/esc.js';
import { shownGroups, tabName } from '../tabs/registry.js';
import { findEntries, findMatch } from '../core/nav/nav.js';

const HIGHLIGHT_MS = 2500;
let open = null;

/** The search entries of this page: its shown tabs and the commands on them. */
export const entries = () => findEntries(shownGroups().map(({ g, ids }) => [g, ids]), tabName);

/** Runs an entry: its tab, then (60 ms later) its command's element in view, highlighted, pressed. */
export function runEntry(e) {
  if (e.cmd && e.cmd.auto) S.ui.autoOpen = true;
  if (e.tab) goTab(e.tab);
  if (!e.cmd || !e.cmd.sel) return;
  setTimeout(() => {
    const el = document.querySelector(e.cmd.sel);
    if (!el) return;
    el.scrollIntoView({ block: 'center' });
    el.classList.add('nav-hl');
    setTimeout(() => el.classList.remove('nav-hl'), HIGHLIGHT_MS);
    if (e.cmd.press) el.click();
  }, 60);
}

/** Opens the search (one at a time: a second call gives the open one the focus). */
export function openFind() {
  if (open) {
    open.querySelector('input').focus();
    return true;
  }
  const list = entries();
  const id = uid('find');
  let shown = list;
  let at = 0;
  const { box, close } = modal({
    label: 'Cari fitur',
    cls: 'nav-find',
    backdrop: true,
    onClose: () => {
      open = null;
    },
    html: `<input type="search" class="nav-q" role="combobox" aria-expanded="true" aria-controls="${id}" aria-label="Cari fitur atau perintah" placeholder="Ketik nama fitur atau perintah, mis. kurva, belanja, cetak, impor">
<ul class="nav-res" id="${id}" role="listbox" aria-label="Hasil"></ul>
<p class="nav-hint mut">↑ ↓ pilih · Enter buka · Esc tutup</p>`,
  });
  open = box;
  const input = box.querySelector('input');
  const ul = box.querySelector('ul');
  const draw = () => {
    if (!shown.length) {
      ul.innerHTML = '<li class="nav-none">Tidak ditemukan.</li>';
      input.removeAttribute('aria-activedescendant');
      return;
    }
    ul.innerHTML = shown.map((e, i) => `<li role="option" id="${id}-${i}" data-i="${i}" aria-selected="${i === at}"${i === at ? ' class="on"' : ''}><b>${esc(e.title)}</b> <small class="mut">${esc(e.sub)}</small></li>`).join('');
    input.setAttribute('aria-activedescendant', `${id}-${at}`);
    const on = ul.querySelector('.on');
    if (on && on.scrollIntoView) on.scrollIntoView({ block: 'nearest' });
  };
  const run = (e) => {
    close();
    runEntry(e);
  };
  input.addEventListener('input', () => {
    shown = findMatch(list, input.value);
    at = 0;
    draw();
  });
  box.addEventListener('keydown', (ev) => {
    if (ev.key === 'Escape') {
      if (box.parentElement !== document.body.lastElementChild) return;
      ev.preventDefault();
      close();
    } else if (ev.key === 'ArrowDown' || ev.key === 'ArrowUp') {
      ev.preventDefault();
      if (!shown.length) return;
      at = (at + (ev.key === 'ArrowDown' ? 1 : shown.length - 1)) % shown.length;
      draw();
    } else if (ev.key === 'Enter') {
      ev.preventDefault();
      if (shown[at]) run(shown[at]);
    }
  });
  ul.addEventListener('click', (ev) => {
    const li = ev.target.closest('li[data-i]');
    if (li) run(shown[Number(li.dataset.i)]);
  });
  draw();
  input.focus();
  return true;
}
