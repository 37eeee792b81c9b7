import { test } from 'node:test';
import assert from 'node:assert/strict';
import { IKK } from '../../ui/legacy/data/ikk.js';
import { ikkOf, locIkk } from '../../ui/legacy/core/prices/prices.js';

const PROVINCES = [
  'Aceh', 'Sumatera Utara', 'Sumatera Barat', 'Riau', 'Kepulauan Riau', 'Jambi', 'Sumatera Selatan',
  'Kepulauan Bangka Belitung', 'Bengkulu', 'Lampung', 'DKI Jakarta', 'Jawa Barat', 'Banten', 'Jawa Tengah',
  'DI Yogyakarta', 'Jawa Timur', 'Bali', 'Nusa Tenggara Barat', 'Nusa Tenggara Timur', 'Kalimantan Barat',
  'Kalimantan Tengah', 'Kalimantan Selatan', 'Kalimantan Timur', 'Kalimantan Utara', 'Sulawesi Utara',
  'Gorontalo', 'Sulawesi Tengah', 'Sulawesi Barat', 'Sulawesi Selatan', 'Sulawesi Tenggara', 'Maluku',
  'Maluku Utara', 'Papua', 'Papua Barat', 'Papua Barat Daya', 'Papua Tengah', 'Papua Pegunungan', 'Papua Selatan',
];

test('the 38 provinces stand in their fixed order with all 514 regencies and cities', () => {
  assert.deepEqual(IKK.map((g) => g.p), PROVINCES);
  const names = IKK.flatMap((g) => g.l.map(([n]) => n));
  assert.equal(names.length, 514);
  assert.equal(new Set(names).size, names.length);
  for (const n of names) assert.match(n, /^(Kab\.|Kota) \S/, n);
  for (const g of IKK) {
    const kinds = g.l.map(([n]) => (n.startsWith('Kota') ? 0 : 1));
    assert.deepEqual(kinds, [...kinds].sort(), `${g.p}: cities before regencies`);
  }
});

test('released locations keep their released names and indices', () => {
  const released = [
    ['Kota Surabaya', 100], ['Kota Jakarta Pusat', 119.26], ['Kota Bandung', 119.75],
    ['Kab. Penajam Paser Utara (IKN)', 119.59], ['Kab. Merauke', 139.06], ['Kab. Mimika (Timika)', 118.63],
    ['Kab. Belu', 76.68], ['Kab. Puncak', 361.36],
  ];
  for (const [n, v] of released) assert.equal(ikkOf(IKK, n), v, n);
  assert.equal(locIkk({ loc: 'Kab. Merauke' }, IKK), 139.06);
});

test('indices are on the Surabaya reference, two decimals, within the table range', () => {
  const all = IKK.flatMap((g) => g.l.map(([, v]) => v));
  assert.equal(Math.min(...all), 76.68);
  assert.equal(Math.max(...all), 361.36);
  for (const v of all) assert.equal(Math.round(v * 100) / 100, v);
  // Kota Banjarmasin is the 2024 publication's 100; on the Surabaya reference it is 100 / 1.0254.
  assert.equal(ikkOf(IKK, 'Kota Banjarmasin'), 97.52);
});
