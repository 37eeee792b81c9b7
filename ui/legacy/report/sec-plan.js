// Report sections of the schedule: "Jadwal pelaksanaan" and "Kurva S" (with the time schedule
// and the weekly table). Progress monitoring hands its realised curve in through `planHooks`.

import { esc } from '../view/esc.js';
import { rp, fq } from '../core/estimate/num.js';
import { tgl, tglL } from '../core/plan/dates.js';
import { reach, topWeek } from '../core/plan/curve.js';
import { weekSpan } from '../core/plan/texts.js';
import { registerSection } from './registry.js';
import { tbl, tr } from './table.js';
import { ganttChunks, kurvaSvg } from './plan-charts.js';
import { tsSvg } from './time-schedule.js';

/**
 * Hooks of later parts: real(rc) → the realised cumulative weight per reported week, or null
 * when no progress has been recorded.
 */
export const planHooks = { real: null };

const NO_PLAN = '<p class="mut">Belum ada pekerjaan yang terjadwal.</p>';

/** "5 Januari 2026 s.d. 28 Februari 2026" of a plan with a calendar. */
export const periodText = (plan) => `${tglL(plan.t0)} s.d. ${tglL(plan.dt(plan.T))}`;

/** The items of the schedule tables: rows with an analysis. */
const listed = (plan) => plan.it.filter((it) => it.o.a);

export function jadwalBody({ plan }) {
  if (!plan) return NO_PLAN;
  const J = plan.J;
  let out = `<p class="rsum"><b>Durasi total: ${plan.T} hari kerja (± ${plan.kal} hari kalender, ${plan.W} minggu, ${J.hk} hari kerja per minggu)</b>`;
  if (plan.cal) out += `<br>${esc(periodText(plan))}`;
  out += '</p>';
  const cols = [['No', 'c'], ['Uraian pekerjaan'], ['Volume', 'n'], ['Sat.', 'c'], ['Durasi (hari)', 'c'],
    ...(plan.cal ? [['Tanggal mulai', 'c'], ['Tanggal selesai', 'c']] : [['Mulai hari ke-', 'c'], ['Selesai hari ke-', 'c']]), ['Minggu ke-', 'c']];
  const body = listed(plan).map((it) => {
    const on = it.s > 0;
    const when = plan.cal ? [on ? tgl(plan.dt(it.s)) : '-', on ? tgl(plan.dt(it.e)) : '-'] : [on ? String(it.s) : '-', on ? String(it.e) : '-'];
    return tr([[it.o.no, 'c'], [it.o.u], [fq(it.o.r.v), 'n'], [it.o.a.s, 'c'], [on ? String(it.D) : '-', 'c'], [when[0], 'c'], [when[1], 'c'], [weekSpan(plan, it), 'c']]);
  }).join('');
  out += tbl(cols, body, 'rt-jad');
  out += `<h3>Diagram batang jadwal</h3>${ganttChunks(plan).map((s) => `<figure class="pchart">${s}</figure>`).join('')}`;
  return out;
}

const pct2 = (x) => x.toFixed(2);

export function kurvaBody(rc) {
  const { est, plan, set } = rc;
  if (!plan) return NO_PLAN;
  const { pts } = kurvaSvg(est, plan);
  const real = planHooks.real ? planHooks.real(rc) : null;
  const at = (p) => {
    const k = reach(pts, p);
    if (!k) return '-';
    return `minggu ke-${k}${plan.cal ? ` (${tgl(plan.wlab(k)[1])})` : ''}`;
  };
  const top = topWeek(pts);
  const sum = [
    ['Nilai pekerjaan (sebelum PPN)', rp(est.sub)],
    ['Waktu pelaksanaan', `${plan.kal} hari kalender (${plan.T} hari kerja, ${plan.W} minggu)`],
    ...(plan.cal ? [['Mulai – selesai', periodText(plan)]] : []),
    ['Bobot rencana 25% / 50% / 75%', [25, 50, 75].map(at).join(' / ')],
    ['Bobot rencana 100%', at(100)],
    ['Bobot mingguan terbesar', top.k ? `${top.p.toFixed(2).replace('.', ',')}% pada minggu ke-${top.k}` : '-'],
  ];
  let out = `<table class="rt rt-ksum"><tbody>${sum.map(([k, v]) => `<tr><td>${esc(k)}</td><td>${esc(v)}</td></tr>`).join('')}</tbody></table>`;
  out += `<h3>Time schedule dan kurva S</h3>${tsSvg(est, plan, real, set).map((s) => `<figure class="pchart ts-page">${s}</figure>`).join('')}`;
  const cols = [['Minggu ke-', 'c'], ...(plan.cal ? [['Periode', 'c']] : []), ['Rencana biaya', 'n'], ['Bobot (%)', 'n'], ['Bobot kumulatif (%)', 'n'], ['Realisasi kumulatif (%)', 'n'], ['Deviasi (%)', 'n']];
  const rows = pts.map((x, i) => {
    const k = i + 1;
    const r = real && i < real.length ? real[i] : null;
    const dev = r == null ? null : r - x.c;
    const cells = [`<td class="c">${k}</td>`];
    if (plan.cal) cells.push(`<td class="c">${esc(plan.wlab(k).map(tgl).join(' – '))}</td>`);
    cells.push(`<td class="n">${esc(rp(x.x))}</td>`, `<td class="n">${pct2(x.p)}</td>`);
    cells.push(`<td class="n"${k === pts.length ? ` data-kc="${pct2(x.c)}" data-ck="kc"` : ''}>${pct2(x.c)}</td>`);
    cells.push(`<td class="n">${r == null ? '' : pct2(r)}</td>`);
    cells.push(`<td class="n${dev != null && dev < -0.005 ? ' neg' : ''}">${dev == null ? '' : `${dev > 0 ? '+' : ''}${pct2(dev)}`}</td>`);
    return `<tr>${cells.join('')}</tr>`;
  }).join('');
  return `${out}<h3>Bobot rencana per minggu</h3>${tbl(cols, rows, 'rt-kw')}`;
}

registerSection('jadwal', jadwalBody);
registerSection('kurva', kurvaBody);
