// The tab "Laporan": which sections print, paper, orientation, heading style and theme, the
// print buttons, and the report itself below.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { SECS, DOFF, HS, PPR, isOn, setOn, selectAll, selectNone, lapSel, paperOf, hsOf } from '../core/report/report.js';
import { CVT } from '../core/report/cover.js';
import { isDraft } from '../core/report/gate.js';
import { missingPrices } from '../view/hero.js';
import { beforeRender } from '../view/page.js';
import { reportCtx, lapBody, lapPlanOf, docOpen } from '../report/body.js';
import { hasBody } from '../report/registry.js';
import { setPage } from '../report/print.js';
import { printReport, printSec, planOf } from '../report/printing.js';
import { lapActions } from '../report/actions.js';
import '../report/style.js';

function panel(rc) {
  const set = rc.set;
  const printed = new Set(lapPlanOf(rc, lapSel(set)).map((x) => x.id));
  const n = printed.size;
  // A ticked section that has nothing to print says why, so that the count on the print button
  // is the number of ticked sections without such a note.
  const why = (id) => {
    if (!isOn(set, id) || printed.has(id)) return '';
    const reason = !hasBody(id) ? 'belum tersedia' : rc.est.rows.length ? 'tidak ada data' : 'belum ada pekerjaan';
    return ` <span class="skip mut sm">(${reason}, tidak dicetak)</span>`;
  };
  const boxes = SECS.map(([id, title]) => `<label><input type="checkbox" data-act="lap-on" data-id="${id}"${isOn(set, id) ? ' checked' : ''}> ${esc(title)}${DOFF.includes(id) ? ' <span class="mut sm">(opsional)</span>' : ''}${why(id)}
    <button type="button" data-act="lap-one" data-id="${id}">Cetak ini saja</button></label>`).join('');
  const opt = (list, cur) => list.map(([k, l]) => `<option value="${esc(k)}"${k === cur ? ' selected' : ''}>${esc(l)}</option>`).join('');
  const p = paperOf(set);
  const missing = missingPrices(rc.ctx, rc.est);
  const extra = lapActions().map((a) => `<button type="button"${a.el ? ` id="${esc(a.el)}"` : ''} data-act="lap-x" data-x="${esc(a.id)}">${esc(a.label)}</button>`).join('');
  return `<section class="card lap-panel noprint"><h2>Pilih bagian yang dicetak <span class="mut sm">(setiap bagian dimulai di halaman baru)</span></h2>
<div class="tbar"><button type="button" data-act="lap-all">Pilih semua</button><button type="button" data-act="lap-none">Kosongkan</button></div>
<div class="secs">${boxes}</div>
<div class="tbar"><button type="button" class="pri" id="prn" data-act="lap-print">Cetak / simpan PDF (${n} bagian)</button>${extra}</div>
<div class="lap-opts">
<label>Gaya judul <select data-act="lap-set" data-k="hs">${opt(HS, hsOf(set))}</select></label>
<label>Warna mengikuti cover <select data-act="lap-set" data-k="cvt">${opt(Object.entries(CVT).map(([k, t]) => [k, t.l]), Object.hasOwn(CVT, set.cvt) ? set.cvt : 'biru')}</select></label>
<label>Ukuran kertas <select data-act="lap-set" data-k="ppr">${opt(Object.entries(PPR).map(([k, x]) => [k, x.l]), p.key)}</select></label>
<label>Arah <select data-act="lap-set" data-k="ori">${opt([['p', 'Potret (tegak)'], ['l', 'Lanskap (mendatar)']], p.landscape ? 'l' : 'p')}</select></label>
</div>
<p class="mut sm">Di jendela cetak, pilih kertas ${esc(p.label)} dengan arah ${p.landscape ? 'Lanskap' : 'Potret'}, biarkan margin dan skala pada bawaannya, dan centang “Grafik latar” agar warna ikut tercetak. Cover selalu tegak dan menyesuaikan ukuran kertas. Jika tombol Cetak tidak merespons, pilih “Unduh laporan”, buka filenya di browser, lalu cetak atau simpan sebagai PDF.</p>
${missing ? `<p class="warn">${missing} komponen terpakai belum berharga, jadi angka di laporan belum lengkap. Isi di tab Harga dasar.</p>` : ''}
</section>`;
}

/** The report tab; with `plain` only the report itself (for the downloadable report). */
export function viewLap(plain = false) {
  const rc = reportCtx(S.ctx, planOf(S.ctx));
  const ids = lapSel(rc.set, S.ui.lapOnly || null);
  const body = ids.length ? lapBody(rc, ids) : '<p class="mut">Belum ada bagian yang dipilih.</p>';
  const doc = `${docOpen(rc)}${body}</div>`;
  return plain ? doc : panel(rc) + doc;
}

const SET_KEYS = new Set(['hs', 'cvt', 'ppr', 'ori']);

// The print page rules follow the settings on every redraw.
beforeRender(() => {
  if (S.rec) setPage(S.rec.set || {}, { draft: isDraft() });
});

registerTab({
  id: 'lap',
  view: () => viewLap(false),
  on: {
    click: {
      'lap-all': () => {
        selectAll(S.rec.set);
        commit();
        render();
      },
      'lap-none': () => {
        selectNone(S.rec.set);
        commit();
        render();
      },
      'lap-one': (el, ev) => {
        ev.preventDefault();
        printSec(el.dataset.id);
      },
      'lap-print': () => printReport(),
      'lap-x': (el) => lapActions().find((a) => a.id === el.dataset.x)?.run(),
    },
    change: {
      'lap-on': (el) => {
        setOn(S.rec.set, el.dataset.id, el.checked);
        commit();
        render();
      },
      'lap-set': (el) => {
        const k = el.dataset.k;
        if (!SET_KEYS.has(k)) return;
        S.rec.set[k] = el.value;
        commit();
        // The orientation only changes the page rules; everything else redraws the report.
        if (k === 'ori') setPage(S.rec.set, { draft: isDraft() });
        else render();
      },
    },
  },
});
