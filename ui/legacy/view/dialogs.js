// Modal dialogs: a dimmed backdrop with one dialog box. Handlers are attached to the box from
// script; the caller gets the box element and a close function.

import { esc } from './esc.js';

let seq = 0;

/**
 * Opens a dialog.
 *   html      the box's inner markup (already escaped)
 *   role      'dialog' or 'alertdialog'
 *   label     accessible name; or labelledBy: id of an element inside the box
 *   cls       extra class of the box
 *   onClose   called once when the dialog closes (by close(), Escape or the backdrop)
 *   escape    true: Escape closes; backdrop: true: a click on the backdrop closes
 * Returns { box, close }.
 */
export function modal({ html, role = 'dialog', label, labelledBy, cls = '', onClose, escape = false, backdrop = false }) {
  const back = document.createElement('div');
  back.className = 'mdl-back';
  const box = document.createElement('div');
  box.className = `mdl ${cls}`.trim();
  box.setAttribute('role', role);
  box.setAttribute('aria-modal', 'true');
  if (labelledBy) box.setAttribute('aria-labelledby', labelledBy);
  else if (label) box.setAttribute('aria-label', label);
  box.innerHTML = html;
  back.appendChild(box);
  const before = document.activeElement;
  let open = true;
  const close = () => {
    if (!open) return;
    open = false;
    document.removeEventListener('keydown', onKey, true);
    back.remove();
    if (before && before.isConnected && typeof before.focus === 'function') before.focus();
    if (onClose) onClose();
  };
  const onKey = (e) => {
    if (e.key === 'Escape' && escape) {
      e.preventDefault();
      e.stopPropagation();
      close();
    }
  };
  document.addEventListener('keydown', onKey, true);
  if (backdrop) back.addEventListener('mousedown', (e) => { if (e.target === back) close(); });
  document.body.appendChild(back);
  return { box, close };
}

/** A fresh id for elements inside dialogs. */
export function uid(prefix = 'm') {
  seq += 1;
  return `${prefix}${seq}`;
}

/**
 * Confirmation: the message with "Batal" and the given button; only that button answers yes, and
 * Escape cancels. The given button has the focus, unless `danger` says the answer destroys data:
 * then "Batal", the safe answer, has it, so that no stray Enter confirms.
 */
export function ask(message, yes = 'Ya', { danger = false } = {}) {
  return new Promise((resolve) => {
    const id = uid('ask');
    let answer = false;
    const { box, close } = modal({
      role: 'alertdialog',
      labelledBy: id,
      cls: 'mdl-ask',
      escape: true,
      html: `<p id="${id}">${esc(message)}</p>
        <div class="mdl-btns"><button type="button" data-a="no">Batal</button>
        <button type="button" class="${danger ? 'danger' : 'pri'}" data-a="yes">${esc(yes)}</button></div>`,
      onClose: () => resolve(answer),
    });
    box.addEventListener('click', (e) => {
      const b = e.target.closest('button[data-a]');
      if (!b) return;
      answer = b.dataset.a === 'yes';
      close();
    });
    box.querySelector(danger ? '[data-a="no"]' : '[data-a="yes"]').focus();
  });
}

/**
 * Text prompt: title, an input with the suggestions as a drop-down list, "Batal" and "Simpan".
 * Enter confirms, Escape cancels. Resolves to the trimmed text, or null when cancelled or empty.
 */
export function promptText(title, suggestions = [], initial = '') {
  return new Promise((resolve) => {
    const id = uid('pt');
    const list = uid('ptl');
    let answer = null;
    const { box, close } = modal({
      role: 'dialog',
      labelledBy: id,
      cls: 'mdl-prompt',
      escape: true,
      html: `<p><b id="${id}">${esc(title)}</b></p>
        <input type="text" class="pt-in" list="${list}" placeholder="Ketik nama, atau pilih dari daftar" value="${esc(initial)}">
        <datalist id="${list}">${suggestions.map((s) => `<option value="${esc(s)}"></option>`).join('')}</datalist>
        <div class="mdl-btns"><button type="button" data-a="no">Batal</button>
        <button type="button" class="pri" data-a="yes">Simpan</button></div>`,
      onClose: () => resolve(answer),
    });
    const input = box.querySelector('input');
    const confirm = () => {
      const t = input.value.trim();
      answer = t || null;
      close();
    };
    box.addEventListener('click', (e) => {
      const b = e.target.closest('button[data-a]');
      if (!b) return;
      if (b.dataset.a === 'yes') confirm();
      else close();
    });
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        confirm();
      }
    });
    input.focus();
    input.select();
  });
}
