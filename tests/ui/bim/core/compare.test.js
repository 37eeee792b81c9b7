import { test } from 'node:test';
import assert from 'node:assert/strict';
import { signatures, compare, compareModel } from '../../../../ui/bim/core/compare.js';
import { sampleHouse } from './sample.js';

const storeys = [{ id: 1, name: 'Lantai 1', elev: 0 }, { id: 2, name: 'Lantai 2', elev: 3.5 }];
let next = 1;
/** An element with geometry only (volume V, side area As). */
const el = (gid, o = {}) => ({
  id: next++, gid, cls: 'IfcWall', kat: 'Dinding', name: `W ${gid}`, type: 'Bata 1/2', storey: 1, q: [],
  g: { V: 1, As: 10, At: 0.5, Ab: 0.5, dx: 5, dy: 3, dz: 0.15 }, ...o,
});
const withG = (e, g) => ({ ...e, id: next++, g: { ...e.g, ...g } });

test('the same model again: nothing changed', async () => {
  const { elements, storeys: s } = await sampleHouse();
  const d = compareModel(signatures(elements, s), elements, s, { base: 'a.ifc', at: 5 });
  assert.deepEqual(d, { base: 'a.ifc', at: 5, none: true, cls: {}, neu: [], chg: [], del: [] });
});

test('volume and area changes around 2 %, tiny previous values, type and category changes', () => {
  const cases = [
    // [what, previous element, current element, changed?]
    ['volume +1.9 %', el('A'), withG(el('A'), { V: 1.019 }), false],
    ['volume +2.1 %', el('A'), withG(el('A'), { V: 1.021 }), true],
    ['volume −2.1 %', el('A'), withG(el('A'), { V: 0.979 }), true],
    ['volume exactly +2 %', el('A'), withG(el('A'), { V: 1.02 }), false],
    ['area +2.1 %', el('A'), withG(el('A'), { As: 10.21 }), true],
    ['area +1.9 %', el('A'), withG(el('A'), { As: 10.19 }), false],
    ['top area when there is no side area', el('A', { g: { V: 1, As: 0, At: 2 } }), el('A', { g: { V: 1, As: 0, At: 2.1 } }), true],
    ['previous volume 0.0001 m³ is too small to compare', el('A', { g: { V: 0.0001, As: 0 } }), el('A', { g: { V: 0.001, As: 0 } }), false],
    ['previous volume 0.0002 m³ compares', el('A', { g: { V: 0.0002, As: 0 } }), el('A', { g: { V: 0.001, As: 0 } }), true],
    ['previous area 0.001 m² is too small to compare', el('A', { g: { V: 0, As: 0.001 } }), el('A', { g: { V: 0, As: 0.5 } }), false],
    ['type renamed', el('A'), el('A', { type: 'Bata ringan 10' }), true],
    ['category chosen anew', el('A'), el('A', { kat: 'Dinding beton' }), true],
    ['only the name changed', el('A'), el('A', { name: 'Lain' }), false],
    ['base quantity wins over geometry', el('A', { q: [{ n: 'NetVolume', k: 'V', v: 1 }] }), withG(el('A', { q: [{ n: 'NetVolume', k: 'V', v: 1 }] }), { V: 2 }), false],
  ];
  for (const [what, a, b, changed] of cases) {
    const d = compareModel(signatures([a], storeys), [b], storeys, { base: 'a.ifc' });
    assert.equal(d.chg.length, changed ? 1 : 0, what);
    assert.equal(d.none, !changed, what);
    if (changed) assert.equal(d.cls[b.id], 'chg', what);
  }
});

test('new, changed and removed elements with their records', () => {
  const keep = el('K');
  const grow = el('G', { type: 'Lama' });
  const gone = el('X', { kat: 'Kolom', type: 'K1 30/30', name: 'Kolom K1', storey: 2, g: { V: 0.31549, As: 4 } });
  const before = signatures([keep, grow, gone, el('S', { skip: true }), el('', {})], storeys);
  assert.deepEqual([...before.keys()], ['K', 'G', 'X'], 'skipped elements and those without GlobalId take no part');
  const grown = withG({ ...grow, type: 'Baru' }, { V: 1.5 });
  const fresh = el('N');
  const derived = el('D', { id: -4, derived: true });
  const d = compareModel(before, [el('K'), grown, fresh, derived], storeys, { base: 'lama.ifc', at: 7 });
  assert.deepEqual(d, {
    base: 'lama.ifc', at: 7, none: false,
    cls: { [grown.id]: 'chg', [fresh.id]: 'new' },
    neu: [fresh.id],
    chg: [{ id: grown.id, dv: 0.5, t0: 'Lama', t1: 'Baru' }],
    del: [{ k: 'Kolom', t: 'K1 30/30', n: 'Kolom K1', st: 'Lantai 2', v: 0.3155 }],
  });
  // A type-less element is followed by its name.
  assert.equal(signatures([el('T', { type: '' })], storeys).get('T').t, 'W T');
});

test('a model whose elements all vanished lists them all as removed', () => {
  const d = compare(signatures([el('A'), el('B')], storeys), new Map(), new Map(), { base: 'x.ifc', at: 1 });
  assert.equal(d.del.length, 2);
  assert.equal(d.none, false);
});

test('the revised house against the sample: renamed wall type, deeper beam, new column, removed roof pane', async () => {
  const before = await sampleHouse();
  const after = await sampleHouse('tests/fixtures/ifc/rumah-revisi.ifc');
  const d = compareModel(signatures(before.elements, before.storeys), after.elements, after.storeys, { base: 'rumah-dua-lantai.ifc', at: 1 });
  const name = (id) => after.elements.find((e) => e.id === id).name;
  assert.deepEqual(d.neu.map(name), ['Kolom Praktis KP1']);
  assert.deepEqual(d.chg.map((c) => [name(c.id), c.dv, c.t0, c.t1]), [
    ['Balok B1', 0.12, 'B1 20/40', 'B1 20/40'],
    ['Dinding Belakang', 0, 'Basic Wall:Dinding Bata Plester 18', 'Basic Wall:Dinding Bata Ringan 10'],
  ]);
  assert.deepEqual(d.del, [{ k: 'Atap', t: 'Atap Genteng', n: 'Atap Genteng', st: 'Lantai 2', v: 0.75 }]);
});
