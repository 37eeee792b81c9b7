import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createCtx, buildHM, freshRecord } from '../../../../../ui/legacy/core/estimate/record.js';
import { loaded } from '../mini-db.js';
import { calc, base, unit, rH, compSum, incomplete, bulat, priceParts, sen, rupiah, lineAmt } from '../../../../../ui/legacy/core/estimate/calc.js';
import { terbilang } from '../../../../../ui/legacy/core/estimate/words.js';

// A record with one analysis whose base is exactly `b` (one material at price b).
function single(b, set = {}) {
  const ctx = createCtx(null, {
    set: { oh: 10, ppn: 11, ...set },
    hsd: [{ k: 'M.1', n: 'm', s: 'kg', h: b }],
    ahsp: [{ k: '1.1', n: 'Item', s: 'm2', c: [{ k: 'M.1', q: 1 }] }],
    bag: [{ id: 'b1', n: 'Satu' }],
    rab: [],
  });
  buildHM(ctx);
  return ctx;
}

test('rounding steps: nearest step with halves up, 0 or absent keeps decimals', () => {
  const cases = [
    // step, value, rounded
    [1000, 12499.99, 12000],
    [1000, 12500, 13000],
    [1000, 110000.00000000001, 110000],
    [100, 1249.999, 1200],
    [100, 1250, 1300],
    [10, 1004.9, 1000],
    [10, 1005, 1010],
    [1, 1000.5, 1001],
    [1, 1000.4999, 1000],
    [1, 0.1 * 3 * 5 + 1, 3],
    [0, 1000.4, 1000.4],
    [undefined, 1234.5678, 1234.5678],
    ['1000', 1500, 2000],
  ];
  for (const [rhs, x, want] of cases) assert.equal(rH(single(0, { rhs }), x), want, `${rhs}: ${x}`);
});

test('a half that float arithmetic puts just below still rounds up', () => {
  // 4.35 × 100 is 434.99999999999994 in binary floating point; the unit price is 435, step 10.
  const ctx = single(100, { oh: 0, rhs: 10 });
  ctx.rec.ahsp[0].c[0].q = 4.35;
  assert.equal(unit(ctx, ctx.rec.ahsp[0]), 440);
});

test('unit price: base plus overhead and profit, then the rounding step', () => {
  const ctx = single(100000, { rhs: 1000 });
  const a = ctx.rec.ahsp[0];
  assert.equal(base(ctx, a), 100000);
  assert.equal(unit(ctx, a), 110000);
  ctx.rec.set.oh = '12,5';
  assert.equal(unit(ctx, a), 113000);
  delete ctx.rec.set.oh;
  assert.equal(unit(ctx, a), 100000);
});

test('components: missing price counts 0, kinds are summed apart, incompleteness', () => {
  const ctx = createCtx(null, {
    set: { oh: 0 },
    hsd: [
      { k: 'L.01', h: 100000 }, { k: 'M.1', h: 2000 }, { k: 'E.01', h: 50000 }, { k: 'Kost-1', h: 300, t: 'C' },
      { k: 'M.0', h: 0 },
    ],
    ahsp: [],
  });
  buildHM(ctx);
  const full = { c: [{ k: 'L.01', q: 0.5 }, { k: 'M.1', q: 3 }, { k: 'E.01', q: 0.1 }, { k: 'Kost-1', q: 2 }] };
  assert.deepEqual(compSum(ctx, full), { A: 50000, B: 6000, C: 5600 });
  assert.equal(base(ctx, full), 61600);
  assert.equal(incomplete(ctx, full), false);
  const cases = [
    [{ c: [{ k: 'L.01', q: 1 }, { k: 'M.9', q: 1 }] }, 100000, true],
    [{ c: [{ k: 'L.01', q: 1 }, { k: 'M.0', q: 1 }] }, 100000, true],
    [{ c: [] }, 0, false],
    [{}, 0, false],
  ];
  for (const [a, b, inc] of cases) {
    assert.equal(base(ctx, a), b);
    assert.equal(incomplete(ctx, a), inc);
  }
});

test('empty RAB: all zero, no sections, Nol rupiah', () => {
  const r = calc(single(1000));
  assert.deepEqual([r.rows, r.gs, r.used, r.need, r.sub, r.ppn, r.total], [[], [], [], {}, 0, 0, 0]);
  assert.equal(bulat(r.total), 0);
  assert.equal(terbilang(bulat(r.total)), 'Nol rupiah');
});

test('tax, total, rounded total and words of the worked example', () => {
  const ctx = single(100000, { rhs: 1000 });
  ctx.rec.rab.push({ id: 'r1', a: '1.1', v: 1, b: 'b1' });
  const r = calc(ctx);
  assert.equal(r.sub, 110000);
  assert.equal(r.ppn, 12100);
  assert.equal(r.total, 122100);
  assert.equal(bulat(r.total), 122000);
  assert.equal(terbilang(bulat(r.total)), 'Seratus dua puluh dua ribu rupiah');
  assert.equal(bulat(122500), 123000);
  assert.equal(bulat(122499.99), 122000);
});

test('figures follow from the figures shown: unit prices in sen, amounts and tax in whole rupiah', () => {
  const noStep = single(1000.4, { oh: 0 });
  noStep.rec.rab.push({ id: 'r1', a: '1.1', v: 2.5, b: 'b1' });
  assert.equal(calc(noStep).sub, 2501);

  // 240 × Rp 70.624,37 (a unit price with sen): the amount is the product as shown
  const sen = single(64203.97, { oh: 10 });
  sen.rec.rab.push({ id: 'r1', a: '1.1', v: 240, b: 'b1' }, { id: 'r2', a: '1.1', v: 1 / 3, b: 'b1' });
  const s = calc(sen);
  assert.equal(s.rows[0].hs, 70624.37);
  assert.equal(s.rows[0].j, 16949849);
  // a volume is taken as shown, to four decimals: 0,3333 × 70.624,37 = 23.539,10
  assert.equal(s.rows[1].j, 23539);
  assert.equal(s.sub, 16949849 + 23539);
  assert.equal(s.ppn, Math.round(s.sub * 0.11));
  assert.equal(s.total, s.sub + s.ppn);

  const step = single(1234, { oh: 0, rhs: 100 });
  step.rec.rab.push({ id: 'r1', a: '1.1', v: 0.333, b: 'b1' }, { id: 'r2', a: '1.1', v: 1.001, b: 'b1' });
  const r = calc(step);
  assert.deepEqual(r.rows.map((x) => [x.hs, x.j]), [[1200, 400], [1200, 1201]]);
  assert.equal(r.sub, 1601);
  assert.equal(r.gs[0].sum, 1601);
});

test('analysis lines are carried in sen: components, D, E = D × BU&K and F = D + E', () => {
  const ctx = createCtx(null, {
    set: { oh: 15 },
    hsd: [{ k: 'L.01', h: 153000 }, { k: 'M.1', h: 1333.333 }, { k: 'E.01', h: 70000 }],
    ahsp: [],
  });
  buildHM(ctx);
  // 0,0161 × 153.000 = 2.463,30; 0,333 × 1.333,33 (the price in sen) = 443,99889 → 444;
  // 0,0007 × 70.000 = 49; D = 2.956,30; E = 443,445 → 443,45 (a half, up); F = 3.399,75
  const a = { c: [{ k: 'L.01', q: 0.0161 }, { k: 'M.1', q: 0.333 }, { k: 'E.01', q: 0.0007 }] };
  const p = priceParts(ctx, a);
  assert.deepEqual(p, { A: 2463.3, B: 444, C: 49, D: 2956.3, E: 443.45, F: 3399.75, hs: 3399.75 });
  assert.equal(unit(ctx, a), p.hs);
  assert.equal(base(ctx, a), p.D);
  assert.deepEqual(compSum(ctx, a), { A: p.A, B: p.B, C: p.C });
});

test('rounding to sen and rupiah: halves away from zero, as a spreadsheet ROUND', () => {
  const cases = [
    // function, value, result
    [rupiah, 2.5, 3], [rupiah, -2.5, -3], [rupiah, 2.4999, 2], [rupiah, 1.005 * 1000, 1005],
    [sen, 1.005, 1.01], [sen, 0.125, 0.13], [sen, -0.125, -0.13], [sen, 2576.0049, 2576],
    [lineAmt, [0.33335, 3], 1], [lineAmt, [2.5, 1000.4], 2501],
  ];
  for (const [f, x, want] of cases) assert.equal(Array.isArray(x) ? f(...x) : f(x), want, `${f.name}(${x})`);
});

test('sections are numbered in sheet order, skipping empty ones', () => {
  const ctx = createCtx(null, {
    set: { oh: 0, ppn: 10 },
    hsd: [{ k: 'M.1', h: 100 }],
    ahsp: [{ k: '1.1', n: 'Galian', s: 'm3', c: [{ k: 'M.1', q: 2 }] }, { k: '1.2', n: 'Urugan', s: 'm3', c: [{ k: 'M.1', q: 1 }] }],
    bag: [{ id: 'A', n: 'Kosong' }, { id: 'B', n: 'Tanah' }, { id: 'C', n: 'Pondasi' }, { id: 'D', n: 'Kosong juga' }],
    rab: [
      { id: 'r1', a: '1.1', v: 1, b: 'C' },
      { id: 'r2', a: '1.2', v: 2, b: 'B', u: 'Urug kembali' },
      { id: 'r3', a: 'hilang', v: 5, b: 'C' },
      { id: 'r4', a: '1.1', v: 3, b: 'C' },
    ],
  });
  buildHM(ctx);
  const r = calc(ctx);
  assert.deepEqual(r.gs.map((g) => [g.id, g.n, g.no, g.sum, g.rows.map((x) => x.i)]), [
    ['B', 'Tanah', 'I', 200, [1]],
    ['C', 'Pondasi', 'II', 800, [0, 2, 3]],
  ]);
  assert.deepEqual(r.rk, { 1: 0, 2: 1 });
  assert.deepEqual(r.rows.map((x) => [x.no, x.k, x.bi, x.g, x.hs, x.j, x.u]), [
    ['II.1', 1, 2, 'Pondasi', 200, 200, 'Galian'],
    ['I.1', 1, 1, 'Tanah', 100, 200, 'Urug kembali'],
    ['II.2', 2, 2, 'Pondasi', 0, 0, ''],
    ['II.3', 3, 2, 'Pondasi', 200, 600, 'Galian'],
  ]);
  assert.equal(r.rows[2].a, null);
  assert.deepEqual(r.used.map((a) => a.k), ['1.1', '1.2']);
  assert.deepEqual(r.need, { 'M.1': 2 * 1 + 1 * 2 + 2 * 3 });
  assert.equal(r.sub, 1000);
  assert.equal(r.ppn, 100);
  assert.equal(r.total, 1100);
});

test('a row whose section is unknown counts in the first section', () => {
  const ctx = single(10, { oh: 0 });
  ctx.rec.bag.push({ id: 'b2', n: 'Dua' });
  ctx.rec.rab.push({ id: 'r1', a: '1.1', v: 1, b: 'b2' }, { id: 'r2', a: '1.1', v: 1, b: 'gone' }, { id: 'r3', a: '1.1', v: 1 });
  const r = calc(ctx);
  assert.deepEqual(r.rows.map((x) => x.no), ['II.1', 'I.1', 'I.2']);
  assert.deepEqual(r.gs.map((g) => g.n), ['Satu', 'Dua']);
});

test('the first analysis of a code prices the row, and the estimate follows price changes', () => {
  const ctx = single(100, { oh: 0 });
  ctx.rec.ahsp.push({ k: '1.1', n: 'Shadowed', c: [{ k: 'M.1', q: 99 }] });
  ctx.rec.rab.push({ id: 'r1', a: '1.1', v: 2, b: 'b1' }, { id: 'r2', a: '1.1', v: '3', b: 'b1' }, { id: 'r3', a: '1.1', b: 'b1' });
  assert.deepEqual(calc(ctx).rows.map((x) => x.j), [200, 300, 0]);
  ctx.rec.hsd[0].h = 150;
  assert.equal(calc(ctx).sub, 750);
});

test('the estimate prices every row with the unit price of its analysis', () => {
  const ctx = loaded(freshRecord());
  ctx.rec.hsd.forEach((e, i) => { e.h = 1000 + i * 777.77; });
  ctx.rec.hsd[3].h = 0;
  ctx.rec.set.rhs = 10;
  buildHM(ctx);
  ctx.rec.rab = ctx.rec.ahsp.map((a, i) => ({ id: 'r' + i, a: a.k, v: 1 + i / 3 }));
  const r = calc(ctx);
  assert.deepEqual(r.rows.map((x) => x.hs), ctx.rec.ahsp.map((a) => unit(ctx, a)));
  const need = {};
  for (const x of r.rows) for (const c of x.a.c) need[c.k] = (need[c.k] || 0) + c.q * x.r.v;
  assert.deepEqual(Object.keys(r.need), Object.keys(need), 'needs in order of first use');
  for (const k of Object.keys(need)) assert.ok(Math.abs(r.need[k] - need[k]) < 1e-9, k);
});

test('an analysis list changed after the last index rebuild is still priced right', () => {
  const ctx = single(100, { oh: 0 });
  ctx.rec.ahsp.push({ k: '2.2', n: 'Dua', s: 'm', c: [{ k: 'M.1', q: 2 }] });
  buildHM(ctx);
  ctx.rec.ahsp = [{ k: '2.2', n: 'Dua baru', s: 'm', c: [{ k: 'M.1', q: 3 }] }, ctx.rec.ahsp[0]];
  ctx.rec.rab.push({ id: 'r1', a: '1.1', v: 1, b: 'b1' }, { id: 'r2', a: '2.2', v: 1, b: 'b1' });
  assert.deepEqual(calc(ctx).rows.map((x) => [x.u, x.hs]), [['Item', 100], ['Dua baru', 300]]);
});
