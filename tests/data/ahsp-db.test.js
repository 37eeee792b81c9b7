import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rawDb, loadedCtx } from './shipped.js';
import { ahspOf, hsdOf } from '../../ui/legacy/core/estimate/record.js';
import { search } from '../../ui/legacy/core/estimate/search.js';

// Every AHSP code the program refers to: templates' telling items, calculators, model recipes,
// concrete and pipe tables, MEP counts, requirement notes.
const NAMED_CODES = `
1.1.1.1 1.1.1.2 1.1.2.4 1.1.3.1 1.1.4.2 1.2.1.1.1 1.2.1.2.1 1.3.1.1 1.3.1.2 1.3.1.4 1.3.3.1 1.4.1.7 10.3.2
2.1.1.1 2.2.1.1 2.2.1.1.1 2.2.1.1.2 2.2.1.1.3 2.2.1.1.4 2.2.1.10.1 2.2.1.10.2 2.2.1.3.1 2.2.1.3.2 2.2.1.3.3
2.2.1.3.4 2.2.1.3.5 2.2.1.3.7 2.2.1.4.1 2.2.1.4.2 2.2.1.4.3 2.2.1.4.4 2.2.1.4.5 2.2.1.4.6 2.2.1.5.4
2.2.1.6.1 2.2.1.6.2 2.2.1.6.3 2.2.1.6.4 2.2.1.6.5 2.2.1.6.6 2.2.1.6.7 2.2.1.6.8 2.2.1.6.9 2.2.1.6.10
2.2.2.1.1 2.2.2.1.6 2.2.2.3.6 2.3.1.1 3.1.1.4 3.1.3.1 3.1.3.7 3.10.1.4 3.11.1.11 3.11.1.19 3.11.1.6
3.11.3.1 3.11.4.14 3.11.4.15 3.11.4.2 3.11.4.3 3.11.4.5 3.13.5 3.18.1.1 3.18.2.1 3.18.3.1 3.18.3.2
3.18.6.1 3.18.6.2.1 3.3.6 3.5.2.1 3.5.3.1 3.6.1.3 3.6.1.8 3.6.3.5 3.7.10 3.7.4 3.7.8 3.8.10.1 3.8.10.2
3.8.20.1 3.9.8.12 3.9.8.14 3.9.8.19 3.9.8.4 3.9.8.9 3.9.9.4 5.1.1.2.9 5.1.2.24 5.1.2.8 5.1.5.1 5.1.5.13
5.1.5.2 5.1.5.9 5.3.1.1 6.4.1.1 6.4.1.2 6.4.1.3 6.4.1.4 6.4.1.5 6.4.1.6 6.4.1.7 6.4.1.8 6.4.1.9 6.4.1.10
`.trim().split(/\s+/);

const RECONSTRUCTED = ['2.2.1.6.1', '2.2.1.6.2', '2.2.1.6.3', '2.2.1.6.4', '2.2.1.6.5', '2.2.1.6.6', '2.2.1.6.7',
  '2.2.1.6.8', '2.2.1.6.9', '2.2.1.6.10', '3.5.3.1', '3.9.8.12', '3.9.8.14', '3.9.8.19', '3.13.5'];

test('the shipped database loads into the estimator with every analysis and component', () => {
  const db = rawDb();
  const ctx = loadedCtx();
  assert.equal(ctx.rec.dbv, db.v);
  assert.equal(ctx.rec.ahsp.length, db.a.length);
  assert.equal(ctx.rec.hsd.length, db.h.length);
  assert.equal(hsdOf(ctx, 'L.01').n, 'Pekerja');
  assert.deepEqual({ na: db.src.na, nh: db.src.nh }, { na: db.a.length, nh: db.h.length });
});

test('codes are unique and every analysis has a unit, a division, a known group and components', () => {
  const db = rawDb();
  assert.equal(new Set(db.a.map((a) => a[0])).size, db.a.length);
  assert.equal(new Set(db.h.map((h) => h[0])).size, db.h.length);
  for (const h of db.h) assert.match(h[0], /^(L\.\d\d[a-z]?|M\.\d{4}P?|E\.\d{4})$/, h[0]);
  for (const a of db.a) {
    assert.match(a[0], /^\d{1,2}(\.\d+){1,5}$/, a[0]);
    assert.ok(a[1].length > 5 && !/\(\s*Lihat\b/.test(a[1]), `${a[0]} description`);
    assert.ok(a[2], `${a[0]} unit`);
    assert.equal(a[3], Number(a[0].split('.')[0]) - 1, `${a[0]} division`);
    assert.ok(db.d[a[3]], `${a[0]} division name`);
    assert.ok(a[4].split(' > ').length <= 3, `${a[0]} group`);
    assert.ok(a[5].length >= 1, `${a[0]} components`);
    for (const [p, q] of a[5]) {
      assert.ok(db.h[p], `${a[0]} component ${p}`);
      assert.ok(Number.isFinite(q) && q > 0, `${a[0]} coefficient ${q}`);
    }
  }
});

test('no coefficient keeps the size of a lost decimal comma', () => {
  // Whole numbers of a thousand or more only where a mix really needs them (kg of aggregate per m3).
  const db = rawDb();
  for (const a of db.a) {
    for (const [p, q] of a[5]) {
      if (Number.isInteger(q) && q >= 1000) assert.equal(db.h[p][2].toLowerCase(), 'kg', `${a[0]} ${db.h[p][1]} ${q}`);
      assert.ok(q < 2000, `${a[0]} ${db.h[p][1]} ${q}`);
    }
  }
});

test('the brick wall analysis 3.6.1.3 has exactly its printed components', () => {
  const ctx = loadedCtx();
  const a = ahspOf(ctx, '3.6.1.3');
  assert.equal(a.s, 'm2');
  assert.equal(a.d, 'Divisi 3 Pekerjaan Arsitektur');
  assert.equal(a.g, 'Pekerjaan Dinding > Dinding Bata Merah');
  assert.deepEqual(a.c.map((c) => [c.k, hsdOf(ctx, c.k).n, hsdOf(ctx, c.k).s, c.q]), [
    ['L.01', 'Pekerja', 'OH', 0.4],
    ['L.02', 'Tukang', 'OH', 0.2],
    ['L.03', 'Kepala tukang', 'OH', 0.02],
    ['L.04', 'Mandor', 'OH', 0.0067],
    ['M.0036', 'Bata merah', 'buah', 143.81],
    ['M.0134', 'Semen Portland', 'kg', 26.55],
    ['M.0034', 'Pasir pasang', 'm3', 0.093],
  ]);
  assert.equal(a.b, 0);
  assert.equal(a.r, undefined);
});

test('component codes with a fixed meaning keep it', () => {
  const h = new Map(rawDb().h.map(([k, n, s]) => [k, [n, s]]));
  assert.deepEqual(h.get('M.0005'), ['Semen Portland (PC)', 'kg']);
  assert.deepEqual(h.get('M.0469'), ['Semen Portland (SP)', 'kg']);
  assert.deepEqual(h.get('E.0001'), ['Wheel Loader', 'jam']);
  const labour = rawDb().h.filter(([k]) => k.startsWith('L.')).map(([k]) => k).sort();
  assert.deepEqual(labour, ['L.01', 'L.02', 'L.03', 'L.04', 'L.05', 'L.06', 'L.12c', 'L.12d', 'L.14b', 'L.15']);
});

test('released component codes keep their component when analyses are added', () => {
  // projects store prices by code: a code that moved would price another material
  const h = new Map(rawDb().h.map(([k, n, s]) => [k, [n, s]]));
  const cases = [
    ['M.0078', 'Pasir uruk', 'm3'], ['M.0542', 'Kait Angin', 'buah'], ['M.1524', 'Beton', 'm3'],
    ['M.2100', 'Valve Ø 3" (80 mm)', 'buah'], ['E.0122', 'Sewa Tripot/Tackel', 'Hari'],
  ];
  for (const [code, n, s] of cases) assert.deepEqual(h.get(code), [n, s], code);
});

test('every AHSP code the program refers to is in the database', () => {
  const codes = new Set(rawDb().a.map((a) => a[0]));
  assert.deepEqual(NAMED_CODES.filter((k) => !codes.has(k)), []);
});

test('exactly the reconstructed analyses carry the reconstruction flag', () => {
  const flagged = rawDb().a.filter((a) => a.length > 8).map((a) => `${a[0]}=${a[8]}`).sort();
  assert.deepEqual(flagged, RECONSTRUCTED.map((k) => `${k}=1`).sort());
});

test('the picker finds the works users type for', () => {
  const ctx = loadedCtx();
  const bata = search(ctx, 'pasangan bata 1:4').slice(0, 50).map((a) => a.k);
  assert.ok(ctx.lastFull > 0);
  assert.ok(bata.includes('3.6.1.3') && bata.includes('3.6.1.8'), bata.join(' '));
  const cor = search(ctx, 'pengecoran kolom 20 mpa').slice(0, 50).map((a) => a.k);
  assert.ok(cor.includes('2.2.1.4.5') && cor.includes('2.2.1.6.4'), cor.join(' '));
});
