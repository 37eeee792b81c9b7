// The shared services of the shell that every module gets: notices, dialogs, the alert box, the
// confirmation, and saving a download to a file chosen by the user.

import { toBytes } from '../host.js';
import { esc, baseName } from './format.js';

/**
 * @param {object} env
 * @param {Document} env.doc
 * @param {object} env.host  the access layer
 * @param {{add: (kind: string, message: string) => void}} env.log
 */
export function createServices({ doc, host, log }) {
  const toastsEl = doc.getElementById('toasts');
  const modalRoot = doc.getElementById('modalRoot');
  let open = 0;
  let seq = 0;

  /** A short notice at the bottom; kind "err" is red, stays longer and goes into the error log. */
  function toast(text, kind = '') {
    const el = doc.createElement('div');
    el.className = 'toast' + (kind ? ' ' + kind : '');
    el.setAttribute('role', kind === 'err' ? 'alert' : 'status');
    el.textContent = String(text);
    toastsEl.append(el);
    if (kind === 'err') log.add('galat', String(text));
    setTimeout(() => el.remove(), kind === 'err' ? 6000 : 3200);
  }

  /**
   * A modal dialog: {title, body (markup), buttons [{label, value, primary, danger}], wide}.
   * Resolves to the chosen value: Escape chooses the first button's, Enter the primary (or last)
   * button's; an element with `data-v` in the body chooses its own.
   */
  function modal({ title, body = '', buttons = [], wide = false }) {
    const id = 'mdl' + ++seq;
    const main = buttons.findIndex((b) => b.primary);
    const def = main >= 0 ? main : buttons.length - 1;
    const back = doc.createElement('div');
    back.className = 'mback';
    back.innerHTML = `<div class="modal${wide ? ' wide' : ''}" role="dialog" aria-modal="true" aria-labelledby="${id}">
<h2 id="${id}">${esc(title)}</h2><div class="mbody">${body}</div>
<div class="mbtns">${buttons.map((b, i) => `<button type="button" data-b="${i}" class="${b.primary ? 'pri' : ''}${b.danger ? ' dng' : ''}">${esc(b.label)}</button>`).join('')}</div></div>`;
    const before = doc.activeElement;
    modalRoot.append(back);
    open++;
    return new Promise((resolve) => {
      let done = false;
      const finish = (value) => {
        if (done) return;
        done = true;
        open--;
        back.remove();
        if (before && before.focus && doc.contains(before)) before.focus();
        resolve(value);
      };
      back.addEventListener('click', (e) => {
        const b = e.target.closest('[data-b]');
        if (b) return finish(buttons[Number(b.dataset.b)].value);
        const v = e.target.closest('.mbody [data-v]');
        if (v) finish(v.dataset.v);
      });
      back.addEventListener('keydown', (e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          finish(buttons.length ? buttons[0].value : undefined);
        } else if (e.key === 'Enter' && !e.target.closest('button, textarea, [data-v]')) {
          e.preventDefault();
          finish(def >= 0 ? buttons[def].value : undefined);
        }
      });
      const focus = back.querySelector(`[data-b="${def}"]`) || back.querySelector('.modal');
      if (focus) {
        if (!focus.hasAttribute('data-b')) focus.tabIndex = -1;
        focus.focus();
      }
    });
  }

  /** An alert with one button "Tutup"; logged as "pesan". */
  function alertBox(title, text) {
    log.add('pesan', `${title}: ${text}`);
    return modal({
      title,
      body: `<p class="pre">${esc(text)}</p>`,
      buttons: [{ label: 'Tutup', value: true, primary: true }],
    });
  }

  /** A confirmation of `html`: true for "Lanjut". */
  async function confirm(html) {
    return (await modal({
      title: 'Konfirmasi',
      body: html,
      buttons: [{ label: 'Batal', value: false }, { label: 'Lanjut', value: true, primary: true }],
    })) === true;
  }

  /** Asks where to save `data` and writes it; the saved file's name, or null when cancelled. */
  async function saveDownload(name, data) {
    const path = await host.pickSave(String(name));
    if (!path) return null;
    await host.writeFile(path, await toBytes(data));
    return baseName(path);
  }

  return { toast, modal, alertBox, confirm, saveDownload, modalOpen: () => open > 0 };
}
