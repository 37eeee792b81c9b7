import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildAhsp, splitBlocks } from '../../../tools/refdata/ahsp.js';

const row = (id, code, name, kat, item, unit, coef, flag = '') => ({
  id: String(id), kode_ahsp: code, nama_ahsp: name, kategori: kat, item, satuan: unit, koefisien: String(coef), flag_suspect_coef: flag,
});
const L = 'Tenaga Kerja';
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
  const { db, report } = buildAhsp(fixture());
  const a = db.a.find((x) => x[0] === '3.6.1.4');
  assert.equal(a[5][0][1], 1.2345);
  assert.deepEqual(report.coef, [['3.6.1.4', 'Pekerja', 'OH', 12345, 1.2345, 'koefisien lain dalam analisa']]);
});

test('analyses are written in the database layout with labour first and one code per material', () => {
  const { db } = buildAhsp(fixture());
  const a = db.a.find((x) => x[0] === '3.6.1.4');
  const codes = a[5].map(([p, , label]) => [db.h[p][0], label]);
  assert.deepEqual(codes, [['L.01', undefined], ['L.04', undefined], ['L.02', 'Tukang batu'], ['M.0034', undefined]]);
  assert.deepEqual(a.slice(0, 5), ['3.6.1.4', 'Pemasangan 1 m2 Dinding Bata', 'm2', 2, 'Pekerjaan Dinding > Dinding Bata Merah']);
  assert.deepEqual(a.slice(6), [0, 0]);
  assert.equal(db.h.filter(([k]) => k === 'M.0034').length, 1);
});

test('analyses the program needs and the source lacks are added with the reconstruction flag', () => {
  const { db } = buildAhsp(fixture());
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
  const { db, report } = buildAhsp(rows);
  assert.equal(db.a.find((x) => x[0] === '1.4.2.1')[5][0][1], 0.05);
  assert.equal(db.a.some((x) => x[0] === '4.1.1.28'), false);
  assert.deepEqual(report.dropped.map((d) => d[0]), ['4.1.1.28']);
});
