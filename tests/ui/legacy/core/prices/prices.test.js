import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createCtx, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import {
  ikkOf, ikkRows, locIkk, acuIdx, acuPrice, rnd, locPrice, applyAuto, autoMsg, isAutoP, hsSrc,
  setSa, setOwnSrc, setPrice, setAcu, acuMatches, clearAuto, hsdDelete, hsdRecode, importPrices,
  hsdList, hsdUsed, hsdSet, isDbCode,
} from '../../../../../ui/legacy/core/prices/prices.js';

const IKK = [
  { p: 'Jawa Timur', l: [['Kota Surabaya', 100], ['Kab. Malang', 96.5]] },
  { p: 'Papua Selatan', l: [['Kab. Merauke', 139.06]] },
];
const ACU = [
  ['Pekerja', 'OH', 140000, '^pekerja\\b'],
  ['Semen Portland', 'kg', 1500, 'semen portland|^semen \\((pc|sp)\\)'],
  ['Pasir beton', 'm3', 330000, 'pasir beton'],
  ['Pasir beton', 'kg', 235, 'pasir beton'],
  ['Air', 'liter', 50, '^air\\b'],
  ['Kloset duduk', 'unit', 2500000, 'kloset duduk'],
];
const ref = { IKK, ACU, IKK_SRC: { n: 'IKK BPS', y: 2024, ref: 'Kota Surabaya' } };

function project(hsd, set = {}) {
  const db = { DBK: new Set(['L.01', 'M.0134', 'M.0005']) };
  const ctx = createCtx(db, { set: { oh: 10, ppn: 11, ...set }, hsd, ahsp: [], rab: [] });
  return ctx;
}
const entry = (k, n, s, h = 0, extra = {}) => ({ k, n, s, h, ...extra });

test('location index: table, own index and fallbacks to 100', () => {
  assert.equal(ikkOf(IKK, 'Kab. Merauke'), 139.06);
  assert.equal(ikkOf(IKK, 'kab. merauke'), undefined, 'names are exact keys');
  assert.equal(ikkRows(IKK).length, 3);
  const cases = [
    [{}, 100], [{ loc: 'Kab. Merauke' }, 139.06], [{ loc: 'Kota Atlantis' }, 100],
    [{ loc: '_lain', ikk: '105,2' }, 105.2], [{ loc: '_lain', ikk: '' }, 100], [{ loc: '_lain', ikk: '0' }, 100],
    [{ loc: '_lain', ikk: 'abc' }, 100], [{ loc: '_lain', ikk: '-20' }, 100],
  ];
  for (const [set, want] of cases) assert.equal(locIkk(set, IKK), want, JSON.stringify(set));
});

test('matching a basic price to a reference price by unit and name', () => {
  const cases = [
    [entry('M.0134', 'Semen Portland (PC)', 'kg'), 1],
    [entry('M.0005', 'Semen  (PC)', 'Kg'), 1],
    [entry('M.1', 'Pasir Beton', 'm3'), 2],
    [entry('M.2', 'Pasir beton', 'm³'), 2],
    [entry('M.3', 'Pasir beton', 'kg'), 3],
    [entry('M.4', 'Pasir beton', 'zak'), -1],
    [entry('M.5', 'Kloset duduk', 'Unit'), 5],
    [entry('L.01', 'Pekerja', 'OH'), 0],
    [entry('L.09', 'Pekerjaan tanah', 'OH'), -1],
    // "buah", "unit", "bh" and "pcs" count the same thing
    [entry('M.6', 'Kloset duduk', 'buah'), 5],
    [entry('M.7', 'Kloset duduk', 'Pcs'), 5],
    [entry('M.8', 'Kloset duduk', 'set'), -1],
  ];
  for (const [e, want] of cases) assert.equal(acuIdx(e, ACU), want, e.n + ' ' + e.s);
});

test('an entry naming one whole component wins over a general entry before it', () => {
  const acu = [...ACU, ['Semen Portland (PC) sourced', 'kg', 1720, '^semen portland \\(pc\\)$']];
  const cases = [
    [entry('M.0134', 'Semen Portland (PC)', 'kg'), 6],
    [entry('M.0135', 'semen  portland (PC)', 'KG'), 6],
    [entry('M.0136', 'Semen Portland (PC) putih', 'kg'), 1],
    [entry('M.0137', 'Semen Portland (PC)', 'zak'), -1],
  ];
  for (const [e, want] of cases) assert.equal(acuIdx(e, acu), want, e.n + ' ' + e.s);
});

test('location price rounding', () => {
  const cases = [[2085.9, 2100], [999.4, 999], [999.5, 1000], [1049.99, 1000], [1050, 1100], [50, 50], [0.4, 0]];
  for (const [x, want] of cases) assert.equal(rnd(x), want, String(x));
  const ctx = project([]);
  assert.equal(locPrice(ctx, ACU, 1, 139.06), 2100);
  assert.equal(locPrice(ctx, ACU, 4, 100), 50);
  // 250 × 101 / 100 is 252,5 exactly on paper; it must not fall to 252 through float noise.
  assert.equal(locPrice(ctx, [['x', 'kg', 250, 'x']], 0, 101), 253);
});

test('automatic prices at two locations; manual prices kept unless overwriting', () => {
  const hsd = [
    entry('L.01', 'Pekerja', 'OH'),
    entry('M.0134', 'Semen Portland (PC)', 'kg', 2000),
    entry('M.1', 'Pasir beton', 'm3', 0),
    entry('M.2', 'Air', 'liter', 0),
    entry('M.9', 'Bahan tanpa acuan', 'kg', 0),
  ];
  const ctx = project(hsd, { loc: 'Kab. Merauke', sa: { 'M.1': 'Impor daftar harga (CSV): a.csv' } });
  let r = applyAuto(ctx, ref, false);
  assert.deepEqual(r, { n: 3, s: 1 });
  assert.deepEqual(hsd.map((e) => [e.h, e.a]), [[194700, 1], [2000, undefined], [458900, 1], [70, 1], [0, undefined]]);
  assert.equal(ctx.rec.set.sa['M.1'], undefined, 'the import origin goes with an automatic price');
  assert.equal(autoMsg(ctx.rec.set, r), '3 harga diisi otomatis untuk Kab. Merauke.\n1 harga manual tidak ditimpa.');

  // Another location re-prices the automatic ones; the manual price stays.
  ctx.rec.set.loc = 'Kota Surabaya';
  r = applyAuto(ctx, ref, false);
  assert.deepEqual(r, { n: 3, s: 1 });
  assert.deepEqual(hsd.map((e) => e.h), [140000, 2000, 330000, 50, 0]);
  assert.equal(autoMsg(ctx.rec.set, r).split('\n')[0], '3 harga diisi otomatis untuk Kota Surabaya.');

  // A manual price within 0,5 of the location price counts as automatic and is marked.
  hsd[1].h = 1500.4;
  assert.deepEqual(applyAuto(ctx, ref, false), { n: 4, s: 0 });
  assert.equal(hsd[1].a, 1);

  // Overwriting on request.
  hsd[1].h = 2000;
  delete hsd[1].a;
  assert.deepEqual(applyAuto(ctx, ref, true), { n: 4, s: 0 });
  assert.equal(hsd[1].h, 1500);

  ctx.rec.set.loc = '_lain';
  ctx.rec.set.ikk = '0';
  assert.equal(autoMsg(ctx.rec.set, applyAuto(ctx, ref, false)), '4 harga diisi otomatis untuk lokasi lain.');
});

test('automatic status and the price source trail', () => {
  const hsd = [
    entry('M.0134', 'Semen Portland', 'kg', 2100, { a: 1 }),
    entry('L.01', 'Pekerja', 'OH', 194700),      // filled before the mark existed
    entry('M.1', 'Pasir beton', 'm3', 1000),     // typed
    entry('M.2', 'Air', 'liter', 0),
    entry('M.3', 'Bahan', 'kg', 700),
  ];
  const ctx = project(hsd, { loc: 'Kab. Merauke' });
  assert.deepEqual(hsd.map((e) => isAutoP(ctx, ref, e)), [true, true, false, false, false]);
  setSa(ctx, 'M.3', 'Impor daftar harga (CSV): hspk.csv');
  assert.deepEqual(hsd.map((e) => hsSrc(ctx, ref, e)), [
    'Harga acuan × IKK BPS 2024 Kab. Merauke (139,06) ÷ 100',
    'Harga acuan × IKK BPS 2024 Kab. Merauke (139,06) ÷ 100',
    'Estimasi', '', 'Impor daftar harga (CSV): hspk.csv',
  ]);
  setOwnSrc(ctx, 'M.0134', '  SSH Merauke 2026 ');
  assert.equal(hsSrc(ctx, ref, hsd[0]), 'SSH Merauke 2026', 'own text wins');
  setOwnSrc(ctx, 'M.0134', ' ');
  assert.equal(ctx.rec.set.src['M.0134'], undefined);
  setSa(ctx, 'M.3', '');
  assert.equal(hsSrc(ctx, ref, hsd[4]), 'Estimasi');

  ctx.rec.set.loc = '_lain';
  ctx.rec.set.ikk = '110';
  assert.equal(hsSrc(ctx, ref, hsd[0]), 'Harga acuan × IKK BPS 2024 lokasi proyek (110) ÷ 100');
  delete ctx.rec.set.loc;
  assert.deepEqual(hsd.map((e) => isAutoP(ctx, ref, e)), [false, false, false, false, false], 'no location, nothing automatic');

  // Typing a price ends the automatic and imported state.
  ctx.rec.set.loc = 'Kab. Merauke';
  setSa(ctx, 'M.0134', 'x');
  setPrice(ctx, hsd[0], 'Rp 2.250');
  assert.deepEqual([hsd[0].h, hsd[0].a, ctx.rec.set.sa['M.0134']], [2250, undefined, undefined]);
});

test('reference corrections change location prices only when applied again', () => {
  const hsd = [entry('M.0134', 'Semen Portland', 'kg'), entry('M.0005', 'Semen (PC)', 'kg')];
  const ctx = project(hsd, { loc: 'Kota Surabaya' });
  applyAuto(ctx, ref, false);
  setAcu(ctx, ACU, 1, 1600);
  assert.equal(acuPrice(ctx, ACU, 1), 1600);
  assert.equal(locPrice(ctx, ACU, 1, 100), 1600);
  assert.equal(hsd[0].h, 1500);
  assert.equal(isAutoP(ctx, ref, hsd[0]), true, 'the mark keeps it automatic');
  applyAuto(ctx, ref, false);
  assert.equal(hsd[0].h, 1600);
  assert.deepEqual(acuMatches(hsd, ACU), [0, 2, 0, 0, 0, 0]);
  for (const v of [0, 1500, -3]) {
    setAcu(ctx, ACU, 1, 1600);
    setAcu(ctx, ACU, 1, v);
    assert.equal(1 in ctx.rec.acu, false, 'correction ' + v + ' removed');
  }
  assert.equal(clearAuto(ctx), 2);
  assert.deepEqual(hsd.map((e) => [e.h, e.a]), [[0, undefined], [0, undefined]]);
});

test('deleting and recoding entries', () => {
  const hsd = [entry('M.0005', 'Semen', 'kg'), entry('Kost-2', 'Cat khusus', 'kg', 5, { t: 'B' }), entry('X-1', 'Baut', 'bh')];
  const ctx = project(hsd, { src: { 'Kost-2': 'toko' }, sa: { 'Kost-2': 'impor' } });
  ctx.rec.ahsp = [
    { k: '2.2.1', n: 'Beton', s: 'm3', c: [{ k: 'M.0005', q: 1 }] },
    { k: '3.1', n: 'Plester', s: 'm2', c: [{ k: 'M.0005', q: 2 }, { k: 'X-1', q: 1 }] },
    { k: 'AM.001', n: 'Manual', s: 'm2', u: 1, c: [{ k: 'X-1', q: 3 }] },
  ];
  assert.equal(hsdDelete(ctx, 'M.0005'), 'M.0005 masih dipakai di AHSP 2.2.1, 3.1. Hapus dulu dari AHSP tersebut.');
  assert.equal(hsd.length, 3);
  assert.equal(hsdDelete(ctx, 'Kost-2'), '');
  assert.deepEqual(hsd.map((e) => e.k), ['M.0005', 'X-1']);
  assert.deepEqual([ctx.rec.set.src, ctx.rec.set.sa], [{}, {}], 'no stale source for a reused custom code');

  const cases = [
    ['X-1', ' X-1 ', { ok: false, msg: '' }],
    ['M.0005', 'M.9', { ok: false, msg: 'Kode bawaan database tidak bisa diubah.' }],
    ['X-1', '  ', { ok: false, msg: 'Kode tidak boleh kosong.' }],
    ['X-1', 'M.0005', { ok: false, msg: 'Kode M.0005 sudah dipakai komponen lain. Pakai kode lain.' }],
    ['X-1', 'BAUT-1', { ok: true, msg: 'Kode diganti, 2 komponen AHSP ikut diperbarui.' }],
  ];
  for (const [from, to, want] of cases) {
    assert.deepEqual(hsdRecode(ctx, hsd.find((e) => e.k === from), to), want, from + '→' + to);
  }
  assert.deepEqual(ctx.rec.ahsp.map((a) => a.c.map((c) => c.k)), [['M.0005'], ['M.0005', 'BAUT-1'], ['BAUT-1']]);
  hsd.push(entry('Y', 'Lain', 'bh'));
  assert.deepEqual(hsdRecode(ctx, hsd[2], 'Z'), { ok: true, msg: 'Kode diganti.' });
  assert.equal(isDbCode(ctx, 'M.0005'), true);
  assert.equal(isDbCode(ctx, 'Z'), false);
});

test('imported price rows update or append, and record their origin', () => {
  const hsd = [entry('M.0134', 'Semen Portland', 'kg', 2100, { a: 1 })];
  const ctx = project(hsd);
  const n = importPrices(ctx, [
    { k: 'M.0134', n: 'Semen PC 50 kg', s: 'kg', h: 1800 },
    { k: 'B-7', n: 'Batu alam', s: 'm2', h: 250000 },
    { k: '', n: 'tanpa kode', s: 'm2', h: 1 },
  ], 'hspk.csv');
  assert.equal(n, 2);
  assert.deepEqual(hsd, [
    { k: 'M.0134', n: 'Semen PC 50 kg', s: 'kg', h: 1800 },
    { k: 'B-7', n: 'Batu alam', s: 'm2', h: 250000 },
  ]);
  assert.deepEqual(ctx.rec.set.sa, { 'M.0134': 'Impor daftar harga (CSV): hspk.csv', 'B-7': 'Impor daftar harga (CSV): hspk.csv' });
});

test('price list for modules: list, used codes and prices set from outside', () => {
  const hsd = [
    entry('L.01', 'Pekerja', 'OH', 140000, { a: 1 }),
    entry('M.0134', 'Semen Portland', 'kg', 0),
    entry('Kost-1', 'Upah las', 'OH', 0, { t: 'A' }),
    entry('E.01', 'Molen', 'hari', 0),
  ];
  const ctx = project(hsd, { loc: 'Kota Surabaya' });
  ctx.rec.ahsp = [
    { k: 'A', n: 'a', s: 'm3', c: [{ k: 'L.01', q: 1 }, { k: 'M.0134', q: 2 }] },
    { k: 'B', n: 'b', s: 'm2', c: [{ k: 'E.01', q: 1 }, { k: 'L.01', q: 1 }] },
    { k: 'C', n: 'c', s: 'm2', c: [{ k: 'Kost-1', q: 1 }] },
  ];
  ctx.rec.rab = [{ a: 'A', v: 1 }, { a: 'B', v: 2 }, { a: 'A', v: 3 }, { a: 'ZZ', v: 1 }];
  buildHM(ctx);
  assert.deepEqual(hsdUsed(ctx), ['L.01', 'M.0134', 'E.01']);
  assert.deepEqual(hsdList(ctx, ref).map((x) => [x.k, x.t, x.h, x.auto, x.src]), [
    ['L.01', 'A', 140000, true, 'Harga acuan × IKK BPS 2024 Kota Surabaya (100) ÷ 100'],
    ['M.0134', 'B', 0, false, ''],
    ['Kost-1', 'A', 0, false, ''],
    ['E.01', 'C', 0, false, ''],
  ]);

  const long = 'x'.repeat(250);
  const n = hsdSet(ctx, [
    { k: 'L.01', h: 150000.456, src: 'SSH 2026' },
    { k: 'M.0134', h: 1650, src: long },
    { k: 'E.01', h: -1 },
    { k: 'Kost-1', h: '5000' },
    { k: 'M.404', h: 10 },
    { k: 'E.01', h: NaN },
    null,
  ]);
  assert.equal(n, 2);
  assert.deepEqual([hsd[0].h, hsd[0].a, ctx.rec.set.src['L.01']], [150000.46, undefined, 'SSH 2026']);
  assert.equal(ctx.rec.set.src['M.0134'].length, 200);
  assert.deepEqual([hsd[2].h, hsd[3].h], [0, 0]);
});
