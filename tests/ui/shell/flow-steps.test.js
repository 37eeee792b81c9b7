import { test } from 'node:test';
import assert from 'node:assert/strict';
import { flowFacts, flowSteps } from '../../../ui/shell/flow-steps.js';

const EMPTY = { model: null, reading: false, sent: 0, loc: '', unpriced: 0, auto: 0, total: 0 };
const MODEL = { file: 'rumah.ifc', n: 28 };

test('the flow moves on as the model, the RAB lines, the prices and the total come', () => {
  const cases = [
    ['a fresh project', {}, 'model', [], 'File .ifc / .ifczip atau model contoh'],
    ['reading', { reading: true }, 'model', [], 'Membaca model…'],
    ['model read', { model: MODEL }, 'boq', ['model'], 'rumah.ifc · 28 elemen'],
    ['sent, no location yet', { model: MODEL, sent: 30, unpriced: 40 }, 'price', ['model', 'boq', 'send'], 'rumah.ifc · 28 elemen'],
    ['a location, prices not applied', { model: MODEL, sent: 30, loc: 'Kab. Merauke', unpriced: 40 }, 'price', ['model', 'boq', 'send'], 'rumah.ifc · 28 elemen'],
    ['priced', { model: MODEL, sent: 30, loc: 'Kab. Merauke', unpriced: 2, auto: 38, total: 9e8 }, 'total', ['model', 'boq', 'send', 'price', 'total'], 'rumah.ifc · 28 elemen'],
  ];
  for (const [name, f, now, done, modelNote] of cases) {
    const { steps, now: i } = flowSteps({ ...EMPTY, ...f });
    assert.deepEqual(steps.map((s) => s.id), ['model', 'boq', 'send', 'price', 'total'], name);
    assert.equal(steps[i].id, now, name);
    assert.deepEqual(steps.filter((s) => s.done).map((s) => s.id), done, name);
    assert.equal(steps[0].note, modelNote, name);
  }
  const priced = flowSteps({ ...EMPTY, model: MODEL, sent: 30, loc: 'Kab. Merauke', unpriced: 2, auto: 38 }).steps;
  assert.equal(priced[3].note, 'Kab. Merauke · 2 komponen belum berharga');
  assert.equal(priced[2].note, '30 baris dari model');
});

test('a step can run only when what it needs is there: nothing to send without a model, no reading twice', () => {
  const ready = (f) => Object.fromEntries(flowSteps({ ...EMPTY, ...f }).steps.map((s) => [s.id, s.ready]));
  assert.deepEqual(ready({}), { model: true, boq: false, send: false, price: false, total: false });
  assert.deepEqual(ready({ reading: true }), { model: false, boq: false, send: false, price: false, total: false });
  assert.deepEqual(ready({ model: MODEL }), { model: true, boq: true, send: true, price: false, total: false });
  assert.deepEqual(ready({ model: MODEL, sent: 3 }), { model: true, boq: true, send: true, price: true, total: true });
});

test('the facts come from the workspace and the estimator; either may be missing', () => {
  const bim = {
    hasModel: true,
    busy: false,
    state: { model: { file: 'a.ifc' }, elements: [{ id: 1 }, { id: 2, skip: true }, { id: 3 }] },
  };
  const trx = {
    ifcRows: () => [{ ifk: 'x' }, { ifk: 'y' }],
    project: () => ({ loc: 'Kota Surabaya' }),
    hsdUsed: () => ['L.01', 'M.01', 'M.02'],
    hsdList: () => [
      { k: 'L.01', h: 150000, auto: true }, { k: 'M.01', h: 0, auto: false }, { k: 'M.02', h: 900, auto: false },
      { k: 'M.99', h: 0, auto: false },
    ],
    summary: () => ({ total: 1234567.8 }),
  };
  assert.deepEqual(flowFacts(bim, trx), {
    model: { file: 'a.ifc', n: 2 }, reading: false, sent: 2, loc: 'Kota Surabaya', unpriced: 1, auto: 1, total: 1234567.8,
  });
  assert.deepEqual(flowFacts(null, null), EMPTY);
  assert.equal(flowFacts({ hasModel: false, busy: true, state: {} }, null).reading, true);
});
