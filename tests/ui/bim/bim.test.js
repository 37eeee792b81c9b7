import { test } from 'node:test';
import assert from 'node:assert/strict';
import { modelSummary, unitText } from '../../../ui/bim/bim.js';

test('model summary: elements per storey and category, assemblies counted through their parts', () => {
  const storeys = [{ id: 1, name: 'Lantai 1', elev: 0 }, { id: 2, name: 'Lantai 2', elev: 3.5 }];
  const els = [
    { storey: 1, kat: 'Kolom' }, { storey: 1, kat: 'Kolom' }, { storey: 2, kat: 'Atap', skip: true },
    { storey: 2, kat: 'Atap' }, { storey: null, kat: 'Dinding' },
  ];
  const s = modelSummary(storeys, els);
  assert.equal(s.n, 4);
  assert.deepEqual(s.perStorey.map((x) => [x.name, x.n]), [['Lantai 1', 2], ['Lantai 2', 1]]);
  assert.equal(s.none, 1);
  assert.deepEqual(s.kats, [['Kolom', 2], ['Atap', 1], ['Dinding', 1]]);
});

test('length unit as the user reads it', () => {
  assert.equal(unitText({ len: 0.001 }), 'milimeter');
  assert.equal(unitText({ len: 1 }), 'meter');
  assert.equal(unitText({ len: 0.3048 }), '× 0,3048');
  assert.equal(unitText(null), '');
});
