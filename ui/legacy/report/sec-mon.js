// Report section "Laporan progres": the planned against the realised cumulative weight of the
// report week, per item and in total, and the S-curve with the realised line.

import { esc } from '../view/esc.js';
import { fxd } from '../core/estimate/num.js';
import { monData, monStat, monWeek0, signPct } from '../core/site/progress.js';
import { registerSection } from './registry.js';
import { tbl, tr } from './table.js';
import { kurvaSvg } from './plan-charts.js';

const RED = '#c0392b';
const f1 = (x) => Math.round(x * 10) / 10;

/** The report week chosen in the tab while the program runs (0: the default week). */
export const monSel = { w: 0 };

/** The report week: the chosen one, else the latest week with entries, else 1. */
export const repWeek = (mon) => monSel.w || monWeek0(mon);

/** The S-curve of the plan with the realised cumulative weights `real` (null: none) added. */
export function kurvaMon(est, plan, real) {
  const extra = real && real.length ? ({ X, Y }) => {
    const pts = [`${f1(X(0))},${f1(Y(0))}`, ...real.map((r, i) => `${f1(X(i + 1))},${f1(Y(r))}`)].join(' ');
    let s = `<polyline class="mon-real" fill="none" stroke="${RED}" stroke-width="2.5" stroke-dasharray="6 4" points="${pts}"/>`;
    s += real.map((r, i) => `<circle cx="${f1(X(i + 1))}" cy="${f1(Y(r))}" r="3" fill="${RED}"/>`).join('');
    const x0 = X(0) + 8;
    const y0 = Y(100) + 10;
    s += `<line class="ks-line" x1="${x0}" x2="${x0 + 22}" y1="${y0}" y2="${y0}" stroke-width="2.2"/><text x="${x0 + 26}" y="${y0 + 3}" font-size="9">Rencana</text>`;
    s += `<line x1="${x0}" x2="${x0 + 22}" y1="${y0 + 14}" y2="${y0 + 14}" stroke="${RED}" stroke-width="2.5" stroke-dasharray="6 4"/><text x="${x0 + 26}" y="${y0 + 17}" font-size="9">Realisasi</text>`;
    return s;
  } : null;
  return kurvaSvg(est, plan, extra).svg;
}

/** The figure of the S-curve for the monitoring result `m`. */
export function monChart(est, plan, m) {
  if (!plan) return '<p class="mut">Kurva S tersedia setelah RAB berisi pekerjaan dengan AHSP.</p>';
  return `<figure class="pchart">${kurvaMon(est, plan, m.real.length ? m.real : null)}</figure>`;
}

const p2 = (x) => fxd(x, 2);

/** The section body for the report week chosen in the tab. */
export function monBody(rc) {
  const mon = rc.ctx.rec.mon || {};
  const w = repWeek(mon);
  const m = monData(rc.est, rc.plan, mon, w);
  let out = `<h3>Laporan progres minggu ke-${w}</h3>`;
  out += `<p>${[`Rencana kumulatif ${p2(m.P)}%`, `Realisasi kumulatif ${p2(m.R)}%`, `Deviasi ${signPct(m.d)}%`].map(esc).join(' · ')} (${esc(monStat(m.d, m.P))})</p>`;
  const body = m.rows.map((x) => tr([[x.o.no], [x.o.u], [p2(x.wt), 'n'], [p2(x.pp), 'n'], [p2(x.rp), 'n'], [p2(x.bp), 'n'], [p2(x.br), 'n']])).join('')
    + tr([['Jumlah', 'r', 5], [p2(m.P), 'n'], [p2(m.R), 'n']], 'tot');
  const cols = [['No'], ['Uraian pekerjaan'], ['Bobot (%)', 'n'], ['Rencana s.d. minggu ini (%)', 'n'], ['Realisasi s.d. minggu ini (%)', 'n'], ['Bobot rencana (%)', 'n'], ['Bobot realisasi (%)', 'n']];
  out += tbl(cols, body, 'rt-mon');
  out += `<h3>Kurva S rencana dan realisasi</h3>${monChart(rc.est, rc.plan, m)}`;
  return out;
}

registerSection('mon', monBody);
