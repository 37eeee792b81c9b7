import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sendPlan, plausibility, floorArea } from '../../../../ui/bim/workspace/send-plan.js';
import { houseState, shippedTrx } from './house.js';

test('the sample house: items with derived site works; a code the database lacks is named by its group', async () => {
  const all = sendPlan(await houseState(), []);
  assert.deepEqual(all.unpriced, []);
  assert.ok(all.items.some((i) => i.u === 'Galian tanah pondasi (dihitung dari model)'));
  assert.ok(all.items.length > all.groups.length);
  assert.equal(all.total, all.items.reduce((s, i) => s + i.v * 1000, 0));

  // Without the floor-tile analysis those lines are left unpriced and listed by their group.
  const TILE = '3.9.8.14';
  const lacking = sendPlan(await houseState(shippedTrx({ lacking: [TILE] })), []);
  assert.deepEqual(lacking.items, all.items.filter((i) => i.a !== TILE));
  assert.ok(lacking.unpriced.length > 0);
  for (const u of lacking.unpriced) {
    assert.equal(u.a, TILE);
    assert.match(u.name, /^(Pelat lantai|Lantai dasar).* · Lantai \d$/);
  }
});

test('only ticked groups under the storey filter are sent', async () => {
  const st = await houseState();
  const wall = st.groups.find((g) => g.kat === 'Dinding');
  st.sel[wall.key] = false;
  assert.ok(!sendPlan(st, []).items.some((i) => i.ifk.startsWith(`${wall.key}::`)));
  st.storey = st.storeys[1].id;
  const upper = sendPlan(st, []).items;
  assert.ok(upper.length > 0);
  assert.ok(upper.every((i) => i.ifk.startsWith(`${st.storeys[1].name} | `)), 'only groups of the filtered storey, no site works');
});

test('rows the send would make obsolete or double: gone groups, untaken lines of sent groups, same codes, same sections', async () => {
  const st = await houseState();
  const first = sendPlan(st, []);
  const kolom = st.groups.find((g) => g.kat === 'Kolom');
  const wall = st.groups.find((g) => g.kat === 'Dinding');
  const concrete = first.items.find((i) => i.ifk.startsWith(`${kolom.key}::`));
  const rows = [
    { id: 'r1', ifk: concrete.ifk, a: concrete.a, v: concrete.v, bag: concrete.bag },
    { id: 'r2', ifk: `${kolom.key}::u99`, a: '2.2.1.4.5', v: 1, bag: concrete.bag },
    { id: 'r3', ifk: 'Lantai 1 | Dinding | Bata lama::d0', a: '3.6.1.8', v: 4, bag: 'Pekerjaan Dinding' },
    { id: 'r4', ifk: `${wall.key}::u98`, a: '3.6.1.8', v: 4, bag: 'Pekerjaan Dinding' },
    { id: 't1', ifk: '', a: concrete.a, v: 3, bag: 'Pekerjaan Beton' },
    { id: 't2', ifk: '', a: '9.9.9', v: 3, bag: 'Pekerjaan Dinding' },
    { id: 't3', ifk: '', a: '9.9.8', v: 3, bag: 'Pekerjaan Khusus' },
  ];
  const walls = st.groups.filter((g) => g.kat === 'Dinding');
  for (const g of walls) st.sel[g.key] = false;
  const plan = sendPlan(st, rows);
  assert.equal(plan.again, 1);
  assert.deepEqual(plan.obsolete.map((r) => r.id), ['r2', 'r3'], 'a line no longer mapped in a sent group, and a group gone from the model; not an unticked group\'s');
  assert.deepEqual(plan.sameCode.map((r) => r.id), ['t1']);
  assert.deepEqual(plan.sameSec.map((r) => r.id), [], 'walls are not sent');
  st.sel = {};
  assert.deepEqual(sendPlan(st, rows).sameSec.map((r) => r.id), ['t2']);
});

test('plausibility: cost per m² of floor against the range at the location, the costliest groups, the findings', async () => {
  const st = await houseState();
  const plan = sendPlan(st, []);
  const area = floorArea(st, plan.groups);
  assert.ok(area > 20);
  const p = plausibility(st, plan, 120);
  assert.deepEqual([p.lo, p.hi], [3000000, 9000000]);
  assert.equal(p.perM2, plan.total / area);
  assert.equal(p.verdict, 'below', 'every price 1000');
  assert.equal(plausibility(st, { ...plan, total: 4000000 * area }, 120).verdict, 'within');
  assert.equal(plausibility(st, { ...plan, total: 9100000 * area }, 120).verdict, 'above');
  assert.equal(p.top.length, 5);
  assert.ok(p.top[0].cost >= p.top[4].cost && p.top[0].share > 0 && p.top[0].share < 1);
  // Without floor slabs (or rooms) there is no floor area to judge by.
  const bare = { ...plan, groups: plan.groups.filter((g) => !/^(Lantai dasar|Pelat lantai|Ruang)/.test(g.kat)) };
  assert.equal(plausibility(st, bare).verdict, '');
});
