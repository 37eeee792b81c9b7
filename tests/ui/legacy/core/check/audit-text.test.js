import { test } from 'node:test';
import assert from 'node:assert/strict';
import { audEntry, audCsv, audCsvName, audTime, signed } from '../../../../../ui/legacy/core/check/audit-text.js';

const T = Date.UTC(2026, 2, 5, 3, 4);

// A price and a volume change with two affected items, and a VAT change.
const change = {
  t: T,
  ch: [
    { k: 'Harga', p: 'Pekerja (L.01)', a: 120000, b: 130000, d: 71500, f: 'rp', u: 'OH', tt: 0 },
    { k: 'Volume', p: 'I.2 Plesteran', a: 20, b: 25.5, d: 422730.4, f: 'v', u: 'm2', tt: 0 },
    { k: 'Pengaturan', p: 'PPN (%)', a: 11, b: 12, d: 17002.3, f: 'n', u: '', tt: 1 },
  ],
  ef: [{ no: 'I.2', u: '=HYPERLINK("x")', h0: 81246, h1: 84546, v0: 20, v1: 25.5, j0: 1624920, j1: 2156110, s: 'm2' }],
  en: 3,
  s0: 1700270,
  s1: 2194500,
  t0: 1887300,
  t1: 2457840,
  rest: 0.6,
};

test('a change entry: summary, table with the VAT impact on the total, trace', () => {
  const d = audEntry(change);
  assert.equal(d.when, audTime(T));
  assert.equal(d.head, 'Harga Pekerja (L.01); Volume I.2 Plesteran dan 1 perubahan lain');
  assert.equal(d.delta, '+Rp570.540');
  assert.deepEqual(d.rows[0], ['Harga: Pekerja (L.01)', 'Rp 120.000/OH', 'Rp 130.000/OH', '+Rp71.500']);
  assert.deepEqual(d.rows[1], ['Volume: I.2 Plesteran', '20 m2', '25,5 m2', '+Rp422.730']);
  assert.deepEqual(d.rows[2], ['Pengaturan: PPN (%)', '11', '12', '(ke total) +Rp17.002']);
  assert.equal(d.rows[3][0], '↳ Item I.2 =HYPERLINK("x") · volume 20 → 25,5 m2');
  assert.equal(d.rows[4][0], '… dan 2 item lain ikut berubah');
  assert.deepEqual(d.rows.slice(-2).map((r) => r[0]), ['Jumlah RAB (sebelum PPN)', 'Total (termasuk PPN)']);
  assert.equal(d.trace, 'Penelusuran: Harga Pekerja (L.01) +Rp71.500; Volume I.2 Plesteran +Rp422.730.');
});

test('trace texts: rest, no cost effect, no recorded parameter; starting point', () => {
  const cases = [
    [{ rest: -3 }, 'Penelusuran: Harga Pekerja (L.01) +Rp71.500; Volume I.2 Plesteran +Rp422.730; sisa −Rp3 dari gabungan beberapa perubahan sekaligus atau pembulatan.'],
    [{ ch: [{ k: 'Koefisien', p: 'Mandor di AHSP 1.1', a: 0, b: 0.0001, d: 0.2, f: 'n' }], rest: 0 }, 'Penelusuran: tidak ada dampak biaya.'],
    [{ ch: [] }, 'Nilai berubah tanpa perubahan parameter yang tercatat (mis. data dibuka dari file lain).'],
  ];
  for (const [over, want] of cases) assert.equal(audEntry({ ...change, ...over }).trace, want);
  assert.equal(audEntry({ ...change, ch: [] }).head, 'Perubahan lain');
  assert.equal(audEntry({ t: T, init: 1, s1: 10, t1: 1110 }).head, 'Titik awal pencatatan · total Rp 1.110');
  assert.equal(signed(0.4), 'Rp 0');
});

test('CSV: byte-order mark, columns, rows per start, change and item; formulas neutralised', () => {
  const text = audCsv([{ t: T, init: 1, s1: 1700270.4, t1: 1887300 }, change, { ...change, ch: [], ef: [] }]);
  assert.ok(text.startsWith('\uFEFF"Waktu","Jenis","Parameter","Sebelum","Sesudah","Dampak ke jumlah RAB (Rp)","Jumlah RAB sebelum","Jumlah RAB sesudah","Total sebelum","Total sesudah"\n'));
  const lines = text.slice(1).split('\n');
  const when = `"${audTime(T)}"`;
  assert.deepEqual(lines.slice(1), [
    `${when},"Awal",,,,,,1700270,,1887300`,
    `${when},"Harga","Pekerja (L.01)",120000,130000,71500,1700270,2194500,1887300,2457840`,
    `${when},"Volume","I.2 Plesteran",20,25.5,422730,1700270,2194500,1887300,2457840`,
    `${when},"Pengaturan","PPN (%)",11,12,17002,1700270,2194500,1887300,2457840`,
    `${when},"Dampak","Item I.2 =HYPERLINK(""x"") (harga satuan Rp 81.246 → Rp 84.546)",1624920,2156110,531190,1700270,2194500,1887300,2457840`,
    `${when},"Lain","",,,0,1700270,2194500,1887300,2457840`,
  ]);
  // A parameter that begins like a formula is written as text.
  const f = audCsv([{ ...change, ch: [{ k: 'Harga', p: '=1+2', a: 1, b: 2, d: 0, f: 'rp' }, { k: 'Harga', p: '@SUM(A1)', a: 1, b: 2, d: 0, f: 'rp' }], ef: [] }]);
  assert.match(f, /"'=1\+2"/);
  assert.match(f, /"'@SUM\(A1\)"/);
  assert.equal(audCsvName('Gedung: Kantor / 2026'), 'Riwayat perhitungan Gedung Kantor 2026.csv');
});
