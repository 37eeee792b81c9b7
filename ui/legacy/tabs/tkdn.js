// The tab "TKDN": the domestic-content calculation with an entry for each component's TKDN %, the
// choice to count overhead and profit as a domestic service, the company benefit weight (BMP) and
// the return to the default values.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { fmtIn, num } from '../core/estimate/num.js';
import { tkdnCalc } from '../core/tender/tkdn.js';
import { penSet, tkdSet, tkdReset } from '../core/tender/fields.js';
import { reportCtx, docOpen } from '../report/body.js';
import { sec } from '../report/frame.js';
import { printSec } from '../report/printing.js';
import { tkdnParts, tkdnTail } from '../report/sec-tkdn.js';
import { thead } from '../report/table.js';
import { longTable } from '../view/long-table.js';
import { ask } from '../view/dialogs.js';
import { toast } from '../view/toast.js';
import '../report/style.js';

const NOT_NUM = 'Isi dengan angka 0–100.';

/** The tab's content. */
export function viewTkdn() {
  const rc = reportCtx(S.ctx);
  const set = rc.set;
  const head = `<section class="card tkdn"><h2>TKDN</h2><div class="tbar"><button type="button" class="pri" data-act="tkd-print">Cetak perhitungan TKDN</button>`
    + '<button type="button" data-act="tkd-reset">Kembalikan nilai bawaan</button></div><div class="form">'
    + `<label for="tkd-tkdo">Hitung BU&amp;K sebagai jasa dalam negeri</label><span><input id="tkd-tkdo" type="checkbox" data-act="tkd-opt" data-k="tkdo"${set.tkdo ? ' checked' : ''}></span>`
    + `<label for="tkd-bmp">BMP (%)</label><span><input id="tkd-bmp" type="text" inputmode="decimal" data-act="tkd-opt" data-k="bmp" value="${esc(num(set.bmp) ? fmtIn(num(set.bmp)) : '')}"></span></div></section>`;
  if (!rc.est.rows.length) return `${head}<section class="card"><p>Isi RAB dulu.</p></section>`;
  const t = tkdnCalc(rc.ctx, rc.est);
  const p = tkdnParts(t, true);
  const table = longTable({
    id: 'tkdn', cols: p.cols.length, cls: 'rt rt-tkdn', wrap: 'xsw', head: thead(p.cols), rows: p.rows,
    filter: { label: 'Saring komponen', placeholder: 'Saring komponen: kode atau uraian' },
    count: (n, all) => `${n} dari ${all} komponen`,
    empty: `<tr class="empty"><td colspan="${p.cols.length}">Tidak ada komponen yang cocok dengan saringan.</td></tr>`,
  });
  return `${head}<div class="tkdn">${docOpen(rc)}${sec('tkdn', table + tkdnTail(t), 0, rc)}</div></div>`;
}

const done = () => {
  commit();
  render();
};

registerTab({
  id: 'tkdn',
  view: viewTkdn,
  on: {
    click: {
      'tkd-print': () => printSec('tkdn'),
      'tkd-reset': async () => {
        if (!(await ask('Hapus semua nilai TKDN yang diisi manual dan kembali ke nilai bawaan?', 'Kembalikan', { danger: true }))) return;
        tkdReset(S.rec.set ||= {});
        done();
      },
    },
    change: {
      'tkd-set': (el) => {
        if (!tkdSet(S.rec.set ||= {}, el.dataset.k, el.value)) {
          toast(NOT_NUM);
          render();
          return;
        }
        done();
      },
      'tkd-opt': (el) => {
        if (!penSet(S.rec.set ||= {}, el.dataset.k, el.type === 'checkbox' ? el.checked : el.value)) {
          toast('Isi BMP dengan angka, mis. 15.');
          render();
          return;
        }
        done();
      },
    },
  },
});
