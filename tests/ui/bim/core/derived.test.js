import { test } from 'node:test';
import assert from 'node:assert/strict';
import { derivedElements, earthworks, footprint } from '../../../../ui/bim/core/derived.js';
import { validate } from '../../../../ui/bim/core/checks.js';
import { sampleHouse } from './sample.js';

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≠ ${b}`);
const g = (min, max, o = {}) => ({
  V: (max[0] - min[0]) * (max[1] - min[1]) * (max[2] - min[2]), As: 1, At: 1,
  Ab: (max[0] - min[0]) * (max[2] - min[2]), dx: max[0] - min[0], dy: max[1] - min[1], dz: max[2] - min[2], min, max, ...o,
});
let next = 1;
const el = (kat, min, max, o = {}) => ({ id: next++, cls: 'IfcWall', kat, name: '', storey: 1, q: [], g: g(min, max), ...o });
const storeys = [{ id: 1, name: 'Lantai 1', elev: 0 }];
const values = (d) => Object.fromEntries(d.map((e) => [e.kat, e.q[0].v]));

test('four walls around 8 × 10 m: footprint, clearing and setting-out', () => {
  const t = 0.15;
  const walls = [
    el('Dinding', [0, 0, 0], [8 + 2 * t, 3, t]), el('Dinding', [0, 0, 10 + t], [8 + 2 * t, 3, 10 + 2 * t]),
    el('Dinding', [0, 0, 0], [t, 3, 10 + 2 * t]), el('Dinding', [8 + t, 0, 0], [8 + 2 * t, 3, 10 + 2 * t]),
  ];
  const fp = footprint(walls, [0, 0, 8.3, 10.3]);
  assert.equal(fp.area(0), 17 * 21 * 0.25);
  const d = derivedElements(walls, storeys);
  assert.deepEqual(values(d), { 'Pembersihan lahan': 108.25, Bouwplank: 45 });
  assert.deepEqual(d.map((e) => [e.id, e.cls, e.storey, e.q[0].n, e.q[0].set]),
    [[-1, '(turunan model)', null, 'Area', 'turunan'], [-2, '(turunan model)', null, 'Length', 'turunan']]);
  // Without any building element every element counts for the plan.
  assert.equal(derivedElements([el('Perabot', [0, 0, 0], [2, 1, 2])], storeys).length, 2);
});

test('a pad footing against hand-computed volumes', () => {
  const pad = el('Pondasi telapak', [0, -1.2, 0], [1, -0.9, 1]);
  const w = earthworks([pad], -0.3);
  near(w.exc, 2.688);
  near(w.sand, 0.1);
  near(w.back, 2.238);
  // Sand in the element's own materials: none added.
  const sanded = el('Pondasi telapak', [0, -1.2, 0], [1, -0.9, 1], { g: g([0, -1.2, 0], [1, -0.9, 1], { mv: { 'Pasir urug': 0.1, Beton: 0.2 } }) });
  near(earthworks([sanded], -0.3).sand, 0);
  // A tie beam above ground level is not dug for.
  assert.deepEqual(earthworks([el('Sloof', [0, -0.3, 0], [6, 0, 0.2])], -0.3), { exc: 0, sand: 0, back: 0 });
});

test('the sample house: excavation, sand and backfill, and its findings', async () => {
  const { elements, storeys: st } = await sampleHouse();
  const d = derivedElements(elements, st);
  // Four pads 2.56 m² × 1.35 m, the strip footing 5.3 m² × 0.6 m, less the two corners dug twice
  // (0.45 × 1.0 × 0.6 m each); backfill less the footings below ground, sand and lean concrete.
  const v = values(d);
  near(v['Galian tanah pondasi'], 4 * 2.56 * 1.35 + 5.3 * 0.6 - 2 * 0.27, 1e-3);
  near(v['Urugan pasir bawah pondasi'], 4 * 0.1 + 3.5 * 0.1, 1e-3);
  near(v['Urugan kembali'], 4 * (3.456 - 0.3 - 0.1 - 0.05) + (3.18 - 2.3 * 0.625 - 0.35) - 0.54, 1e-3);
  assert.ok(v['Pembersihan lahan'] > 42 && v.Bouwplank > 0);
  const f = validate(elements, st);
  assert.ok(f.some((x) => x.kat === 'Sloof' && x.m.startsWith('Tumpang tindih')));
  assert.ok(f.some((x) => x.m.startsWith('Rakitan')));
  // A twin of a column is found.
  const col = elements.find((e) => e.kat === 'Kolom');
  const twin = validate([...elements, { ...col, id: 9999, name: 'Kolom K1 kembar' }], st);
  assert.ok(twin.some((x) => x.m.startsWith('Elemen kembar') && x.kat === 'Kolom'));
});

test('degenerate models give no derived works and never NaN', () => {
  const flat = el('Dinding', [0, 0, 0], [5, 3, 0]);
  assert.deepEqual(derivedElements([flat], storeys), []);
  assert.deepEqual(derivedElements([el('Dinding', [NaN, 0, 0], [5, 3, 1])], storeys), []);
  assert.deepEqual(derivedElements([], []), []);
  // Too big for the raster: the plan box is used.
  const huge = derivedElements([el('Dinding', [0, 0, 0], [5000, 3, 5000])], storeys);
  assert.deepEqual(values(huge), { 'Pembersihan lahan': 5001 * 5001, Bouwplank: 2 * (5003 + 5003) });
  for (const e of huge) assert.ok(Number.isFinite(e.q[0].v));
});
