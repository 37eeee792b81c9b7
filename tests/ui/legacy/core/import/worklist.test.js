import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  headerGuess, colChoices, colGuess, WL_COLS, readWorkList, wlStatus, applyWorkList, wlNotice, headingName, colLetter,
} from '../../../../../ui/legacy/core/import/worklist.js';
import { ahspIdx } from '../../../../../ui/legacy/core/import/match.js';
import { loaded } from '../mini-db.js';

// An owner's BQ as a spreadsheet gives it: a title, the header in capitals, group rows, items,
// a total row with a number in the volume column, and a tax row.
const BQ = [
  ['DAFTAR KUANTITAS PEKERJAAN'],
  [],
  ['NO', 'URAIAN PEKERJAAN', 'SAT', 'VOLUME', 'HARGA SATUAN', 'JUMLAH'],
  ['I.', 'PEKERJAAN PERSIAPAN'],
  ['1', 'Pembersihan lapangan', 'm2', 120, '', ''],
  ['', 'JUMLAH PEKERJAAN PERSIAPAN', '', 120],
  ['II.', 'PEKERJAAN BETON DAN PEMBESIAN'],
  ['1', "Pengecoran beton f'c 25 MPa balok", 'm3', '2,5'],
  ['2', 'Pembesian dengan besi polos', 'kg', '1.250'],
  ['3', 'Pekerjaan tak dikenal sama sekali', 'ls', 1],
  ['4', 'Keterangan tanpa volume', 'm2', ''],
  ['', 'PPN 11%', '', 0.11],
];

test('header row and columns are found whatever the letter case', () => {
  assert.equal(headerGuess(BQ), 2);
  assert.deepEqual(colGuess(BQ, 2, WL_COLS), { cu: 1, cs: 2, cv: 3, ck: -1 });
  const lower = [['Kode analisa', 'uraian', 'Sat.', 'Vol']];
  assert.deepEqual(colGuess(lower, 0, WL_COLS), { cu: 1, cs: 2, cv: 3, ck: 0 });
  const ch = colChoices(BQ, 2);
  assert.equal(ch.length, 6);
  assert.equal(ch[1][1], 'B – URAIAN PEKERJAAN');
  assert.equal(colChoices([['Uraian pekerjaan yang sangat panjang sekali']], 0)[0][1], 'A – Uraian pekerjaan yang');
  assert.deepEqual([0, 25, 26, 27, 701, 702].map(colLetter), ['A', 'Z', 'AA', 'AB', 'ZZ', 'AAA']);
  assert.equal(headerGuess([['a'], ['b']]), 0);
});

test('group headings lose their list marker and capitals; totals, taxes and rows without volume are left out', () => {
  assert.equal(headingName('II. PEKERJAAN TANAH'), 'Pekerjaan Tanah');
  assert.equal(headingName('A) PEKERJAAN KUSEN, PINTU DAN JENDELA'), 'Pekerjaan Kusen, Pintu dan Jendela');
  assert.equal(headingName('3. Pekerjaan Atap'), 'Pekerjaan Atap');
  const ctx = loaded();
  const X = ahspIdx(ctx.rec.ahsp);
  const items = readWorkList(BQ, { hdr: 2, cu: 1, cs: 2, cv: 3, ck: -1, thr: 0.4 }, X);
  assert.deepEqual(items.map((x) => [x.g, x.d, x.v, x.a, x.how, x.sel]), [
    ['Pekerjaan Persiapan', 'Pembersihan lapangan', 120, '1.1.1.1', 'uraian', true],
    ['Pekerjaan Beton dan Pembesian', "Pengecoran beton f'c 25 MPa balok", 2.5, '2.2.1.3', 'uraian', true],
    ['Pekerjaan Beton dan Pembesian', 'Pembesian dengan besi polos', 1250, '2.3.1.1', 'uraian', true],
    ['Pekerjaan Beton dan Pembesian', 'Pekerjaan tak dikenal sama sekali', 1, '', '', false],
  ]);
  assert.equal(wlStatus(items), '4 item bervolume dalam 2 kelompok · 3 punya AHSP · 3 akan diimpor · baris kuning perlu dipilih AHSP-nya');
  items[3].a = '10.1.1';
  assert.equal(wlStatus(items), '4 item bervolume dalam 2 kelompok · 4 punya AHSP · 3 akan diimpor');
});

test('a code column wins over the word match; the threshold decides what is taken', () => {
  const ctx = loaded();
  const X = ahspIdx(ctx.rec.ahsp);
  const rows = [['Kode', 'Uraian', 'Satuan', 'Volume'], ['3.3.1.1', 'Sesuatu yang lain', 'm2', 4], ['9.9', 'Plesteran campuran', 'm2', 3]];
  const items = readWorkList(rows, { hdr: 0, cu: 1, cs: 2, cv: 3, ck: 0 }, X);
  assert.deepEqual([items[0].a, items[0].s, items[0].how], ['3.3.1.1', 1, 'kode']);
  assert.equal(items[1].how, 'uraian');
  const s = items[1].s;
  const strict = readWorkList(rows, { hdr: 0, cu: 1, cs: 2, cv: 3, ck: 0, thr: s + 0.01 }, X);
  assert.deepEqual([strict[1].a, strict[1].sel], ['', false]);
  assert.ok(strict[1].alt.length >= 1);
});

test('applying appends into sections by name, or replaces everything', () => {
  const ctx = loaded();
  ctx.rec.bag = [{ id: 'b1', n: 'Pekerjaan Persiapan' }];
  ctx.rec.rab = [{ id: 'r0', a: '1.1.1.1', v: 5, b: 'b1' }];
  const items = [
    { g: 'PEKERJAAN PERSIAPAN', d: 'Pembersihan 1 m2 lapangan', u: 'm2', v: 10.123456, a: '1.1.1.1', sel: true },
    { g: 'Pekerjaan Plester', d: 'Plester dinding dalam', u: 'm2', v: 3, a: '3.3.1.1', sel: true },
    { g: 'Pekerjaan Plester', d: 'Tanpa AHSP', u: 'm2', v: 3, a: '', sel: true },
    { g: 'Pekerjaan Plester', d: 'Tidak dipilih', u: 'm2', v: 3, a: '3.3.1.1', sel: false },
  ];
  const r = applyWorkList(ctx, items, {});
  assert.deepEqual(r, { n: 2, m: 2 });
  assert.equal(wlNotice(r), '2 pekerjaan diimpor, 2 baris dilewati. Periksa tab Validasi & audit.');
  assert.equal(ctx.rec.bag.length, 2);
  const [r0, r1, r2] = ctx.rec.rab;
  assert.equal(r0.id, 'r0');
  assert.deepEqual([r1.b, r1.v, r1.vs, r1.u], ['b1', 10.1235, 'impor Excel', undefined]);
  assert.deepEqual([r2.b, r2.u], [ctx.rec.bag[1].id, 'Plester dinding dalam']);
  assert.equal(new Set(ctx.rec.rab.map((x) => x.id)).size, 3);

  const again = applyWorkList(ctx, items.slice(1, 2), { replace: true });
  assert.deepEqual(again, { n: 1, m: 0 });
  assert.deepEqual(ctx.rec.bag.map((b) => b.n), ['Pekerjaan Plester']);
  assert.equal(ctx.rec.rab.length, 1);
  assert.equal(wlNotice(again), '1 pekerjaan diimpor. Periksa tab Validasi & audit.');
});
