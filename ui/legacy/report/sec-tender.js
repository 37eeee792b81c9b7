// Report sections of the tender: the bill of quantities without prices ("bq") and the contractor's
// priced offer ("pen"), with the same table; the offer's "Dibulatkan" is rounded down to thousands.

import { esc } from '../view/esc.js';
import { rp, fq, num } from '../core/estimate/num.js';
import { terbilang } from '../core/estimate/words.js';
import { sgJoin } from '../core/estimate/sheet.js';
import { signPlace } from '../core/report/report.js';
import { penCalc } from '../core/tender/offer.js';
import { registerSection } from './registry.js';
import { tbl, tr } from './table.js';

export const BQ_LEAD = 'Diisi oleh penyedia/peserta tender. Harga satuan sudah termasuk biaya umum dan keuntungan, belum termasuk PPN.';
const COLS = [['No', 'c'], ['Uraian pekerjaan'], ['Sat.', 'c'], ['Volume', 'n'], ['Harga satuan (Rp)', 'n'], ['Jumlah harga (Rp)', 'n']];
const dots = (n) => '.'.repeat(n);
const pctTxt = (x) => String(num(x)).replace('.', ',');

/** The offer table: priced, or with every price and amount cell empty (the BQ). */
function offerTable(pen, set, priced) {
  const amt = (x) => (priced ? rp(x) : '');
  let body = '';
  for (const g of pen.gs) {
    body += tr([[g.no, 'c'], [String(g.n).toUpperCase(), '', 5]], 'grp');
    body += sgJoin(g.rows, (x) => tr([[x.o.no, 'c'], [x.o.u], [x.o.a?.s ?? '', 'c'], [fq(x.o.r.v), 'n'], [priced ? rp(x.hs) : '', 'n'], [amt(x.j), 'n']]),
      (sg) => tr([['', ''], [sg, 'sg', 5]], 'sgh'));
    body += tr([[`Subjumlah ${g.n}`, 'r', 5], [amt(g.sum), 'n']], 'sub');
  }
  const lines = [['Jumlah', pen.sub], [`PPN ${pctTxt(set.ppn)}%`, pen.ppn], ['Total penawaran', pen.total]];
  if (priced) lines.push(['Dibulatkan', pen.rd]);
  body += lines.map(([t, v]) => tr([[t, 'r', 5], [amt(v), 'n']], 'tot')).join('');
  return tbl(COLS, body, priced ? 'rt-pen' : 'rt-bq');
}

/** The bidder's signature block: place and date, "Penyedia,", company, name and "Direktur". */
function signBlock(place, company, name) {
  return `<div class="sign nobr"><p>${esc(place)}</p><p>Penyedia,</p><p>${esc(company)}</p><div class="sgap"></div>`
    + `<p class="sname">${esc(name)}</p><p>Direktur</p></div>`;
}

const filled = (v) => String(v ?? '').trim();

export function bqBody({ ctx, est, set }) {
  const pen = penCalc(ctx, est);
  return `<p>${esc(BQ_LEAD)}</p>${offerTable(pen, set, false)}<p class="terb nobr"><b>Terbilang:</b> ${dots(90)}</p>`
    + signBlock(`${dots(26)}, ${dots(28)}`, '(nama perusahaan)', `(${dots(33)})`);
}

/** "Penyedia: … · BU&K penawaran …%" and the price adjustment when there is one. */
export function penLead(pen, set) {
  const who = filled(set.pnm) || filled(set.pembuat) || '-';
  return `Penyedia: ${who} · BU&K penawaran ${fq(pen.oh)}%${pen.pf ? ` · penyesuaian harga dasar ${fq(pen.pf)}%` : ''}`;
}

export function penBody({ ctx, est, set }) {
  const pen = penCalc(ctx, est);
  const dir = filled(set.pdir) || filled(set.pj);
  return `<p>${esc(penLead(pen, set))}</p>${offerTable(pen, set, true)}<p class="terb nobr"><b>Terbilang:</b> <i>${esc(terbilang(pen.rd))}</i></p>`
    + signBlock(signPlace(set), filled(set.pnm) || filled(set.pembuat), dir ? dir : `(${dots(33)})`);
}

registerSection('bq', bqBody);
registerSection('pen', penBody);
