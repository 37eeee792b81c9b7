import { test } from 'node:test';
import assert from 'node:assert/strict';
import { modelItems } from '../../../ui/bim/send-rab.js';
import { houseState, shippedTrx } from './workspace/house.js';

test('the sample house: items with derived site works; a code the database lacks is named by its group', async () => {
  const st = await houseState();
  const all = modelItems(st);
  assert.deepEqual(all.unpriced, []);
  assert.ok(all.items.some((i) => i.u === 'Galian tanah pondasi (dihitung dari model)'));
  assert.ok(all.groups > 5 && all.items.length > all.groups);
  assert.ok(Number.isFinite(all.ranks['Pekerjaan Pondasi']));

  // Without the floor-tile analysis those lines are left unpriced and listed by their group.
  const TILE = '3.9.8.14';
  const lacking = modelItems(await houseState(shippedTrx({ lacking: [TILE] })));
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
  const items = modelItems(st).items;
  assert.ok(!items.some((i) => i.ifk.startsWith(`${wall.key}::`)));
  st.storey = st.storeys[1].id;
  const upper = modelItems(st).items;
  assert.ok(upper.length > 0);
  assert.ok(upper.every((i) => i.ifk.startsWith(`${st.storeys[1].name} | `)), 'only groups of the filtered storey, no site works');
});
