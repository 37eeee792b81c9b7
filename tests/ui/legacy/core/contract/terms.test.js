import { test } from 'node:test';
import assert from 'node:assert/strict';
import { TER, terSet, thresholds, terFlow, TER_LIM } from '../../../../../ui/legacy/core/contract/terms.js';
import { cashRows } from '../../../../../ui/legacy/core/contract/cashflow.js';

const near = (a, b, msg) => assert.ok(Math.abs(a - b) < 1e-9, `${msg}: ${a} ≠ ${b}`);
// A contract of 100 spread evenly over 8 weeks: 25 % reached in weeks 2, 4, 6 and 8.
const EVEN = new Array(8).fill(12.5);

test('defaults: execution cost from the overhead, stored fields read back, outside values bounded', () => {
  assert.deepEqual(TER({ oh: 10 }), { um: 20, ret: 5, lag: 14, mp: 180, tl: '25, 50, 75, 100', bo: 91, per: 'm' });
  assert.equal(TER({}).bo, 100);
  const set = { oh: 10 };
  const cases = [
    ['um', '30', 30], ['um', '12,5', 12.5], ['um', '', 20], ['um', '-3', 20], ['um', 'abc', 20],
    ['lag', '1.000.000', TER_LIM.lag], ['ret', '250', 100], ['bo', '0', 0],
  ];
  for (const [k, v, want] of cases) {
    terSet(set, k, v);
    assert.equal(TER(set)[k], want, `${k} = ${v}`);
  }
  terSet(set, 'tl', '30; 60');
  terSet(set, 'per', 'b');
  assert.deepEqual([TER(set).tl, TER(set).per], ['30; 60', 'b']);
  // a record edited by hand: junk falls back to the default, huge values are cut
  assert.deepEqual(TER({ ter: { um: 'x', lag: 1e12, per: 'q' } }), { ...TER({}), lag: TER_LIM.lag });
});

test('thresholds: separators, junk, duplicates, order, and a final 100', () => {
  const cases = [
    ['25, 50, 75, 100', [25, 50, 75, 100]],
    ['30; 60 60 100', [30, 60, 100]],
    ['50', [50, 100]],
    ['', [100]],
    ['abc, 0, -5, 150, 40,5', [5, 40, 100]],
    ['80 20', [20, 80, 100]],
  ];
  for (const [tl, want] of cases) assert.deepEqual(thresholds(tl), want, tl);
  assert.ok(thresholds(Array.from({ length: 500 }, (_, i) => (i + 1) / 5).join(' ')).length <= 50);
});

test('defaults over a contract of 100: down payment, four terms, retention and their sum', () => {
  const r = terFlow(TER({ oh: 10 }), 100, 0.11, EVEN);
  assert.equal(r.um, 20);
  assert.equal(r.ret, 5);
  assert.deepEqual(r.L.map((t) => [t.p, t.w, t.pw]), [[25, 2, 4], [50, 4, 6], [75, 6, 8], [100, 8, 10]]);
  for (const t of r.L) {
    near(t.pr, 25, 'value');
    near(t.net, 18.75, 'paid');
  }
  assert.equal(r.rw, 8 + 26 + 2);
  assert.equal(r.W, 10);
  near(r.um + r.L.reduce((s, t) => s + t.net, 0) + r.ret, 100, 'payments add up to K');
  near(r.out[0], 12.5 * 0.91, 'spending');
  assert.equal(r.out[8], 0);
  assert.equal(r.inn[0], 20);
  near(r.inn[3], 18.75, 'first term paid in week 4');
});

test('payment delay: 0 days pays in the threshold week, 1 to 7 days one week later, 8 two weeks', () => {
  for (const [lag, shift] of [[0, 0], [1, 1], [7, 1], [8, 2]]) {
    const r = terFlow(TER({ ter: { lag, tl: '50' } }), 100, 0, EVEN);
    assert.deepEqual(r.L.map((t) => t.pw - t.w), [shift, shift], `lag ${lag}`);
  }
});

test('cash balance and working capital: running sum, largest shortfall, none when never short', () => {
  // 40 spent per week over 3 weeks; no down payment, no retention, one term at 100 paid in week 3.
  const T = TER({ oh: 0, ter: { um: 0, ret: 0, lag: 0, tl: '100' } });
  const r = terFlow(T, 120, 0, [40, 40, 40]);
  assert.deepEqual(r.cum, [-40, -80, 0]);
  assert.equal(r.mk, 80);
  assert.equal(r.bt, 0);
  const rich = terFlow({ ...T, um: 100 }, 120, 0, [40, 40, 40]);
  assert.equal(rich.mk, 0);
  assert.ok(Object.is(rich.mk, 0));
});

test('no value or no plan: terms in week 1 with zero amounts, never NaN', () => {
  for (const [K, wk] of [[0, [0, 0]], [100, []], [0, []]]) {
    const r = terFlow(TER({}), K, 0.11, wk);
    const all = [r.mk, r.bt, r.rw, r.W, ...r.out, ...r.inn, ...r.cum, ...r.L.flatMap((t) => [t.w, t.pw, t.pr, t.net])];
    assert.ok(all.every(Number.isFinite), `K ${K} weeks ${wk.length}`);
    assert.ok(r.L.every((t) => t.w === 1));
  }
  // a threshold the plan never reaches falls in the plan's last week
  assert.deepEqual(terFlow(TER({ ter: { tl: '100' } }), 200, 0, EVEN).L.map((t) => t.w), [8]);
});

test('cash table: weekly rows with dates, monthly rows summed with the last week balance', () => {
  const plan = { cal: true, wlab: (k) => [['2026-01-26', '2026-02-02', '2026-02-09', '2026-02-16', '2026-02-23', '2026-03-02'][k - 1], ''] };
  const r = terFlow(TER({ ter: { lag: 0, tl: '100', per: 'b' } }), 100, 0, [20, 20, 20, 20, 20, 0]);
  const m = cashRows(r, plan);
  assert.deepEqual(m.map((x) => x.lab), ['Januari 2026', 'Februari 2026', 'Maret 2026']);
  near(m[1].out, 80, 'February spending');
  assert.equal(m[1].cum, r.cum[4]);
  near(m[0].bal, r.inn[0] - r.out[0], 'January balance');
  const w = cashRows({ ...r, T: { ...r.T, per: 'm' } }, plan);
  assert.equal(w[1].lab, 'Minggu 2 (2 Feb 2026)');
  assert.equal(cashRows(r, null)[0].lab, 'Minggu 1');
});
