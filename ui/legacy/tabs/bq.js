// The tab "BQ & penawaran": the bill of quantities without prices (print and workbook) and the
// contractor's offer with its own overhead, price adjustment and HPS, checked against the HPS.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { rp, fmtIn, fmtRp, num } from '../core/estimate/num.js';
import { penCalc, penWarn, shareTxt } from '../core/tender/offer.js';
import { penSet } from '../core/tender/fields.js';
import { reportCtx, docOpen } from '../report/body.js';
import { sec } from '../report/frame.js';
import { printSec } from '../report/printing.js';
import { penBody } from '../report/sec-tender.js';
import { toast } from '../view/toast.js';
import '../report/style.js';

const NOT_NUM = 'Isi dengan angka, mis. 12,5.';

function form(set, est) {
  const field = (k, label, value, { hint = '', ph = '', rpf = false, text = false } = {}) => `<label for="pen-${k}">${esc(label)}</label><span>`
    + `<input id="pen-${k}" type="text"${text ? '' : ' inputmode="decimal"'}${rpf ? ' data-rpf' : ''} data-act="pen-set" data-k="${k}" value="${esc(value)}"${ph ? ` placeholder="${esc(ph)}"` : ''}>`
    + `${hint ? ` <small class="mut">${esc(hint)}</small>` : ''}</span>`;
  const has = (k) => set[k] !== undefined && set[k] !== null && String(set[k]).trim() !== '';
  return `<div class="form">
${field('ohp', 'BU&K penawaran (%)', has('ohp') ? fmtIn(num(set.ohp)) : '', { hint: `RAB/HPS memakai ${fmtIn(num(set.oh))}%`, ph: fmtIn(num(set.oh)) })}
${field('pf', 'Penyesuaian harga dasar (%)', has('pf') ? fmtIn(num(set.pf)) : '', { hint: 'mis. −3 bila harga beli penyedia lebih murah', ph: '0' })}
${field('hpsv', 'Nilai HPS (Rp)', num(set.hpsv) > 0 ? fmtRp(num(set.hpsv)) : '', { hint: 'kosongkan = total RAB ini', ph: fmtRp(est.total), rpf: true })}
${field('pnm', 'Nama penyedia', set.pnm ?? '', { ph: set.pembuat ?? '', text: true })}
${field('pdir', 'Direktur', set.pdir ?? '', { text: true })}
</div>`;
}

/** The tab's content. */
export function viewBq() {
  const rc = reportCtx(S.ctx);
  const set = rc.set;
  const bq = `<section class="card"><h2>Daftar kuantitas tanpa harga (Bill of Quantity)</h2><div class="tbar">`
    + '<button type="button" class="pri" data-act="bq-print">Cetak daftar kuantitas (BQ)</button>'
    + '<button type="button" id="bqx" data-act="bq-xlsx">Ekspor BQ ke Excel (siap diisi)</button>'
    + '<button type="button" data-act="pen-print">Cetak penawaran</button></div>'
    + '<p>Daftar pekerjaan dan volume RAB tanpa harga. Peserta tender hanya mengisi harga satuan; jumlah, subjumlah, PPN, dan total terhitung sendiri.</p></section>';
  if (!rc.est.rows.length) return `${bq}<section class="card"><p>Isi RAB dulu.</p></section>`;
  const pen = penCalc(rc.ctx, rc.est);
  const w = penWarn(pen);
  const figs = [['Total penawaran', rp(pen.total)], ['HPS', rp(pen.hps)], ['Terhadap HPS', shareTxt(pen)], ['Selisih', rp(pen.hps - pen.total)]];
  const head = `<section class="card pen"><h2>Penawaran kontraktor</h2>${form(set, rc.est)}`
    + `<div class="figs">${figs.map(([k, v]) => `<div><span class="mut">${esc(k)}</span><b data-fig="${esc(k)}">${esc(v)}</b></div>`).join('')}</div>`
    + `<p class="${w.warn ? 'rwarn' : 'rok'}" data-hps>${esc(w.t)}</p></section>`;
  return `${bq}${head}${docOpen(rc)}${sec('pen', penBody(rc), 0, rc)}</div>`;
}

registerTab({
  id: 'bq',
  view: viewBq,
  on: {
    click: {
      'bq-print': () => printSec('bq'),
      'pen-print': () => printSec('pen'),
      'bq-xlsx': async () => (await import('../export/actions.js')).exportBq(),
    },
    change: {
      'pen-set': (el) => {
        S.rec.set ||= {};
        if (!penSet(S.rec.set, el.dataset.k, el.value)) {
          toast(NOT_NUM);
          render();
          return;
        }
        commit();
        render();
      },
    },
  },
});
