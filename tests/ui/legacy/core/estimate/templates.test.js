import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { tplData, tplJd, hasPrice, newProj, templates } from '../../../../../ui/legacy/core/estimate/templates.js';

// A small template: the second section holds only a code the database lacks.
const MINI = {
  t1: {
    n: 'Gudang Kecil',
    ls: 30,
    bag: [
      ['Pekerjaan Persiapan', [['1.1.3.1', 100, 'Pembersihan lahan'], ['1.1.4.2', 40]]],
      ['Pekerjaan Hilang', [['9.9.9.9', 5, 'Kode yang sudah tidak ada']]],
      ['Pekerjaan Beton', [['2.2.1.4.5', 1.35, 'Beton sloof'], ['2.2.1.4.5', 2.1, 'Beton kolom']]],
    ],
  },
};
const KNOWN = new Set(['1.1.3.1', '1.1.4.2', '2.2.1.4.5']);

function openEx() {
  return {
    main: {
      set: {
        proyek: 'Rumah Lama', lok: 'Jl. Mawar', pembuat: 'CV Maju', pj: 'Ani', jab: 'Estimator', oh: 12, ppn: 11,
        loc: 'Kota Surabaya', cvt: 'biru', cvl: 2, ori: 'l', pnm: 'PT Bangun', pdir: 'Budi', rhs: 1000, ta: '2026',
        jd: { v2: 1, hk: 5, jk: 8, mode: 'kontrak', kt: 120, mx: 4, ls: 90, tm: '2026-03-01' },
      },
      recent: ['1.1.3.1'],
      acu: { 3: 15000 },
    },
    hsd: { p: { 'L.01': 120000 }, c: [{ k: 'Kost-1', n: 'Besi ulir', s: 'kg', h: 14500, t: 'B' }], au: ['L.01'] },
    ahsp: { a: [{ k: 'AM.001', n: 'Analisa sendiri', s: 'm2', d: '', u: 1, c: [{ k: 'L.01', q: 1 }] }] },
    rab: { r: [{ id: 'rold', a: '1.1.3.1', v: 3, b: 'b0' }], b: [{ id: 'b0', n: 'Lama' }], mon: { 1: {} }, buy: { 'Kost-1': { o: '_c', u: 'batang', z: 12.5 } }, sewa: { 'E.0001': { x: 1 } } },
    foto: { u: 'data:image/jpeg;base64,Zm90bw==' },
    logo: { u: 'data:image/jpeg;base64,bG9nbw==' },
    rev: { L: [{ n: 'rev 1' }] },
    log: { L: [{ id: 'l1' }] },
    aud: { L: [{ t: 1 }], s: { x: 1 } },
  };
}

let seq = 0;
const opts = { exists: (c) => KNOWN.has(c), now: 1700000000000, rowId: () => 'r' + String(++seq).padStart(7, '0') };

describe('tplData', () => {
  test('builds sections in template order and skips items whose code is missing', () => {
    const d = tplData(openEx(), MINI.t1, opts);
    const t = (1700000000000).toString(36);
    assert.deepEqual(d.rab.b, [
      { id: 'b0' + t, n: 'Pekerjaan Persiapan' },
      { id: 'b1' + t, n: 'Pekerjaan Hilang' },
      { id: 'b2' + t, n: 'Pekerjaan Beton' },
    ]);
    assert.deepEqual(d.rab.r.map((r) => [r.a, r.v, r.b, r.u]), [
      ['1.1.3.1', 100, 'b0' + t, 'Pembersihan lahan'],
      ['1.1.4.2', 40, 'b0' + t, undefined],
      ['2.2.1.4.5', 1.35, 'b2' + t, 'Beton sloof'],
      ['2.2.1.4.5', 2.1, 'b2' + t, 'Beton kolom'],
    ]);
    assert.ok(!('u' in d.rab.r[1]), 'an item without own description gets no `u`');
    assert.equal(new Set(d.rab.r.map((r) => r.id)).size, 4);
  });

  test('carries the chosen settings, prices, analyses, logo and purchase settings over; drops the rest', () => {
    const ex = openEx();
    const d = tplData(ex, MINI.t1, opts);
    assert.deepEqual(d.main.set, {
      proyek: 'Gudang Kecil', pembuat: 'CV Maju', pj: 'Ani', jab: 'Estimator', oh: 12, ppn: 11, loc: 'Kota Surabaya',
      cvt: 'biru', cvl: 2, ori: 'l', pnm: 'PT Bangun', pdir: 'Budi',
      jd: { v2: 1, hk: 5, jk: 8, mode: 'ideal', kt: 120, mx: 0, ls: 30, tm: '2026-03-01' },
    });
    assert.deepEqual(d.main.recent, ['1.1.3.1']);
    assert.deepEqual(d.main.acu, { 3: 15000 });
    assert.deepEqual(d.hsd, ex.hsd);
    assert.deepEqual(d.ahsp, ex.ahsp);
    assert.deepEqual(d.logo, ex.logo);
    assert.deepEqual(d.foto, { u: '' });
    assert.deepEqual(d.rab.mon, {});
    assert.deepEqual(d.rab.buy, ex.rab.buy);
    assert.deepEqual(d.rab.sewa, ex.rab.sewa);
    assert.deepEqual([d.rev, d.log, d.aud], [{ L: [] }, { L: [] }, { L: [], s: null }]);
    // the open project's exchange form is not changed by building the new one
    d.main.set.jd.hk = 6;
    d.hsd.c[0].h = 1;
    assert.equal(ex.main.set.jd.hk, 5);
    assert.equal(ex.hsd.c[0].h, 14500);
  });

  test('a blank project has no rows, no sections and the name "Proyek baru", keeping the schedule as it was', () => {
    const ex = openEx();
    const d = tplData(ex, null, opts);
    assert.equal(d.main.set.proyek, 'Proyek baru');
    assert.deepEqual([d.rab.r, d.rab.b], [[], []]);
    assert.deepEqual(d.main.set.jd, ex.main.set.jd);
    assert.ok(!('lok' in d.main.set) && !('rhs' in d.main.set) && !('ta' in d.main.set));
  });

  test('schedule settings of an older layout keep only the work days per week', () => {
    assert.deepEqual(tplJd({ hk: 5, jk: 9, kt: 30 }, 45), { hk: 5, v2: 1, mode: 'ideal', mx: 0, ls: 45 });
    assert.deepEqual(tplJd(undefined, 90), { v2: 1, mode: 'ideal', mx: 0, ls: 90 });
  });
});

test('hasPrice looks at database prices and custom entries', () => {
  const cases = [
    [{ p: {}, c: [] }, false],
    [{ p: { 'L.01': 0 }, c: [{ k: 'Kost-1', h: 0 }] }, false],
    [{ p: { 'L.01': 5 }, c: [] }, true],
    [{ p: {}, c: [{ k: 'Kost-1', h: 14500 }] }, true],
  ];
  for (const [hsd, want] of cases) assert.equal(hasPrice({ hsd }), want, JSON.stringify(hsd));
});

describe('newProj', () => {
  function svc(over = {}) {
    const log = [];
    const s = {
      log,
      TPL: MINI,
      exchange: () => openEx(),
      exists: (c) => KNOWN.has(c),
      now: () => 1700000000000,
      rowId: opts.rowId,
      confirmReplace: async (kind) => { log.push(['confirm', kind]); return true; },
      replace: (d) => log.push(['replace', d.main.set.proyek, d.rab.r.length]),
      go: (t) => log.push(['go', t]),
      ask: async (m, b) => { log.push(['ask', b]); return false; },
      openAuto: () => log.push(['auto']),
      toast: (m) => log.push(['toast', m]),
      ...over,
    };
    return s;
  }
  const noPrices = () => ({ ...openEx(), hsd: { p: {}, c: [], au: [] } });

  test('a template with prices replaces the content, opens the RAB tab and reports', async () => {
    const s = svc();
    assert.equal(await newProj('t1', s), true);
    assert.deepEqual(s.log, [
      ['confirm', 'reset'], ['replace', 'Gudang Kecil', 4], ['go', 'rab'],
      ['toast', 'Template “Gudang Kecil” dibuat. Volume adalah contoh, sesuaikan dengan gambar kerja Anda.'],
    ]);
  });

  test('a template without any price offers automatic prices', async () => {
    const yes = svc({ exchange: noPrices, ask: async (m, b) => { yes.log.push(['ask', b]); return true; } });
    await newProj('t1', yes);
    assert.deepEqual(yes.log.slice(2), [['go', 'rab'], ['ask', 'Isi harga'], ['auto']]);
    const no = svc({ exchange: noPrices });
    await newProj('t1', no);
    assert.deepEqual(no.log.slice(3).map((x) => x[0]), ['ask', 'toast']);
  });

  test('blank opens the settings tab; a refused confirmation changes nothing', async () => {
    const s = svc({ exchange: noPrices });
    await newProj('blank', s);
    assert.deepEqual(s.log.slice(1), [['replace', 'Proyek baru', 0], ['go', 'set'], ['toast', 'Proyek baru dibuat.']]);
    const stop = svc({ confirmReplace: async () => false });
    assert.equal(await newProj('t1', stop), false);
    assert.deepEqual(stop.log, []);
  });
});

test('templates lists key and name in table order', () => {
  assert.deepEqual(templates({ a: { n: 'A' }, b: { n: 'B' } }), [['a', 'A'], ['b', 'B']]);
});

describe('the shipped templates', async () => {
  const { TPL } = await import('../../../../../ui/legacy/data/tpl.js');
  const { readFileSync } = await import('node:fs');
  const raw = JSON.parse(readFileSync(new URL('../../../../../ui/legacy/ahsp-db.json', import.meta.url), 'utf8'));
  const codes = new Set(raw.a.map((x) => x[0]));
  const blank = { main: { set: {} }, hsd: { p: {}, c: [], au: [] }, ahsp: { a: [] }, rab: {} };
  const mk = (key, exists) => tplData(blank, TPL[key], { exists, now: 1, rowId: opts.rowId });

  test('each template makes its sections and rows in table order', () => {
    const want = [
      ['r1', 'Rumah Tinggal 1 Lantai Tipe 45', 45, 12, 71],
      ['r2', 'Rumah Tinggal 2 Lantai ±90 m²', 90, 14, 96],
      ['gk2', 'Gedung Kantor 2 Lantai ±300 m²', 300, 14, 93],
      ['rkb', 'Ruang Kelas Baru 2 Lokal (±170 m²)', 170, 11, 53],
      ['rhb', 'Rehabilitasi Gedung ±150 m² (Atap, Plafon, Lantai, Cat)', 150, 9, 39],
      ['mck', 'Toilet Umum / MCK 4 Bilik (±24 m²)', 24, 9, 51],
      ['pgr', 'Pagar Keliling 100 m dan Paving Halaman 400 m²', 400, 3, 20],
    ];
    assert.deepEqual(templates(TPL).map(([k]) => k), want.map(([k]) => k));
    for (const [key, name, ls, secs, items] of want) {
      const d = mk(key, (c) => codes.has(c));
      assert.equal(d.main.set.proyek, name);
      assert.equal(d.main.set.jd.ls, ls, key);
      assert.equal(d.rab.b.length, secs, key);
      assert.equal(d.rab.r.length, items, key);
      assert.ok(d.rab.r.every((r) => r.u && d.rab.b.some((b) => b.id === r.b)), key);
    }
    const r1 = mk('r1', (c) => codes.has(c));
    assert.deepEqual([r1.rab.r[0].a, r1.rab.r[0].v, r1.rab.r[0].u], ['1.1.3.1', 100, 'Pembersihan lahan dan pengupasan permukaan tanah']);
  });

  test('a code the database no longer has is skipped, its section stays', () => {
    const gone = TPL.r1.bag[2][1].map(([c]) => c); // every item of "Pekerjaan Pondasi"
    const d = mk('r1', (c) => codes.has(c) && !gone.includes(c));
    assert.equal(d.rab.b.length, 12);
    assert.equal(d.rab.b[2].n, 'Pekerjaan Pondasi');
    assert.ok(!d.rab.r.some((r) => r.b === d.rab.b[2].id));
    assert.equal(d.rab.r.length, 71 - TPL.r1.bag[2][1].length);
  });
});
