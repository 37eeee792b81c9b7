// Report section "Laporan lapangan": the daily reports of the chosen period with their totals of
// rain and worker-days, the physical progress from monitoring, the material balance against the
// RAB need, the photos and the three signatures.

import { esc } from '../view/esc.js';
import { fq, fxd, num } from '../core/estimate/num.js';
import { tglL } from '../core/report/report.js';
import { dayNum, ymd } from '../core/plan/dates.js';
import { hsdOf } from '../core/estimate/record.js';
import {
  logList, lhRange, inPeriod, periodSum, persons, matBal, usedTxt, overUsed,
} from '../core/site/field.js';
import { monData, monLast, signPct } from '../core/site/progress.js';
import { fotoOf } from '../view/fotos.js';
import { registerSection } from './registry.js';
import { tbl, tr, thead } from './table.js';
import { tglNow, ttd3 } from './sec-rev.js';

export const NOT_LOADED = 'foto belum dimuat';
export const STOCK_NOTE = 'Stok di lapangan = total masuk − total terpakai sejak laporan pertama. Persen terpakai berwarna merah bila melebihi 105% kebutuhan RAB (periksa pemborosan atau volume tambah).';

/** Today as "YYYY-MM-DD" on this computer's calendar. */
export const today = () => ymd(new Date());

/** The period of the open record: {a, b}. */
export const periodOf = (rec) => lhRange(rec.set, logList(rec), today());

/** Multi-line text as escaped markup with line breaks; "-" when empty. */
const lines = (list) => {
  const l = list.map((x) => String(x ?? '').trim()).filter(Boolean);
  return l.length ? l.map((x) => esc(x).replace(/\r?\n/g, '<br>')).join('<br>') : '-';
};

const hours = (h) => fq(h);

/** The materials received in a report: "name quantity unit", joined by ", ". */
export function matIn(ctx, r) {
  return (Array.isArray(r.m) ? r.m : [])
    .filter((l) => l && num(l.i) > 0)
    .map((l) => {
      const e = hsdOf(ctx, l.k);
      return `${e?.n || l.k} ${fq(num(l.i))}${e?.s ? ` ${e.s}` : ''}`;
    })
    .join(', ');
}

function head(a, b, s) {
  const when = a === b ? `Laporan harian: ${tglL(a)}` : `Laporan periode: ${tglL(a)} s.d. ${tglL(b)}`;
  return `<h3>${esc(`${when} · ${s.n} hari tercatat · ${s.rain} hari hujan${s.hours > 0 ? ` (${hours(s.hours)} jam)` : ''}`)}</h3>`;
}

/** The progress line from monitoring, when progress was entered and the schedule has a calendar. */
function progress(rc, b) {
  const mon = rc.ctx.rec.mon || {};
  const last = monLast(mon);
  const p = rc.plan;
  if (!last || !p || !p.cal) return '';
  const w = Math.min(last, Math.max(1, Math.floor((dayNum(b) - dayNum(p.t0)) / 7) + 1));
  const m = monData(rc.est, p, mon, w);
  return `<p class="lh-prog">Progres fisik s.d. minggu ke-${w} (dari Monitoring progres): rencana <b>${esc(fxd(m.P, 2))}%</b>, `
    + `realisasi <b>${esc(fxd(m.R, 2))}%</b>, deviasi <b>${esc(signPct(m.d))}%</b>.</p>`;
}

function daily(ctx, reps) {
  const cols = [['Tanggal'], ['Cuaca'], ['Tenaga kerja di lapangan'], ['Pekerjaan yang dilaksanakan'], ['Material masuk / alat'], ['Kendala dan catatan']];
  const body = reps.map((r) => {
    const jh = num(r.jh);
    const tk = Object.entries(r.tk && typeof r.tk === 'object' ? r.tk : {}).filter(([, n]) => Number(n) > 0);
    const crew = tk.length ? [...tk.map(([k, n]) => `${n} ${k}`), `${persons(r)} orang`] : [];
    return `<tr><td>${esc(tglL(r.d))}</td><td>${lines([r.cu, jh > 0 ? `hujan ${hours(jh)} jam` : ''])}</td><td>${lines(crew)}</td>`
      + `<td>${lines([r.kj])}</td><td>${lines([matIn(ctx, r), r.mt, r.al])}</td><td>${lines([r.kd])}</td></tr>`;
  }).join('');
  return `<table class="rt rt-lh">${thead(cols)}<tbody>${body}</tbody></table>`;
}

function recap(s) {
  const body = s.tk.map(([k, n]) => tr([[k], [fq(n), 'n']])).join('') + tr([['Total'], [fq(s.total), 'n']], 'tot');
  return `<h3>Rekap tenaga kerja (orang-hari)</h3>${tbl([['Tenaga kerja'], ['Orang-hari', 'n']], body, 'rt-lhtk')}`;
}

function materials(rc, log, a, b) {
  const bal = matBal(rc.ctx, rc.est, log, a, b);
  if (!bal.length) return '';
  const cols = [['Bahan'], ['Sat.', 'c'], ['Masuk periode ini', 'n'], ['Terpakai periode ini', 'n'], [`Total terpakai s.d. ${tglL(b)}`, 'n'],
    ['Kebutuhan RAB', 'n'], ['% terpakai', 'n'], ['Stok di lapangan', 'n']];
  const body = bal.map((x) => {
    const over = overUsed(x);
    return `<tr><td>${esc(x.n)}</td><td class="c">${esc(x.s)}</td><td class="n">${esc(fq(x.pi))}</td><td class="n">${esc(fq(x.pu))}</td>`
      + `<td class="n">${esc(fq(x.cu))}</td><td class="n">${esc(x.need > 0 ? fxd(x.need, 2) : '-')}</td>`
      + `<td class="n${over ? ' neg' : ''}">${over ? `<b>${esc(usedTxt(x))}</b>` : esc(usedTxt(x))}</td>`
      + `<td class="n${x.stock < 0 ? ' neg' : ''}">${esc(fq(x.stock))}</td></tr>`;
  }).join('');
  return `<h3>Penggunaan bahan</h3><table class="rt rt-lhmat">${thead(cols)}<tbody>${body}</tbody></table><p class="rfn">${esc(STOCK_NOTE)}</p>`;
}

function photos(reps) {
  const figs = [];
  for (const r of reps) {
    for (const f of Array.isArray(r.f) ? r.f : []) {
      if (!f || typeof f.id !== 'string') continue;
      const pic = fotoOf(f.id);
      const cap = `${tglL(r.d)}${f.c ? ` – ${f.c}` : ''}`;
      const img = pic ? `<img src="${esc(pic)}" alt="${esc(cap)}">` : `<div class="lh-miss">${esc(NOT_LOADED)}</div>`;
      figs.push(`<figure class="lh-ph" data-foto="${esc(f.id)}">${img}<figcaption>${esc(cap)}</figcaption></figure>`);
    }
  }
  return figs.length ? `<h3>Dokumentasi foto</h3><div class="lh-phs">${figs.join('')}</div>` : '';
}

/** The signatories: the contractor's site manager, the supervisor and the commitment-making official. */
export const lhParties = (set) => [
  ['Dibuat oleh pelaksana,', set.pdir || set.pj, set.pnm || set.pembuat],
  ['Diperiksa pengawas,', set.pws, ''],
  ['Diketahui,', set.ppk, ''],
];

/** The section body for the period of the project settings. */
export function lhBody(rc) {
  const log = logList(rc.ctx.rec);
  const { a, b } = periodOf(rc.ctx.rec);
  const reps = inPeriod(log, a, b);
  if (!reps.length) return `<p>${esc(`Tidak ada laporan harian pada ${tglL(a)} – ${tglL(b)}.`)}</p>`;
  const s = periodSum(reps);
  return head(a, b, s) + progress(rc, b) + daily(rc.ctx, reps) + recap(s) + materials(rc, log, a, b) + photos(reps)
    + `<p class="s3p">${esc(tglNow(rc.set))}</p>${ttd3(lhParties(rc.set))}`;
}

registerSection('lh', lhBody);
