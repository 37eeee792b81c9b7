// The gate's dialog before printing and export: the critical findings and the warnings, with
// "Lihat dan perbaiki" and "Lanjut sebagai DRAF" (or "Lanjutkan" without critical findings).

import { esc } from '../view/esc.js';
import { modal, uid } from '../view/dialogs.js';

function list(l) {
  const items = l.items.map((f) => `<li><b class="vt">T${f.lv}</b> ${esc(f.m)}</li>`).join('');
  return `<ul class="gt-l">${items}${l.more ? `<li class="mut">… dan ${l.more} lainnya</li>` : ''}</ul>`;
}

/** The dialog markup of the gate model (core/report/gate.js `gateModel`). */
export function gateHTML(m, id) {
  let html = `<h3 id="${id}">${esc(m.title)}</h3>`;
  if (m.k) {
    html += `<p class="gt-k">⛔ ${m.k} kesalahan kritis.</p>
<p>Dokumen final diblokir. Anda tetap bisa membuat draf yang diberi tanda jelas <b>DRAF – BELUM TERVALIDASI</b>.</p>${list(m.crit)}`;
  } else html += '<p class="gt-ok">✓ Tidak ada kesalahan kritis.</p>';
  if (m.p) html += `<p class="gt-p">⚠ ${m.p} peringatan <span class="mut">(tidak memblokir, tetapi sebaiknya diperiksa)</span></p>${list(m.warn)}`;
  return `${html}<div class="mdl-btns"><button type="button" data-a="fix">Lihat dan perbaiki</button>
<button type="button" class="pri" data-a="go">${esc(m.go)}</button></div>`;
}

/**
 * Shows the dialog; resolves to "fix", "go" or undefined (Escape, or a click on the dimmed
 * background).
 */
export function askGate(m) {
  return new Promise((resolve) => {
    const id = uid('gate');
    let answer;
    const { box, close } = modal({
      html: gateHTML(m, id),
      role: 'alertdialog',
      labelledBy: id,
      cls: 'mdl-gate',
      escape: true,
      backdrop: true,
      onClose: () => resolve(answer),
    });
    box.addEventListener('click', (e) => {
      const b = e.target.closest('button[data-a]');
      if (!b) return;
      answer = b.dataset.a;
      close();
    });
    box.querySelector(m.k ? '[data-a="fix"]' : '[data-a="go"]').focus();
  });
}
