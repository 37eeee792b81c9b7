import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loaded, price } from '../mini-db.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { linkData, composition, kindSums, share, within } from '../../../../../ui/legacy/core/report/recap.js';

// Three items with volumes 3, 10 and 15 whose unit prices all round the same way, so that the
// rounding differences add up to exactly the gap between (A + B + C) × 1,1 and the RAB sum.
function project(step, seed) {
  const ctx = loaded({
    set: { oh: 10, ppn: 11, rhs: step },
    hsd: [],
    bag: [{ id: 'b', n: 'Struktur' }],
    rab: [
      { id: 'r1', a: '2.2.1.1', v: 3, b: 'b' },
      { id: 'r2', a: '3.6.1.3', v: 10, b: 'b' },
      { id: 'r3', a: '3.3.1.1', v: 15, b: 'b' },
    ],
  });
  price(ctx, {
    'L.01': 100000 + seed * 7.3, 'L.02': 120000 + seed * 1.1, 'L.03': 130000, 'L.04': 150000,
    'M.0001': 1300 + seed * 0.37, 'M.0002': 250000.1, 'M.0003': 800.7, 'M.0004': 95000,
    'E.0001': 55000.3, 'M.0005': 14000,
  });
  ctx.HM = null;
  return ctx;
}

const third = (checks) => checks[2];

test('the overhead cross-check holds under rounding steps 100 and 1000, and says the gap comes from rounding', () => {
  for (const [step, seed] of [[100, 13], [100, 14], [1000, 70], [1000, 71]]) {
    const ctx = project(step, seed);
    const est = calc(ctx);
    const { A, B, C } = kindSums(ctx, est);
    const gap = Math.abs((A + B + C) * 1.1 - est.sub);
    assert.ok(gap > 1, `${step}/${seed}: gap ${gap}`);
    const c = third(linkData(ctx, est));
    assert.equal(c.ok, true, `${step}/${seed}`);
    assert.match(c.t, /\(selisih karena pembulatan harga satuan\)$/);
  }
});

test('with rounding step 1000 the gap is hundreds of rupiah and still explained by rounding', () => {
  const ctx = project(1000, 5);
  const est = calc(ctx);
  const c = third(linkData(ctx, est));
  assert.ok(Math.abs(c.v - c.c) > 100);
  assert.equal(c.ok, true);
});

test('without a rounding step every check passes and the label carries no rounding note', () => {
  const ctx = project(0, 3);
  const checks = linkData(ctx, calc(ctx));
  assert.equal(checks.length, 6);
  assert.deepEqual(checks.map((c) => c.ok), [true, true, true, true, true, true]);
  assert.equal(third(checks).t, '(Upah + bahan + alat) × (1 + BU&K) = jumlah RAB');
});

test('a RAB sum that disagrees with its items fails the checks against it and is shown, not corrected', () => {
  const ctx = project(0, 3);
  const est = calc(ctx);
  const sub = est.sub;
  est.sub += 10;
  const checks = linkData(ctx, est);
  assert.deepEqual(checks.map((c) => c.ok), [false, false, false, true, true, true]);
  assert.equal(checks[0].c, sub + 10);
});

test('the schedule checks read its tallies and weekly costs', () => {
  const ctx = project(0, 3);
  const est = calc(ctx);
  const { A, C } = kindSums(ctx, est);
  const plan = {
    res: { 'L.01|Pekerja': { k: 'L.01', n: 'Pekerja', t: 'A', q: 1, h: A }, 'E.0001|Mixer': { k: 'E.0001', n: 'Mixer', t: 'C', q: 2, h: C / 2 } },
    wk: [est.sub * 0.25, est.sub * 0.75],
  };
  const checks = linkData(ctx, est, plan);
  assert.equal(checks.length, 7);
  assert.ok(checks.every((c) => c.ok));
  plan.wk.pop();
  assert.equal(linkData(ctx, est, plan)[6].ok, false);
});

test('labour split by trade, each line carried from four decimals, is within its rounding; a missing trade is not', () => {
  const ctx = project(0, 3);
  const est = calc(ctx);
  const { A } = kindSums(ctx, est);
  const h = 215100;
  // Seven trades of one labour code whose quantities each lose up to 0.00005 when printed.
  const q = [138.99124, 32.53086, 66.94344, 37.84289, 150.26226, 11.09304, 6.48604];
  const res = Object.fromEntries(q.map((x, i) => [`L.02|T${i}`, { k: 'L.02', n: `T${i}`, t: 'A', q: x, h }]));
  const total = q.reduce((s, x) => s + x * h, 0);
  // The needs carry the same labour as one line of the whole quantity.
  res['L.01|Pekerja'] = { k: 'L.01', n: 'Pekerja', t: 'A', q: 1, h: A - total };
  const labour = (plan) => linkData(ctx, est, plan)[3];
  const c = labour({ res });
  assert.ok(Math.abs(c.v - c.c) > 1, `${c.v} vs ${c.c}`);
  assert.equal(c.ok, true);
  delete res['L.02|T0'];
  assert.equal(labour({ res }).ok, false);
});

test('tolerance: at least Rp 1, relative 10⁻⁹ on large sums', () => {
  const cases = [
    [100.9, 100, 0, true],
    [101.2, 100, 0, false],
    [1e12 + 900, 1e12, 0, true],
    [1e12 + 1100, 1e12, 0, false],
    [1300, 1000, 300, true],
    [1301.5, 1000, 300, false],
  ];
  for (const [v, c, tol, ok] of cases) assert.equal(within(v, c, tol), ok, `${v} ~ ${c} ± ${tol}`);
});

test('cost composition sums to the RAB sum before tax; shares with a decimal comma', () => {
  const ctx = project(0, 3);
  const est = calc(ctx);
  const lines = composition(ctx, est);
  assert.deepEqual(lines.map((l) => l[0]), ['Tenaga kerja (upah)', 'Bahan / material', 'Peralatan', 'Biaya umum dan keuntungan 10%', 'Jumlah (sebelum PPN)']);
  // every line in whole rupiah, the sum of the lines as shown, and the RAB sum up to rounding
  for (const [, v] of lines) assert.ok(Number.isInteger(v));
  assert.equal(lines[4][1], lines.slice(0, 4).reduce((s, [, v]) => s + v, 0));
  assert.ok(Math.abs(lines[4][1] - est.sub) <= 5, `${lines[4][1]} ~ ${est.sub}`);
  assert.equal(share(lines[4][1], est.sub), '100,0%');
  assert.equal(share(1, 3), '33,3%');
  assert.equal(share(5, 0), '-');
});
