// The tab "Monitoring progres": the realised cumulative % per item for the chosen report week,
// entered as percent or installed volume, against the plan; the status cards and the S-curve
// with the realised line. Also hands the realised curve to the S-curve section and the realised
// % per row to the document data.

import { registerTab } from './registry.js';
import { S, svc, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { fxd, roundTo, fmtIn } from '../core/estimate/num.js';
import { monData, monStat, monSet, monLast, monPct, entryPct, fillFromPlan, realList, signPct } from '../core/site/progress.js';
import { planNow } from '../view/plan-svc.js';
import { estimate } from '../view/page.js';
import { longTable } from '../view/long-table.js';
import { toast } from '../view/toast.js';
import { planHooks } from '../report/sec-plan.js';
import { monSel, repWeek, monChart } from '../report/sec-mon.js';
import { printSec } from '../report/printing.js';
import '../report/style.js';

planHooks.real = (rc) => realList(rc.est, rc.ctx.rec.mon);

const prevExt = svc.docExt;
svc.docExt = (c) => {
  const mon = c.rec.mon || {};
  const monL = monLast(mon);
  return { ...(prevExt ? prevExt(c) : {}), monL, mon: (id) => Array.from({ length: monL }, (_, k) => monPct(mon, id, k + 1)) };
};

const volMode = () => (S.rec.set?.mim === 'v' ? 'v' : '');

function cards(m) {
  const bad = m.d < -0.005;
  return `<div class="mon-cards"><div class="card mon-card"><small>Rencana kumulatif s.d. minggu ${m.w}</small><b>${esc(fxd(m.P, 2))}%</b></div>`
    + `<div class="card mon-card"><small>Realisasi kumulatif</small><b>${esc(fxd(m.R, 2))}%</b></div>`
    + `<div class="card mon-card ${bad ? 'bad' : 'good'}" data-mon="dev"><small>Deviasi</small><b>${esc(signPct(m.d))}%</b><span>${esc(monStat(m.d, m.P))}</span></div></div>`;
}

function weekSelect(mon, plan, w) {
  const n = Math.max(1, plan ? plan.W : 0, monLast(mon));
  let opts = '';
  for (let k = 1; k <= n; k++) {
    const has = mon[k] && Object.keys(mon[k]).length > 0;
    opts += `<option value="${k}"${k === w ? ' selected' : ''}>Minggu ke-${k}${has ? ' ✓' : ''}</option>`;
  }
  return `<label for="mon-w">Laporan minggu</label> <select id="mon-w" data-act="mon-week">${opts}</select>
<button type="button" class="pri" data-act="mon-print">Cetak laporan progres</button>`;
}

const GUIDE = `<details class="card mon-guide"><summary>Cara mengisi realisasi</summary><ol>
<li>Pilih minggu laporan.</li>
<li>Untuk setiap pekerjaan isi yang sudah selesai sampai akhir minggu itu, secara kumulatif, dalam persen (0–100) atau volume terpasang (contoh: dinding bata 120 m², terpasang 30 m² → isi 25 % atau 30).</li>
<li>Pekerjaan yang belum dimulai biarkan 0; pekerjaan yang sudah selesai tandai 100%.</li>
<li>Nilai minggu sebelumnya terbawa (tampil abu-abu) sampai diubah.</li></ol></details>`;

function table(m, mode) {
  const vol = mode === 'v';
  const HEAD = `<thead><tr><th>No</th><th>Uraian pekerjaan</th><th class="n">Bobot (%)</th><th class="n">Rencana (%)</th><th>Realisasi ${vol ? '(volume)' : '(%)'}</th>`
    + '<th class="n">Realisasi (%)</th><th class="n">Bobot rencana</th><th class="n">Bobot realisasi</th></tr></thead>';
  const rows = m.rows.map((x) => ({
    key: x.id,
    text: `${x.o.no} ${x.o.u}`,
    kind: 'mon',
    html: () => {
      const v = Number(x.o.r.v) || 0;
      const shown = x.from ? (vol ? fmtIn(roundTo((x.rp * v) / 100, 3)) : fmtIn(x.rp)) : '';
      const carried = x.from && x.from !== m.w;
      return `<tr data-id="${esc(x.id)}"><td>${esc(x.o.no)}</td><td>${esc(x.o.u)}</td><td class="n">${esc(fxd(x.wt, 2))}</td><td class="n">${esc(fxd(x.pp, 1))}</td>`
        + `<td><input type="text" inputmode="decimal" class="mon-in${carried ? ' carried' : ''}" data-col="real" data-act="mon-set" data-id="${esc(x.id)}" value="${esc(shown)}" placeholder="0" aria-label="Realisasi ${esc(x.o.no)}">`
        + ` <span class="mut">${esc(vol ? x.o.a?.s || '' : '%')}</span> <button type="button" data-act="mon-full" data-id="${esc(x.id)}" title="Tandai selesai">100%</button></td>`
        + `<td class="n">${esc(fxd(x.rp, 1))}</td><td class="n">${esc(fxd(x.bp, 2))}</td><td class="n">${esc(fxd(x.br, 2))}</td></tr>`;
    },
  }));
  return longTable({
    id: 'mon', cols: 8, cls: 'rt mon-tbl', wrap: 'xsw', head: HEAD, rows,
    filter: { label: 'Saring pekerjaan', placeholder: 'Saring pekerjaan: uraian atau nomor' },
    count: (n, all) => `${n} dari ${all} pekerjaan`,
    empty: '<tr class="empty"><td colspan="8">Tidak ada pekerjaan yang cocok dengan saringan.</td></tr>',
  }) + `<table class="rt mon-sum"><tbody><tr class="tot"><td>Jumlah</td><td class="n">Bobot rencana ${esc(fxd(m.P, 2))}</td><td class="n">Bobot realisasi ${esc(fxd(m.R, 2))}</td></tr></tbody></table>`;
}

/** The tab's content. */
export function viewMon() {
  const ctx = S.ctx;
  const est = estimate();
  const plan = planNow(ctx);
  const mon = S.rec.mon || {};
  const w = repWeek(mon);
  const m = monData(est, plan, mon, w);
  const mode = volMode();
  const head = `<section class="card"><h2>Monitoring progres</h2><div class="tbar">${weekSelect(mon, plan, w)}</div></section>`;
  if (!m.rows.length) return `${head}<section class="card"><p>Isi RAB dengan pekerjaan ber-AHSP dulu.</p></section>`;
  const entry = `<section class="card"><div class="tbar"><label for="mon-mode">Isi realisasi dalam</label> <select id="mon-mode" data-act="mon-mode">`
    + `<option value="p"${mode ? '' : ' selected'}>Persen (%)</option><option value="v"${mode ? ' selected' : ''}>Volume terpasang</option></select>`
    + ` <button type="button" data-act="mon-fill">Isi semua sesuai rencana minggu ini</button></div>${table(m, mode)}</section>`;
  const chart = `<section class="card"><h2>Kurva S rencana dan realisasi</h2>${monChart(est, plan, m)}</section>`;
  return `${head}${cards(m)}${GUIDE}${entry}${chart}`;
}

function save() {
  commit();
  render();
}

const monRec = () => {
  if (!S.rec.mon || typeof S.rec.mon !== 'object') S.rec.mon = {};
  return S.rec.mon;
};

function rowOf(id) {
  return (S.rec.rab || []).find((r) => r.id === id);
}

registerTab({
  id: 'mon',
  view: viewMon,
  on: {
    click: {
      'mon-print': () => printSec('mon'),
      'mon-full': (el) => {
        const mon = monRec();
        monSel.w = repWeek(mon);
        monSet(mon, monSel.w, el.dataset.id, 100);
        save();
      },
      'mon-fill': () => {
        const mon = monRec();
        const w = repWeek(mon);
        monSel.w = w;
        fillFromPlan(mon, estimate(), planNow(S.ctx), w);
        save();
        toast(`Realisasi minggu ${w} diisi sesuai rencana. Ubah yang berbeda.`);
      },
    },
    change: {
      'mon-week': (el) => {
        monSel.w = Math.max(1, Number(el.value) || 1);
        render();
      },
      'mon-mode': (el) => {
        if (!S.rec.set) S.rec.set = {};
        S.rec.set.mim = el.value === 'v' ? 'v' : 'p';
        save();
      },
      'mon-set': (el) => {
        const mon = monRec();
        const w = repWeek(mon);
        monSel.w = w;
        const r = rowOf(el.dataset.id);
        monSet(mon, w, el.dataset.id, entryPct(el.value, volMode(), r ? r.v : 0));
        save();
      },
    },
  },
});

