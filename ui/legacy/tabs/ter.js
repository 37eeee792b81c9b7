// The tab "Termin & arus kas": the payment-term settings and the section with the payment
// schedule and the contractor's cash flow. Also adds the payment terms to the document data.

import { registerTab } from './registry.js';
import { S, svc, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { fmtIn } from '../core/estimate/num.js';
import { TER, terSet, TL0 } from '../core/contract/terms.js';
import { goTab } from '../view/page.js';
import { reportCtx, docOpen } from '../report/body.js';
import { sec } from '../report/frame.js';
import { printSec, planOf } from '../report/printing.js';
import { terBody } from '../report/sec-ter.js';
import '../report/style.js';

const prevExt = svc.docExt;
svc.docExt = (c) => ({ ...(prevExt ? prevExt(c) : {}), ter: TER(c.rec.set || {}) });

// [key, label, hint]
const FIELDS = [
  ['um', 'Uang muka (%)', 'maks. 30% usaha kecil, 20% non-kecil'],
  ['ret', 'Retensi (%)', 'umumnya 5%'],
  ['lag', 'Jeda pembayaran (hari)', 'sejak progres tercapai'],
  ['mp', 'Masa pemeliharaan (hari)', ''],
  ['tl', 'Syarat progres tiap termin (%)', 'pisahkan dengan koma, mis. 30, 60, 100'],
  ['bo', 'Biaya pelaksanaan (% nilai pekerjaan)', 'tanpa keuntungan'],
];

function form(T, plan) {
  const field = ([k, label, hint]) => {
    const v = k === 'tl' ? T.tl : fmtIn(T[k]);
    return `<label for="ter-${k}">${esc(label)}</label><span><input id="ter-${k}" type="text"${k === 'tl' ? ` placeholder="${esc(TL0)}"` : ' inputmode="decimal"'} data-act="ter-set" data-k="${k}" value="${esc(v)}">${hint ? ` <small class="mut">${esc(hint)}</small>` : ''}</span>`;
  };
  const cal = !!(plan && plan.cal);
  const per = cal ? T.per : 'm';
  return `<div class="form">${FIELDS.map(field).join('')}
<label for="ter-per">Tampilkan arus kas per</label><select id="ter-per" data-act="ter-set" data-k="per"><option value="m"${per === 'm' ? ' selected' : ''}>minggu</option>`
    + `<option value="b"${per === 'b' ? ' selected' : ''}${cal ? '' : ' disabled'}>bulan${cal ? '' : ' (isi tanggal mulai di Jadwal)'}</option></select></div>`;
}

/** The tab's content. */
export function viewTer() {
  const plan = planOf(S.ctx);
  const rc = reportCtx(S.ctx, plan);
  const T = TER(rc.set);
  const head = `<section class="card"><h2>Termin & arus kas</h2><div class="tbar"><button type="button" class="pri" data-act="ter-print">Cetak termin & arus kas</button>
<button type="button" data-act="ter-jad">Atur jadwal</button></div>${form(T, plan)}</section>`;
  if (!rc.est.rows.length) return `${head}<section class="card"><p>Isi RAB dulu.</p></section>`;
  return `${head}${docOpen(rc)}${sec('ter', terBody(rc), 0, rc)}</div>`;
}

registerTab({
  id: 'ter',
  view: viewTer,
  on: {
    click: {
      'ter-print': () => printSec('ter'),
      'ter-jad': () => goTab('jad'),
    },
    change: {
      'ter-set': (el) => {
        if (!S.rec.set) S.rec.set = {};
        terSet(S.rec.set, el.dataset.k, el.value);
        commit();
        render();
      },
    },
  },
});
