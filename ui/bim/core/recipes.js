// How each category of building work is usually priced: the recipe lines per category, the concrete
// grade and PVC pipe size read from the model, and the first mapping of a BOQ group. Pure.
//
// The codes are those of the shipped AHSP database. Where the reference data gave a code another
// meaning (3.9.8.9 became a step nosing, 3.9.8.4 a border tile) the line names the analysis that
// is what the line means (20×20 floor tile 3.9.8.1, 30×30 floor tile 3.9.8.2); a test over the
// shipped database checks every code's unit against its quantity kind and factor.

import { DEFAULT_KIND, dimOfUnit } from './kinds.js';

const EPS = 1e-9;

const ratio = (f) => `rasio besi ${f} kg/m³ (asumsi — sesuaikan dengan gambar tulangan)`;
const STEEL = 'berat dari volume × 7.850 kg/m³';
const RAFTER = 'rangka atap baja ringan';
const CEIL_FRAME = 'rangka plafon';
const LEAN = 'lantai kerja tebal 5 cm';
const FRAME_DOOR = 'kusen: 2 × tinggi + lebar';
const SKONING = 'skoning / sponengan keliling kusen';
const SCREED = 'cor lantai / rabat beton f\'c 10 MPa tanpa tulangan';
const TAP = 'kran ½"';

/** Lines as [code, kind, factor, section tag, note]. */
const R = {
  Kolom: [['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 150, '', ratio(150)], ['2.2.1.3.3', 'fw_net', 1, '', '2(b+h) × tinggi kolom']],
  'Kolom praktis': [['2.2.1.10.1', 'len']],
  Balok: [['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 135, '', ratio(135)], ['2.2.1.3.4', 'fw_net', 1, '', '(b + 2 × (h − tebal pelat)) × panjang']],
  Sloof: [['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 130, '', ratio(130)], ['2.2.1.3.2', 'fw_net', 1, '', '2 × h × panjang (tanpa bekisting bawah)']],
  'Ring balok': [['2.2.1.4.5', 'vol'], ['2.2.1.1.3', 'vol', 115, '', ratio(115)], ['2.2.1.3.4', 'fw_net', 1, '', '(b + 2h) × panjang']],
  'Balok latei': [['2.2.1.10.2', 'len']],
  'Pelat lantai': [['2.2.1.6.4', 'vol'], ['2.2.1.1.1', 'vol', 150, '', ratio(150)], ['2.2.1.3.5', 'bot'],
    ['3.9.8.14', 'top', 1, 'lantai', 'keramik 40×40 di atas pelat — hapus bila tidak dikeramik']],
  'Pelat atap (dak beton)': [['2.2.1.6.4', 'vol'], ['2.2.1.1.1', 'vol', 150, '', ratio(150)], ['2.2.1.3.5', 'bot']],
  'Pelat dasar': [['2.2.1.6.4', 'vol'], ['2.2.1.1.1', 'vol', 100, '', ratio(100)]],
  'Bordes tangga': [['2.2.1.4.5', 'vol'], ['2.2.1.1.1', 'vol', 100, '', ratio(100)], ['2.2.1.3.7', 'bot']],
  'Pondasi telapak': [['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 80, '', ratio(80)], ['2.2.1.3.1', 'fw_side'], ['2.2.1.4.1', 'bot', 0.05, '', LEAN]],
  'Pile cap': [['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 100, '', ratio(100)], ['2.2.1.3.1', 'fw_side'], ['2.2.1.4.1', 'bot', 0.05, '', LEAN]],
  'Pondasi menerus': [['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 80, '', ratio(80)], ['2.2.1.3.1', 'fw_side']],
  'Pondasi batu kali': [['2.2.2.1.6', 'vol']],
  'Tiang pancang / bored pile': [['2.2.2.3.6', 'len', 1, '', 'bored pile φ30 tanah sedang — pilih diameter & jenis tanah'],
    ['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 100, '', ratio(100)]],
  Tangga: [['2.2.1.4.5', 'vol'], ['2.2.1.1.1', 'vol', 100, '', ratio(100)], ['2.2.1.3.7', 'bot'],
    ['3.9.8.14', 'top', 1.6, 'lantai', 'keramik anak tangga: injakan + tegakan ≈ 1,6 × luas injakan']],
  Dinding: [['3.6.1.8', 'area'], ['3.7.4', 'side2', 1, '', 'plester kedua sisi'], ['3.7.8', 'side2', 1, '', 'acian kedua sisi'],
    ['3.8.10.1', 'side_in', 1, 'cat', 'cat sisi dalam (dinding luar 1 sisi, dinding dalam 2 sisi)'],
    ['3.8.10.2', 'side_ex', 1, 'cat', 'cat sisi luar dinding eksterior (properti IsExternal)']],
  'Dinding beton': [['2.2.1.4.5', 'vol'], ['2.2.1.1.4', 'vol', 100, '', ratio(100)]],
  Pintu: [['3.11.1.11', 'area'], ['3.11.3.1', 'frame', 1, '', FRAME_DOOR], ['3.7.10', 'frame', 1, '', SKONING],
    ['3.11.4.2', 'cnt', 1, '', 'kunci tanam per daun'], ['3.11.4.5', 'cnt', 3, '', '3 engsel per daun']],
  Jendela: [['3.11.1.6', 'area'], ['3.11.3.1', 'frame', 1, '', 'kusen: 2 × (tinggi + lebar)'], ['3.7.10', 'frame', 1, '', SKONING],
    ['3.11.4.15', 'cnt', 2, '', '2 engsel per daun'], ['3.11.4.14', 'cnt', 1, '', 'grendel per daun']],
  Railing: [['3.13.5', 'len']],
  Atap: [['2.1.1.1', 'area', 1, '', RAFTER], ['3.1.1.4', 'area', 1, '', 'genteng beton']],
  'Atap seng': [['2.1.1.1', 'area', 1, '', RAFTER], ['3.1.3.1', 'area', 1, '', 'seng gelombang']],
  'Atap metal': [['2.1.1.1', 'area', 1, '', RAFTER], ['3.1.3.7', 'area', 1, '', 'atap metal lembaran']],
  'Pintu km/wc': [['3.11.1.19', 'cnt', 1, '', 'pintu uPVC kamar mandi per buah — sesuaikan jenis pintu'],
    ['3.11.3.1', 'frame', 1, '', FRAME_DOOR], ['3.7.10', 'frame', 1, '', SKONING],
    ['3.11.4.3', 'cnt', 1, '', 'kunci tanam kamar mandi'], ['3.11.4.5', 'cnt', 3, '', '3 engsel per daun']],
  Plafon: [['3.5.3.1', 'area'], ['3.5.2.1', 'area'], ['3.8.20.1', 'area', 1, 'cat', 'cat plafon']],
  Ruang: [['3.9.8.14', 'floor', 1, 'lantai', 'lantai keramik 40×40 — sesuaikan jenis lantai ruang'],
    ['3.9.8.19', 'perim', 1, 'lantai', 'plint keliling ruang'], ['3.5.3.1', 'ceil', 1, 'plafon', CEIL_FRAME],
    ['3.5.2.1', 'ceil', 1, 'plafon', 'plafon gypsum'], ['3.8.20.1', 'ceil', 1, 'cat', 'cat plafon']],
  'Ruang KM/WC': [['3.9.8.1', 'floor', 1, 'lantai', 'lantai keramik 20×20 kasar (anti licin)'],
    ['3.10.1.4', 'perim', 1.5, 'lantai', 'keramik dinding setinggi 1,5 m (keliling × 1,5)'],
    ['3.5.3.1', 'ceil', 1, 'plafon', CEIL_FRAME], ['3.5.2.1', 'ceil', 1, 'plafon', 'plafon (ganti GRC/kalsium silikat bila perlu)'],
    ['3.8.20.1', 'ceil', 1, 'cat', 'cat plafon']],
  'Ruang luar': [['3.9.8.12', 'floor', 1, 'lantai', 'lantai keramik 30×30 kasar untuk area luar — sesuaikan']],
  'Titik lampu': [['5.3.1.1', 'cnt']],
  'Kabel / conduit': [['5.1.1.2.9', 'len', 1, 'me', 'kabel NYA 3×2,5 mm² + conduit PVC HI 20 mm — tidak dicentang: harga per titik lampu/stop kontak sudah termasuk kabel']],
  'Panel listrik': [['5.1.2.8', 'cnt', 1, 'me', 'panel wall mounted (MCB) — sesuaikan ukuran/jenis panel']],
  'Stop kontak': [['5.1.5.13', 'cnt', 1, '', 'titik instalasi'], ['5.1.5.9', 'cnt', 1, '', 'unit stop kontak']],
  Saklar: [['5.1.5.1', 'cnt', 1, '', 'saklar tunggal — ganti bila ganda']],
  'Kloset duduk': [['3.18.3.1', 'cnt']],
  'Kloset jongkok': [['3.18.3.2', 'cnt']],
  Wastafel: [['3.18.1.1', 'cnt'], ['3.18.6.2.1', 'cnt', 1, '', TAP]],
  'Bak cuci piring': [['3.18.2.1', 'cnt'], ['3.18.6.2.1', 'cnt', 1, '', TAP]],
  'Floor drain': [['3.18.6.1', 'cnt']],
  'Penutup lantai': [['3.9.8.14', 'area']],
  Tulangan: [['2.2.1.1.4', 'wt']],
  'Balok baja': [['2.3.1.1', 'wt', 1, '', STEEL]],
  'Kolom baja': [['2.3.1.1', 'wt', 1, '', STEEL]],
  'Rangka baja': [['2.3.1.1', 'wt', 1, '', STEEL]],
  'Lantai kayu': [['3.9.9.4', 'area', 1, '', 'parket kayu solid — sesuaikan jenis lantai kayu']],
  'Pondasi pasangan': [['2.2.2.1.6', 'vm_mas', 1, '', 'pasangan pondasi (bawaan: batu belah 1 SP : 4 PP) — ganti dengan AHSP pasangan bata bila pondasi bata'],
    ['2.2.1.4.5', 'vm_con', 1, '', 'beton sloof di dalam family pondasi'], ['2.2.1.1.4', 'vm_con', 130, '', ratio(130)],
    ['2.2.1.3.2', 'len', 0.6, '', 'bekisting sloof 2 × 30 cm per m\' — sesuaikan tinggi sloof'],
    ['1.3.1.2', 'vm_sand', 1, '', 'pasir di bawah pondasi (dari model)']],
  'Lantai dasar': [['2.2.1.4.2', 'vol', 1, '', SCREED], ['3.9.8.14', 'top', 1, '', 'keramik 40×40 — sesuaikan jenis lantai']],
  'Lantai dasar km/wc': [['2.2.1.4.2', 'vol', 1, '', SCREED], ['3.9.8.1', 'top', 1, '', 'keramik 20×20 unpolished (anti slip)']],
  'Lantai dasar teras': [['2.2.1.4.2', 'vol', 1, '', SCREED], ['3.9.8.12', 'top', 1, '', 'keramik 30×30 unpolished']],
  'Meja beton': [['2.2.1.4.3', 'vol', 1, '', 'beton f\'c 15 MPa'], ['2.2.1.1.1', 'vol', 100, '', ratio(100)], ['2.2.1.3.5', 'bot'],
    ['3.9.8.2', 'top', 1, 'lantai', 'keramik 30×30 — sesuaikan']],
  'Keramik dinding': [['3.10.1.4', 'area', 1, '', 'keramik dinding 20×20 (satu sisi)']],
  Roster: [['3.6.3.5', 'area', 1, '', 'pasangan roster beton — sesuaikan ukuran roster']],
  Lisplank: [['3.3.6', 'len', 1, '', 'lisplank — sesuaikan bahan & lebar']],
  'Pembersihan lahan': [['1.1.3.1', 'area', 1, '', 'luas denah bangunan + 0,5 m tiap sisi (estimasi)']],
  Bouwplank: [['1.1.4.2', 'len', 1, '', 'keliling denah + 1,5 m tiap sisi (estimasi)']],
  'Galian tanah pondasi': [['1.2.1.1.1', 'vol', 1, '', 'muka tanah = peil lantai dasar − 0,30 m; ruang kerja 15 cm (pondasi menerus) / 30 cm (tapak) tiap sisi (estimasi)']],
  'Urugan pasir bawah pondasi': [['1.3.1.2', 'vol', 1, '', 'tebal 10 cm di bawah pondasi, 5 cm di bawah sloof']],
  'Urugan kembali': [['1.3.1.1', 'vol', 1, '', 'galian dikurangi pondasi, pasir, dan lantai kerja di bawah muka tanah']],
};

const line = ([a, q, f = 1, sec = '', note = '']) => Object.freeze({ a, q, f, note, ...(sec ? { sec } : {}) });

/** Recipe lines {a, q, f, note, sec?} per category. */
export const RECIPES = Object.freeze(Object.fromEntries(Object.entries(R).map(([k, v]) => [k, Object.freeze(v.map(line))])));

/** Concrete grades: [f'c MPa, site-mixed code, ready-mixed code]. */
export const CONCRETE = Object.freeze([
  [7.5, '2.2.1.4.1', ''], [10, '2.2.1.4.2', '2.2.1.6.1'], [15, '2.2.1.4.3', '2.2.1.6.2'], [17, '2.2.1.4.4', '2.2.1.6.3'],
  [20, '2.2.1.4.5', '2.2.1.6.4'], [21, '2.2.1.4.6', '2.2.1.6.5'], [25, '', '2.2.1.6.6'], [28, '', '2.2.1.6.7'],
  [30, '', '2.2.1.6.8'], [31, '', '2.2.1.6.9'], [35, '', '2.2.1.6.10'],
]);
const SITE_MIX = '2.2.1.4.5';
const READY_MIX = '2.2.1.6.4';
const SITE_MAX = 21;

/**
 * The concrete code for a grade: only the 20 MPa codes are adjusted, and only for f'c > 0. A grade
 * with no ready-mixed product of its own (7.5 MPa) gets the lowest ready-mixed code there is.
 */
export function concreteCode(code, fc) {
  if ((code !== SITE_MIX && code !== READY_MIX) || !(fc > 0)) return code;
  const col = code === SITE_MIX && fc <= SITE_MAX + EPS ? 1 : 2;
  let i = CONCRETE.findIndex((r) => r[0] >= fc - 0.05 - EPS);
  if (i < 0) i = CONCRETE.length - 1;
  while (!CONCRETE[i][col]) i++;
  return CONCRETE[i][col];
}

/** PVC AW pipe codes by nominal size in inches. */
export const PIPE_INCH = Object.freeze({
  '1/2': '6.4.1.1', '3/4': '6.4.1.2', 1: '6.4.1.3', '1-1/4': '6.4.1.4', '1-1/2': '6.4.1.5',
  2: '6.4.1.6', '2-1/2': '6.4.1.7', 3: '6.4.1.8', 4: '6.4.1.9', 5: '6.4.1.10',
});
/** Outside diameter (mm) → nominal size, in search order. */
export const PIPE_MM = Object.freeze([[20, '1/2'], [25, '3/4'], [32, '1'], [40, '1-1/4'], [50, '1-1/2'], [63, '2'],
  [65, '2'], [75, '2-1/2'], [90, '3'], [110, '4'], [125, '5'], [140, '5']]);

const SIZE = String.raw`(\d+[ -]\d\/\d+|\d+\/\d+|\d+(?:\.\d+)?)`;
const INCH_AFTER = new RegExp(`${SIZE}\\s*(?:inch|inci|in(?![\\p{L}\\p{N}])|"|”|'')`, 'u');
const INCH_DN = new RegExp(`(?<![\\p{L}])dn\\.?\\s*${SIZE}`, 'u');
const DIA = /(?:ø|⌀|(?<![\p{L}])dia\.?|(?<![\p{L}])d)\s*(\d{2,3})(?!\d)|(?<!\d)(\d{2,3})\s*mm/u;

/** The PVC AW pipe code for the size in a type name, or '' when none is found. */
export function pipeCode(text) {
  const t = String(text ?? '').toLowerCase().replace(/,/g, '.').replace(/\s+/g, ' ');
  let size = '';
  const m = t.match(INCH_AFTER) || t.match(INCH_DN);
  if (m) {
    size = m[1].replace(/ /g, '').replace(/^(\d)(\d\/\d+)$/, '$1-$2');
    if (/^\d+$/.test(size) && Number(size) > 12) {
      const row = PIPE_MM.find(([mm]) => mm >= Number(size) - 2);
      if (!row) return '';
      size = row[1];
    }
  } else {
    const d = t.match(DIA);
    if (!d) return '';
    const mm = Number(d[1] ?? d[2]);
    const row = PIPE_MM.find(([x]) => Math.abs(x - mm) <= 3);
    if (!row) return '';
    size = row[1];
  }
  size = size.replace(/\.0+$/, '').replace(/^(\d+)\.5$/, '$1-1/2');
  return PIPE_INCH[size] ?? '';
}

/** A strength with a decimal comma. */
const mpa = (fc) => `${String(Math.round(fc * 100) / 100).replace('.', ',')} MPa`;

/**
 * The first mapping of a group. `els` are the group's elements (for the steel-deck mark and the
 * first name); `known(code)` gives the database's analysis {n, s} or null.
 */
export function initialMapping(group, els, known) {
  if (group.ahsp && known(group.ahsp)) {
    const dim = dimOfUnit(known(group.ahsp).s);
    return [{ id: 'm0', a: group.ahsp, q: DEFAULT_KIND[dim], f: 1, note: 'kode AHSP dari properti model' }];
  }
  if (group.kat === 'Pipa / saluran') {
    const a = pipeCode(`${group.type || ''} ${els[0]?.name || ''}`);
    if (a) return [{ id: 'p0', a, q: 'len', f: 1, note: 'pipa PVC AW sesuai diameter di nama tipe — panjang dari model' }];
  }
  let lines = RECIPES[group.kat] || [];
  if (group.zone === 'Septic tank') lines = lines.filter((l) => l.sec !== 'cat' && l.sec !== 'lantai' && l.a !== '3.7.8');
  else if (group.zone === 'Bak air') {
    lines = lines.filter((l) => l.sec !== 'cat')
      .map((l) => (l.a === '3.7.8' ? { ...l, a: '3.10.1.4', note: 'keramik bak air (kedua sisi)' } : l));
  }
  const deck = els.some((e) => e?.deck);
  return lines.map((l, i) => {
    const out = { id: `d${i}`, ...l };
    if (deck) {
      if (l.a.startsWith('2.2.1.1.') && l.q === 'vol') Object.assign(out, { f: 60, note: 'pelat bondek: tulangan susut/negatif ±60 kg/m³ (asumsi — sesuaikan)' });
      return out;
    }
    const a = concreteCode(l.a, group.fc);
    if (a !== l.a) Object.assign(out, { a, note: `mutu beton dari model f'c ${mpa(group.fc)}` });
    return out;
  });
}

/**
 * Whether a line can be priced: {ok: true, n, s} with the analysis name and unit, or {ok: false, m}
 * with the reason. A code the database does not hold is never replaced by a guess.
 */
export function lineCheck(l, known) {
  const x = l?.a ? known(l.a) : null;
  if (!x) return { ok: false, m: `Kode AHSP ${l?.a || '(kosong)'} tidak ada di database — baris tidak dihargai` };
  return { ok: true, n: x.n, s: x.s };
}
