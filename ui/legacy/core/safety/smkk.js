// The cost of applying the construction safety management system (SMKK): its lines, sized from the
// plan and priced at the location index; the "SMKK" basic price, analysis and RAB row that carry
// the total into the estimate; and the price kept equal to the lines' total.
//
// Settings `rec.set.smkk` = { on, bk, rows }: `on` applied to this project, `bk` overhead and profit
// on top of the lines' total, `rows` the lines [{ g group index, u description, s unit, v volume,
// h unit price }] (absent until the dialog is first opened).
import { num, roundTo } from '../estimate/num.js';
import { buildHM, newRowId, normRab } from '../estimate/record.js';
import { sortRab, bagId, FIRST_BAG } from '../estimate/sheet.js';
import { rnd } from '../prices/prices.js';
import { gcat } from '../plan/cats.js';

export const CODE = 'SMKK';
export const ROW_DESC = 'Biaya penerapan SMKK';
const HSD_NAME = 'Biaya penerapan SMKK (sesuai rincian)';
const AHSP_NAME = 'Penerapan Sistem Manajemen Keselamatan Konstruksi (SMKK)';

/** The activity groups, numbered I … IX. */
export const SMG = Object.freeze([
  'Penyiapan Rencana Keselamatan Konstruksi (RKK)',
  'Sosialisasi, promosi, dan pelatihan',
  'Alat pelindung kerja (APK) dan alat pelindung diri (APD)',
  'Asuransi dan perizinan',
  'Personel keselamatan konstruksi',
  'Fasilitas sarana, prasarana, dan alat kesehatan',
  'Rambu-rambu dan perlengkapan lalu lintas',
  'Konsultasi dengan ahli keselamatan konstruksi',
  'Kegiatan dan peralatan terkait pengendalian risiko keselamatan',
]);

// The default lines: group, description, unit, volume from the sizes { M months, N persons,
// W weeks, multi }, base price at location index 100 (null: the social-security line, priced
// from the other work).
const DEF = [
  [0, 'Penyusunan dokumen Rencana Keselamatan Konstruksi (RKK)', 'ls', () => 1, 750000],
  [1, 'Induksi keselamatan konstruksi (safety induction) bagi pekerja baru', 'ls', () => 1, 250000],
  [1, 'Pertemuan pagi keselamatan (safety morning talk), 1 kali per minggu', 'kali', (z) => z.W, 25000],
  [1, 'Spanduk / banner keselamatan konstruksi', 'buah', () => 2, 150000],
  [1, 'Poster keselamatan konstruksi', 'lembar', () => 4, 40000],
  [1, 'Papan informasi keselamatan konstruksi', 'buah', () => 1, 350000],
  [2, 'Pita pembatas area kerja (safety line)', 'roll', () => 2, 100000],
  [2, 'Jaring pengaman (safety net) tepi bangunan bertingkat', 'm²', (z) => (z.multi ? 40 : 0), 35000],
  [2, 'Tali pengaman / life line untuk kerja di ketinggian', "m'", (z) => (z.multi ? 30 : 0), 25000],
  [2, 'Helm keselamatan', 'buah', (z) => z.N, 75000],
  [2, 'Rompi keselamatan', 'buah', (z) => z.N, 60000],
  [2, 'Sepatu keselamatan', 'pasang', (z) => z.N, 175000],
  [2, 'Sarung tangan kerja', 'pasang', (z) => Math.ceil((z.N * z.M) / 2), 12000],
  [2, 'Masker debu', 'buah', (z) => z.N * z.M, 3000],
  [2, 'Kacamata pelindung', 'buah', (z) => Math.ceil(z.N / 3), 40000],
  [2, 'Sabuk keselamatan tubuh penuh (full body harness)', 'buah', (z) => (z.multi ? 2 : 0), 650000],
  [3, 'Kepesertaan BPJS Ketenagakerjaan pekerja jasa konstruksi (sesuaikan dengan tarif berlaku)', 'ls', () => 1, null],
  [4, 'Petugas keselamatan konstruksi (merangkap pelaksana; tunjangan tambahan)', 'orang-bulan', (z) => z.M, 500000],
  [5, 'Kotak P3K lengkap dengan isi', 'set', () => 1, 350000],
  [5, 'Penggantian obat-obatan P3K', 'bulan', (z) => z.M, 75000],
  [5, 'Alat pemadam api ringan (APAR) 3 kg', 'unit', () => 1, 450000],
  [6, 'Rambu peringatan keselamatan', 'buah', () => 3, 100000],
  [6, 'Kerucut lalu lintas (traffic cone)', 'buah', () => 2, 75000],
  [7, 'Konsultasi dengan ahli keselamatan konstruksi (bila diperlukan)', 'ls', () => 0, 2000000],
  [8, 'Pemeriksaan perancah, tangga, dan alat kerja sebelum dipakai', 'ls', () => 1, 250000],
];

/** The settings object, created on first use. */
export function smkkSet(rec) {
  const set = (rec.set ||= {});
  return (set.smkk ||= {});
}

export const smkkOn = (rec) => !!(rec.set && rec.set.smkk && rec.set.smkk.on);

const lineAmt = (l) => (Number(l.v) || 0) * (Number(l.h) || 0);

/** Σ volume × unit price of the stored lines. */
export function smkkTot(rec) {
  const rows = rec.set && rec.set.smkk && Array.isArray(rec.set.smkk.rows) ? rec.set.smkk.rows : [];
  return rows.reduce((s, l) => s + lineAmt(l), 0);
}

/** Sum of the amounts of every RAB row other than the SMKK item. */
export function otherWork(est) {
  return est.rows.reduce((s, x) => s + (x.r && x.r.a === CODE ? 0 : Number(x.j) || 0), 0);
}

/**
 * The sizes of the default lines from the plan: M months (at least 1), N persons (at least 4, four
 * fifths of the largest weekly head-count rounded up), W weeks, multi-storey.
 */
export function smkkSizes(plan) {
  const kal = plan ? Number(plan.kal) || 0 : 0;
  const peak = plan ? Number(plan.peak) || 0 : 0;
  return {
    M: Math.max(1, Math.ceil(kal / 30)),
    // In whole numbers: 0.8 × 15 in floating point is just above 12 and would round up to 13.
    N: Math.max(4, Math.ceil((peak * 4) / 5)),
    W: plan ? Math.max(1, Number(plan.W) || 1) : 1,
    multi: !!plan && Number(plan.lt) > 1,
  };
}

/** A base price at the location index, rounded (whole rupiah below 1000, else the nearest 100). */
const atIndex = (base, ikk) => rnd(roundTo((base * ikk) / 100, 6));

/**
 * The default lines (`smkkDef`): `plan` the plan result (or null), `ikk` the location index,
 * `other` the sum of the other RAB items' amounts (for the social-security line).
 */
export function smkkDef(plan, ikk, other) {
  const z = smkkSizes(plan);
  const k = Number(ikk) > 0 ? Number(ikk) : 100;
  return DEF.map(([g, u, s, vol, base]) => ({
    g, u, s, v: vol(z),
    h: base == null ? rnd(roundTo((Math.max(0, other) * 0.21) / 100, 6)) : atIndex(base, k),
  }));
}

/** The lines by group for the report and the workbook: [{ n, no, lines }] of every group. */
export function smkkGroups(rec) {
  const rows = (rec.set && rec.set.smkk && rec.set.smkk.rows) || [];
  return SMG.map((n, g) => ({ n, no: g + 1, lines: rows.filter((l) => l.g === g).map((l) => ({ ...l, v: Number(l.v) || 0, h: Number(l.h) || 0 })) }));
}

/**
 * Keeps the "SMKK" basic price equal to the lines' total, less the overhead that the analysis adds
 * unless `bk` asks for it on top (`smkkSync`). Runs before every rebuild of the price index.
 */
export function smkkSync(ctx) {
  const rec = ctx.rec;
  if (!smkkOn(rec)) return;
  const e = (rec.hsd || []).find((x) => x && x.k === CODE);
  if (!e) return;
  const x = rec.set.smkk.bk ? 0 : num(rec.set.oh);
  e.h = roundTo(smkkTot(rec) / (1 + x / 100), 2);
  e.t = 'B';
}

function removeCode(rec) {
  rec.hsd = (rec.hsd || []).filter((e) => !(e && e.k === CODE));
  rec.ahsp = (rec.ahsp || []).filter((a) => !(a && a.k === CODE));
}

/** The section the SMKK row goes into: the first preparation section, else a new one at the top. */
function prepBag(rec) {
  if (!Array.isArray(rec.bag)) rec.bag = [];
  const b = rec.bag.find((x) => gcat(x.n) === 'persiapan');
  if (b) return b.id;
  let id = bagId();
  while (rec.bag.some((x) => x.id === id)) id = bagId();
  rec.bag.unshift({ id, n: FIRST_BAG });
  return id;
}

/**
 * Adds or removes the SMKK price, analysis and RAB row by the setting `on` (`smkkApply`), then
 * normalises the rows and rebuilds the price index (which brings the price to the lines' total).
 * The caller saves.
 */
export function smkkApply(ctx) {
  const rec = ctx.rec;
  removeCode(rec);
  if (!Array.isArray(rec.rab)) rec.rab = [];
  if (!smkkOn(rec)) {
    rec.rab = rec.rab.filter((r) => r.a !== CODE);
  } else {
    rec.hsd.push({ k: CODE, n: HSD_NAME, s: 'ls', h: 0, t: 'B' });
    rec.ahsp.push({ k: CODE, n: AHSP_NAME, s: 'ls', d: '', u: 1, c: [{ k: CODE, q: 1 }] });
    if (!rec.rab.some((r) => r.a === CODE)) {
      rec.rab.push({ id: newRowId(ctx), a: CODE, b: prepBag(rec), v: 1, u: ROW_DESC });
      sortRab(rec);
    }
  }
  normRab(ctx);
  buildHM(ctx);
}
