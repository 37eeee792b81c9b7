import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mappingOf, groupSum, refreshRab } from '../../../../ui/bim/workspace/state.js';
import {
  chooseCategory, hasChoice, putCode, readRebar, setRebarDetail, setRebarValue, setLine, dropLine, resetLines, kindFor,
} from '../../../../ui/bim/workspace/edits.js';
import { houseState, shippedTrx } from './house.js';

const groupOf = (st, kat, storey = 'Lantai 1') => st.groups.find((g) => g.kat === kat && g.storey === storey);

test('category choice: for the type on every storey, back to automatic by the same choice or the button, with its toast', async () => {
  const st = await houseState();
  const kolom = groupOf(st, 'Kolom');
  let r = chooseCategory(st, kolom, 'Kolom praktis');
  assert.equal(r.text, 'Tipe “K1 30/30” diubah menjadi Kolom praktis.');
  assert.deepEqual(st.ov, { 'IfcColumn|K1 30/30': 'Kolom praktis' });
  assert.ok(!st.groups.some((g) => g.kat === 'Kolom'), 'both storeys follow');
  assert.equal(r.key, 'Lantai 1 | Kolom praktis | K1 30/30');
  const praktis = st.gByKey.get(r.key);
  assert.equal(hasChoice(st, praktis), true);
  r = chooseCategory(st, praktis, 'Diabaikan');
  assert.equal(r.text, 'Tipe “K1 30/30” diabaikan (tidak dihitung).');
  r = chooseCategory(st, st.gByKey.get(r.key), 'Kolom');
  assert.deepEqual([r.text, st.ov, r.key], ['Kategori otomatis dikembalikan.', {}, kolom.key]);
  r = chooseCategory(st, st.gByKey.get(r.key), 'Balok');
  chooseCategory(st, st.gByKey.get(r.key), '');
  assert.deepEqual(st.ov, {});
});

test('codes: a replaced code keeps a fitting kind, else takes its unit\'s default; an added line gets the default', async () => {
  assert.deepEqual([kindFor('fw_net', 'm2'), kindFor('fw_net', 'm3'), kindFor('vol', 'kg'), kindFor('len', "m'")], ['fw_net', 'vol', 'wt', 'len']);
  const st = await houseState();
  const kolom = groupOf(st, 'Kolom');
  assert.deepEqual(putCode(st, kolom, 2, { k: '2.2.1.3.4', s: 'm2' }), ['maps']);
  assert.deepEqual(st.maps[kolom.key][2], { ...mappingOf(st, kolom)[2], a: '2.2.1.3.4', q: 'fw_net' });
  putCode(st, kolom, 0, { k: '2.2.1.3.4', s: 'm2' });
  assert.equal(st.maps[kolom.key][0].q, 'area');
  putCode(st, kolom, null, { k: '3.18.3.1', s: 'buah' }, 36 ** 3);
  putCode(st, kolom, null, { k: '3.18.3.1', s: 'buah' }, 36 ** 3);
  assert.deepEqual(st.maps[kolom.key].slice(3).map((l) => [l.id, l.q, l.f, l.note]), [['u1000', 'cnt', 1, ''], ['u10002', 'cnt', 1, '']]);
  setLine(st, kolom, 3, { f: 2 });
  dropLine(st, kolom, 4);
  assert.deepEqual(st.maps[kolom.key].slice(3).map((l) => l.f), [2]);
  assert.deepEqual(resetLines(st, kolom), ['maps']);
  assert.deepEqual(resetLines(st, kolom), []);
  assert.equal(mappingOf(st, kolom).length, 3);
});

test('rebar: detail and back to the ratio, on saved lines too; typed values must be numbers, above 0 but the stirrup', async () => {
  const cases = [['n', '4', 4], ['D', '12,5', 12.5], ['ds', '0', 0], ['s', '0', null], ['c', '-5', null], ['D', 'x', null], ['ly', '', null]];
  for (const [f, text, want] of cases) assert.equal(readRebar(f, text), want, `${f} ${text}`);
  const st = await houseState();
  const sloof = groupOf(st, 'Sloof');
  setLine(st, sloof, 0, { f: 1.1 });
  assert.deepEqual(setRebarDetail(st, sloof, true), ['rebar', 'maps']);
  assert.deepEqual(st.maps[sloof.key].map((l) => l.id), ['d0', 'rbm', 'rbs', 'd2']);
  assert.equal(st.maps[sloof.key][0].f, 1.1, 'the other lines stay as edited');
  setRebarValue(st, sloof, 'ds', 10);
  assert.match(st.maps[sloof.key][2].note, /^sengkang Ø10-/);
  assert.ok(groupSum(st, sloof).lines[1].x.v > 0);
  setRebarDetail(st, sloof, false);
  assert.deepEqual(st.maps[sloof.key].map((l) => [l.id, l.q]), [['d0', 'vol'], ['d1', 'vol'], ['d2', 'fw_net']]);
  assert.equal(st.rebar[sloof.key], undefined);
  assert.deepEqual(setRebarDetail(st, groupOf(st, 'Dinding'), true), [], 'no rebar for walls');
});

test('RAB status of a group: all its placed lines with their volumes, some, or none', async () => {
  const rows = [];
  const st = await houseState(shippedTrx({ rows }));
  const kolom = groupOf(st, 'Kolom');
  const sum = groupSum(st, kolom);
  assert.equal(sum.status, '');
  assert.equal(sum.cost, sum.lines.reduce((s, { x }) => s + x.v * 1000, 0));
  assert.equal(sum.main.unit, 'm3');
  for (const { l, x } of sum.lines) rows.push({ ifk: `${kolom.key}::${l.id}`, a: l.a, v: x.v + 0.0004 });
  refreshRab(st);
  assert.equal(groupSum(st, kolom).status, 'in');
  rows.push({ ifk: `${kolom.key}::u77`, a: '2.2.1.4.5', v: 1 });
  refreshRab(st);
  assert.equal(groupSum(st, kolom).status, 'again', 'a row of a line the group no longer has');
  rows.pop();
  rows[0].v += 0.001;
  refreshRab(st);
  assert.equal(groupSum(st, kolom).status, 'again');
  rows.splice(0, rows.length, rows[1]);
  refreshRab(st);
  assert.equal(groupSum(st, kolom).status, 'again');
});
