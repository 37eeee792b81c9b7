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
  const damaged = (field) => ({ message: new RegExp(`^File proyek ini rusak: isian “${field.replace(/[[\].]/g, '\\$&')}” seharusnya .+\\. Proyek tidak diubah\\.$`) });
  const cases = [
    ['bukan json', NOT_RAB],
    ['', NOT_RAB],
    ['null', NOT_RAB],
    ['[]', NOT_RAB],
    ['"rab-ahsp"', NOT_RAB],
    [JSON.stringify({ ...good, app: 'rab-ahsp-backup' }), NOT_RAB],
    [JSON.stringify({ ...good, app: undefined }), NOT_RAB],
    [JSON.stringify({ ...good, main: [] }), damaged('main')],
    [JSON.stringify({ ...good, main: { set: 'x' } }), damaged('main.set')],
    [JSON.stringify({ ...good, hsd: { p: {}, c: {} } }), damaged('hsd.c')],
    [JSON.stringify({ ...good, hsd: { c: [{ n: 'no code' }] } }), damaged('hsd.c[0].k')],
    [JSON.stringify({ ...good, ahsp: { a: [{ k: 'AM.1', c: 'x' }] } }), damaged('ahsp.a[0].c')],
    [JSON.stringify({ ...good, rab: { r: 'rows' } }), damaged('rab.r')],
    [JSON.stringify({ ...good, rab: { r: [null] } }), damaged('rab.r[0]')],
    [JSON.stringify({ ...good, rev: { L: {} } }), damaged('rev.L')],
    [JSON.stringify({ ...good, foto: { u: 5 } }), damaged('foto.u')],
    [JSON.stringify({ ...good, lf: [] }), damaged('lf')],
  ];
  for (const [text, want] of cases) {
    assert.throws(() => readProjectFile(text), want, text.slice(0, 60));
    let data;
    try {
      data = JSON.parse(text);
    } catch {
      continue;
    }
    if (data && typeof data === 'object' && data.app === 'rab-ahsp') assert.throws(() => applyCloud(ctx, data), want);
  }
  assert.equal(JSON.stringify(ctx.rec), before);
});

// One wrong type deep inside each field of the exchange form; every one is refused with the
// field's name before anything changes.
test('a wrong type in any field of the exchange form is refused and the record stays as it was', () => {
  const ctx = fullProject();
  const before = JSON.stringify(ctx.rec);
  const file = () => ({ app: 'rab-ahsp', ver: 1, ...parts(fullProject()) });
  const cases = [
    ['main.set.oh', (f) => { f.main.set.oh = { x: 1 }; }],
    ['main.set.lock.a.3\\.6\\.1\\.3.c', (f) => { f.main.set.lock.a['3.6.1.3'].c = { k: 'L.01' }; }],
    ['main.set.src.Kost-1', (f) => { f.main.set.src['Kost-1'] = ['Toko']; }],
    ['main.recent[0]', (f) => { f.main.recent[0] = 7; }],
    ['main.acu', (f) => { f.main.acu = [5000]; }],
    ['hsd.p.L.01', (f) => { f.hsd.p['L.01'] = [1]; }],
    ['hsd.c[0].n', (f) => { f.hsd.c[0].n = 12; }],
    ['hsd.c[1].h', (f) => { f.hsd.c[1].h = { v: 1 }; }],
    ['hsd.au', (f) => { f.hsd.au = 'M.0003'; }],
    ['ahsp.a', (f) => { f.ahsp.a = { 0: 1 }; }],
    ['ahsp.a[0].c[1]', (f) => { f.ahsp.a[0].c[1] = 'L.02'; }],
    ['ahsp.a[0].c[0].q', (f) => { f.ahsp.a[0].c[0].q = [1.2]; }],
    ['ahsp.a[1].n', (f) => { f.ahsp.a[1].n = false; }],
    ['rab.r[0].bv[0]', (f) => { f.rab.r[0].bv[0] = null; }],
    ['rab.r[0].bv', (f) => { f.rab.r[0].bv = 'x'; }],
    ['rab.r[0].bv[0].p', (f) => { f.rab.r[0].bv[0].p = {}; }],
    ['rab.r[1].a', (f) => { f.rab.r[1].a = 5; }],
    ['rab.r[1].v', (f) => { f.rab.r[1].v = [0.8]; }],
    ['rab.b[1].n', (f) => { f.rab.b[1].n = 5; }],
    ['rab.b[0]', (f) => { f.rab.b[0] = 'Persiapan'; }],
    ['rab.mon', (f) => { f.rab.mon = []; }],
    ['rab.buy', (f) => { f.rab.buy = 'x'; }],
    ['rab.sewa', (f) => { f.rab.sewa = 3; }],
    ['logo.u', (f) => { f.logo.u = {}; }],
    ['rev.L[0]', (f) => { f.rev.L[0] = 'Rev.0'; }],
    ['log.L', (f) => { f.log.L = {}; }],
    ['aud.L', (f) => { f.aud.L = 'x'; }],
    ['lf.f1', (f) => { f.lf = { f1: 5 }; }],
  ];
  for (const [field, spoil] of cases) {
    const f = file();
    spoil(f);
    const msg = new RegExp(`^File proyek ini rusak: isian “${field.replace(/[[\]]/g, '\\$&')}” seharusnya `);
    assert.throws(() => readProjectFile(JSON.stringify(f)), { message: msg }, field);
    assert.throws(() => applyCloud(ctx, f), { message: msg }, field);
    assert.equal(JSON.stringify(ctx.rec), before, field);
  }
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
