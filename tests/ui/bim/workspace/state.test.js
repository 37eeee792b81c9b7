import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  createState, loadState, store, isTicked, mappingOf, lineValue, known, shownGroups, adoptModel,
} from '../../../../ui/bim/workspace/state.js';
import { houseState, houseEntries, shippedTrx } from './house.js';
import { sampleHouse } from '../core/sample.js';

const entry = (key, v) => ({ ns: 'bim', key, value: JSON.stringify(v) });
const STOREYS = [{ id: 1, name: 'Lantai 1', elev: 0 }];
const el = (id, cls, kat, type = '') => ({ id, cls, kat, type, name: `${kat} ${id}`, storey: 1, q: [] });

/** A workspace over a few bare elements (no geometry, so no derived works). */
function small(elements, more = {}) {
  const st = createState(() => shippedTrx());
  return loadState(st, [entry('model', { file: 'a.ifc' }), entry('storeys', STOREYS), entry('elements', elements),
    ...Object.entries(more).map(([k, v]) => entry(k, v))]);
}
const ticks = (st) => Object.fromEntries(st.groups.map((g) => [g.kat, isTicked(st, g)]));

test('default ticks: groups with lines, but not bars, cables, or rooms when floors or ceilings are modelled', () => {
  const base = [el(1, 'IfcColumn', 'Kolom', 'K1'), el(2, 'IfcReinforcingBar', 'Tulangan'), el(3, 'IfcCableSegment', 'Kabel / conduit'),
    el(4, 'IfcSpace', 'Ruang'), el(5, 'IfcFurnishingElement', 'Perabot')];
  assert.deepEqual(ticks(small(base)), { Kolom: true, Tulangan: false, 'Kabel / conduit': false, Ruang: true, Perabot: false });
  const withCeiling = small([...base, el(6, 'IfcCovering', 'Plafon')]);
  assert.deepEqual(ticks(withCeiling), { Kolom: true, Tulangan: false, 'Kabel / conduit': false, Ruang: false, Perabot: false, Plafon: true });
  // The user's ticks win either way, and a saved empty mapping takes the default tick away.
  const kolom = withCeiling.groups.find((g) => g.kat === 'Kolom');
  const room = withCeiling.groups.find((g) => g.kat === 'Ruang');
  withCeiling.sel = { [kolom.key]: false, [room.key]: true };
  assert.deepEqual([isTicked(withCeiling, kolom), isTicked(withCeiling, room)], [false, true]);
  withCeiling.sel = {};
  withCeiling.maps[kolom.key] = [];
  assert.equal(isTicked(withCeiling, kolom), false);
});

test('mapping: the saved lines, else the first mapping, with the rebar detail when one is kept', async () => {
  const st = await houseState();
  const kolom = st.groups.find((g) => g.kat === 'Kolom');
  const first = mappingOf(st, kolom);
  assert.deepEqual(first.map((l) => l.q), ['vol', 'vol', 'fw_net']);
  const mine = [{ id: 'u1', a: '2.2.1.4.5', q: 'vol', f: 2, note: '' }];
  st.maps[kolom.key] = mine;
  assert.equal(mappingOf(st, kolom), mine);
  assert.deepEqual(lineValue(st, kolom, mine[0]).v, Math.round(lineValue(st, kolom, first[0]).q * 2 * 1000) / 1000);

  // A detail replaces the ratio line of a group without saved lines; its weight comes from the bars.
  delete st.maps[kolom.key];
  st.rebar[kolom.key] = { n: 4, D: 12, ds: 8, s: 150, c: 40 };
  const detail = mappingOf(st, kolom);
  assert.deepEqual(detail.map((l) => l.id), ['d0', 'rbm', 'rbs', 'd2']);
  const main = lineValue(st, kolom, detail[1]);
  assert.ok(main.v > 0);
  assert.deepEqual(main.src, ['detail']);
  // Cached per group and detail; a rebuild forgets the results.
  assert.equal(st.rbCache.size, 1);
  lineValue(st, kolom, detail[2]);
  assert.equal(st.rbCache.size, 1);
  loadState(st, await houseEntries({ rebar: st.rebar }));
  assert.equal(st.rbCache.size, 0);
});

test('loading: stored keys come back; unreadable or mistyped values count as empty, a project without model is empty', async () => {
  const st = await houseState(shippedTrx(), { sel: { x: true }, ov: { 'IfcWall|Dinding Bata Plester 18': 'Dinding beton' } });
  assert.deepEqual(st.sel, { x: true });
  assert.ok(st.groups.some((g) => g.kat === 'Dinding beton') && !st.groups.some((g) => g.kat === 'Dinding'));
  assert.ok(st.groups[0].derived && st.findings.length > 0 && st.plan.ranks['Pekerjaan Pondasi']);
  loadState(st, [...await houseEntries(), { ns: 'bim', key: 'maps', value: '{kaput' }, entry('sel', [1, 2]), entry('storeys', { a: 1 })]);
  assert.deepEqual([st.maps, st.sel, st.storeys], [{}, {}, []]);
  loadState(st, [entry('elements', [el(1, 'IfcColumn', 'Kolom')])]);
  assert.deepEqual([st.model, st.elements, st.groups], [null, [], []]);
});

test('storing queues the JSON of one key; the AHSP look-up asks the estimator once per code', async () => {
  const queued = [];
  const st = small([el(1, 'IfcColumn', 'Kolom', 'K1')], { sel: { a: true } });
  store({ queue: (...a) => queued.push(a) }, st, 'sel');
  assert.deepEqual(queued, [['bim', 'sel', '{"a":true}']]);
  assert.throws(() => store({ queue() {} }, st, 'open'));
  let asked = 0;
  const trx = shippedTrx();
  const counted = createState(() => ({ ...trx, ahspInfo: (c) => (asked++, trx.ahspInfo(c)) }));
  assert.equal(known(counted, '2.2.1.4.5').s, trx.ahspInfo(['2.2.1.4.5'])[0].s);
  assert.equal(known(counted, '9.9.9'), null);
  known(counted, '2.2.1.4.5');
  known(counted, '9.9.9');
  assert.equal(asked, 2);
  assert.equal(known(createState(), '2.2.1.4.5'), null, 'no estimator, nothing known');
});

test('storey filter: groups with an element on the storey, derived works only without filter', async () => {
  const st = await houseState();
  st.storey = st.storeys.find((s) => s.name === 'Lantai 2').id;
  const shown = shownGroups(st);
  assert.ok(shown.length > 0 && shown.every((g) => g.storey === 'Lantai 2'));
  st.storey = null;
  assert.equal(shownGroups(st), st.groups);
});

test('a new import: mappings and ticks stay for groups of the same name, ticks of vanished groups go, the view starts afresh', async () => {
  const st = await houseState();
  const walls = st.groups.filter((g) => g.kat === 'Dinding');
  const kolom = st.groups.find((g) => g.kat === 'Kolom');
  const gone = 'Lantai 2 | Dinding | Dinding lama';
  st.sel = { ...Object.fromEntries([...walls, kolom].map((g) => [g.key, false])), [gone]: true };
  st.maps[kolom.key] = [{ id: 'u1', a: '2.2.1.4.5', q: 'vol', f: 2, note: '' }];
  Object.assign(st, { storey: 1, active: kolom.key, picked: 3 });
  st.open.add(kolom.key);
  const revised = await sampleHouse('tests/fixtures/ifc/rumah-revisi.ifc');
  adoptModel(st, { file: revised.file }, revised.storeys, revised.elements);
  assert.ok(st.groups.some((g) => g.type === 'Dinding Bata Ringan 10'), 'the renamed wall type is a group of its own');
  assert.deepEqual(Object.keys(st.sel).sort(), [kolom.key, ...walls.map((g) => g.key)].sort());
  assert.equal(mappingOf(st, st.gByKey.get(kolom.key)), st.maps[kolom.key]);
  assert.deepEqual([st.storey, st.active, st.picked, st.open.size], [null, null, null, 0]);
});
