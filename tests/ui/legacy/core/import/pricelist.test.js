import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  sshHeader, sshGuess, sshRows, sshStatus, applySsh, sshNotice, stem, best,
} from '../../../../../ui/legacy/core/import/pricelist.js';
import { colChoices } from '../../../../../ui/legacy/core/import/worklist.js';
import { hsSrc } from '../../../../../ui/legacy/core/prices/prices.js';
import { loaded } from '../mini-db.js';

const SSH = [
  ['STANDAR SATUAN HARGA KABUPATEN CONTOH 2026'],
  ['No', 'NAMA BARANG', 'Spesifikasi', 'SATUAN', 'HARGA (Rp)'],
  [1, 'Semen Portland', '50 kg', 'zak', 'Rp 78.000'],
  [2, 'Semen Portland', 'curah', 'kg', 'Rp 1.650'],
  [3, 'Pasir pasang', '', 'm3', 285000.4],
  [4, 'Bata merah', '', 'bh', 900],
  [5, 'Bata merah lokal', '', 'buah', 850],
  [6, 'Batu kali', '', 'm3', 0],
  [7, '', '', 'm3', 1000],
];

test('header, columns and matching by words and unit', () => {
  assert.equal(sshHeader(SSH), 1);
  assert.equal(sshHeader([['a'], ['b']]), 0);
  assert.deepEqual(sshGuess(SSH, 1), { cu: 1, cs: 3, ch: 4 });
  assert.equal(colChoices(SSH, 1, { upto: 50, name: (i) => String(i + 1) })[1][1], '2 – NAMA BARANG');
  const ctx = loaded();
  const list = sshRows(SSH, { hdr: 1, cu: 1, cs: 3, ch: 4 }, ctx.rec.hsd);
  assert.deepEqual(list.map((x) => [x.d, x.u, x.h, x.k, x.sel]), [
    ['Semen Portland', 'zak', 78000, '', false], // cement per bag does not match the price in kg
    ['Semen Portland', 'kg', 1650, 'M.0001', true],
    ['Pasir pasang', 'm3', 285000.4, 'M.0002', true],
    ['Bata merah', 'bh', 900, '', false],
    ['Bata merah lokal', 'buah', 850, 'M.0003', true],
  ]);
  assert.ok(list.every((x) => x.s <= 1));
  assert.equal(sshStatus(list), '5 baris harga, 3 cocok dengan komponen aplikasi, 3 dipilih.');
  // a score below 0.6 is not taken: one shared word of four
  assert.ok(best([{ e: { k: 'X' }, t: new Set(['semen']), u: 'kg' }], 'semen putih instan khusus', 'kg').s < 0.6);
});

test('applying sets whole rupiah, drops the automatic mark, records the file; the last row of a code wins', () => {
  const ctx = loaded();
  const cem = ctx.rec.hsd.find((e) => e.k === 'M.0001');
  cem.a = 1;
  const list = [
    { k: 'M.0001', h: 1650.6, sel: true },
    { k: 'M.0002', h: 285000, sel: false },
    { k: 'M.0001', h: 1700.2, sel: true },
    { k: '', h: 5, sel: true },
  ];
  const n = applySsh(ctx, list, 'C:\\data\\SSH Kab. Contoh 2026.xlsx');
  assert.equal(n, 1);
  assert.equal(sshNotice(n), '1 harga dasar diperbarui dari file HSPK/SSH.');
  assert.equal(cem.h, 1700);
  assert.equal(cem.a, undefined);
  assert.equal(hsSrc(ctx, { IKK: {}, ACU: [] }, cem), 'HSPK/SSH: SSH Kab. Contoh 2026');
  assert.equal(stem('daftar.harga.csv'), 'daftar.harga');
});
