import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBim } from '../../../ui/bim/bim.js';
import { unitText } from '../../../ui/bim/workspace/props.js';
import { modelSummary } from '../../../ui/bim/workspace/state.js';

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

test('loading a project: the stored model comes back classified with the stored choices; unreadable values count as empty', () => {
  const bim = createBim({ esc: (s) => s });
  const els = [{ id: 1, cls: 'IfcBeam', name: 'B1', type: 'B1 20/40', kat: 'Balok', storey: 7, q: [] }];
  bim.load([
    { ns: 'bim', key: 'model', value: JSON.stringify({ file: 'a.ifc', schema: 'IFC4' }) },
    { ns: 'bim', key: 'storeys', value: JSON.stringify([{ id: 7, name: 'Lantai 1', elev: 0 }]) },
    { ns: 'bim', key: 'elements', value: JSON.stringify(els) },
    { ns: 'bim', key: 'ov', value: JSON.stringify({ 'IfcBeam|B1 20/40': 'Ring balok' }) },
  ]);
  assert.equal(bim.hasModel, true);
  assert.deepEqual(bim.state.elements.map((e) => [e.kat, e.kat0]), [['Ring balok', 'Balok']]);
  bim.load([{ ns: 'bim', key: 'model', value: '{kaput' }]);
  assert.equal(bim.hasModel, false);
  bim.load([{ ns: 'bim', key: 'model', value: JSON.stringify({ file: 'a.ifc' }) }]);
  bim.clear();
  assert.deepEqual([bim.hasModel, bim.state.elements], [false, []]);
});
