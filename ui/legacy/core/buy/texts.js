// The texts of the purchase list shared by the tab and the printed section: member lines, truck
// trips, quantities, the reconciliation table and the notes.

import { fq, fxd, rp } from '../estimate/num.js';
import { isCont } from './count.js';
import { unz } from './tables.js';

/**
 * The members of a merged line ("Gabungan: M.0005 Semen Portland 1.234,00 kg; …"), or "" for a line
 * that stands for one code in its own unit.
 */
export function buyMem(line) {
  const mem = line.mem || [];
  const unit = String(line.e.s ?? '');
  const differs = (m) => unz(m.e.s) !== unz(unit);
  if (mem.length < 2 && !mem.some(differs)) return '';
  return 'Gabungan: ' + mem.map((m) => {
    const tail = differs(m) ? ` ≈ ${fxd(m.ql, 2)} ${unit}` : '';
    return `${m.k} ${m.e.n} ${fxd(m.q, 2)} ${m.e.s ?? ''}`.replace(/\s+$/, '') + tail;
  }).join('; ');
}

/** The number bought as shown: two decimals for continuous units, whole for the others. */
export const nbTxt = (b) => (isCont(b.opt.l) ? fxd(b.nb, 2) : fxd(b.nb, 0));

/** The truck-trip note of a bulk line bought per m³, or "". */
export const ritTxt = (b, bo) => (b.rit ? `≈ ${b.rit} rit (${fq(bo.rit)} m³/rit)` : '');

/** A reconciliation amount: "−" before the rupiah of a negative one. */
export const rpSigned = (x) => (x < 0 ? `−${rp(-x)}` : rp(x));

export const REKON_TITLE = 'Rekonsiliasi biaya material RAB → perkiraan belanja';
export const TOTAL_LABEL = 'Total perkiraan belanja material';

/** The reconciliation lines [label, amount, bold]: optional ones only when present. */
export function rekonLines(rk) {
  const out = [['Total biaya material (tab Kebutuhan material, sesuai koefisien AHSP × volume)', rk.m, false]];
  if (rk.smkk) out.push(['Dikurangi: biaya penerapan SMKK (bukan pembelian material)', -rk.smkk, false]);
  if (rk.nob) out.push(['Dikurangi: material dari galian di lokasi (tidak dibeli)', -rk.nob, false]);
  out.push(['Ditambah: susut tambahan', rk.s, false]);
  out.push(['Ditambah/dikurangi: pembulatan ke satuan beli (sak, batang, dus, kemasan)', rk.r, false]);
  out.push([TOTAL_LABEL, rk.t, true]);
  return out;
}

/** The verdict of the reconciliation. */
export const rekonVerdict = (rk) => (rk.ok
  ? '✓ Rekonsiliasi cocok: setiap selisih antara biaya material RAB dan total belanja dapat ditelusuri.'
  : `✗ Rekonsiliasi tidak cocok, selisih ${rpSigned(rk.d)}`);

/** The notes under the printed list. */
export const BUY_NOTES = [
  'Material yang sama dari beberapa kode harga dasar (mis. semen, pasir beton dalam kg dan m³) digabung menjadi satu baris.',
  'Material curah dihitung dalam m³ dengan perkiraan jumlah rit.',
  'Jumlah beli dibulatkan ke atas ke satuan beli; barang satuan (unit/buah) dibulatkan ke bilangan terdekat, minimal 1.',
  'Harga per satuan beli = isi satuan beli × harga dasar; perkiraan biaya = jumlah beli × harga per satuan beli.',
  'Selisih terhadap biaya material RAB dirinci pada tabel rekonsiliasi.',
];
