import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import { audSnap, audRecord, audPrune } from '../../../../../ui/legacy/core/check/audit.js';
import { project } from './fixture.js';

const snap = (ctx, t) => {
  buildHM(ctx);
  return audSnap(ctx, calc(ctx), t);
};

// Clearing and 10 m² at I.1, plaster 20 m² at I.2; both use the labourer L.01.
const start = () => project([['1.1.1.1', 10, 'Pembersihan'], ['3.3.1.1', 20, 'Plesteran dinding']]);

test('the first recording is a starting point; an unchanged project adds nothing', () => {
  const ctx = start();
  const store = {};
  assert.equal(audRecord(store, snap(ctx, 1)), true);
  const est = calc(ctx);
  assert.deepEqual(store.L, [{ t: 1, init: 1, s1: est.sub, t1: est.total }]);
  assert.equal(audRecord(store, snap(ctx, 2)), false);
  assert.equal(store.L.length, 1);
});

test('a price and a volume changed at once: each priced alone, prices first, nothing left over', () => {
  const ctx = start();
  const store = {};
  audRecord(store, snap(ctx, 1));
  ctx.rec.hsd.find((e) => e.k === 'L.01').h = 130000;
  ctx.rec.rab[1].v = 25;
  audRecord(store, snap(ctx, 2));
  const e = store.L[1];
  assert.deepEqual(
    e.ch.map((c) => [c.k, c.p, c.a, c.b, Math.round(c.d), c.f, c.u]),
    [
      ['Harga', 'Pekerja (L.01)', 120000, 130000, 71500, 'rp', 'OH'],
      ['Volume', 'I.2 Plesteran dinding', 20, 25, 422730, 'v', 'm2'],
    ],
  );
  assert.equal(e.s1 - e.s0, 71500 + 422730);
  assert.ok(Math.abs(e.rest) < 1, String(e.rest));
  assert.equal(e.en, 2);
  assert.deepEqual(e.ef.map((x) => [x.no, x.v0, x.v1]), [['I.1', 10, 10], ['I.2', 20, 25]]);
});

test('only VAT changed: one change on the total, no subtotal change', () => {
  const ctx = start();
  const store = {};
  audRecord(store, snap(ctx, 1));
  const sub = calc(ctx).sub;
  ctx.rec.set.ppn = 12;
  audRecord(store, snap(ctx, 2));
  const e = store.L[1];
  assert.deepEqual(e.ch.map((c) => [c.k, c.p, c.a, c.b, c.tt]), [['Pengaturan', 'PPN (%)', 11, 12, 1]]);
  // One percent more of the subtotal, up to the whole-rupiah rounding of the VAT amounts.
  assert.ok(Math.abs(e.ch[0].d - sub / 100) < 1, String(e.ch[0].d));
  assert.equal(e.s1, e.s0);
  assert.equal(e.rest, 0);
  assert.deepEqual(e.ef, []);
});

test('coefficients, new and removed rows, overhead and rounding step are traced', () => {
  const ctx = start();
  const store = {};
  audRecord(store, snap(ctx, 1));
  const a = ctx.rec.ahsp.find((x) => x.k === '1.1.1.1');
  a.c[0].q = 0.06;
  a.c.push({ k: 'M.0001', q: 2 });
  ctx.rec.rab.splice(1, 1);
  ctx.rec.rab.push({ id: 'r9', b: 'b1', a: '2.3.1.1', v: 100, u: 'Pembesian' });
  ctx.rec.set.oh = 12;
  ctx.rec.set.rhs = 100;
  audRecord(store, snap(ctx, 2));
  const e = store.L[1];
  assert.deepEqual(e.ch.map((c) => [c.k, c.p]), [
    ['Koefisien', 'Pekerja di AHSP 1.1.1.1'],
    ['Koefisien', 'Semen Portland di AHSP 1.1.1.1 (komponen baru)'],
    ['Item baru', 'I.2 Pembesian'],
    ['Item dihapus', 'I.2 Plesteran dinding'],
    ['Pengaturan', 'BU&K (%)'],
    ['Pengaturan', 'Pembulatan harga satuan (Rp)'],
  ]);
  // Clearing: 0.01 more labourer × 120000 × 1.1 × 10 m².
  assert.equal(Math.round(e.ch[0].d), 13200);
  assert.ok(e.ch[3].d < 0 && e.ch[4].d > 0);
  assert.ok(Math.abs(e.rest) < 100, String(e.rest));
});

test('the store keeps the newest 150 entries, and at least 5 under the size limit', () => {
  const store = { s: { t: 0 }, L: Array.from({ length: 151 }, (_, i) => ({ t: i, ch: [] })) };
  audPrune(store);
  assert.equal(store.L.length, 150);
  assert.equal(store.L[0].t, 1);
  const big = 'x'.repeat(60000);
  const fat = { s: {}, L: Array.from({ length: 8 }, (_, i) => ({ t: i, ch: [{ p: big }] })) };
  audPrune(fat);
  assert.deepEqual(fat.L.map((x) => x.t), [3, 4, 5, 6, 7]);
});
