import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  wBar, rebarType, rebarDefault, rebarCode, rebarCalc, rebarLines, rebarBuy, cutRows, NO_DETAIL,
} from '../../../../ui/bim/core/rebar.js';
import { initialMapping } from '../../../../ui/bim/core/recipes.js';

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≠ ${b}`);
const box = (dx, dy, dz, o = {}) => ({ V: dx * dy * dz, As: 0, At: dx * dz, Ab: dx * dz, dx, dy, dz, min: [0, 0, 0], max: [dx, dy, dz], ...o });
const column = (h = 3, b = 0.3) => ({ id: 1, cls: 'IfcColumn', kat: 'Kolom', q: [], g: box(b, h, b) });
const slab = (x, z, o) => ({ id: 2, cls: 'IfcSlab', kat: 'Pelat lantai', q: [], g: box(x, 0.12, z, o) });

test('types, proposals and codes', () => {
  assert.deepEqual(['Kolom', 'Balok latei', 'Pelat atap (dak beton)', 'Pondasi telapak', 'Dinding beton', 'Dinding', '', undefined].map(rebarType),
    ['linear', 'linear', 'mesh', 'mesh', 'mesh', '', '', '']);
  assert.deepEqual(rebarDefault('Kolom', [column()]), { n: 8, D: 16, ds: 10, s: 150, c: 40, ly: 1 });
  assert.deepEqual(rebarDefault('Kolom', [column(3, 0.2)]), { n: 4, D: 12, ds: 8, s: 150, c: 40, ly: 1 });
  assert.deepEqual(rebarDefault('Kolom praktis', []), { n: 4, D: 10, ds: 8, s: 200, c: 20, ly: 1 });
  assert.equal(rebarDefault('Sloof', []).c, 50);
  assert.deepEqual(rebarDefault('Pile cap', []), { n: 0, D: 13, ds: 0, s: 150, c: 75, ly: 2 });
  assert.equal(rebarDefault('Pelat lantai', []).ly, 2);
  assert.equal(rebarDefault('Tangga', []).ly, 1);
  assert.equal(rebarDefault('Dinding', []), null);
  assert.deepEqual([['Pelat lantai', 10], ['Tangga', 12], ['Kolom', 8], ['Balok', 16]].map(([k, d]) => rebarCode(k, d)),
    ['2.2.1.1.1', '2.2.1.1.2', '2.2.1.1.3', '2.2.1.1.4']);
  near(wBar(10), 0.617);
});

test('a column with 4D12 and Ø8-150: bars, stirrups and cutting list', () => {
  const r = rebarCalc([column(), null, { ...column(), skip: true }, { id: 9, cls: 'IfcColumn', q: [] }], 'Kolom', { n: 4, D: 12, ds: 8, s: 150, c: 40 });
  near(r.main.len, 15.84);
  near(r.stir.len, 21 * 1.03);
  near(r.main.kg, 15.84 * wBar(12));
  near(r.vol, 0.27);
  assert.equal(r.missing, 1);
  assert.deepEqual(r.cut.map((e) => [e.pos, e.d, e.len, e.n]), [['Sengkang', 8, 1.03, 21], ['Tulangan pokok', 12, 3.96, 4]]);
  near(r.cut[1].kg, 4 * 3.96 * wBar(12));
  // Two equal columns merge into one entry per position.
  assert.equal(rebarCalc([column(), column()], 'Kolom', { n: 4, D: 12, ds: 8, s: 150, c: 40 }).cut[1].n, 8);
});

test('a slab 4 × 5 m with D10-150, 2 layers: both directions', () => {
  const r = rebarCalc([slab(4, 5)], 'Pelat lantai', { D: 10, s: 150, c: 20, ly: 2 });
  assert.deepEqual(r.cut.map((e) => [e.pos, e.len, e.n]), [['Anyaman arah 1', 4.16, 68], ['Anyaman arah 2', 5.16, 54]]);
  near(r.mesh.len, 2 * (34 * 4.16 + 27 * 5.16));
  // An L-shaped slab carries the share of its soffit.
  near(rebarCalc([slab(4, 5, { Ab: 15 })], 'Pelat lantai', { D: 10, s: 150, c: 20, ly: 2 }).mesh.len, 0.75 * 2 * (34 * 4.16 + 27 * 5.16));
  // Float noise never costs a bar: 1.2 m less 2 × 0.1 m at 100 mm is 10 spaces, 11 bars.
  const n = rebarCalc([slab(1.2, 1.2)], 'Pelat dasar', { D: 10, s: 100, c: 100, ly: 1 }).cut[0].n;
  assert.equal(n, 11);
});

test('degenerate elements and bar layouts give numbers, never NaN', () => {
  const bad = [
    { cls: 'IfcSlab', g: box(0, 0.1, 0) }, { cls: 'IfcSlab', g: box(NaN, 0.1, 4) }, { cls: 'IfcSlab' },
    { cls: 'IfcSlab', g: box(0.01, 0.1, 0.01) },
  ];
  const r = rebarCalc(bad, 'Pelat lantai', { D: 'x', s: -1, c: NaN, ly: 0 });
  assert.equal(r.missing, 3);
  assert.deepEqual(r.bars, { n: 0, D: 10, ds: 0, s: 150, c: 20, ly: 1 });
  for (const v of [r.mesh.len, r.mesh.kg, r.vol]) assert.ok(Number.isFinite(v));
  const huge = rebarCalc([slab(1e6, 1e6)], 'Pelat lantai', {});
  assert.ok(Number.isFinite(huge.mesh.kg) && huge.cut.every((e) => Number.isFinite(e.n)));
  const none = rebarCalc([column()], 'Dinding', {});
  assert.deepEqual([none.main.kg, none.cut.length, none.missing], [0, 0, 0]);
});

test('rebar lines replace the ratio lines where they stood, and back', () => {
  const init = initialMapping({ kat: 'Balok' }, [{}], () => ({ n: '', s: 'm3' }));
  const detail = rebarLines(init, 'Balok', { n: 4, D: 12, ds: 8, s: 150 }, init);
  assert.deepEqual(detail.map((l) => [l.id, l.a, l.q, l.note]).slice(0, 3), [
    ['d0', '2.2.1.4.5', 'vol', ''], ['rbm', '2.2.1.1.4', 'rb_main', 'tulangan pokok 4D12'], ['rbs', '2.2.1.1.3', 'rb_stir', 'sengkang Ø8-150']]);
  assert.deepEqual(rebarLines(detail, 'Balok', null, init), init);
  const mesh = rebarLines([{ id: 'x', a: '2.2.1.6.4', q: 'vol' }], 'Pelat lantai', { D: 10, s: 150, ly: 2 }, []);
  assert.deepEqual(mesh.map((l) => [l.id, l.note]), [['rbx', 'D10-150, 2 lapis, dua arah'], ['x', undefined]]);
});

test('purchase summary and the cutting list file', () => {
  const buy = rebarBuy([{ pos: 'A', d: 10, len: 5, n: 100, kg: 500 * wBar(10) }, { pos: 'B', d: 8, len: 1, n: 10, kg: 10 * wBar(8) }]);
  assert.deepEqual(buy.map((t) => [t.d, t.len, t.bars]), [[8, 10, 1], [10, 500, 44]]);
  near(buy[1].kgBar, 7.404);
  assert.throws(() => cutRows([{ cut: [] }]), { message: NO_DETAIL });
  const rows = cutRows([{ storey: 'Lantai 1', kat: 'Kolom', type: 'K1', cut: rebarCalc([column()], 'Kolom', { n: 4, D: 12, ds: 8, s: 150, c: 40 }).cut }]);
  assert.equal(rows[0].length, 9);
  assert.deepEqual(rows[2].slice(3), ['Tulangan pokok', 12, 3.96, 4, 15.84, 14.07]);
  assert.deepEqual(rows[4], ['Rekap belanja per diameter (batang 12 m, sisa potong 5%)']);
  assert.deepEqual(rows.slice(6).map((r) => r[0]), [8, 12]);
});
