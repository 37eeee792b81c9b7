import { test } from 'node:test';
import assert from 'node:assert/strict';
import { health, scoreOf, knownCategory, importNote } from '../../../../ui/bim/core/health.js';
import { validate } from '../../../../ui/bim/core/checks.js';
import { sampleHouse } from './sample.js';

let next = 1;
const box = (V) => ({ V, As: 1, At: 1, Ab: 1, dx: 1, dy: 1, dz: 1 });
const el = (cls, kat, o = {}) => ({ id: next++, gid: `G${next}`, cls, kat, name: '', type: '', storey: 1, q: [], g: box(1), ...o });

test('the sample house is healthy: every counted element measured and categorised', async () => {
  const { elements, storeys } = await sampleHouse();
  const h = health(elements, validate(elements, storeys));
  // The roof container is skipped; the other 28 elements are weighed.
  assert.deepEqual(h, {
    score: 'baik', n: 28, qShare: 1, kShare: 1, unknown: { n: 0, kats: [] }, broken: 0, pairs: 1, noQ: false,
  });
});

test('who is weighed, what counts as a quantity and as a known category', () => {
  const els = [
    el('IfcWall', 'Dinding'),
    el('IfcDoor', 'Pintu', { g: undefined, ow: 0.9 }), // width only
    el('IfcWindow', 'Jendela', { g: undefined }), // nothing at all
    el('IfcPipeSegment', 'Pipa / saluran', { type: 'PVC 3/4"' }), // sized pipe
    el('IfcPipeSegment', 'Pipa / saluran', { type: 'Pipa' }), // no size: uncategorised
    el('IfcBuildingElementProxy', 'Elemen lain'),
    el('IfcFurniture', 'Perabot', { g: undefined }), // left out of the shares
    el('IfcFlowFitting', 'FlowFitting', { g: undefined }), // left out, still named as uncategorised
    el('IfcReinforcingBar', 'Tulangan', { g: undefined }),
    el('IfcWall', 'Diabaikan', { g: undefined }),
    el('IfcRoof', 'Atap', { skip: true, g: undefined }),
    el('IfcWall', 'Dinding', { id: -3, derived: true, g: undefined }),
  ];
  const h = health(els, []);
  assert.equal(h.n, 6);
  assert.equal(h.qShare, 5 / 6);
  assert.equal(h.kShare, 4 / 6);
  assert.deepEqual(h.unknown, { n: 3, kats: ['Elemen lain', 'FlowFitting', 'Pipa / saluran'] });
  assert.equal(h.score, 'cukup');
  assert.equal(knownCategory(el('IfcMember', 'Rangka atap (termasuk di atap)')), true);
});

test('broken geometries and overlaps come from the findings; bars are not counted as broken', () => {
  const f = [
    { kat: 'Kolom', t: 'geo' }, { kat: 'Tulangan', t: 'geo' }, { kat: 'Balok', t: 'pair' }, { kat: 'Balok', t: 'pair' },
    { kat: 'Balok' }, { kat: '(seluruh model)' },
  ];
  const h = health([el('IfcColumn', 'Kolom')], f);
  assert.equal(h.broken, 1);
  assert.equal(h.pairs, 2);
  // The tags are those validate gives: an open mesh, no geometry at all, and a twin pair.
  const twin = { V: 0.27, As: 1, At: 1, Ab: 1, dx: 0.3, dy: 3, dz: 0.3, min: [0, 0, 0], max: [0.3, 3, 0.3] };
  const els = [el('IfcColumn', 'Kolom', { g: { ...twin, open: true } }), el('IfcColumn', 'Kolom', { g: twin }), el('IfcBeam', 'Balok', { g: undefined })];
  const v = health(els, validate(els, [{ id: 1, name: 'L1', elev: 0 }]));
  assert.deepEqual([v.broken, v.pairs, v.noQ], [2, 1, true]);
});

test('the score at its limits', () => {
  const cases = [
    [0.95, 0.8, 9, 'baik'], [0.95, 0.8, 10, 'cukup'], [0.949, 0.8, 0, 'cukup'], [1, 0.799, 0, 'cukup'],
    [0.8, 0.6, 0, 'cukup'], [0.799, 1, 0, 'perlu dicek'], [1, 0.599, 0, 'perlu dicek'],
    [0.95 - 1e-12, 0.8 - 1e-12, 0, 'baik'],
  ];
  for (const [q, k, p, want] of cases) assert.equal(scoreOf(q, k, p), want, `${q} ${k} ${p}`);
  // An empty model has nothing the bill can count.
  assert.equal(health([], []).score, 'perlu dicek');
});

test('the notice after an import', async () => {
  const { elements, storeys } = await sampleHouse();
  const h = health(elements, validate(elements, storeys));
  // The back and upper walls, the door, window, strip footing, roof panes, upper slab and beams carry
  // no base quantities; the space and the WC (priced by count) are left aside.
  assert.equal(importNote('rumah.ifc', elements, 17, h), 'rumah.ifc: 28 elemen, 17 grup BOQ, kesehatan model baik, 10 elemen tanpa base quantities.');
  const odd = [...elements, { id: 9001, gid: 'F1', cls: 'IfcFlowFitting', kat: 'FlowFitting', q: [{ n: 'Length', k: 'L', v: 1 }] }];
  assert.equal(importNote('x.ifc', odd, 3, health(odd, [])), 'x.ifc: 29 elemen, 3 grup BOQ, kesehatan model baik, 1 elemen belum dikategorikan (lihat tab Validasi), 10 elemen tanpa base quantities.');
});
