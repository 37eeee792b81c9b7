// The linked workbook of an estimate ("Ekspor Excel") and the bill of quantities without prices
// ("BQ"), as workbook models (export-sheet.js) that the writer turns into files.

import { num } from '../estimate/num.js';
import { qty4 } from '../estimate/calc.js';
import { BULAN, PPR, paperOf } from '../report/report.js';
import { sgJoin } from '../estimate/sheet.js';
import { SheetModel, C, fx, argb, XC } from './sheet.js';
import { paramSheet, priceSheet, ahspSheet, hspSheet } from './price-sheets.js';
import { volumeSheet, rabSheet, rekapSheet } from './rab-sheets.js';
import { materialSheet, tallySheet, scheduleSheet, smkkSheet } from './plan-sheets.js';
import { fname } from './fname.js';
import { dbLabels } from '../refdata/labels.js';

export const TAB_ORDER = ['Rekap', 'RAB', 'Volume', 'HSP', 'AHSP', 'Harga dasar', 'SMKK', 'Material', 'Tenaga kerja', 'Alat', 'Jadwal & Kurva S', 'Parameter', 'Info'];

export const HOW_LINE = 'Harga dasar → AHSP (koefisien × harga) → HSP → RAB (volume × harga satuan) → Rekap. Volume RAB diambil dari lembar Volume. '
  + 'Ubah harga di lembar Harga dasar atau BU&K/PPN di lembar Parameter, semua lembar ikut terhitung ulang.';
export const DRAFT_TITLE = 'DRAF – BELUM TERVALIDASI · ';

/** The project lines under every title: "Pekerjaan: …" and the filled identity fields. */
export function headLines(set = {}) {
  const t = (x) => String(x ?? '').trim();
  const info = [['Lokasi', set.lok], ['Pemilik', set.client], ['Tahun anggaran', set.ta]]
    .filter(([, v]) => t(v))
    .map(([k, v]) => `${k}: ${t(v)}`)
    .join('   ·   ');
  return [`Pekerjaan: ${t(set.proyek) || '-'}`, info];
}

/**
 * A text for the page footer, written after the footer's font-size code: "&" doubled so it is no
 * code, and before a leading digit the font code of the current font, which ends the size code
 * (else "2024 Gudang" after "&8" would be read as the size 82024).
 */
export function footerText(text) {
  const t = String(text ?? '').replace(/\s+/g, ' ').trim().replace(/&/g, '&&');
  return /^\d/.test(t) ? `&"-,Regular"${t}` : t;
}

/** A date and time in Indonesian form: "14 Desember 2026 05.31". */
export function whenText(d) {
  const p = (x) => String(x).padStart(2, '0');
  return `${d.getDate()} ${BULAN[d.getMonth()]} ${d.getFullYear()} ${p(d.getHours())}.${p(d.getMinutes())}`;
}

/** The validation status line of the information sheet (the code only when there is one). */
export function statusText(v = {}) {
  if (v.draft) return `DRAF – belum tervalidasi (${v.k || 0} kesalahan kritis)`;
  return v.code ? `Lolos pemeriksaan otomatis · kode verifikasi ${v.code}` : 'Lolos pemeriksaan otomatis';
}

function frame(ctx, o, sheets) {
  const set = ctx.rec.set || {};
  return {
    creator: 'Tarumesa Cipta Karya',
    created: o.now,
    hd: argb(o.hd),
    titleColor: o.draft ? XC.draftTitle : argb(o.hd),
    draft: !!o.draft,
    paper: PPR[paperOf(set).key].x,
    head: headLines(set),
    footer: footerText(set.proyek) + (o.draft ? ' – DRAF BELUM TERVALIDASI' : ''),
    sheets,
  };
}

/**
 * The full workbook of the estimate `est` (result of `calc` on `ctx`). Options:
 *   now     the time of writing (a Date);
 *   hd      the main colour of the colour theme ("#1f4e79");
 *   draft   true when the estimate is a draft; k its number of critical findings; code the
 *           verification code of a checked estimate;
 *   plan    the schedule (plan result), or none;
 *   srcOf   basic-price entry -> its price source text;
 *   smkk    the safety-cost groups when that analysis is on, else none.
 * Returns { name, book }.
 */
export function xlBook(ctx, est, o) {
  const set = ctx.rec.set || {};
  const param = paramSheet(set);
  const price = priceSheet(ctx, est, o.srcOf);
  const ahsp = ahspSheet(ctx, est, price.at);
  const hsp = hspSheet(ctx, est, ahsp);
  const vol = volumeSheet(est);
  const rab = rabSheet(ctx, est, vol, hsp);
  const rekap = rekapSheet(ctx, est, rab);
  const built = [param, price.sheet, ahsp.sheet, hsp.sheet, vol.sheet, rab.sheet, rekap.sheet,
    materialSheet(ctx, est, price.at), tallySheet(ctx, est, price.at, o.plan, 'A'), tallySheet(ctx, est, price.at, o.plan, 'C'),
    scheduleSheet(o.plan, rab.jumlah, rab.sheet.val(rab.jumlah, 7))];
  if (o.smkk) built.push(smkkSheet(o.smkk));
  const info = new SheetModel('Info', 'Informasi dokumen', [C('Keterangan', 30), C('Isi', 80, null, true)]);
  info.add(['Aplikasi', dbLabels(ctx.db?.src, ctx.db?.v).appLine]);
  info.add(['Proyek', String(set.proyek ?? '')]);
  info.add(['Dibuat', whenText(o.now)]);
  info.add(['Status validasi', statusText({ draft: o.draft, k: o.k, code: o.code })]);
  info.add(['Cara kerja rumus', HOW_LINE]);
  built.push(info);
  const byName = new Map(built.map((s) => [s.name, s.done()]));
  const sheets = TAB_ORDER.filter((n) => byName.has(n)).map((n) => byName.get(n));
  return { name: fname(o.draft ? 'DRAF RAB' : 'RAB', set.proyek) + '.xlsx', book: frame(ctx, o, sheets) };
}

export const BQ_NOTE = 'Isi kolom Harga satuan (berwarna kuning). Jumlah, subjumlah, PPN, dan total terhitung otomatis.';

/**
 * The bill of quantities: every item with its volume and an empty, unlocked price cell for the
 * bidder; amounts, subtotals, tax and total as formulas. Options as for `xlBook` (now, hd, draft).
 */
export function bqBook(ctx, est, o) {
  const set = ctx.rec.set || {};
  const pct = num(set.ppn);
  const sh = new SheetModel('BQ', 'Daftar kuantitas dan harga (Bill of Quantity)', [
    C('No', 7), C('Uraian pekerjaan', 58, null, true), C('Satuan', 9), C('Volume', 12, 'q'), C('Harga satuan (Rp)', 18, 'rp'), C('Jumlah harga (Rp)', 20, 'rp'),
  ]);
  const subs = [];
  for (const g of est.gs) {
    sh.add([g.no, String(g.n).toUpperCase()], 'g', [2, 6]);
    const items = [];
    sgJoin(g.rows, (x) => {
      const n = sh.next;
      items.push(sh.add([x.k, x.u, x.a ? x.a.s : '', qty4(x.r.v), { v: null, fill: XC.input, unlocked: true, k: 'rps' }, fx(`ROUND(D${n}*E${n},0)`, 0)]));
      return '';
    }, (sg) => {
      sh.add([null, { v: sg, bold: true, italic: true }]);
      return '';
    });
    subs.push(sh.add([null, `Subjumlah ${g.n}`, null, null, null, sh.sum(6, items)], 's'));
  }
  sh.gap();
  const J = sh.add([null, null, null, null, 'Jumlah', sh.sum(6, subs)], 't');
  const P = sh.add([null, null, null, null, `PPN ${String(pct).replace('.', ',')}%`, fx(`ROUND(F${J}*${pct / 100},0)`, 0)]);
  sh.add([null, null, null, null, 'Total', fx(`F${J}+F${P}`, 0)], 't');
  sh.gap();
  sh.add([null, BQ_NOTE], 'n');
  return { name: fname(o.draft ? 'DRAF BQ' : 'BQ', set.proyek) + '.xlsx', book: frame(ctx, o, [sh.done()]) };
}
