import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project, planOf, spans } from './fixture.js';
import { curvePts, reach, topWeek } from '../../../../../ui/legacy/core/plan/curve.js';

// Two sequential earth works of 12 person-days each, one worker each in ideal mode.
const two = (jd) => project([['Pekerjaan Tanah', [['Galian A', 'P1', 12], ['Galian B', 'P1', 12]]]], { mode: 'kontrak', ...jd });

test('contract mode: the fewest workers that fit, not fitting, and one worker when the time is ample', () => {
  const cases = [
    // contract days, [per-item limit, ok, workers, days, T]
    [7, [5, true, 3, 4, 6]],
    [2, [1, false, 10, 2, 4]],
    [70, [Infinity, true, 1, 12, 18]],
  ];
  for (const [kt, want] of cases) {
    const { p } = planOf(two({ kt }));
    assert.deepEqual([p.t, p.ok, p.it[0].n, p.it[0].D, p.T], want, `kt ${kt}`);
    assert.equal(p.Tk, Math.floor((kt * 6) / 7));
  }
  const { p } = planOf(two({ kt: 0 }));
  assert.deepEqual([p.t, p.ok, p.it[0].n, p.Tk], [null, true, 1, 0]);
});

test('SMKK runs over the whole time; weekly costs add up to the planned amounts', () => {
  const ctx = project([
    ['Pekerjaan Persiapan', [['Biaya penerapan SMKK', 'SMKK', 1], ['Pembersihan', 'P1', 3]]],
    ['Pekerjaan Tanah', [['Galian', 'P1', 8]]],
  ]);
  const { est, p } = planOf(ctx);
  assert.deepEqual(p.it[0].s + '-' + p.it[0].e, `1-${p.T}`);
  assert.equal(p.it[0].why, 'sepanjang waktu pelaksanaan (biaya penerapan SMKK)');
  assert.equal(p.W, Math.ceil(p.T / 6));
  const sum = p.wk.reduce((s, x) => s + x, 0);
  assert.ok(Math.abs(sum - est.sub) < 1e-6);
  assert.equal(p.kal, Math.ceil((p.T * 7) / 6));
});

test('S-curve thresholds: reached weeks, never reached with an unplanned priced item, a one-week plan', () => {
  // Galian days 1-12 and Urugan days 8-13 at 6 work days a week: 33.3 %, 94.4 %, 100 % cumulative.
  const { est, p } = planOf(project([['Pekerjaan Tanah', [['Galian', 'P1', 12], ['Urugan', 'P1', 6]]]]));
  const pts = curvePts(p, est.sub);
  assert.equal(p.W, 3);
  assert.deepEqual([25, 50, 75, 100].map((x) => reach(pts, x)), [1, 2, 2, 3]);
  assert.ok(Math.abs(pts.at(-1).c - 100) < 1e-9);
  assert.deepEqual(topWeek(pts).k, 2);

  // Half of the sum left unplanned: the curve ends at 50 %.
  const half = curvePts(p, est.sub * 2);
  assert.deepEqual([25, 50, 75, 100].map((x) => reach(half, x)), [2, 3, 0, 0]);

  const { est: e1, p: p1 } = planOf(project([['Pekerjaan Tanah', [['Galian', 'P1', 4]]]]));
  assert.deepEqual([p1.W, ...[25, 50, 75, 100].map((x) => reach(curvePts(p1, e1.sub), x))], [1, 1, 1, 1, 1]);
  const zero = curvePts(p1, 0);
  assert.deepEqual([zero[0].c, reach(zero, 25)], [0, 0]);
});
