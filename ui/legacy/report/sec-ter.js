// Report section "Termin pembayaran dan arus kas": the payment schedule of the terms and the
// contractor's cash flow before VAT with its chart.

import { esc } from '../view/esc.js';
import { rp, fq } from '../core/estimate/num.js';
import { tgl } from '../core/plan/dates.js';
import { terCalc, wkDate } from '../core/contract/terms.js';
import { cashRows, monthly } from '../core/contract/cashflow.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';
import { cashSvg } from './cash-chart.js';
import { signed } from './sec-rev.js';

const cell = (t, c = 'n') => [t, c];
const money = (x) => cell(rp(x));
const td = ([t, c]) => `<td${c ? ` class="${c}"` : ''}>${esc(t)}</td>`;

/** The payment schedule: down payment, the terms, the retention release and the total. */
function schedule(r, plan) {
  const { T, K, ppn } = r;
  const paid = (net) => [money(net), money(net * ppn), money(net * (1 + ppn))];
  let body = '';
  if (r.um > 0) body += tr([['Uang muka'], ['kontrak + jaminan uang muka'], cell('awal', 'c'), cell('minggu 1', 'c'), cell('-', 'c'), cell('-', 'c'), cell('-', 'c'), ...paid(r.um)]);
  for (const t of r.L) {
    const d = wkDate(plan, t.pw);
    const when = `<td class="c">minggu ${t.pw}${d ? `<br>±${esc(tgl(d[0]))}` : ''}</td>`;
    const cells = [[`Termin ${t.no}`], [`progres fisik ≥ ${fq(t.p)}%`], cell(`minggu ${t.w}`, 'c')];
    const rest = [money(t.pr), money(t.pu), money(t.re), ...paid(t.net)];
    body += `<tr>${cells.map(td).join('')}${when}${rest.map(td).join('')}</tr>`;
  }
  if (r.ret > 0) body += tr([['Pelepasan retensi'], [`setelah masa pemeliharaan ${fq(T.mp)} hari (serah terima akhir)`], cell('-', 'c'), cell(`minggu ${r.rw}`, 'c'), cell('-', 'c'), cell('-', 'c'), cell('-', 'c'), ...paid(r.ret)]);
  body += tr([['Total', 'r', 7], ...paid(K)], 'tot');
  const cols = [['Pembayaran'], ['Syarat'], ['Progres tercapai', 'c'], ['Perkiraan dibayar', 'c'], ['Nilai prestasi', 'n'], ['Potongan uang muka', 'n'],
    ['Retensi', 'n'], ['Dibayar (sebelum PPN)', 'n'], ['PPN', 'n'], ['Diterima', 'n']];
  return `<h3>Jadwal termin pembayaran</h3>${tbl(cols, body, 'rt-ter')}`
    + foot(`Potongan uang muka = ${fq(T.um)}% dari nilai prestasi setiap termin (dikembalikan secara proporsional sampai lunas di termin terakhir).`)
    + foot(`Retensi ${fq(T.ret)}% ditahan setiap termin dan dibayar setelah masa pemeliharaan; bila retensi diganti jaminan pemeliharaan, isi retensi 0%.`)
    + foot('Minggu tercapainya progres diambil dari Kurva S rencana.');
}

/** An amount of the cash table: "−" and the amount without "Rp" when negative. */
const bal = (x) => (x < -0.5 ? signed(x) : rp(x));

function cashTable(r, plan) {
  const rows = cashRows(r, plan);
  let body = rows.map((x) => `<tr><td>${esc(x.lab)}</td><td class="n">${esc(rp(x.out))}</td><td class="n">${x.inn ? esc(rp(x.inn)) : '-'}</td>`
    + `<td class="n">${esc(bal(x.bal))}</td><td class="n${x.cum < -0.5 ? ' neg' : ''}">${esc(bal(x.cum))}</td></tr>`).join('');
  if (r.ret > 0) {
    const last = (r.cum.at(-1) || 0) + r.ret;
    body += tr([[`Pelepasan retensi (minggu ${r.rw})`], cell('-'), money(r.ret), money(r.ret), cell(bal(last))]);
  }
  const cols = [[monthly(r, plan) ? 'Bulan' : 'Minggu'], ['Pengeluaran (biaya pelaksanaan)', 'n'], ['Penerimaan', 'n'], ['Saldo periode', 'n'], ['Saldo kumulatif', 'n']];
  return tbl(cols, body, 'rt-cash');
}

/** The section body. */
export function terBody({ est, plan, set }) {
  const r = terCalc(set, est, plan);
  const T = r.T;
  let out = `<p>Nilai kontrak sebelum PPN <b>${esc(rp(r.K))}</b> · uang muka ${esc(fq(T.um))}% · retensi ${esc(fq(T.ret))}% · pembayaran ±${esc(fq(T.lag))} hari setelah syarat progres tercapai</p>`;
  if (!plan) out += '<p class="mut">Belum ada pekerjaan yang terjadwal: semua termin jatuh di minggu 1.</p>';
  out += schedule(r, plan);
  out += `<h3>Arus kas penyedia (sebelum PPN)</h3><figure class="pchart">${cashSvg(r)}</figure>${cashTable(r, plan)}`;
  const sum = [
    ['Modal kerja maksimum yang perlu disiapkan', rp(r.mk)],
    ['Perkiraan selisih (BU&K yang tersisa setelah biaya pelaksanaan)', rp(r.bt)],
  ];
  out += `<table class="rt rt-ksum"><tbody>${sum.map(([k, v]) => `<tr><td>${esc(k)}</td><td class="n"><b>${esc(v)}</b></td></tr>`).join('')}</tbody></table>`;
  out += foot(`Pengeluaran = ${fq(T.bo)}% × nilai pekerjaan per minggu dari Kurva S (biaya upah, bahan, dan alat tanpa keuntungan; ubah di tab Termin & arus kas).`);
  out += foot('PPN tidak dihitung dalam arus kas karena disetor kembali ke negara.');
  return out;
}

registerSection('ter', terBody);
