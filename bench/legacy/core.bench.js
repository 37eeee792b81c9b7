// Speed of the estimator core on data the size of the shipped database: the estimate of a large
// RAB, and one search keystroke against a plain substring pass over the same haystacks.
import { loadDB, initDB } from '../../ui/legacy/core/estimate/db.js';
import { createCtx, freshRecord, buildHM } from '../../ui/legacy/core/estimate/record.js';
import { calc } from '../../ui/legacy/core/estimate/calc.js';
import { search, nz } from '../../ui/legacy/core/estimate/search.js';
import { medianMs, cpuMsPerCall } from '../lib/timing.js';
import os from 'node:os';

// Deterministic pseudo-random numbers, so every run measures the same data.
let seed = 12345;
const rnd = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const pick = (xs) => xs[Math.floor(rnd() * xs.length)];

const DIVS = ['Divisi 1 Persiapan Lapangan/Site Work', 'Divisi 2 Pekerjaan Struktur', 'Divisi 3 Pekerjaan Arsitektur',
  'Divisi 4 Pekerjaan Lansekap', 'Divisi 5 Pekerjaan Mekanikal dan Elektrikal', 'Divisi 6 Pekerjaan Plambing',
  'Divisi 7 Jalan pada Permukiman', 'Divisi 8 Drainase Jalan', 'Divisi 9 Jaringan Pipa di Luar Gedung',
  'Divisi 10 Sistem Struktur RISHA', 'Divisi 11 Tipologi RISHA'];
const VERBS = ['Pemasangan', 'Pengecoran', 'Pembuatan', 'Pembongkaran', 'Perbaikan', 'Pengecatan', 'Penggalian', 'Pengurugan',
  'Penulangan', 'Pengadaan', 'Pelapisan', 'Pemadatan', 'Perawatan', 'Penyambungan', 'Pengujian', 'Penanaman', 'Penyiapan',
  'Pemotongan', 'Pengangkutan', 'Pembersihan'];
const ELEMENTS = ['kolom', 'balok', 'pelat lantai', 'sloof', 'pondasi telapak', 'pondasi batu kali', 'dinding', 'lantai', 'plafon',
  'rangka atap', 'penutup atap', 'kusen', 'daun pintu', 'jendela', 'tangga', 'railing', 'talang', 'saluran', 'bak kontrol',
  'septictank', 'sumur resapan', 'pagar', 'paving', 'kanstin', 'lisplang', 'list profil', 'water proofing', 'instalasi listrik',
  'titik lampu', 'stop kontak', 'panel listrik', 'pipa air bersih', 'pipa air kotor', 'kloset', 'wastafel', 'floor drain',
  'rumput', 'pohon peneduh', 'gorong-gorong', 'bekisting'];
const MATERIALS = ['beton', 'bata merah', 'bata ringan', 'batako', 'keramik', 'granit', 'marmer', 'kayu meranti', 'kayu kamper',
  'baja ringan', 'baja WF', 'besi polos', 'besi ulir', 'aluminium', 'kaca', 'gypsum', 'GRC', 'PVC', 'HDPE', 'galvanis',
  'genteng metal', 'genteng beton', 'seng', 'cat tembok', 'cat kayu'];
const SPECS = ["mutu fc' 20 MPa", 'mutu K-250', "mutu fc' 25 MPa", 'tebal 10 cm', 'tebal 1/2 batu', 'campuran 1SP : 4PP',
  'campuran 1SP : 3PP', 'diameter 3/4"', 'diameter 4"', 'ukuran 40x40 cm', 'ukuran 60x60 cm', 'dengan mortar tipe N',
  'tinggi 4 m', 'lebar 60 cm', 'kedalaman 1 m', 'secara manual', 'secara mekanis', 'dua lapis', 'tanpa perancah', 'kelas A'];
const UNITS = ['m2', 'm3', 'm', 'kg', 'buah', 'unit', 'ls'];

function makeDb(nComp = 2744, nAhsp = 2814) {
  const h = [];
  for (let i = 0; i < nComp; i++) {
    if (i < 10) h.push([`L.${String(i + 1).padStart(2, '0')}`, `Tenaga ${i}`, 'OH']);
    else if (i < 159) h.push([`E.${String(i - 9).padStart(4, '0')}`, `Alat ${pick(ELEMENTS)}`, 'jam']);
    else h.push([`M.${String(i - 158).padStart(4, '0')}`, `${pick(MATERIALS)} ${pick(SPECS)}`, pick(UNITS)]);
  }
  const a = [];
  for (let i = 0; i < nAhsp; i++) {
    const d = Math.floor(rnd() * 10);
    const comps = [];
    const n = 3 + Math.floor(rnd() * 8);
    for (let j = 0; j < n; j++) comps.push(j < 3 ? [j, +(rnd() * 2).toFixed(4)] : [Math.floor(rnd() * nComp), +(rnd() * 50).toFixed(4)]);
    const name = `${pick(VERBS)} 1 ${pick(UNITS)} ${pick(ELEMENTS)} ${pick(MATERIALS)} ${pick(SPECS)}${rnd() < 0.5 ? ' ' + pick(SPECS) : ''}`;
    a.push([`${d + 1}.${1 + (i % 9)}.${1 + Math.floor(i / 9) % 9}.${i}`, name, pick(UNITS), d, `Pekerjaan ${pick(ELEMENTS)} > ${pick(MATERIALS)}`, comps, i % 13 === 0 ? 1 : 0, 0]);
  }
  return { v: 'BENCH-1', h, d: DIVS, a };
}


const ctx = createCtx(loadDB(makeDb()), freshRecord());
initDB(ctx);
for (const e of ctx.rec.hsd) e.h = Math.round(rnd() * 500000);
ctx.rec.set.rhs = 100;
ctx.rec.bag = Array.from({ length: 12 }, (_, i) => ({ id: 'b' + i, n: 'Bagian ' + i }));
for (let i = 0; i < 5000; i++) ctx.rec.rab.push({ id: 'r' + i, a: pick(ctx.rec.ahsp).k, v: +(rnd() * 100).toFixed(3), b: 'b' + (i % 12) });
buildHM(ctx);


console.log(`load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
for (let i = 0; i < 10; i++) calc(ctx);
const calcMs = medianMs(() => calc(ctx), 60);
console.log(`calc, ${ctx.rec.rab.length} rows over ${ctx.rec.ahsp.length} analyses: median ${calcMs.toFixed(3)} ms, `
  + `CPU ${cpuMsPerCall(() => calc(ctx), 30).toFixed(3)} ms per call (goal <= 5 ms) ${calcMs <= 5 ? 'ok' : 'MISSED'}`);

const hays = ctx.rec.ahsp.map((a) => nz([a.k, a.n, a.d, a.g].join(' ')).replace(/(\d)cm/g, '$1'));
let sink = 0;
const plain = (word) => () => {
  for (const h of hays) if (h.includes(word)) sink++;
};
for (const q of ['pengecoran kolom 20 mpa', 'pasangan bata 1:4', 'keramik', 'k-250 balok', 'beton kolom tebal 10']) {
  for (let i = 0; i < 20; i++) search(ctx, q);
  const ms = medianMs(() => search(ctx, q), 200);
  const base = medianMs(plain(nz(q.split(/\s+/)[0])), 200);
  const ratio = ms / base;
  console.log(`search "${q}": ${ms.toFixed(3)} ms, plain includes pass ${base.toFixed(3)} ms, ratio ${ratio.toFixed(2)}x `
    + `(goal <= 4x and <= 2 ms) ${ratio <= 4 && ms <= 2 ? 'ok' : 'MISSED'}`);
}
if (sink < 0) console.log(sink);
