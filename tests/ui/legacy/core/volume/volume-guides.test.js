import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  unz, vgKey, VGI, VGU, VGD, vgItem, exProduct, exAddable, calcKinds, hintOff,
} from '../../../../../ui/legacy/core/volume/volume-guides.js';

test('unit normalisation and unit groups', () => {
  const cases = [
    ["m'", 'm', 'm'], ['m³', 'm3', 'm3'], ['M2', 'm2', 'm2'], ['m²', 'm2', 'm2'], ['Unit', '', 'bh'],
    ['m’', 'm', 'm'], ['kg', 'kg', 'kg'], [' Kg. ', 'kg', 'kg'], ['meter', 'meter', 'm'],
    ['m/bh', 'mbh', 'bh'], ['buah', 'buah', 'bh'], ['ls', 'ls', 'bh'], [undefined, '', 'bh'],
  ];
  for (const [u, norm, key] of cases) {
    assert.equal(unz(u), norm, String(u));
    assert.equal(vgKey(u), key, String(u));
  }
});

test('the guide table is complete: 48 entries, four hints each, and an example that reads', () => {
  assert.equal(VGI.length, 48);
  for (const e of VGI) {
    assert.ok(e.t && e.f && e.note, e.t);
    assert.equal(e.h.length, 4, e.t);
    assert.ok(exProduct(e.ex), e.t + ' has example values');
  }
  assert.deepEqual(VGI.filter((e) => e.calc).map((e) => [e.t, e.calc]),
    [['Pembesian', 'bs'], ['Bekisting', 'bk'], ['Cat kayu / kusen', 'cs']]);
  assert.deepEqual(VGD.groups.map((g) => [g.k, g.w.length]), [['m3', 9], ['m2', 9], ['m', 5], ['kg', 2], ['bh', 3]]);
  assert.equal(VGD.groups[0].w[0][0], 'Galian tanah pondasi menerus (penampang trapesium)');
  assert.equal(VGD.groups[0].w[8][0], 'Timbunan / peninggian lantai');
  assert.equal(VGD.groups[1].w[0][0], 'Pasangan dinding bata / batako');
  assert.equal(VGD.groups[1].w[8][0], 'Pembersihan lahan');
});

test('guide matching by description and unit, in table order', () => {
  const A = (n, s) => ({ k: 'x', n, s });
  const cases = [
    // [analysis, row description, expected title]
    [A('Galian tanah biasa sedalam 1 m', 'm3'), undefined, 'Galian tanah pondasi menerus'],
    [A('Galian tanah untuk pondasi telapak', 'm3'), undefined, 'Galian pondasi telapak'],
    [A('Pemadatan tanah', 'm3'), undefined, 'Pemadatan tanah'],
    [A('Pemadatan tanah', 'm2'), undefined, 'Pemadatan permukaan'],
    // "pemadatan" only counts at the start of the text.
    [A('Pasir urug dengan pemadatan', 'm3'), undefined, 'Urugan pasir / lantai kerja'],
    // Entry 10 (m') catches an m3 "kolom praktis" before the concrete column entry.
    [A('Beton kolom praktis', 'm3'), undefined, "Kolom / balok praktis (m')"],
    [A('Pengecoran kolom beton mutu f\'c 20 MPa', 'm3'), undefined, 'Beton kolom'],
    // "cor " needs a whole word: "koran" or "corak" do not make concrete, "cor" at the end does.
    [A('Pekerjaan cor', 'm3'), undefined, 'Beton'],
    [A('Pekerjaan corak tiang', 'm3'), undefined, 'Volume (m³)'],
    [A('Pembesian dengan besi polos', 'kg'), undefined, 'Pembesian'],
    [A('Pemasangan 1 m2 dinding bata merah 1:4', 'm2'), undefined, 'Pasangan dinding'],
    [A('Pengecatan kusen kayu', 'm²'), undefined, 'Cat kayu / kusen'],
    [A('Pemasangan 1 m\' kusen aluminium', "m'"), undefined, "Kusen aluminium / kayu (m')"],
    [A('Pemasangan kusen kayu', 'm3'), undefined, 'Kusen kayu (m³)'],
    [A('Pemasangan 1 buah kloset duduk', 'buah'), undefined, 'Pekerjaan bersatuan buah/unit/titik'],
    [A('Pemasangan instalasi listrik', 'Unit'), undefined, 'Pekerjaan bersatuan buah/unit/titik'],
    [A('Sesuatu yang lain', 'm2'), undefined, 'Luas (m²)'],
    [A('Sesuatu yang lain', 'kg'), undefined, 'Berat (kg)'],
    [A('Sesuatu yang lain', 'hari'), undefined, 'Jumlah'],
    // The row's own description is tried first, then the analysis description.
    [A('Pemasangan 1 m2 lantai keramik 40x40', 'm2'), 'Keramik dinding KM', 'Keramik dinding'],
    [A('Pemasangan 1 m2 lantai keramik 40x40', 'm2'), 'Ruang tamu', 'Lantai keramik / granit'],
    [A('Plesteran 1:4 tebal 15 mm', 'm2'), '', 'Plesteran'],
  ];
  for (const [a, d, title] of cases) assert.equal(vgItem(a, d).t, title, a.n + ' / ' + d);
  assert.equal(vgItem(null, 'galian'), null, 'no analysis, no guide');
  assert.equal(vgItem(A('x', 'm3'), 'y'), VGU.m3);
});

test('example product and calculator buttons', () => {
  const roof = VGI.find((e) => e.t === 'Atap / rangka atap');
  const p = exProduct(roof.ex);
  assert.deepEqual(p.vals, ['1', '10', '8', '1,155']);
  assert.ok(Math.abs(p.v - 92.4) < 1e-9);
  assert.equal(exProduct({ d: 'x', n: '', p: '', l: '', t: '' }), null);
  const leaf = VGI.find((e) => e.t === 'Daun pintu / jendela');
  assert.ok(Math.abs(exProduct(leaf.ex).v - 10.08) < 1e-9, 'an empty length is skipped');
  assert.equal(exAddable({ n: '', p: '', l: '1', t: '2' }), false);
  assert.equal(exAddable(leaf.ex), true);
  assert.equal(hintOff('kosongkan'), true);
  assert.equal(hintOff('— tidak dipakai'), true);
  assert.equal(hintOff('panjang'), false);

  const cases = [
    [{ n: 'Pembesian 10 kg dengan besi polos', s: 'kg' }, ['bs']],
    [{ n: 'Pemasangan wiremesh', s: 'Kg' }, ['bs']],
    [{ n: 'Pemasangan bekisting kolom', s: 'm2' }, ['bk']],
    [{ n: 'Pemasangan bekisting kayu', s: 'm²' }, ['bk', 'cs']],
    [{ n: 'Pengecatan kusen', s: 'm2' }, ['cs']],
    [{ n: 'Pembesian', s: 'm2' }, []],
    [{ n: 'Galian', s: 'm3' }, []],
  ];
  for (const [a, want] of cases) assert.deepEqual(calcKinds(a), want, a.n);
  assert.deepEqual(calcKinds(null), []);
});
