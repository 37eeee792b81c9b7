import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildAhsp, splitBlocks } from '../../../tools/refdata/ahsp.js';

const row = (id, code, name, kat, item, unit, coef, flag = '') => ({
  id: String(id), kode_ahsp: code, nama_ahsp: name, kategori: kat, item, satuan: unit, koefisien: String(coef), flag_suspect_coef: flag,
});
const L = 'Tenaga Kerja';
const E = 'Peralatan';
const NONE = { split: [], coef: [] };
const M = 'Bahan';

// Two analyses of the same kind, the second with a lost decimal comma on the worker.
const WALL = 'Pemasangan 1 m2 Dinding Bata (Lihat Peraturan Menteri Nomor 8 Tahun 2023)';
const fixture = () => [
  row(1, '3.6.1.1', WALL, L, 'Pekerja', 'OH', 0.3),
  row(2, '3.6.1.1', WALL, L, 'Mandor', 'OH', 0.015),
  row(3, '3.6.1.1', WALL, M, 'Pasir Pasang', 'm3', 0.05),
  row(4, '3.6.1.2', WALL, L, 'Pekerja', 'OH', 0.5),
  row(5, '3.6.1.2', WALL, L, 'Mandor', 'OH', 0.025),
  row(6, '3.6.1.3', WALL, L, 'Pekerja', 'OH', 0.4),
  row(7, '3.6.1.3', WALL, L, 'Mandor', 'OH', 0.02),
  row(8, '3.6.1.4', WALL, L, 'Pekerja', 'OH', 12345, '1'),
  row(9, '3.6.1.4', WALL, L, 'Mandor', 'OH', 0.06),
  row(10, '3.6.1.4', WALL, M, 'Pasir  pasang', 'M3', 0.07),
  row(11, '3.6.1.4', WALL, L, 'Tukang batu', 'OH', 0.2),
];

test('a lost decimal comma is put back by the steady worker/foreman ratio of the other analyses', () => {
  const { db, report } = buildAhsp(fixture(), NONE);
  const a = db.a.find((x) => x[0] === '3.6.1.4');
  assert.equal(a[5][0][1], 1.2345);
  assert.deepEqual(report.coef, [['3.6.1.4', 'Pekerja', 'OH', 12345, 1.2345, 'rasio dalam analisa sekelompok']]);
});

test('analyses are written in the database layout with labour first and one code per material', () => {
  const { db } = buildAhsp(fixture(), NONE);
  const a = db.a.find((x) => x[0] === '3.6.1.4');
  const codes = a[5].map(([p, , label]) => [db.h[p][0], label]);
  assert.deepEqual(codes, [['L.01', undefined], ['L.04', undefined], ['L.02', 'Tukang batu'], ['M.0034', undefined]]);
  assert.deepEqual(a.slice(0, 5), ['3.6.1.4', 'Pemasangan 1 m2 Dinding Bata', 'm2', 2, 'Pekerjaan Dinding > Dinding Bata Merah']);
  assert.deepEqual(a.slice(6), [0, 0]);
  assert.equal(db.h.filter(([k]) => k === 'M.0034').length, 1);
});

test('analyses the program needs and the source lacks are added with the reconstruction flag', () => {
  const { db } = buildAhsp(fixture(), NONE);
  const ready = db.a.find((x) => x[0] === '2.2.1.6.4');
  assert.equal(ready[8], 1);
  assert.match(ready[1], /f’c 20 MPa/);
  assert.equal(db.a.find((x) => x[0] === '3.6.1.1').length, 8);
});

test('a labour name coming again after materials starts another analysis, which is dropped and reported', () => {
  const c = (kind, name) => ({ kind, name, unit: 'OH', coef: 1 });
  const blocks = splitBlocks([c('L', 'Pekerja'), c('L', 'Tukang Kayu'), c('M', 'Paku'), c('L', 'Pekerja'), c('M', 'Kawat')]);
  assert.deepEqual(blocks.map((b) => b.map((x) => x.name)), [['Pekerja', 'Tukang Kayu', 'Paku'], ['Pekerja', 'Kawat']]);
  // two trades in one analysis are not a restart
  assert.equal(splitBlocks([c('L', 'Pekerja'), c('L', 'Tukang Kayu'), c('L', 'Tukang Batu'), c('M', 'Paku')]).length, 1);
});

test('person-hours are converted and worked calculations printed among the analyses are left out', () => {
  const rows = [
    row(1, '1.4.2.1', '1 m3 Pembuangan tanah lumpur sejauh 1 km', L, 'Pekerja', 'OJ', 0.35),
    row(2, '4.1.1.28', 'Harga Satuan Dasar Water Truck untuk Penyiraman', '', 'Kebutuhan air', '', 5),
  ];
  const { db, report } = buildAhsp(rows, NONE);
  assert.equal(db.a.find((x) => x[0] === '1.4.2.1')[5][0][1], 0.05);
  assert.equal(db.a.some((x) => x[0] === '4.1.1.28'), false);
  assert.deepEqual(report.dropped.map((d) => d[0]), ['4.1.1.28']);
});

// Pipe laying, one row per size: [code, labourer, fitter, foreman]; the fitter is half the labourer.
const PIPES = (sizes) => sizes.flatMap(([code, w, f, m], i) => [
  row(i * 3 + 1, code, `Pemasangan 1 m Pipa PVC ${code}`, L, 'Pekerja', 'OH', w),
  row(i * 3 + 2, code, `Pemasangan 1 m Pipa PVC ${code}`, L, 'Tukang Pipa', 'OH', f, f >= 1000 ? '1' : ''),
  row(i * 3 + 3, code, `Pemasangan 1 m Pipa PVC ${code}`, L, 'Mandor', 'OH', m),
]);
const fitter = (db, code) => db.a.find((x) => x[0] === code)[5].find(([, , label]) => label === 'Tukang Pipa')[1];

test('a tradesman a power of ten off the steady crew of the sibling analyses is brought back', () => {
  const steady = [1, 2, 3, 4, 5].map((n) => [`9.1.1.${n}`, 0.1 * n, 0.05 * n, 0.01 * n]);
  const cases = [
    // printed whole, unflagged: 272 beside a labourer at 0.544
    ['unflagged', [...steady, ['9.1.1.8', 0.544, 272, 0.054]], '9.1.1.8', 0.272],
    // a lost comma: the siblings' ratio decides, not the ratio over the whole database
    ['misread', [...steady, ['9.1.1.16', 2.303, 1152, 0.23]], '9.1.1.16', 1.152],
    // a plausible fitter stays as printed
    ['plausible', [...steady, ['9.1.1.9', 0.6, 0.4, 0.06]], '9.1.1.9', 0.4],
  ];
  for (const [name, sizes, code, want] of cases) {
    const { db } = buildAhsp(PIPES(sizes), NONE);
    assert.equal(fitter(db, code), want, name);
  }
  // too few siblings to call a ratio steady: left alone
  const { db } = buildAhsp(PIPES([...steady.slice(0, 2), ['9.1.1.8', 0.544, 272, 0.054]]), NONE);
  assert.equal(fitter(db, '9.1.1.8'), 272);
});

test('coefficients set by hand are applied, reported, and fail loudly when the source moved', () => {
  const rows = [row(1, '1.1.1.2', "Pembuatan 1 m' pagar seng", M, 'Seng gelombang', 'lembar', 13125, '1')];
  const fix = ['1.1.1.2', 'Seng  Gelombang', 13.125, 1.3125, 'alasan'];
  const { db, report } = buildAhsp(rows, { split: [], coef: [fix] });
  assert.equal(db.a.find((x) => x[0] === '1.1.1.2')[5][0][1], 1.3125);
  assert.deepEqual(report.listed, [['1.1.1.2', 'Seng gelombang', 'lembar', 13.125, 1.3125, 'alasan']]);
  assert.throws(() => buildAhsp(rows, { split: [], coef: [['1.1.1.2', 'Seng gelombang', 12, 1.2, 'x']] }), /1\.1\.1\.2/);
  assert.throws(() => buildAhsp(rows, { split: [], coef: [['1.1.1.9', 'Seng gelombang', 13.125, 1.3, 'x']] }), /tidak ada/);
});

test('a component printed twice keeps the line nearest to its siblings; a listed block gets its own code', () => {
  const FAN = (code, fan) => `Pemasangan 1 Unit ${fan} ${code}`;
  const rows = [
    row(1, '5.5.2.5', FAN('5.5.2.5', 'Inline Fan'), L, 'Pekerja', 'OH', 0.76),
    row(2, '5.5.2.5', FAN('5.5.2.5', 'Inline Fan'), L, 'Mandor', 'OH', 0.042),
    row(3, '5.5.2.6', FAN('5.5.2.6', 'Inline Fan'), L, 'Mandor', 'OH', 0.183),
    row(4, '5.5.2.6', FAN('5.5.2.6', 'Inline Fan'), L, 'Pekerja', 'OH', 0.76),
    row(5, '5.5.2.6', FAN('5.5.2.6', 'Inline Fan'), L, 'Mandor', 'OH', 0.042),
    row(6, '5.5.2.6', FAN('5.5.2.6', 'Inline Fan'), M, 'Inline Fan 700 CFM', 'Unit', 1.2),
    row(7, '5.5.2.6', FAN('5.5.2.6', 'Inline Fan'), L, 'Pekerja', 'OH', 2.276),
    row(8, '5.5.2.6', FAN('5.5.2.6', 'Inline Fan'), M, 'Axial Fan 2.600 CFM', 'Unit', 1.2),
    row(9, '5.5.2.6', FAN('5.5.2.6', 'Inline Fan'), E, 'Tangga', 'hari', 0.1),
  ];
  const split = [['5.5.2.6', 1, '5.5.2.50', 'Pemasangan 1 Unit Axial Fan 2.600 CFM']];
  const { db, report } = buildAhsp(rows, { split, coef: [] });
  const comps = (code) => db.a.find((x) => x[0] === code)[5].map(([p, q]) => [db.h[p][1], q]);
  assert.deepEqual(comps('5.5.2.6'), [['Pekerja', 0.76], ['Mandor', 0.042], ['Inline Fan 700 CFM', 1.2]]);
  assert.deepEqual(report.duplicates, [['5.5.2.6', 'Mandor', 'OH', 0.183, 0.042]]);
  assert.deepEqual(comps('5.5.2.50'), [['Pekerja', 2.276], ['Axial Fan 2.600 CFM', 1.2], ['Tangga', 0.1]]);
  assert.equal(db.a.find((x) => x[0] === '5.5.2.50')[2], 'Unit');
  assert.deepEqual(report.blocks, []);
});
