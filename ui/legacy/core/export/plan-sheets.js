// The requirement and schedule side of the workbook: material, labour and equipment with prices
// from "Harga dasar", the schedule with its weekly weights, and the safety costs. Labour,
// equipment and the schedule follow the plan when one is given; without a plan the labour and
// equipment lists come from the estimate's needs and the schedule has no lines.

import { ROM } from '../estimate/words.js';
import { hsdOf, typ } from '../estimate/record.js';
import { groupMat } from '../report/groups.js';
import { tallies } from '../report/needs.js';
import { tglL } from '../plan/dates.js';
import { crewTxt, weekSpan } from '../plan/texts.js';
import { qty4, lineAmt, sen } from '../estimate/calc.js';
import { SheetModel, C, fx, ref } from './sheet.js';

/** A price as a reference to its "Harga dasar" cell when the code is listed there, else the value. */
function priceCell(priceAt, code, h) {
  const row = priceAt.get(code);
  return row ? fx(ref('Harga dasar', 4, row), h) : h;
}

// Quantity × price in whole rupiah, as the requirement lists print it.
const total = (n, q, p) => fx(`ROUND(E${n}*F${n},0)`, lineAmt(q, typeof p === 'number' ? p : p.r));

/** "Material": the materials of the needs in order of first use, grouped, with subtotals. */
export function materialSheet(ctx, est, priceAt) {
  const sh = new SheetModel('Material', 'Kebutuhan material', [
    C('No', 6), C('Kode', 11), C('Uraian material', 46, null, true), C('Satuan', 8), C('Volume kebutuhan', 15, 'q'), C('Harga satuan (Rp)', 16, 'rps'), C('Total biaya (Rp)', 18, 'rp'),
  ]);
  const list = Object.entries(est.need).filter(([k]) => typ(ctx, k) === 'B').map(([k, q]) => [k, hsdOf(ctx, k), q]);
  const subs = groupMat(list).map(([group, items], gi) => {
    sh.add([ROM(gi + 1), null, group.toUpperCase()], 'g');
    const rows = items.map(([k, e, q], i) => {
      const n = sh.next;
      const p = priceCell(priceAt, k, sen(e?.h));
      return sh.add([i + 1, k, e ? e.n : k, e ? e.s : '', qty4(q), p, total(n, q, p)]);
    });
    return sh.add([null, null, `Subjumlah ${group.toLowerCase()}`, null, null, null, sh.sum(7, rows)], 's');
  });
  sh.add([null, null, 'Total biaya material', null, null, null, sh.sum(7, subs)], 't');
  return sh;
}

const TALLY = {
  A: { name: 'Tenaga kerja', title: 'Kebutuhan tenaga kerja', third: 'Jenis tenaga kerja', last: 'Orang maks. per hari' },
  C: { name: 'Alat', title: 'Kebutuhan peralatan', third: 'Uraian peralatan', last: 'Unit maks. per hari' },
};

/** "Tenaga kerja" (kind "A") or "Alat" (kind "C"): one line per tally and the total cost. */
export function tallySheet(ctx, est, priceAt, plan, kind) {
  const d = TALLY[kind];
  const sh = new SheetModel(d.name, d.title, [
    C('No', 6), C('Kode', 11), C(d.third, 40, null, true), C('Satuan', 9), C('Total kebutuhan', 15, 'q'), C('Harga satuan (Rp)', 16, 'rps'), C('Total biaya (Rp)', 18, 'rp'), C(d.last, 13, 'i'),
  ]);
  const rows = tallies(ctx, est, plan, kind).map((t, i) => {
    const n = sh.next;
    const q = qty4(t.q);
    const p = priceCell(priceAt, t.k, sen(t.h));
    return sh.add([i + 1, t.k, t.n, t.s, q, p, total(n, q, p), t.peak ?? null]);
  });
  sh.add([null, null, 'Total biaya', null, null, null, sh.sum(7, rows)], 't');
  if (kind === 'A' && plan) {
    sh.gap();
    sh.add([null, 'Durasi dan tenaga kerja per pekerjaan'], 'g', [2, 8]);
    for (const it of plan.it || []) {
      if (!it.A || !(it.D > 0)) continue;
      sh.add([it.o.k, null, `${it.o.u} – ${it.D} hari`, crewTxt(it.crew, plan)], '', [4, 8]);
    }
  }
  return sh;
}

/**
 * "Jadwal & Kurva S": the scheduled items with durations and start/end days, then the weekly
 * planned cost with its weight in the RAB sum and the cumulative weight. `jumlah` is the row of
 * "Jumlah" on "RAB" and `sub` its value.
 */
export function scheduleSheet(plan, jumlahRow, sub) {
  const cal = !!plan?.cal;
  const sh = new SheetModel('Jadwal & Kurva S', 'Jadwal pelaksanaan dan Kurva S', [
    C('No', 7), C('Uraian pekerjaan', 46, null, true), C('Volume', 11, 'q'), C('Satuan', 8), C('Durasi (hari)', 10, 'i'), C('Mulai hari ke-', 10, 'i'),
    C('Selesai hari ke-', 10, 'i'), C(cal ? 'Tanggal mulai' : 'Minggu ke-', 14),
  ], true);
  if (!plan) return sh;
  for (const it of plan.it || []) {
    if (!it.A) continue;
    const when = cal ? tglL(plan.dt(it.s)) : weekSpan(plan, it);
    sh.add([it.o.k, it.o.u, Number(it.o.r.v) || 0, it.o.a.s, it.D, it.s, it.e, when]);
  }
  sh.gap();
  sh.add(['Minggu ke-', 'Rencana biaya (Rp)', 'Bobot (%)', 'Kumulatif (%)'].map((v) => ({ v, align: 'center' })), 'g');
  const J = ref('RAB', 7, jumlahRow, true);
  const weeks = (plan.wk || []).map((x, i) => {
    const n = sh.next;
    const p = sub ? (x / sub) * 100 : 0;
    const prev = i > 0 ? sh.val(n - 1, 4) : 0;
    return sh.add([i + 1, { v: x, k: 'rp' }, fx(`IF(${J}=0,0,B${n}/${J}*100)`, p, { k: 'p' }),
      fx(i > 0 ? `D${n - 1}+C${n}` : `C${n}`, prev + p, { k: 'p' })]);
  });
  const costs = sh.sum(2, weeks);
  const wsum = sh.sum(3, weeks);
  sh.add(['Jumlah', typeof costs === 'number' ? costs : { ...costs, k: 'rp' }, typeof wsum === 'number' ? wsum : { ...wsum, k: 'p' }], 't');
  return sh;
}

/**
 * "SMKK": per activity group with a line of volume above 0, its lines with amounts, and the total.
 * `groups`: [{ n name, lines: [{ u description, s unit, v volume, h price }] }].
 */
export function smkkSheet(groups) {
  const sh = new SheetModel('SMKK', 'Rincian biaya penerapan SMKK', [
    C('No', 7), C('Uraian kegiatan', 56, null, true), C('Satuan', 12), C('Volume', 11, 'q'), C('Harga satuan (Rp)', 17, 'rp'), C('Jumlah (Rp)', 18, 'rp'),
  ]);
  const amounts = [];
  groups.forEach((g, gi) => {
    if (!(g.lines || []).some((l) => Number(l.v) > 0)) return;
    sh.add([ROM(gi + 1), g.n], 'g', [2, 6]);
    g.lines.forEach((l, i) => {
      const n = sh.next;
      const v = Number(l.v) || 0;
      const h = Number(l.h) || 0;
      amounts.push(sh.add([i + 1, l.u, l.s, v, h, fx(`D${n}*E${n}`, v * h)]));
    });
  });
  sh.add([null, 'Total biaya penerapan SMKK', null, null, null, sh.sum(6, amounts)], 't');
  return sh;
}
