// The tabs that show one report section on screen: "HSP", "Kebutuhan material", "Kebutuhan
// tenaga kerja" and "Kebutuhan alat", each with its print and export buttons.

import { registerTab, tabDef } from './registry.js';
import { S } from '../state.js';
import { esc } from '../view/esc.js';
import { typ } from '../core/estimate/record.js';
import { goTab } from '../view/page.js';
import { reportCtx, docOpen } from '../report/body.js';
import { sec } from '../report/frame.js';
import { secBody, hasBody } from '../report/registry.js';
import { lapActions } from '../report/actions.js';
import { printSec, planOf } from '../report/printing.js';
import '../report/style.js';

const button = (act, label, data = '') => `<button type="button" data-act="${act}"${data}>${esc(label)}</button>`;

function tools(id) {
  const out = [];
  if (lapActions().some((a) => a.id === 'xlsx')) out.push(button('nd-xlsx', 'Ekspor Excel'));
  if (id === 'mat' && hasBody('belanja')) out.push(button('nd-print', 'Cetak daftar belanja', ' data-id="belanja"'));
  if (id === 'hsp' || id === 'mat') out.push(button('nd-print', 'Cetak lewat Laporan', ` data-id="${id}"`));
  if ((id === 'tk' || id === 'alat') && tabDef('jad')) out.push(button('nd-go', 'Atur durasi di Jadwal', ' data-go="jad"'));
  return `<div class="tbar noprint">${out.join('')}</div>`;
}

function equipmentNote(rc) {
  const used = rc.est.used;
  const n = used.filter((a) => (a.c || []).some((c) => typ(rc.ctx, c.k) === 'C')).length;
  return `<p class="note">Daftar ini berasal dari komponen peralatan pada analisa yang dipakai (${n} dari ${used.length} analisa memuat alat). Analisa cara manual dalam SE tidak memuat alat karena alat bantu kecil sudah termasuk dalam upah dan biaya umum. Jika pekerjaan memakai molen, stamper, atau pemotong besi, pilih analisa semi mekanis (mis. 2.2.1.4.5 manual → 2.2.1.5.4 dengan molen).</p>`;
}

/** Views drawn under the material requirement (the purchase list), each a function of the report context. */
export const matTail = [];

/** Views drawn under the equipment requirement (the rental analysis), likewise. */
export const alatTail = [];

function view(id) {
  const rc = reportCtx(S.ctx, planOf(S.ctx));
  if (!rc.est.rows.length) return '<section class="card"><p>Belum ada pekerjaan di RAB.</p></section>';
  const tails = { mat: matTail, alat: alatTail }[id] || [];
  const tail = tails.map((f) => f(rc)).join('');
  return `${tools(id)}${id === 'alat' ? equipmentNote(rc) : ''}${docOpen(rc)}${sec(id, secBody(id)(rc), 0, rc)}</div>${tail}`;
}

/** The handlers of the requirement tabs; the views under the material list add theirs. */
export const needsOn = {
  click: {
    'nd-xlsx': () => lapActions().find((a) => a.id === 'xlsx')?.run(),
    'nd-print': (el) => printSec(el.dataset.id),
    'nd-go': (el) => goTab(el.dataset.go),
  },
  change: {},
  input: {},
};

export const viewHsp = () => view('hsp');
export const viewMat = () => view('mat');
export const viewTk = () => view('tk');
export const viewAlat = () => view('alat');

registerTab({ id: 'hsp', view: viewHsp, on: needsOn });
registerTab({ id: 'mat', view: viewMat, on: needsOn });
registerTab({ id: 'tk', view: viewTk, on: needsOn });
registerTab({ id: 'alat', view: viewAlat, on: needsOn });
