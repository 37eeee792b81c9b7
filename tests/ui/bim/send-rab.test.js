import { test } from 'node:test';
import assert from 'node:assert/strict';
import { modelItems } from '../../../ui/bim/send-rab.js';
import { loadDB, dbByCode } from '../../../ui/legacy/core/estimate/db.js';
import { rawDb } from '../../data/shipped.js';
import { sampleHouse } from './core/sample.js';

const byCode = dbByCode(loadDB(rawDb()));

test('the sample house: items with derived site works; a code the database lacks is named by its group', async () => {
  const { elements, storeys, file } = await sampleHouse();
  const known = (k) => (byCode.has(k) ? { n: byCode.get(k)[1], s: byCode.get(k)[2] } : null);
  const all = modelItems({ file }, storeys, elements, known);
  assert.deepEqual(all.unpriced, []);
  assert.ok(all.items.some((i) => i.u === 'Galian tanah pondasi (dihitung dari model)'));
  assert.ok(all.groups > 5 && all.items.length > all.groups);
  assert.ok(Number.isFinite(all.ranks['Pekerjaan Pondasi']));

  // Without the floor-tile analysis those lines are left unpriced and listed by their group.
  const TILE = '3.9.8.14';
  const lacking = modelItems({ file }, storeys, elements, (k) => (k === TILE ? null : known(k)));
  assert.deepEqual(lacking.items, all.items.filter((i) => i.a !== TILE));
  assert.ok(lacking.unpriced.length > 0);
  for (const u of lacking.unpriced) {
    assert.equal(u.a, TILE);
    assert.match(u.name, /^(Pelat lantai|Lantai dasar).* · Lantai \d$/);
  }
});
