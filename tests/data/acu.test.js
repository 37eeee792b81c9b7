import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ACU } from '../../ui/legacy/data/acu.js';
import { IKK } from '../../ui/legacy/data/ikk.js';
import { acuIdx, applyAuto } from '../../ui/legacy/core/prices/prices.js';
import { hsdOf } from '../../ui/legacy/core/estimate/record.js';
import { rawDb, loadedCtx } from './shipped.js';

const norm = (n) => n.toLowerCase().replace(/\s+/g, ' ').trim();

test('the 162 released entries keep their positions; every entry is priced with its source', () => {
  // a user's corrected reference price is stored by position
  assert.deepEqual([ACU[0][0], ACU[27][0], ACU[161][0]], ['Pekerja', 'Baja tulangan polos', 'Compressor']);
  assert.ok(ACU.length > 162);
  for (const [desc, unit, price, pattern, src] of ACU) {
    assert.ok(desc && unit, desc);
    assert.ok(Number.isInteger(price) && price > 0, `${desc} ${price}`);
    assert.doesNotThrow(() => new RegExp(pattern), desc);
    assert.ok(src && src.length > 10, `${desc} source`);
  }
});

test('the released prices stand as released', () => {
  const at = (desc, unit) => ACU.find(([d, u]) => d === desc && u === unit)[2];
  const cases = [
    ['Pekerja', 'OH', 140000], ['Tukang', 'OH', 160000], ['Kepala tukang', 'OH', 175000], ['Mandor', 'OH', 190000],
    ['Semen Portland', 'kg', 1500], ['Pasir beton', 'm3', 330000], ['Pasir beton', 'kg', 235],
    ['Bata merah', 'buah', 900], ['Baja tulangan sirip / ulir', 'kg', 14000], ['Kayu kelas II', 'm3', 4500000],
    ["Beton ready mix f'c 25 MPa", 'm3', 1120000], ['Keramik 40×40', 'buah', 8500], ['Paku (umum)', 'kg', 22000],
    ['Excavator', 'jam', 450000], ['Air', 'liter', 50],
  ];
  for (const [d, u, p] of cases) assert.equal(at(d, u), p, d);
});

test('every pattern finds a component name of the shipped database', () => {
  const names = rawDb().h.map(([, n]) => norm(n));
  const lost = ACU.filter(([, , , p]) => !names.some((n) => new RegExp(p).test(n))).map(([d]) => d);
  assert.deepEqual(lost, []);
});

test('the main materials of the database are priced by the entry meant for them', () => {
  const cases = [
    [{ n: 'Semen Portland (PC)', s: 'kg' }, 'Semen Portland'],
    [{ n: 'Pasir Beton', s: 'm3' }, 'Pasir beton'],
    [{ n: 'Pasir Beton', s: 'kg' }, 'Pasir beton'],
    [{ n: 'Beton ready mix f’c 20 MPa', s: 'm3' }, "Beton ready mix f'c 17–21 MPa"],
    [{ n: 'Keramik Lantai uk. 40 x 40 cm', s: 'buah' }, 'Keramik 40×40'],
    [{ n: 'Kayu Kaso 5/7 kelas II', s: 'm3' }, 'Kayu kelas II'],
    [{ n: 'Paku 5 – 10 cm', s: 'kg' }, 'Paku'],
    [{ n: 'Tukang', s: 'OH' }, 'Tukang'],
    [{ n: 'Pasir uruk', s: 'm3' }, 'Pasir urug'],
    [{ n: 'PIPA PVC AW ; DN. 1/2" (15 mm) dan aksesoris', s: "m'" }, 'Pipa PVC ½"'],
    [{ n: 'PIPA PVC AW ; DN. 2- 1/2" (65 mm) dan aksesoris', s: "m'" }, 'Pipa PVC 2½"'],
    [{ n: 'Pipa PVC AW ; DN. 2" (50 mm) + fitting & aksesoris', s: "m'" }, 'Pipa PVC 2"'],
    [{ n: 'Tangki Toren Kapasitas 0,7 m3 + Material Bantu / Aksesoris', s: 'Unit' }, 'Tangki toren 0,7 m³'],
    [{ n: 'Floor Drain', s: 'unit' }, 'Floor drain'],
    [{ n: 'Nok Genteng Beton', s: 'buah' }, 'Nok genteng beton'],
    [{ n: 'Genteng Beton', s: 'buah' }, 'Genteng beton'],
    [{ n: 'Plint Keramik uk. 10 s.d. 15 cm x 20 cm', s: 'buah' }, 'Plint keramik 10×20'],
  ];
  for (const [e, want] of cases) {
    const i = acuIdx(e, ACU);
    assert.ok(i >= 0, e.n);
    assert.equal(ACU[i][0], want, e.n);
  }
  assert.equal(acuIdx({ n: 'Pasir Beton', s: 'liter' }, ACU), -1);
  // a 6 m3 tank has no price of a smaller one
  assert.equal(acuIdx({ n: 'Tangki Toren Kapasitas 6 m3 + Material Bantu / Aksesoris', s: 'Unit' }, ACU), -1);
});

test('automatic prices fill the wall analysis of a fresh project at Kab. Merauke', () => {
  const ctx = loadedCtx();
  ctx.rec.set.loc = 'Kab. Merauke';
  const r = applyAuto(ctx, { IKK, ACU }, false);
  assert.ok(r.n > 300, `${r.n} filled`);
  const price = (k) => hsdOf(ctx, k).h;
  assert.equal(price('M.0134'), 2100); // 1500 × 1.3906 = 2085.9
  for (const k of ['L.01', 'L.02', 'L.03', 'L.04', 'M.0036', 'M.0034']) assert.ok(price(k) > 0, k);
});
