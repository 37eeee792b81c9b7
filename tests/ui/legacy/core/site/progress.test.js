import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  monAt, monLast, monSet, entryPct, planPct, monData, fillFromPlan, monKrit, monStat, signPct, realList,
} from '../../../../../ui/legacy/core/site/progress.js';
import { project, planOf } from '../plan/fixture.js';

const LATE = (late, lim) => `KONTRAK KRITIS: terlambat ${late}% (batas ${lim}). Perlu rapat pembuktian (show cause meeting) dan rencana percepatan.`;
const L10 = '10% pada rencana 0–70%';
const L5 = '5% pada rencana 70–100%';

test('status of a deviation at the 5 % and 10 % edges, with float noise on the thresholds', () => {
  const cases = [
    // [realised, planned, status]
    [49, 60, LATE('11,00', L10)],
    [51, 60, 'Terlambat dari rencana'],
    [50, 60, 'Terlambat dari rencana'],
    [50 - 1e-12, 60, 'Terlambat dari rencana'],
    [74.9, 80, LATE('5,10', L5)],
    [75, 80, 'Terlambat dari rencana'],
    [75 - 1e-12, 80, 'Terlambat dari rencana'],
    [63.9, 70 - 1e-12, LATE('6,10', L5)],
    [63.9, 69.9, 'Terlambat dari rencana'],
    [59.996, 60, 'Sesuai rencana'],
    [60.004, 60, 'Sesuai rencana'],
    [60.01, 60, 'Lebih cepat dari rencana'],
    [0, 0, 'Sesuai rencana'],
  ];
  for (const [R, P, want] of cases) {
    assert.equal(monStat(R - P, P), want, `R ${R} P ${P}`);
    assert.equal(monKrit(R - P, P) !== null, want.startsWith('KONTRAK'), `flag R ${R} P ${P}`);
  }
  assert.deepEqual([signPct(1.5), signPct(-2), signPct(0.001), signPct(-0.3, 1)], ['+1,50', '-2,00', '0,00', '-0,3']);
});

test('entry by percent or by installed volume is clamped to 0–100; empty is no entry', () => {
  const cases = [
    ['30', 'v', 120, 25],
    ['150', 'v', 120, 100],
    ['30', 'v', 0, 0],
    ['30', 'v', -4, 0],
    ['12,5', 'p', 120, 12.5],
    ['120', '', 0, 100],
    ['-5', 'p', 0, 0],
    ['', 'v', 120, null],
    ['   ', 'p', 0, null],
  ];
  for (const [text, mode, vol, want] of cases) assert.equal(entryPct(text, mode, vol), want, `${text} ${mode} ${vol}`);
});

test('an entry carries to later weeks; clearing it brings back the earlier value and drops an empty week', () => {
  const mon = {};
  monSet(mon, 2, 'a', 40);
  assert.deepEqual(monAt(mon, 'a', 3), { v: 40, from: 2 });
  assert.deepEqual(monAt(mon, 'a', 1), { v: 0, from: 0 });
  monSet(mon, 3, 'a', 55);
  assert.deepEqual([monAt(mon, 'a', 3), monLast(mon)], [{ v: 55, from: 3 }, 3]);
  monSet(mon, 3, 'a', null);
  assert.deepEqual([monAt(mon, 'a', 3), monLast(mon), Object.keys(mon)], [{ v: 40, from: 2 }, 2, ['2']]);
  monSet(mon, 2, 'b', 250);
  assert.equal(mon[2].b, 100);
  // Damaged stored values count as no entry instead of poisoning the sums.
  const bad = { 1: { a: 30 }, 2: { a: 'x', b: null }, x: { a: 90 }, 4: 'junk' };
  assert.deepEqual([monAt(bad, 'a', 9), monLast(bad)], [{ v: 30, from: 1 }, 2]);
});

test('planned % counts the work days up to the week over the duration', () => {
  const p = { wof: (d) => Math.ceil(d / 6) };
  const it = { s: 3, e: 10, D: 8 };
  assert.deepEqual([0, 1, 2, 3].map((w) => planPct(it, w, p)), [0, 50, 100, 100]);
  assert.equal(planPct({ s: 0, e: 0, D: 0 }, 5, p), 0);
  assert.equal(planPct(it, 5, null), 0);
});

// Two weighted items (60 % and 40 % of the subtotal) and a row without an analysis; the second
// item runs over 12 work days of 6-day weeks, half of them in week 2.
function twoItems() {
  const row = (id, j, a = {}) => ({ r: { id }, a, j });
  const est = { sub: 1000, rows: [row('a', 600), row('b', 400), row('c', 0, null)] };
  const p = { wof: (d) => Math.ceil(d / 6), it: [{ s: 1, e: 6, D: 6 }, { s: 7, e: 18, D: 12 }, { s: 0, e: 0, D: 0 }] };
  return { est, p };
}

test('monitoring result: weights, planned 80 against realised 30 is a critical contract', () => {
  const { est, p } = twoItems();
  const mon = {};
  monSet(mon, 1, 'a', 20);
  monSet(mon, 2, 'a', 50);
  const m = monData(est, p, mon, 2);
  assert.deepEqual(m.rows.map((x) => [x.id, x.wt, x.pp, x.rp, x.bp, x.br]), [['a', 60, 100, 50, 60, 30], ['b', 40, 50, 0, 20, 0]]);
  assert.deepEqual([m.P, m.R, m.d, m.real], [80, 30, -50, [12, 30]]);
  assert.equal(monStat(m.d, m.P), LATE('50,00', L5));
  assert.deepEqual(realList(est, mon), [12, 30]);
  assert.equal(realList(est, {}), null);
  assert.deepEqual(monData({ sub: 0, rows: est.rows }, p, mon, 2).rows.map((x) => x.wt), [0, 0]);
});

test('fill from plan on the fixture project: every item at its planned %, on plan', () => {
  const ctx = project([['Pekerjaan Dinding', [['Pasangan bata', 'BATA', 120], ['Lantai kerja', 'P1', 30], ['Tanpa analisa', 'TIDAK-ADA', 2]]]]);
  const { est, p } = planOf(ctx);
  const mon = {};
  fillFromPlan(mon, est, p, 1);
  assert.deepEqual(Object.keys(mon[1]).sort(), ['r0_0', 'r0_1']);
  const m = monData(est, p, mon, 1);
  for (const x of m.rows) assert.equal(x.rp, Math.round(x.pp * 100) / 100);
  assert.equal(monStat(m.d, m.P), 'Sesuai rencana');
  fillFromPlan(mon, est, p, p.W);
  assert.deepEqual(Object.values(mon[p.W]), [100, 100]);
});
