import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lock, lockSnap, lockInfo, lockDiff } from '../../../../../ui/legacy/core/estimate/lock.js';
import { freshRecord, ahspOf } from '../../../../../ui/legacy/core/estimate/record.js';
import { unit, calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { miniRaw, loaded, price } from '../mini-db.js';

const PRICES = { 'L.01': 100000, 'L.02': 130000, 'L.04': 150000, 'M.0001': 1500, 'E.0001': 80000, 'M.0005': 14000 };

// A priced project using three database analyses and one own analysis, locked on 2026-03-01.
function lockedProject() {
  const ctx = loaded(freshRecord());
  price(ctx, PRICES);
  ctx.rec.ahsp.push({ k: 'AM.001', n: 'Sendiri', s: 'ls', d: '', u: 1, c: [{ k: 'L.01', q: 1 }] });
  ctx.rec.rab.push(
    { id: 'r1', a: '2.2.1.1', v: 2 }, { id: 'r2', a: '2.2.1.3', v: 1 }, { id: 'r3', a: 'AM.001', v: 1 },
    { id: 'r4', a: '2.3.1.1', v: 10 },
  );
  assert.equal(lock(ctx, true, new Date('2026-03-01T23:30:00Z')), true);
  return ctx;
}

function stored(ctx) {
  return JSON.parse(JSON.stringify({ ...ctx.rec, ahsp: ctx.rec.ahsp.filter((a) => a.u) }));
}

// The next database: 2.2.1.1 has another cement coefficient, 2.2.1.3 is gone, 2.3.1.1 only
// changed a label.
function nextVersion() {
  const raw = miniRaw();
  raw.v = 'MINI-2';
  raw.a = raw.a.filter((x) => x[0] !== '2.2.1.3');
  raw.a.find((x) => x[0] === '2.2.1.1')[5][3] = [4, 400];
  raw.a.find((x) => x[0] === '2.3.1.1')[5][1] = [1, 0.07, 'Tukang besi beton'];
  return raw;
}

test('switching the lock on freezes the database analyses in use, not the own ones', () => {
  const ctx = lockedProject();
  const L = ctx.rec.set.lock;
  assert.equal(L.v, 'MINI-1');
  assert.equal(L.t, '2026-03-01');
  assert.deepEqual(Object.keys(L.a), ['2.2.1.1', '2.2.1.3', '2.3.1.1']);
  assert.deepEqual(L.a['2.2.1.1'], {
    n: "Pengecoran 1 m3 beton mutu fc' 20 MPa untuk kolom", s: 'm3', d: 'Divisi 2 Pekerjaan Struktur', g: 'Beton > Kolom',
    c: [{ k: 'L.01', q: 1.65 }, { k: 'L.02', q: 0.275, n: 'Tukang batu' }, { k: 'L.04', q: 0.083 }, { k: 'M.0001', q: 371 }, { k: 'E.0001', q: 0.25 }],
  });
  assert.deepEqual(lockInfo(ctx), { on: true, v: 'MINI-1', t: '2026-03-01', n: 3, dbv: 'MINI-1' });
  assert.equal(lock(ctx, true), true, 'switching on again keeps the lock');
  assert.equal(ctx.rec.set.lock.t, '2026-03-01');
});

test('a snapshot adds newly used analyses and never refreshes locked ones', () => {
  const ctx = lockedProject();
  const frozen = structuredClone(ctx.rec.set.lock.a['2.2.1.1']);
  ahspOf(ctx, '2.2.1.1').c[0].q = 9;
  ctx.rec.rab.push({ id: 'r5', a: '1.1.1.1', v: 1 }, { id: 'r6', a: 'missing', v: 1 });
  assert.equal(lockSnap(ctx), 1);
  assert.deepEqual(ctx.rec.set.lock.a['2.2.1.1'], frozen);
  assert.ok(ctx.rec.set.lock.a['1.1.1.1']);
  assert.equal(lockSnap(ctx), 0);
  delete ctx.rec.set.lock;
  assert.equal(lockSnap(ctx), 0);
});

test('a locked project keeps its unit prices and rows when the database changes', () => {
  const ctx = lockedProject();
  const before = calc(ctx).rows.map((r) => [r.r.id, r.hs]);
  const next = loaded(stored(ctx), nextVersion());
  assert.deepEqual(calc(next).rows.map((r) => [r.r.id, r.hs]), before);
  const kept = ahspOf(next, '2.2.1.1');
  assert.equal(kept.lk, 1);
  assert.equal(kept.b, 1, 'flags of the database analysis stay');
  assert.equal(next.rec.ahsp.indexOf(kept), 1, 'replaced in place');
  assert.equal(next.rec.ahsp.at(-1).k, '2.2.1.3', 'a dropped analysis is appended from the lock');
  assert.equal(next.rec.ahsp.at(-1).lk, 1);
  assert.equal(lockInfo(next).dbv, 'MINI-2');
  assert.equal(lockInfo(next).v, 'MINI-1');

  // Without the lock the same change moves the price and drops the row of the vanished analysis.
  const open = structuredClone(stored(ctx));
  delete open.set.lock;
  const moved = loaded(open, nextVersion());
  assert.deepEqual(moved.rec.rab.map((r) => r.id), ['r1', 'r3', 'r4']);
  assert.notEqual(calc(moved).rows[0].hs, before[0][1]);
});

test('lock differences list changed and removed analyses, not label changes', () => {
  const ctx = lockedProject();
  assert.deepEqual(lockDiff(ctx), []);
  const next = loaded(stored(ctx), nextVersion());
  const raw = nextVersion();
  const changed = raw.a.find((x) => x[0] === '2.2.1.1');
  const diff = lockDiff(next);
  assert.deepEqual(diff.map((d) => [d.k, d.gone]), [['2.2.1.1', false], ['2.2.1.3', true]]);
  assert.equal(diff[0].hsLock, unit(next, ahspOf(next, '2.2.1.1')));
  const newBase = 1.65 * 100000 + 0.275 * 130000 + 0.083 * 150000 + 400 * 1500 + 0.25 * 80000;
  assert.ok(Math.abs(diff[0].hsNew - newBase * 1.1) < 1e-6);
  assert.equal(diff[0].n, changed[1]);
  assert.equal(diff[1].hsNew, null);
  assert.equal(diff[1].s, 'm3');
});

test('switching the lock off loads the database analyses again', () => {
  const ctx = lockedProject();
  const next = loaded(stored(ctx), nextVersion());
  assert.equal(lock(next, false), false);
  assert.equal(next.rec.set.lock, undefined);
  assert.equal(ahspOf(next, '2.2.1.1').lk, undefined);
  assert.equal(ahspOf(next, '2.2.1.1').c[3].q, 400);
  assert.equal(ahspOf(next, '2.2.1.3'), undefined);
  assert.deepEqual(lockInfo(next), { on: false, v: '', t: '', n: 0, dbv: 'MINI-2' });
});

test('a locked copy never overwrites an own analysis of the same code', () => {
  const ctx = lockedProject();
  const rec = stored(ctx);
  rec.ahsp.push({ k: '2.2.1.3', n: 'Balok versi saya', s: 'm3', d: '', u: 1, c: [{ k: 'L.01', q: 2 }] });
  const next = loaded(rec, nextVersion());
  const mine = next.rec.ahsp.filter((a) => a.k === '2.2.1.3');
  assert.deepEqual(mine.map((a) => [a.n, a.u, a.lk]), [['Balok versi saya', 1, undefined], ["Pengecoran 1 m3 beton mutu fc' 25 MPa untuk balok", undefined, 1]]);
});
