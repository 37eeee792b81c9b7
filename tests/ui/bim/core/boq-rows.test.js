import { test } from 'node:test';
import assert from 'node:assert/strict';
import { boqRows, valRows, cutGroups, BOQ_HEAD, VAL_HEAD } from '../../../../ui/bim/core/boq-rows.js';
import { cutRows, rebarCalc, NO_DETAIL } from '../../../../ui/bim/core/rebar.js';
import { validate } from '../../../../ui/bim/core/checks.js';
import { houseCtx } from './boq-fixture.js';

test('boq-ifc.csv rows: one per mapping line, a group without lines by its volume, unpriced codes left empty', async () => {
  const { groups, ctx } = await houseCtx({ missing: ['2.2.1.3.3'] });
  const rows = boqRows(groups, ctx);
  assert.deepEqual(rows[0], BOQ_HEAD);
  assert.equal(rows.length - 1, groups.reduce((n, g) => n + ctx.lines(g).length, 0));
  const byCode = (kat, storey, code) => rows.find((r) => r[1] === kat && r[0] === storey && r[5] === code);
  // Columns of a ratio line: quantity × factor = volume, amount = volume × unit price.
  assert.deepEqual(byCode('Kolom', 'Lantai 1', '2.2.1.1.4'),
    ['Lantai 1', 'Kolom', 'K1 30/30', 'Beton K-300', 4, '2.2.1.1.4', 'Analisa 2.2.1.1.4', 'Volume', 1.26, 150, 189, 'm3', 100000, 18900000, 'base quantities', 0]);
  // A code the database lacks keeps its line, without name, unit, price or amount.
  assert.deepEqual(byCode('Kolom', 'Lantai 2', '2.2.1.3.3').slice(5, 14), ['2.2.1.3.3', '', 'Bekisting bersih (rumus penampang)', 16.8, 1, 16.8, '', '', '']);
  // Elements without a value are counted (the upper wall is not external).
  assert.equal(byCode('Dinding', 'Lantai 2', '3.8.10.2')[15], 1);

  const zone = { key: 'z', storey: 'Lantai 1', zone: 'Septic tank', kat: 'Elemen lain', type: 'Bak "kontrol", 60;60', mat: '', ids: groups[0].ids };
  const [, row] = boqRows([zone], { ...ctx, lines: () => [] });
  assert.deepEqual(row.slice(0, 12), ['Lantai 1', 'Septic tank · Elemen lain', 'Bak "kontrol", 60;60', '', 2, '', '', 'Volume', 0.96, '', 0.96, 'm3']);
});

test('validasi-ifc.csv rows: level in words, the element and its GlobalId', async () => {
  const { elements, storeys } = await houseCtx();
  const rows = valRows(validate([...elements, { id: 999, gid: 'X1', cls: 'IfcBeam', kat: 'Balok', name: 'B9', storey: 1, q: [] }], storeys));
  assert.deepEqual(rows[0], VAL_HEAD);
  assert.ok(rows.slice(1).every((r) => ['Kritis', 'Peringatan', 'Info'].includes(r[0]) && r.length === 7));
  assert.deepEqual(rows.find((r) => r[6] === 'X1'), ['Kritis', 'Balok', 'B9', '', 'Tidak ada base quantities dan tidak ada geometri',
    "Periksa elemen di software model; ekspor ulang dengan 'Export base quantities'.", 'X1']);
});

test('cutting list groups: only those with a rebar detail; none gives the message', async () => {
  const { groups, ctx } = await houseCtx();
  const col = groups.find((g) => g.kat === 'Kolom');
  const res = rebarCalc(col.ids.map((id) => ctx.byId.get(id)), 'Kolom', { n: 4, D: 13, ds: 8, s: 150, c: 40 });
  const picked = cutGroups(groups, (g) => (g === col ? { res } : null));
  assert.deepEqual(picked.map((g) => [g.storey, g.kat, g.type]), [[col.storey, 'Kolom', 'K1 30/30']]);
  const rows = cutRows(picked);
  assert.equal(rows[1][0], col.storey);
  assert.equal(rows.filter((r) => r[3] === 'Tulangan pokok').length, 1);
  assert.throws(() => cutRows(cutGroups(groups, () => null)), { message: NO_DETAIL });
});
