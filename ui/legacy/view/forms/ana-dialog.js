// The duration analysis dialog of one RAB item: its labour entries, person-days and
// productivity, and the crew options with their durations; choosing one stores the key-worker
// count of the row.

import { S, commit, render } from '../../state.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { fq } from '../../core/estimate/num.js';
import { anaOpts } from '../../core/plan/labour.js';
import { rowSet } from '../../core/plan/settings.js';
import { planNow } from '../plan-svc.js';

const NO_LABOUR = 'Pekerjaan ini tidak memiliki koefisien tenaga kerja di AHSP-nya.';

/** Opens the dialog for RAB row `i` (`openAna`). */
export function openAna(i) {
  const plan = planNow();
  const it = plan?.it[i];
  if (!it) return;
  const o = it.o;
  const A = it.A;
  const id = uid('ana');
  const title = `<h2 id="${id}">${esc(`Analisa durasi: ${o.no} ${o.u}`)}</h2>`;
  const close0 = '<div class="mdl-btns"><button type="button" data-a="close">Tutup</button></div>';
  let html;
  if (!A || !A.key) {
    html = `${title}<p>${esc(NO_LABOUR)}</p>${close0}`;
  } else {
    const v = Number(o.r.v) || 0;
    const unit = o.a.s || '';
    const lab = A.lab.map((e) => {
      const key = e === A.key;
      const cells = `<td>${esc(e.n)}${key ? ' (tenaga kunci)' : ''}</td><td class="n">${esc(fq(e.q))}</td><td class="n">${esc(fq(e.q * v))}</td><td class="n">${esc(`${fq(1 / e.q)} ${unit}/hari`)}</td>`;
      return `<tr${key ? ' class="b"' : ''}>${cells}</tr>`;
    }).join('');
    const opts = anaOpts(A, v).map((x) => {
      const used = x.n === it.n;
      const crew = x.crew.map(([n, c]) => `${c} ${n}`).join(', ');
      return `<tr${used ? ' class="on"' : ''}><td>${x.n} orang</td><td>${x.D} hari</td><td>${esc(crew)}</td><td><button type="button" data-a="use" data-n="${x.n}"${used ? ' class="pri"' : ''}>${used ? 'Dipakai' : 'Pakai'}</button></td></tr>`;
    }).join('');
    const why = plan.ideal
      ? ` (regu menurut perbandingan koefisien AHSP, dibatasi maks. ${plan.cap} ${A.key.n} per pekerjaan agar tidak berdesakan di lokasi)`
      : ' (menyesuaikan waktu kontrak)';
    html = `${title}
<p>${esc(`Volume ${fq(v)} ${unit}. Koefisien AHSP ${o.a.k}:`)}</p>
<table class="rt"><thead><tr><th>Tenaga</th><th>${esc(`Koefisien (OH/${unit})`)}</th><th>Kebutuhan (OH)</th><th>Produktivitas 1 orang</th></tr></thead><tbody>${lab}</tbody></table>
<p class="mut sm">Durasi = kebutuhan OH tenaga kunci ÷ jumlah tenaga kunci, dibulatkan ke atas. Tenaga lain = kebutuhan OH-nya ÷ durasi, dibulatkan ke atas.</p>
<table class="rt ana-opts"><thead><tr><th>Tenaga kunci</th><th>Durasi</th><th>Tenaga kerja per hari</th><th></th></tr></thead><tbody>${opts}</tbody></table>
<p>${esc(`Saran sistem: ${it.sugN} orang, ${it.sug} hari${why}${it.why ? ` · Hari mulai: ${it.why}` : ''}`)}</p>
<div class="mdl-btns"><button type="button" data-a="sug">Pakai saran sistem</button><button type="button" data-a="close">Tutup</button></div>`;
  }
  const { box, close } = modal({ html, labelledBy: id, cls: 'mdl-ana', escape: true, backdrop: true });
  box.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-a]');
    if (!b) return;
    const row = S.rec.rab[i];
    if (b.dataset.a === 'use' && row) rowSet(row, 'n', Number(b.dataset.n));
    else if (b.dataset.a === 'sug' && row) {
      delete row.n;
      delete row.d;
    }
    close();
    if (b.dataset.a !== 'close') {
      commit();
      render();
    }
  });
  box.querySelector('button.pri, button[data-a="close"]')?.focus();
}
