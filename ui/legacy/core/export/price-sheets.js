// The price chain of the workbook: parameters, basic prices, analyses and the unit price list.
// Every later price reference points at one cell of "Harga dasar"; every unit price at the
// rounded line of its analysis, which recalculates from the cells of "Parameter".

import { num } from '../estimate/num.js';
import { KINDS, typ, hsdOf, cname0 } from '../estimate/record.js';
import { priceParts, compAmt, sen } from '../estimate/calc.js';
import { natCmp } from '../report/report.js';
import { SheetModel, C, fx, ref, col } from './sheet.js';

export const P = 'Parameter';
/** Absolute references of the three parameters. */
export const PARAM = Object.freeze({ oh: ref(P, 2, 6, true), ppn: ref(P, 2, 7, true), rhs: ref(P, 2, 8, true) });

export const NO_PRICE = '(tidak ada di harga dasar)';
const KIND_GROUP = { A: 'UPAH TENAGA KERJA', B: 'BAHAN', C: 'PERALATAN' };
const KIND_NAME = { A: 'Tenaga kerja', B: 'Bahan', C: 'Peralatan' };

/** "Parameter": overhead and profit, tax and the rounding step, rows 6 to 8. */
export function paramSheet(set = {}) {
  const sh = new SheetModel(P, 'Parameter perhitungan', [C('Parameter', 46, null, true), C('Nilai', 16, 'q'), C('Keterangan', 60, null, true)]);
  sh.add(['Biaya umum dan keuntungan (BU&K), %', num(set.oh), 'Mengubah angka ini menghitung ulang AHSP, HSP, RAB, dan rekap']);
  sh.add(['PPN, %', num(set.ppn), 'Dipakai di RAB dan rekapitulasi']);
  sh.add(['Pembulatan harga satuan pekerjaan, Rp (0 = tidak dibulatkan)', num(set.rhs), 'Harga satuan AHSP dibulatkan ke kelipatan ini']);
  return sh;
}

/** The component codes of the analyses used, each once, by kind (A, B, C) and then by code. */
export function usedCodes(ctx, est) {
  const seen = new Set();
  for (const a of est.used) for (const c of a.c || []) seen.add(c.k);
  const order = { A: 0, B: 1, C: 2 };
  return [...seen].sort((x, y) => order[typ(ctx, x)] - order[typ(ctx, y)] || natCmp(x, y));
}

/**
 * "Harga dasar": one line per used code with its price as a value. Returns the sheet and the
 * row of every code's price cell (column D).
 */
export function priceSheet(ctx, est, srcOf = () => '') {
  const sh = new SheetModel('Harga dasar', 'Harga dasar upah, bahan, dan alat', [
    C('Kode', 12), C('Uraian', 52, null, true), C('Satuan', 10), C('Harga satuan (Rp)', 18, 'rps'), C('Jenis', 12), C('Sumber / keterangan', 34, null, true),
  ]);
  const at = new Map();
  let kind = '';
  for (const k of usedCodes(ctx, est)) {
    const t = typ(ctx, k);
    if (t !== kind) {
      kind = t;
      sh.add([null, KIND_GROUP[t]], 'g');
    }
    const e = hsdOf(ctx, k);
    at.set(k, sh.add([k, e ? e.n : NO_PRICE, e ? e.s : '', sen(e?.h), KINDS[t].sheet, e ? srcOf(e) : '']));
  }
  return { sheet: sh, at };
}

/**
 * "AHSP": per used analysis its components with price references and amounts, the kind sums,
 * D, E (overhead and profit), F and the unit price rounded by the parameter. Component amounts
 * and E are rounded to sen as the program carries them. Returns the sheet and, per analysis
 * code, the rows of its kind sums, E and the rounded line (column G).
 */
export function ahspSheet(ctx, est, priceAt) {
  const sh = new SheetModel('AHSP', 'Analisis harga satuan pekerjaan (AHSP)', [
    C('No', 7), C('Uraian', 50, null, true), C('Kode', 11), C('Satuan', 9), C('Koefisien', 12, 'k'), C('Harga satuan (Rp)', 17, 'rps'), C('Jumlah harga (Rp)', 18, 'rps'),
  ]);
  const rows = new Map();
  est.used.forEach((a, i) => {
    const p = priceParts(ctx, a);
    sh.add([i + 1, `${a.k} ${a.n} (per ${a.s})${a.u ? ' [Manual]' : ''}`], 'g', [2, 7]);
    const sums = {};
    for (const t of ['A', 'B', 'C']) {
      sh.add([null, `${t}. ${KIND_NAME[t]}`], 's');
      const lines = [];
      for (const c of a.c || []) {
        if (typ(ctx, c.k) !== t) continue;
        const q = Number(c.q) || 0;
        const h = sen(hsdOf(ctx, c.k)?.h);
        const r = sh.next;
        lines.push(sh.add([null, cname0(ctx, c), c.k, hsdOf(ctx, c.k)?.s ?? '', q, fx(ref('Harga dasar', 4, priceAt.get(c.k)), h), fx(`ROUND(E${r}*F${r},2)`, compAmt(q, h))]));
      }
      const sum = sh.sum(7, lines);
      sums[t] = sh.add([null, `Jumlah harga ${KIND_NAME[t].toLowerCase()}`, null, null, null, null, typeof sum === 'number' ? sum : fx(sum.f, p[t])]);
    }
    const D = sh.add([null, 'D. Jumlah A + B + C', null, null, null, null, fx(`G${sums.A}+G${sums.B}+G${sums.C}`, p.D)], 's');
    const E = sh.add([null, 'E. Biaya umum dan keuntungan (BU&K) × D', null, null, null, null, fx(`ROUND(G${D}*${PARAM.oh}/100,2)`, p.E)]);
    const F = sh.add([null, 'F. Harga satuan pekerjaan (D + E)', null, null, null, null, fx(`G${D}+G${E}`, p.F)], 't');
    const R = sh.add([null, 'Harga satuan dipakai di RAB (dibulatkan sesuai Parameter)', null, null, null, null,
      fx(`IF(${PARAM.rhs}>0,ROUND(G${F}/${PARAM.rhs},0)*${PARAM.rhs},G${F})`, p.hs)], 't');
    sh.gap();
    rows.set(a.k, { ...sums, E, R });
  });
  return { sheet: sh, rows };
}

/** "HSP": one line per used analysis over its lines on "AHSP". Returns the sheet and the row per code. */
export function hspSheet(ctx, est, ahsp) {
  const sh = new SheetModel('HSP', 'Daftar harga satuan pekerjaan (HSP)', [
    C('No', 6), C('Kode analisa', 12), C('Uraian pekerjaan', 46, null, true), C('Satuan', 8), C('Tenaga kerja', 15, 'rps'), C('Bahan', 15, 'rps'),
    C('Peralatan', 15, 'rps'), C('Jumlah', 15, 'rps'), C('BU&K', 14, 'rps'), C('Harga satuan', 16, 'rps'),
  ], true);
  const at = new Map();
  const from = (row) => fx(ref('AHSP', 7, row), ahsp.sheet.val(row, 7));
  est.used.forEach((a, i) => {
    const x = ahsp.rows.get(a.k);
    const r = sh.next;
    const [A, B, Cc] = [from(x.A), from(x.B), from(x.C)];
    at.set(a.k, sh.add([i + 1, a.k, a.n, a.s, A, B, Cc, fx(`${col(5)}${r}+${col(6)}${r}+${col(7)}${r}`, sen(A.r + B.r + Cc.r)), from(x.E), from(x.R)]));
  });
  return { sheet: sh, at };
}
