import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loaded } from '../mini-db.js';
import { sewaCalc, sewaOk, sewaIn, sewaPut, sewaList, sewaPick, SWD } from '../../../../../ui/legacy/core/safety/sewa.js';

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≠ ${b}`);

test('hourly rate with the defaults and a price of 500 million', () => {
  const r = sewaCalc({ ...SWD, B: 500e6 });
  near(r.D, 0.2638, 1e-4);
  near(r.C, 50e6);
  near(r.E, (450e6 * r.D) / 2000);
  near(r.F, 500);
  near(r.H, 0.12 * 100 * 6800);
  near(r.I, 0.025 * 100 * 45000);
  near(r.J, (0.0625 * 500e6) / 2000);
  near(r.K, (0.125 * 500e6) / 2000);
  near(r.P, r.H + r.I + r.J + r.K + 30000 + 20000);
  near(r.S, r.E + r.F + r.P);
  assert.equal(sewaOk(r), true);
});

test('interest 0 recovers the capital evenly; a life of 0 or no price gives no rate to write', () => {
  const flat = sewaCalc({ ...SWD, B: 500e6, i: 0 });
  near(flat.D, 1 / 5);
  near(flat.E, (450e6 / 5) / 2000);
  // Working hours of 0 count as 2000.
  near(sewaCalc({ ...SWD, B: 500e6, i: 0, W: 0 }).E, flat.E);
  for (const x of [{ A: 0 }, { A: 0, i: 0 }, { A: 0, C: 100 }, { B: 0 }]) {
    const r = sewaCalc({ ...SWD, B: 500e6, ...x });
    assert.equal(sewaOk(r), false, JSON.stringify(x));
  }
});

test('typed fields are stored per equipment, rupiah fields read as amounts', () => {
  const rec = {};
  sewaPut(rec, 'E.0001', 'B', 'Rp 1.250.000');
  sewaPut(rec, 'E.0001', 'fi', '2,75');
  sewaPut(rec, 'E.0001', 'nope', '1');
  assert.deepEqual(rec.sewa, { 'E.0001': { B: 1250000, fi: 2.75 } });
  assert.equal(sewaIn(rec, 'E.0001').A, 5);
  assert.equal(sewaIn(rec, 'E.0002').B, 0);
});

test('equipment choices: priced by the hour, used ones first, a stale choice falls back to the first', () => {
  const ctx = loaded({ set: { oh: 10 } });
  ctx.rec.hsd.push({ k: 'E.0002', n: 'Alat A', s: 'Jam', h: 0 }, { k: 'E.0003', n: 'Stamper', s: 'hari', h: 0 });
  const list = sewaList(ctx, new Set(['E.0001']));
  assert.deepEqual(list.map((e) => e.k), ['E.0001', 'E.0002']);
  assert.equal(sewaPick(list, 'E.0002'), 'E.0002');
  assert.equal(sewaPick(list, 'E.0003'), 'E.0001');
  assert.equal(sewaPick([], 'E.0003'), '');
});
