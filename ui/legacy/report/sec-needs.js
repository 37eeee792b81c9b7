// Report sections of the requirements: material, labour and equipment.

import { rp, rps, fq } from '../core/estimate/num.js';
import { lineAmt } from '../core/estimate/calc.js';
import { ROM } from '../core/estimate/words.js';
import { groupMat } from '../core/report/groups.js';
import { matRows, tallies, tallyTotal } from '../core/report/needs.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';
import { crewTxt, heads } from '../core/plan/texts.js';
import { barsSvg } from './plan-charts.js';

export function matBody({ ctx, est }) {
  const groups = groupMat(matRows(ctx, est));
  if (!groups.length) return '<p class="mut">Belum ada material.</p>';
  let body = '';
  let total = 0;
  groups.forEach(([name, items], gi) => {
    body += tr([[ROM(gi + 1), 'c'], [name.toUpperCase(), '', 6]], 'grp');
    let sum = 0;
    items.forEach(([k, e, q], i) => {
      const h = Number(e?.h) || 0;
      sum += lineAmt(q, h);
      body += tr([[String(i + 1), 'c'], [k, 'c'], [e?.n ?? k], [e?.s ?? '', 'c'], [fq(q), 'n'], [rps(h), 'n'], [rp(lineAmt(q, h)), 'n']]);
    });
    total += sum;
    body += tr([[`Subjumlah ${name.toLowerCase()}`, 'r', 6], [rp(sum), 'n']], 'sub');
  });
  body += tr([['Total biaya material', 'r', 6], [rp(total), 'n']], 'tot');
  return tbl([['No', 'c'], ['Kode', 'c'], ['Uraian material'], ['Sat.', 'c'], ['Volume kebutuhan', 'n'], ['Harga satuan', 'n'], ['Total biaya', 'n']], body, 'rt-mat')
    + foot('Volume kebutuhan = koefisien bahan di AHSP × volume pekerjaan, dijumlahkan untuk semua pekerjaan. Belum termasuk biaya umum dan keuntungan, dan belum termasuk faktor susut di luar koefisien AHSP.');
}

const peakOf = (t, word) => (t.peak == null ? '-' : `${t.peak} ${word}`);

export function tkBody({ ctx, est, plan }) {
  const list = tallies(ctx, est, plan, 'A');
  let body = list.map((t, i) => tr([[String(i + 1), 'c'], [t.n], [t.s, 'c'], [fq(t.q), 'n'], [rps(t.h), 'n'], [rp(lineAmt(t.q, t.h)), 'n'], [peakOf(t, 'orang'), 'c']])).join('');
  const peaks = list.filter((t) => t.peak != null).map((t) => t.peak);
  body += tr([['Total biaya upah', 'r', 5], [rp(tallyTotal(list)), 'n'], [peaks.length ? `${Math.max(...peaks)} orang (puncak)` : '-', 'c']], 'tot');
  let out = `<h3>Rekap kebutuhan tenaga kerja</h3>${tbl([['No', 'c'], ['Jenis tenaga kerja'], ['Sat.', 'c'], ['Total kebutuhan', 'n'], ['Upah per hari', 'n'], ['Total biaya', 'n'], ['Jumlah orang maks. per hari', 'c']], body, 'rt-tk')}`;
  const items = plan && Array.isArray(plan.it) ? plan.it.filter((p) => p.A && p.D > 0) : [];
  if (items.length) {
    const rows = items.map((p, i) => {
      return tr([[p.o?.no ?? String(i + 1), 'c'], [p.o?.u ?? ''], [`${p.D} hari`, 'c'], [crewTxt(p.crew, plan)], [`${heads(p.crew)} orang`, 'c']]);
    }).join('');
    out += `<h3>Kebutuhan tenaga kerja per pekerjaan</h3>${tbl([['No', 'c'], ['Uraian pekerjaan'], ['Durasi', 'c'], ['Tenaga kerja per hari'], ['Jumlah orang', 'c']], rows, 'rt-tkp')}`;
    out += `<h3>Jumlah tenaga kerja per minggu (puncak harian)</h3><figure class="pchart">${barsSvg(plan.wkTk, 'Minggu ke- (orang per hari, puncak)')}</figure>`;
  }
  return out + foot('Jumlah orang = orang-hari dari AHSP dibagi durasi pekerjaan, dibulatkan ke atas. Durasi diatur di tab Jadwal & Kurva S.');
}

export function alatBody({ ctx, est, plan }) {
  const list = tallies(ctx, est, plan, 'C');
  if (!list.length) return '<p class="mut">Belum ada kebutuhan peralatan.</p>';
  let body = list.map((t, i) => tr([[String(i + 1), 'c'], [t.k, 'c'], [t.n], [t.s, 'c'], [fq(t.q), 'n'], [rps(t.h), 'n'], [rp(lineAmt(t.q, t.h)), 'n'], [t.peak ? `${t.peak} unit` : '-', 'c']])).join('');
  body += tr([['Total biaya peralatan', 'r', 6], [rp(tallyTotal(list)), 'n'], ['', '']], 'tot');
  const hours = plan?.J?.jk ?? 7;
  return tbl([['No', 'c'], ['Kode', 'c'], ['Uraian peralatan'], ['Sat.', 'c'], ['Total kebutuhan', 'n'], ['Harga satuan', 'n'], ['Total biaya', 'n'], ['Unit maks. per hari', 'c']], body, 'rt-alat')
    + foot(`Unit per hari = kebutuhan jam ÷ (durasi × ${hours} jam kerja), atau kebutuhan hari ÷ durasi, dibulatkan ke atas. Alat bersatuan lain (buah, m') tidak dihitung unitnya.`);
}

registerSection('mat', matBody);
registerSection('tk', tkBody);
registerSection('alat', alatBody);
