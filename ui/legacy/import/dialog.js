// The frame the import dialogs share: a wide dialog with its title, a file picker, a message line
// for failures, the body the dialog draws, and its buttons. Reading goes through the reading worker;
// a failure is shown in the message line and leaves everything as it was.

import { modal, uid } from '../view/dialogs.js';
import { esc } from '../view/esc.js';
import { loadCss } from '../view/css.js';
import { readFile } from './reader.js';

loadCss('import', new URL('./import.css', import.meta.url).href);

/** Options of a select: [[value, label]], the chosen value marked. */
export function options(list, chosen) {
  return list.map(([v, label]) => `<option value="${esc(v)}"${String(v) === String(chosen) ? ' selected' : ''}>${esc(label)}</option>`).join('');
}

/**
 * Opens an import dialog.
 *   title    the dialog's title (text)
 *   accept   the file types of the picker, and `pick` its label
 *   buttons  markup of the buttons beside "Tutup"
 *   onFile(result, file)  called with what the worker read; may throw to show a message
 *   onFail()              called after a failed read: the dialog forgets the earlier file
 * Returns {box, body, close, say(message)}; `say('')` clears the message.
 */
export function importDialog({ title, accept, pick = 'Pilih file', buttons = '', intro = '', onFile, onFail = () => {} }) {
  const id = uid('imp');
  let busy = false;
  const { box, close } = modal({
    labelledBy: id,
    cls: 'imp',
    html: `<h2 id="${id}">${esc(title)}</h2>${intro}
<div class="imp-top"><button type="button" data-a="pick">${esc(pick)}</button><input type="file" accept="${esc(accept)}" data-k="file" hidden aria-label="${esc(pick)}">
<span class="imp-fn mut">Belum ada file dipilih.</span></div>
<p class="imp-msg" role="alert" hidden></p>
<div class="imp-body"></div>
<div class="mdl-btns">${buttons}<button type="button" data-a="close">Tutup</button></div>`,
  });
  const body = box.querySelector('.imp-body');
  const msg = box.querySelector('.imp-msg');
  const fn = box.querySelector('.imp-fn');
  const say = (text) => {
    msg.textContent = text;
    msg.hidden = !text;
  };
  // Escape closes this dialog only while it is the topmost one (the analysis picker opens above it).
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && box.parentElement === document.body.lastElementChild) {
      e.preventDefault();
      close();
    }
  });
  const input = box.querySelector('input[data-k="file"]');
  box.addEventListener('click', (e) => {
    if (e.target.closest('button[data-a="close"]')) close();
    else if (e.target.closest('button[data-a="pick"]')) input.click();
  });
  input.addEventListener('change', async (e) => {
    const file = e.target.files && e.target.files[0];
    e.target.value = '';
    if (!file || busy) return;
    busy = true;
    say('');
    fn.textContent = `Membaca ${file.name}…`;
    box.setAttribute('aria-busy', 'true');
    try {
      const r = await readFile(file);
      await onFile(r, file);
      fn.textContent = file.name;
    } catch (err) {
      fn.textContent = `${file.name} tidak diimpor.`;
      body.innerHTML = '';
      onFail();
      say(err && err.message ? err.message : String(err));
    } finally {
      busy = false;
      box.removeAttribute('aria-busy');
    }
  });
  box.querySelector('button[data-a="pick"]').focus();
  return { box, body, close, say };
}
