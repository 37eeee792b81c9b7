// The RAB side of the workbook: the volume back-up, the RAB itself and its recapitulation. Volumes
// come from the volume sheet, unit prices from the unit price list, totals from the parameters.

import { num, numID, roundTo } from '../estimate/num.js';
import { bulat, qty4, rupiah } from '../estimate/calc.js';
import { terbilang } from '../estimate/words.js';
import { sgJoin } from '../estimate/sheet.js';
import { bvLine } from '../volume/volume.js';
import { noteLines, tglL, signName } from '../report/report.js';
import { SheetModel, C, fx, ref } from './sheet.js';
import { PARAM } from './price-sheets.js';

const filled = (s) => s != null && String(s).trim() !== '';
const hasLines = (r) => r.vm === 'r' && Array.isArray(r.bv) && r.bv.length > 0;

/**
 * "Volume": per row either its detail lines with a live formula each and the rounded total, or
 * one line with the directly typed volume. Returns the sheet and, per row index, the row of its
 * volume cell (column I).
 */
export function volumeSheet(est) {
  const sh = new SheetModel('Volume', 'Perhitungan volume (backup volume)', [
    C('No', 7), C('Uraian / keterangan', 44, null, true), C('Jumlah', 9, 'q'), C('Panjang', 9, 'q'), C('Lebar', 9, 'q'), C('Tinggi/tebal', 10, 'q'),
    C('Vol. langsung', 11, 'q'), C('Kurangi', 8), C('Volume', 12, 'q'), C('Satuan', 8),
  ], true);
  const at = new Map();
  for (const g of est.gs) {
    sh.add([g.no, String(g.n).toUpperCase()], 'g', [2, 10]);
    for (const x of g.rows) {
      const { r, a } = x;
      const s = a ? a.s : '';
      sh.add([x.k, `${x.u} (${a ? a.k : '-'})`], 's', [2, 10]);
      if (hasLines(r)) {
        const lines = r.bv.map((ln) => {
          const n = sh.next;
          const nums = ['n', 'p', 'l', 't', 'v'].map((f) => (filled(ln[f]) ? numID(String(ln[f]).trim()) : null));
          const f = `IF(H${n}="Ya",-1,1)*IF(G${n}<>"",G${n},IF(COUNT(C${n}:F${n})=0,0,PRODUCT(C${n}:F${n})))`;
          return sh.add([null, filled(ln.d) ? String(ln.d) : '-', ...nums, ln.k ? 'Ya' : null, fx(f, bvLine(ln)), s]);
        });
        const sum = sh.sum(9, lines);
        at.set(x.i, sh.add([null, 'Total volume', null, null, null, null, null, null, fx(`ROUND(${sum.f},4)`, roundTo(sum.r, 4)), s], 't'));
      } else {
        at.set(x.i, sh.add([null, `Volume langsung${r.vs ? ' – ' + r.vs : ''}`, null, null, null, null, null, null, qty4(r.v), s]));
      }
    }
  }
  return { sheet: sh, at };
}

/**
 * "RAB": per section its items (volume from "Volume", unit price from "HSP", amount E × F in
 * whole rupiah) with
 * sub-headings and the subtotal; then Jumlah, PPN, Total and Dibulatkan. Returns the sheet, the
 * subtotal row per section id and the row of "Jumlah".
 */
export function rabSheet(ctx, est, vol, hsp) {
  const sh = new SheetModel('RAB', 'Rencana anggaran biaya (RAB)', [
    C('No', 7), C('Uraian pekerjaan', 48, null, true), C('Kode AHSP', 12), C('Satuan', 8), C('Volume', 12, 'q'), C('Harga satuan (Rp)', 17, 'rps'), C('Jumlah harga (Rp)', 19, 'rp'),
  ]);
  const subs = new Map();
  for (const g of est.gs) {
    sh.add([g.no, String(g.n).toUpperCase()], 'g', [2, 7]);
    const items = [];
    sgJoin(g.rows, (x) => {
      const n = sh.next;
      const v = fx(ref('Volume', 9, vol.at.get(x.i)), vol.sheet.val(vol.at.get(x.i), 9));
      const price = x.a ? fx(ref('HSP', 10, hsp.at.get(x.a.k)), hsp.sheet.val(hsp.at.get(x.a.k), 10)) : 0;
      const p = typeof price === 'number' ? price : price.r;
      items.push(sh.add([x.k, x.u, x.a ? x.a.k : '-', x.a ? x.a.s : '', v, price, fx(`ROUND(E${n}*F${n},0)`, rupiah(v.r * p))]));
      return '';
    }, (sg) => {
      sh.add([null, { v: sg, bold: true, italic: true }]);
      return '';
    });
    subs.set(g.id, sh.add([null, `Subjumlah ${g.n}`, null, null, null, null, sh.sum(7, items)], 's'));
  }
  sh.gap();
  const totals = tail(sh, [...subs.values()], 6, 7, num(ctx.rec.set?.ppn));
  return { sheet: sh, subs, jumlah: totals.J };
}

/**
 * The closing lines with the labels in column `lc` and the amounts in `vc`: Jumlah (sum of
 * `rows`), PPN from the parameter, Total and Dibulatkan. Returns their row numbers.
 */
function tail(sh, rows, lc, vc, pct) {
  const L = String.fromCharCode(64 + vc);
  const line = (label, cell, s) => {
    const cells = [];
    cells[lc - 1] = label;
    cells[vc - 1] = cell;
    return sh.add(cells, s);
  };
  const J = line('Jumlah', sh.sum(vc, rows), 't');
  const j = sh.val(J, vc);
  const ppn = rupiah((j * pct) / 100);
  const Pn = line('PPN', fx(`ROUND(${L}${J}*${PARAM.ppn}/100,0)`, ppn));
  const T = line('Total', fx(`${L}${J}+${L}${Pn}`, j + ppn), 't');
  line('Dibulatkan', fx(`ROUND(${L}${T},-3)`, bulat(j + ppn)), 't');
  return { J, T };
}

/** The signature's place and date line: a missing place or date is 12 dots. */
export function signLine(set = {}) {
  return `${String(set.ttdK ?? '').trim() || '.'.repeat(12)}, ${tglL(set.ttdT) || '.'.repeat(12)}`;
}

/**
 * "Rekap": one line per section from its subtotal on "RAB", the totals, the amount in words, the
 * notes and the signature block.
 */
export function rekapSheet(ctx, est, rab) {
  const set = ctx.rec.set || {};
  const sh = new SheetModel('Rekap', 'Rekapitulasi rencana anggaran biaya', [C('No', 8), C('Uraian pekerjaan', 58, null, true), C('Jumlah harga (Rp)', 22, 'rp')]);
  const lines = est.gs.map((g) => sh.add([g.no, g.n, fx(ref('RAB', 7, rab.subs.get(g.id)), rab.sheet.val(rab.subs.get(g.id), 7))]));
  const { T } = tail(sh, lines, 2, 3, num(set.ppn));
  sh.gap();
  sh.add([null, `Terbilang: ${terbilang(bulat(sh.val(T, 3)))}`], 'n', [2, 3]);
  sh.gap();
  if (set.rcm !== 'tidak') {
    sh.add([null, { v: 'Catatan:', bold: true }], 'n');
    const notes = noteLines(set.rcat);
    const shown = notes.length ? notes.map((t, i) => `${i + 1}. ${t}`) : ['…'.repeat(26), '…'.repeat(26)];
    for (const t of shown) sh.add([null, { v: t, wrap: true }], 'f', [2, 3]);
    sh.gap();
  }
  const sign = (v, extra = {}) => sh.add([null, null, { v, align: 'center', ...extra }], 'f');
  sign(signLine(set));
  sign('Disusun oleh,');
  sign(String(set.pembuat ?? '').trim());
  sh.gap();
  sh.gap();
  sh.gap();
  sign(signName(set), { bold: true, underline: true });
  sign(String(set.jab ?? '').trim());
  return { sheet: sh };
}
