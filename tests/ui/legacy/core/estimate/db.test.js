import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadDB, initDB, divs, ahspInfo } from '../../../../../ui/legacy/core/estimate/db.js';
import { createCtx, freshRecord, hsdOf, ahspOf } from '../../../../../ui/legacy/core/estimate/record.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { miniRaw, loaded, price } from '../mini-db.js';

test('the data file becomes database components and analyses', () => {
  const ctx = loaded(freshRecord());
  const a = ahspOf(ctx, '3.6.1.3');
  assert.deepEqual({ ...a, c: undefined }, {
    k: '3.6.1.3', n: miniRaw().a[5][1], s: 'm2', d: 'Divisi 3 Pekerjaan Arsitektur',
    g: 'Pekerjaan Dinding > Dinding Bata Merah', b: 0, c: undefined,
  });
  assert.deepEqual(a.c.slice(0, 2), [{ k: 'L.01', q: 0.4 }, { k: 'L.02', q: 0.2 }]);
  const labelled = ahspOf(ctx, '2.2.1.1');
  assert.deepEqual(labelled.c[1], { k: 'L.02', q: 0.275, n: 'Tukang batu' });
  assert.equal(labelled.b, 1);
  assert.equal(ahspOf(ctx, '3.3.1.1').r, 0);
  assert.equal('r' in ahspOf(ctx, '1.1.1.1'), false);
  assert.equal(ctx.db.DBK.has('M.0003'), true);
});

test('database files of another shape are refused', () => {
  const raw = miniRaw();
  const broken = [null, [], { ...raw, v: 1 }, { ...raw, h: {} }, { ...raw, a: [['1.1', 'x', 'm', 0, '', null]] }, { ...raw, h: [[1, 'x', 'y']] }];
  for (const b of broken) assert.throws(() => loadDB(b), /Database AHSP/);
});

test('a fresh record gets every component at price 0, the analyses, no rows and the version', () => {
  const sections = [];
  const ctx = loaded(freshRecord(), miniRaw(), { normBag: (c) => sections.push(c.rec.rab.length) });
  const { rec } = ctx;
  assert.equal(rec.dbv, 'MINI-1');
  assert.deepEqual(rec.hsd.map((e) => [e.k, e.h]), miniRaw().h.map((h) => [h[0], 0]));
  assert.deepEqual(rec.ahsp.map((a) => a.k), miniRaw().a.map((x) => x[0]));
  assert.deepEqual(rec.rab, []);
  assert.equal(rec.pid, 'p0');
  assert.deepEqual(sections, [0], 'section normalisation runs once on load');
  assert.equal(hsdOf(ctx, 'M.0001').n, 'Semen Portland');
});

test('loading again keeps prices, user analyses and rows, and rebuilds the database analyses', () => {
  const ctx = loaded(freshRecord());
  price(ctx, { 'M.0001': 1500 });
  ctx.rec.ahsp.push({ k: 'AM.001', n: 'Sendiri', s: 'ls', d: '', u: 1, c: [{ k: 'M.0001', q: 2 }] });
  ctx.rec.rab.push({ id: 'r1', a: 'AM.001', v: 1, b: 'x' }, { id: 'r2', a: '9.9.9', v: 1 });
  const stored = JSON.parse(JSON.stringify({ ...ctx.rec, ahsp: ctx.rec.ahsp.filter((a) => a.u) }));
  const again = loaded(stored);
  assert.equal(again.rec.ahsp.length, miniRaw().a.length + 1);
  assert.equal(again.rec.ahsp.at(-1).k, 'AM.001');
  assert.equal(hsdOf(again, 'M.0001').h, 1500);
  assert.deepEqual(again.rec.rab.map((r) => r.id), ['r1', 'r2'], 'same version: no row is removed');
  assert.ok(Math.abs(calc(again).sub - 3300) < 1e-6);
});

// The fixture as the next database version: one analysis dropped, one component renamed, one added.
function nextVersion() {
  const raw = miniRaw();
  raw.v = 'MINI-2';
  raw.a = raw.a.filter((x) => x[0] !== '2.2.1.3');
  raw.h[4] = ['M.0001', 'Semen PC 50 kg', 'zak'];
  raw.h.push(['M.0006', 'Cat tembok', 'kg']);
  return raw;
}

test('reconciliation with an older version keeps prices by code and drops rows of vanished analyses', () => {
  const ctx = loaded(freshRecord());
  const { rec } = ctx;
  price(ctx, { 'L.01': 120000, 'M.0001': 1500, 'M.0003': 800 });
  hsdOf(ctx, 'M.0003').a = 1;
  hsdOf(ctx, 'M.0003').n = 'Bata merah lokal';
  rec.hsd.push({ k: 'Kost/user-2', n: 'Kayu', s: 'm3', h: 4000000, t: 'B' }, { k: 'SMKK', n: 'SMKK', s: 'ls', h: 9, t: 'B' });
  rec.ahsp.push({ k: 'AM.001', n: 'Sendiri', s: 'm', u: 1, c: [{ k: 'Kost/user-2', q: 1 }] });
  rec.rab.push(
    { id: 'r1', a: '2.2.1.1', v: 1 }, { id: 'r2', a: '2.2.1.3', v: 1 }, { id: 'r3', a: 'AM.001', v: 1 },
  );
  const next = loaded(JSON.parse(JSON.stringify(rec)), nextVersion());
  const hsd = next.rec.hsd;
  assert.equal(next.rec.dbv, 'MINI-2');
  assert.deepEqual(hsd.slice(0, 11).map((e) => e.k), nextVersion().h.map((h) => h[0]));
  assert.deepEqual(hsdOf(next, 'M.0001'), { k: 'M.0001', n: 'Semen PC 50 kg', s: 'zak', h: 1500 });
  assert.deepEqual(hsdOf(next, 'M.0003'), { k: 'M.0003', n: 'Bata merah', s: 'buah', h: 800 }, 'edited name and automatic flag do not survive');
  assert.equal(hsdOf(next, 'M.0006').h, 0);
  assert.equal(hsdOf(next, 'L.01').h, 120000);
  assert.deepEqual(hsd.slice(11).map((e) => e.k), ['Kost-2', 'SMKK'], 'own entries follow unchanged, old custom code migrated');
  assert.equal(hsdOf(next, 'SMKK').h, 9);
  assert.deepEqual(next.rec.rab.map((r) => r.id), ['r1', 'r3']);
  assert.deepEqual(ahspOf(next, 'AM.001').c, [{ k: 'Kost-2', q: 1 }]);
});

test('a record without database version keeps what it holds instead of losing rows', () => {
  const rec = {
    set: { oh: 10, ppn: 11 },
    hsd: [{ k: 'M.0001', n: 'Semen Portland', s: 'kg', h: 1200 }],
    rab: [{ id: 'r1', a: '3.6.1.3', v: 4 }, { id: 'r2', a: 'nowhere', v: 1 }],
  };
  const ctx = loaded(rec);
  assert.equal(ctx.rec.dbv, 'MINI-1');
  assert.equal(hsdOf(ctx, 'M.0001').h, 1200);
  assert.deepEqual(ctx.rec.rab.map((r) => r.id), ['r1']);
});

test('divisions are distinct and sorted as plain text, user divisions included', () => {
  const ctx = loaded(freshRecord());
  ctx.rec.ahsp.push({ k: 'AM.001', d: 'Bebas', u: 1, c: [] }, { k: 'AM.002', d: '', u: 1, c: [] });
  assert.deepEqual(divs(ctx), [
    'Bebas',
    'Divisi 1 Persiapan Lapangan/Site Work',
    'Divisi 10 Sistem Struktur RISHA',
    'Divisi 2 Pekerjaan Struktur',
    'Divisi 3 Pekerjaan Arsitektur',
  ]);
});

test('analysis look-up for modules gives unit prices or null', () => {
  const ctx = loaded(freshRecord());
  price(ctx, { 'L.01': 100000, 'L.02': 120000 });
  ctx.rec.set.rhs = 1;
  assert.deepEqual(ahspInfo(ctx, ['10.1.1', 'nope', '1.1.1.1']), [
    { k: '10.1.1', n: 'Pemasangan 1 unit panel RISHA', s: 'unit', hs: 88000 },
    null,
    { k: '1.1.1.1', n: 'Pembersihan 1 m2 lapangan', s: 'm2', hs: 5500 },
  ]);
  assert.deepEqual(ahspInfo(ctx, []), []);
});

test('a context over the page state object works like one from the factory', () => {
  const S = { rec: freshRecord(), db: loadDB(miniRaw()), tab: 'set' };
  initDB(S);
  assert.equal(hsdOf(S, 'L.01').n, 'Pekerja');
  assert.equal(calc(S).total, 0);
  assert.equal(createCtx(S.db).rec.set.proyek, 'Proyek contoh');
});
