import { test } from 'node:test';
import assert from 'node:assert/strict';
import { TPL } from '../../ui/legacy/data/tpl.js';
import { templates } from '../../ui/legacy/core/estimate/templates.js';
import { rawDb } from './shipped.js';

const HOUSE2 = ['Pekerjaan Persiapan', 'Pekerjaan Tanah', 'Pekerjaan Pondasi', 'Pekerjaan Struktur Lantai 1',
  'Pekerjaan Plat Lantai dan Tangga', 'Pekerjaan Struktur Lantai 2', 'Pekerjaan Dinding',
  'Pekerjaan Kusen, Pintu, Jendela, dan Kunci', 'Pekerjaan Atap', 'Pekerjaan Plafon', 'Pekerjaan Lantai dan Keramik',
  'Pekerjaan Sanitasi dan Plumbing', 'Pekerjaan Mekanikal dan Elektrikal', 'Pekerjaan Pengecatan'];

// key, name, floor area, sections with item counts
const EXPECTED = [
  ['r1', 'Rumah Tinggal 1 Lantai Tipe 45', 45, [['Pekerjaan Persiapan', 4], ['Pekerjaan Tanah', 6],
    ['Pekerjaan Pondasi', 2], ['Pekerjaan Beton Bertulang', 11], ['Pekerjaan Dinding', 3],
    ['Pekerjaan Kusen, Pintu, Jendela, dan Kunci', 9], ['Pekerjaan Atap', 5], ['Pekerjaan Plafon', 3],
    ['Pekerjaan Lantai dan Keramik', 6], ['Pekerjaan Sanitasi dan Plumbing', 12],
    ['Pekerjaan Mekanikal dan Elektrikal', 6], ['Pekerjaan Pengecatan', 4]]],
  ['r2', 'Rumah Tinggal 2 Lantai ±90 m²', 90, HOUSE2.map((n, i) => [n, [4, 7, 6, 13, 7, 9, 3, 9, 5, 3, 6, 14, 6, 4][i]])],
  ['gk2', 'Gedung Kantor 2 Lantai ±300 m²', 300, HOUSE2.map((n, i) => [n, [4, 6, 6, 13, 7, 9, 3, 9, 5, 3, 6, 12, 6, 4][i]])],
  ['rkb', 'Ruang Kelas Baru 2 Lokal (±170 m²)', 170, [['Pekerjaan Persiapan', 4], ['Pekerjaan Tanah', 6],
    ['Pekerjaan Pondasi', 2], ['Pekerjaan Beton Bertulang', 12], ['Pekerjaan Dinding', 3],
    ['Pekerjaan Kusen, Pintu, Jendela, dan Kunci', 7], ['Pekerjaan Atap', 4], ['Pekerjaan Plafon', 3],
    ['Pekerjaan Lantai', 3], ['Pekerjaan Mekanikal dan Elektrikal', 5], ['Pekerjaan Pengecatan', 4]]],
  ['rhb', 'Rehabilitasi Gedung ±150 m² (Atap, Plafon, Lantai, Cat)', 150, [['Pekerjaan Persiapan', 2],
    ['Pekerjaan Pembongkaran', 7], ['Pekerjaan Atap', 5], ['Pekerjaan Plafon', 3], ['Pekerjaan Dinding', 2],
    ['Pekerjaan Kusen, Pintu, dan Jendela', 5], ['Pekerjaan Lantai dan Sanitasi', 8],
    ['Pekerjaan Mekanikal dan Elektrikal', 3], ['Pekerjaan Pengecatan', 4]]],
  ['mck', 'Toilet Umum / MCK 4 Bilik (±24 m²)', 24, [['Pekerjaan Persiapan', 2], ['Pekerjaan Tanah dan Pondasi', 7],
    ['Pekerjaan Beton Bertulang', 9], ['Pekerjaan Dinding', 4], ['Pekerjaan Kusen dan Pintu', 3],
    ['Pekerjaan Atap dan Plafon', 6], ['Pekerjaan Lantai', 3], ['Pekerjaan Sanitasi dan Plumbing', 10],
    ['Pekerjaan Elektrikal dan Pengecatan', 7]]],
  ['pgr', 'Pagar Keliling 100 m dan Paving Halaman 400 m²', 400, [['Pekerjaan Persiapan', 2],
    ['Pekerjaan Pagar', 11], ['Pekerjaan Halaman', 7]]],
];

test('seven templates with their names, floor areas, sections and item counts', () => {
  assert.deepEqual(templates(TPL), EXPECTED.map(([k, n]) => [k, n]));
  for (const [k, n, ls, bag] of EXPECTED) {
    assert.deepEqual({ n: TPL[k].n, ls: TPL[k].ls }, { n, ls }, k);
    assert.deepEqual(TPL[k].bag.map(([s, items]) => [s, items.length]), bag, k);
  }
  const items = Object.values(TPL).flatMap((t) => t.bag.flatMap(([, i]) => i));
  assert.equal(items.length, 423);
});

test('every item is an existing analysis with a positive volume and its own description', () => {
  const codes = new Set(rawDb().a.map((a) => a[0]));
  for (const [k, t] of Object.entries(TPL)) {
    for (const [s, items] of t.bag) {
      for (const [code, v, u] of items) {
        assert.ok(codes.has(code), `${k} / ${s}: ${code}`);
        assert.ok(Number.isFinite(v) && v > 0, `${k} / ${s}: ${code} ${v}`);
        assert.ok(typeof u === 'string' && u.length > 3, `${k} / ${s}: ${code}`);
      }
    }
  }
});

test('the one-storey house starts with its released items', () => {
  const [prep, , found, concrete] = TPL.r1.bag;
  assert.deepEqual(prep[1], [
    ['1.1.3.1', 100, 'Pembersihan lahan dan pengupasan permukaan tanah'],
    ['1.1.4.2', 40, 'Pengukuran dan pemasangan bouwplank'],
    ['1.1.2.4', 4, 'Gudang bahan dan alat'],
    ['1.1.1.2', 15, 'Pagar sementara seng gelombang tinggi 2 m'],
  ]);
  assert.deepEqual(found[1], [
    ['2.2.2.1.1', 4.05, 'Aanstamping batu kosong bawah pondasi'],
    ['2.2.2.1.6', 14.2, 'Pondasi batu belah 1 SP : 4 PP'],
  ]);
  assert.deepEqual(concrete[1].slice(0, 3), [
    ['2.2.1.4.5', 1.35, "Beton sloof 15/20, f'c 20 MPa"],
    ['2.2.1.1.11', 199, 'Pembesian sloof 4Ø10, sengkang Ø8-15'],
    ['2.2.1.3.2', 18, 'Bekisting sloof'],
  ]);
});

test('volumes fit the unit of their analysis', () => {
  const unit = new Map(rawDb().a.map((a) => [a[0], a[2]]));
  for (const [k, t] of Object.entries(TPL)) {
    for (const [, items] of t.bag) {
      for (const [code, v] of items) {
        // counted things are whole; reinforcement is estimated to the kilogram
        if (['buah', 'Unit', 'titik', 'set', 'kg'].includes(unit.get(code))) assert.ok(Number.isInteger(v), `${k} ${code} ${v}`);
      }
    }
  }
});

test('automatic prices leave no component of any template unpriced, at any location', async () => {
  const { IKK } = await import('../../ui/legacy/data/ikk.js');
  const { ACU } = await import('../../ui/legacy/data/acu.js');
  const { applyAuto } = await import('../../ui/legacy/core/prices/prices.js');
  const { hsdOf, ahspOf } = await import('../../ui/legacy/core/estimate/record.js');
  const { loadedCtx } = await import('./shipped.js');
  for (const loc of ['Kota Surabaya', 'Kab. Puncak', 'Kab. Merauke']) {
    const ctx = loadedCtx();
    ctx.rec.set.loc = loc;
    applyAuto(ctx, { IKK, ACU }, true);
    for (const [key, t] of Object.entries(TPL)) {
      const missing = new Set();
      for (const [, items] of t.bag) {
        for (const [code] of items) {
          for (const c of ahspOf(ctx, code).c) if (!(hsdOf(ctx, c.k)?.h > 0)) missing.add(c.k);
        }
      }
      assert.deepEqual([...missing], [], `${key} ${loc}`);
    }
  }
});
