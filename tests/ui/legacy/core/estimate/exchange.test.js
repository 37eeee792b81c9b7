import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parts, applyCloud, readProjectFile } from '../../../../../ui/legacy/core/estimate/exchange.js';
import { freshRecord, hsdOf, ahspOf, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { lock } from '../../../../../ui/legacy/core/estimate/lock.js';
import { loaded, price } from '../mini-db.js';

const NOT_RAB = { message: 'File ini bukan file proyek RAB.' };

// A project that uses every part of the exchange form.
function fullProject() {
  const ctx = loaded(freshRecord());
  const { rec } = ctx;
  Object.assign(rec.set, { proyek: 'Rumah Pak Budi', rhs: 100, lok: 'Bandung', src: { 'Kost-1': 'Toko Jaya' } });
  price(ctx, { 'L.01': 120000, 'L.02': 150000, 'M.0001': 1650.5, 'M.0003': 900 });
  hsdOf(ctx, 'M.0003').a = 1;
  hsdOf(ctx, 'M.0002').s = 'karung';
  hsdOf(ctx, 'M.0002').h = 25000;
  rec.hsd.push({ k: 'Kost-1', n: 'Kayu meranti', s: 'm3', h: 6500000, t: 'B' }, { k: 'SMKK', n: 'Biaya penerapan SMKK (sesuai rincian)', s: 'ls', h: 0, t: 'B' });
  rec.ahsp.push({ k: 'AM.001', n: 'Kusen meranti', s: 'm3', d: 'Kusen', u: 1, c: [{ k: 'Kost-1', q: 1.2, n: 'Meranti' }, { k: 'L.02', q: 3 }] },
    { k: 'AM.002', n: 'Tanpa divisi', s: 'ls', u: 1, c: [] });
  rec.bag = [{ id: 'b1', n: 'Pekerjaan Persiapan' }, { id: 'b2', n: 'Pekerjaan Dinding' }];
  rec.rab = [
    { id: 'raaaaaa1', a: '3.6.1.3', v: 12.5, b: 'b2', bv: [{ d: 'Dinding A', n: '1', p: '5', t: '2,5' }], vm: 'r' },
    { id: 'raaaaaa2', a: 'AM.001', v: 0.8, b: 'b1', u: 'Kusen pintu utama', sg: 'Kusen' },
  ];
  rec.recent = ['3.6.1.3', 'AM.001'];
  rec.acu = { 12: 5000 };
  rec.mon = { 1: { raaaaaa1: 20 } };
  rec.buy = { 'M.0001': { u: 'zak', i: 50 } };
  rec.sewa = { 'E.0001': { B: 250000000 } };
  rec.img = { foto: 'data:image/jpeg;base64,AAA', logo: '' };
  rec.revs = [{ id: 'v1', n: 'Rev.0', d: [] }];
  rec.log = [{ d: '2026-01-05', kj: 'Galian' }];
  rec.aud = { L: [{ t: 1, m: 'x' }], s: { a: 1 } };
  lock(ctx, true, new Date('2026-02-01T00:00:00Z'));
  buildHM(ctx);
  return ctx;
}

test('exchange form: unchanged priced components by price, others whole, defaults filled', () => {
  const ex = parts(fullProject());
  assert.deepEqual(Object.keys(ex), ['main', 'hsd', 'ahsp', 'rab', 'foto', 'logo', 'rev', 'log', 'aud']);
  assert.deepEqual(ex.hsd.p, { 'L.01': 120000, 'L.02': 150000, 'M.0001': 1650.5, 'M.0003': 900 });
  assert.deepEqual(ex.hsd.c.map((e) => e.k), ['M.0002', 'Kost-1', 'SMKK']);
  assert.deepEqual(ex.hsd.au, ['M.0003']);
  assert.deepEqual(ex.ahsp.a.map((a) => [a.k, a.d, a.u]), [['AM.001', 'Kusen', 1], ['AM.002', '', 1]]);
  assert.deepEqual(ex.foto, { u: 'data:image/jpeg;base64,AAA' });
  assert.deepEqual(ex.logo, { u: '' });
  assert.deepEqual(ex.aud, { L: [{ t: 1, m: 'x' }], s: { a: 1 } });

  const empty = parts(loaded(freshRecord()));
  assert.deepEqual(empty.hsd, { p: {}, c: [], au: [] });
  assert.deepEqual(empty.main, { set: { oh: 10, ppn: 11, proyek: 'Proyek contoh' }, recent: [], acu: {} });
  assert.deepEqual(empty.rab, { r: [], b: empty.rab.b, mon: {}, buy: {}, sewa: {} });
  assert.deepEqual([empty.rev, empty.log, empty.aud, empty.foto], [{ L: [] }, { L: [] }, { L: [], s: null }, { u: '' }]);
});

test('exchange form is a copy of the record', () => {
  const ctx = fullProject();
  const ex = parts(ctx);
  ctx.rec.rab[0].v = 99;
  ctx.rec.set.proyek = 'Lain';
  assert.equal(ex.rab.r[0].v, 12.5);
  assert.equal(ex.main.set.proyek, 'Rumah Pak Budi');
});

test('a record put back from its exchange form gives the same record and estimate', () => {
  const src = fullProject();
  const ex = JSON.parse(JSON.stringify(parts(src)));
  const dst = loaded(freshRecord());
  applyCloud(dst, ex);
  assert.deepEqual(parts(dst), ex);
  assert.deepEqual(dst.rec.hsd, src.rec.hsd);
  // The same analyses; the record put back marks the ones that come from its version lock.
  // The same analyses (an own analysis without division gets an empty one); the record put back
  // marks the ones that come from its version lock.
  assert.deepEqual(dst.rec.ahsp.map(({ lk, ...a }) => a), src.rec.ahsp.map((a) => (a.u ? { ...a, d: a.d || '' } : a)));
  assert.deepEqual(dst.rec.ahsp.filter((a) => a.lk).map((a) => a.k), ['3.6.1.3']);
  assert.deepEqual(calc(dst).rows.map((r) => [r.no, r.hs, r.j]), calc(src).rows.map((r) => [r.no, r.hs, r.j]));
  assert.equal(dst.rec.img.foto, 'data:image/jpeg;base64,AAA');
  assert.equal('logo' in dst.rec.img, false);
  assert.equal(dst.rec.dbv, 'MINI-1');
  // Editing the record afterwards does not reach the data it came from.
  dst.rec.rab[0].v = 1;
  assert.equal(ex.rab.r[0].v, 12.5);
});

test('putting back: settings over the defaults, prices rebuilt, automatic flags exactly as listed', () => {
  const ctx = loaded(freshRecord());
  hsdOf(ctx, 'L.01').a = 1;
  hsdOf(ctx, 'L.01').h = 5;
  applyCloud(ctx, {
    main: { set: { proyek: 'Gudang', ppn: 0 } },
    hsd: { p: { 'M.0001': 1500, 'X.1': 7 }, c: [{ k: 'M.0002', n: 'Pasir beton', s: 'm3', h: 300000, a: 1 }, { k: 'Kost/user-3', n: 'Paku', s: 'kg', h: 20000 }], au: ['M.0001'] },
  });
  const { rec } = ctx;
  assert.deepEqual(rec.set, { oh: 10, ppn: 0, proyek: 'Gudang' });
  assert.deepEqual(rec.recent, []);
  assert.deepEqual(hsdOf(ctx, 'M.0001'), { k: 'M.0001', n: 'Semen Portland', s: 'kg', h: 1500, a: 1 });
  assert.deepEqual(hsdOf(ctx, 'M.0002'), { k: 'M.0002', n: 'Pasir beton', s: 'm3', h: 300000 });
  assert.deepEqual(hsdOf(ctx, 'L.01'), { k: 'L.01', n: 'Pekerja', s: 'OH', h: 0 });
  assert.equal(hsdOf(ctx, 'X.1'), undefined, 'a price of a code outside the database is not an entry');
  assert.deepEqual(rec.hsd.slice(10).map((e) => e.k), ['Kost-3'], 'old custom codes are migrated');
  assert.equal(rec.ahsp.length, 10);
});

test('the version lock of the data decides the analyses of the record put back', () => {
  const ctx = fullProject();
  ctx.rec.set.lock.a['3.6.1.3'].c[0].q = 0.5;
  const ex = parts(ctx);
  const dst = loaded(freshRecord());
  applyCloud(dst, ex);
  assert.equal(ahspOf(dst, '3.6.1.3').c[0].q, 0.5);
  assert.equal(ahspOf(dst, '3.6.1.3').lk, 1);
  // And a record put back without a lock drops the locked copies of the project before.
  applyCloud(ctx, { main: { set: {} } });
  assert.equal(ahspOf(ctx, '3.6.1.3').c[0].q, 0.4);
  assert.equal(ahspOf(ctx, '3.6.1.3').lk, undefined);
});

test('project files of other programs or of the wrong shape are refused without a change', () => {
  const ctx = fullProject();
  const before = JSON.stringify(ctx.rec);
  const good = { app: 'rab-ahsp', ver: 1, disimpan: '2026-01-01T00:00:00.000Z', ...parts(ctx) };
  const bad = [
    'bukan json',
    '',
    'null',
    '[]',
    '"rab-ahsp"',
    JSON.stringify({ ...good, app: 'rab-ahsp-backup' }),
    JSON.stringify({ ...good, app: undefined }),
    JSON.stringify({ ...good, main: [] }),
    JSON.stringify({ ...good, main: { set: 'x' } }),
    JSON.stringify({ ...good, hsd: { p: {}, c: {} } }),
    JSON.stringify({ ...good, hsd: { c: [{ n: 'no code' }] } }),
    JSON.stringify({ ...good, ahsp: { a: [{ k: 'AM.1', c: 'x' }] } }),
    JSON.stringify({ ...good, rab: { r: 'rows' } }),
    JSON.stringify({ ...good, rab: { r: [null] } }),
    JSON.stringify({ ...good, rev: { L: {} } }),
    JSON.stringify({ ...good, foto: { u: 5 } }),
  ];
  for (const text of bad) {
    assert.throws(() => readProjectFile(text), NOT_RAB, text.slice(0, 60));
    let data;
    try {
      data = JSON.parse(text);
    } catch {
      continue;
    }
    if (data && typeof data === 'object' && data.app === 'rab-ahsp') assert.throws(() => applyCloud(ctx, data), NOT_RAB);
  }
  assert.throws(() => readProjectFile(JSON.stringify({ ...good, lf: [] })), NOT_RAB, 'photos not a map');
  assert.equal(JSON.stringify(ctx.rec), before);
});

test('a saved project file reads back, with or without a byte-order mark', () => {
  const src = fullProject();
  const file = { app: 'rab-ahsp', ver: 1, disimpan: '2026-01-01T00:00:00.000Z', ...parts(src), lf: { f1: 'data:image/jpeg;base64,BBB' } };
  for (const text of [JSON.stringify(file), '\uFEFF' + JSON.stringify(file, null, 1)]) {
    const data = readProjectFile(text);
    assert.deepEqual(data, file);
    const dst = loaded(freshRecord());
    applyCloud(dst, data);
    assert.deepEqual(parts(dst), parts(src));
  }
  assert.deepEqual(readProjectFile('{"app":"rab-ahsp"}'), { app: 'rab-ahsp' });
});
