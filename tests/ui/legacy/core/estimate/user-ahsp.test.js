import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import {
  nextCode, draftFor, addComp, compBase, saveDraft, delUserAhsp, parseAhspCsv, applyAhspImport, importNotice,
  findComps, sameEntry, mergeOwn, AHSP_CSV_TEMPLATE,
} from '../../../../../ui/legacy/core/estimate/user-ahsp.js';
import { loadDB, initDB } from '../../../../../ui/legacy/core/estimate/db.js';
import { createCtx, ahspOf } from '../../../../../ui/legacy/core/estimate/record.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { parseCSV } from '../../../../../ui/legacy/core/import/text.js';

const HSD = [
  { k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 },
  { k: 'L.04', n: 'Mandor', s: 'OH', h: 200000 },
  { k: 'M.0134', n: 'Semen Portland', s: 'kg', h: 1500 },
  { k: 'M.0034', n: 'Pasir pasang', s: 'm3', h: 0 },
  { k: 'Kost-1', n: 'Besi ulir D13', s: 'kg', h: 14500, t: 'B' },
];

function record() {
  return {
    hsd: HSD.map((h) => ({ ...h })),
    ahsp: [
      { k: '2.2.1.6.1', n: 'Pengecoran beton', s: 'm3', d: 'Divisi 2 Pekerjaan Struktur', g: 'Beton', b: 0,
        c: [{ k: 'L.01', q: 1.65 }, { k: 'L.01', q: 0.2, n: 'Pekerja bantu' }, { k: 'M.0134', q: 326 }] },
      { k: '3.6.1.3', n: 'Pasangan bata', s: 'm2', d: 'Divisi 3 Pekerjaan Arsitektur', g: '', b: 0, c: [{ k: 'L.01', q: 0.4 }] },
      { k: 'AM.001', n: 'Urugan sendiri', s: 'm3', d: 'Tanah', u: 1, c: [{ k: 'L.01', q: 0.5, n: 'Pekerja urug' }] },
      { k: 'AM.003', n: 'Plester sendiri', s: 'm2', d: '', u: 1, c: [{ k: 'M.0034', q: 0.02 }] },
    ],
    rab: [
      { id: 'r1', a: 'AM.001', v: 2, b: 'b1' },
      { id: 'r2', a: '3.6.1.3', v: 4, b: 'b1' },
      { id: 'r3', a: 'AM.001', v: 6, b: 'b1' },
      { id: 'r4', a: 'AM.001', v: 1, b: 'b2' },
    ],
    recent: ['3.6.1.3', 'AM.001'],
  };
}

test('nextCode takes the smallest free number, written with three digits', () => {
  const many = Array.from({ length: 999 }, (_, i) => 'AM.' + String(i + 1).padStart(3, '0'));
  const cases = [
    [[], 'AM.001'],
    [['AM.001', 'AM.003'], 'AM.002'],
    [['AM.002', 'AM.1', 'BM.001'], 'AM.001'],
    [many, 'AM.1000'],
  ];
  for (const [codes, want] of cases) assert.equal(nextCode('AM.', codes), want, codes.slice(0, 3).join());
  assert.equal(nextCode('AM.', record().ahsp), 'AM.002');
});

describe('the editor draft', () => {
  test('copying a database analysis gives a new AM code, keeps duplicate components and leaves the source', () => {
    const rec = record();
    const src = rec.ahsp[0];
    const d = draftFor(src, rec.ahsp);
    assert.equal(d.mode, 'copy');
    assert.equal(d.k, 'AM.002');
    assert.equal(d.n, 'Pengecoran beton (modifikasi)');
    assert.deepEqual(d.c, src.c);
    d.c[0].q = 9;
    assert.equal(src.c[0].q, 1.65);
    assert.deepEqual(saveDraft(rec, d), { code: 'AM.002' });
    assert.equal(rec.ahsp.length, 5);
    assert.equal(rec.ahsp[0].n, 'Pengecoran beton');
    assert.deepEqual(rec.ahsp[4].c.map((c) => c.k), ['L.01', 'L.01', 'M.0134']);
  });

  test('a new analysis starts empty; a component already in it is refused', () => {
    const d = draftFor(null, record().ahsp);
    assert.deepEqual(d, { mode: 'new', k: 'AM.002', n: '', s: '', d: '', c: [] });
    assert.deepEqual(addComp(d, 'L.01'), { i: 0 });
    assert.deepEqual(addComp(d, 'L.04', 0.025), { i: 1 });
    assert.deepEqual(addComp(d, 'L.01'), { err: 'Komponen L.01 sudah ada di AHSP ini.' });
    assert.deepEqual(d.c, [{ k: 'L.01', q: 0 }, { k: 'L.04', q: 0.025 }]);
  });

  test('the total uses the basic prices, unknown codes count 0', () => {
    const price = (k) => HSD.find((h) => h.k === k)?.h;
    assert.equal(compBase([{ k: 'L.01', q: 0.75 }, { k: 'L.04', q: 0.025 }, { k: 'X.9', q: 3 }], price), 80000);
  });
});

describe('saveDraft', () => {
  test('refuses incomplete or clashing input and changes nothing', () => {
    const base = { mode: 'new', k: 'AM.002', n: 'Galian', s: 'm3', d: '', c: [{ k: 'L.01', q: 1 }] };
    const cases = [
      [{ k: '  ' }, 'Kode, uraian, dan satuan wajib diisi.'],
      [{ n: '' }, 'Kode, uraian, dan satuan wajib diisi.'],
      [{ s: ' ' }, 'Kode, uraian, dan satuan wajib diisi.'],
      [{ k: ' 3.6.1.3 ' }, 'Kode 3.6.1.3 sudah dipakai. Gunakan kode lain.'],
      [{ mode: 'edit', orig: 'AM.001', k: 'AM.003' }, 'Kode AM.003 sudah dipakai. Gunakan kode lain.'],
      [{ c: [] }, 'Tambahkan minimal satu komponen.'],
    ];
    for (const [over, err] of cases) {
      const rec = record();
      const before = JSON.stringify(rec);
      assert.deepEqual(saveDraft(rec, { ...base, ...over }), { err }, JSON.stringify(over));
      assert.equal(JSON.stringify(rec), before);
    }
  });

  test('an edit that changes the code replaces the analysis in place and moves its rows and recent entry', () => {
    const rec = record();
    const d = draftFor(rec.ahsp[2], rec.ahsp);
    Object.assign(d, { k: ' AM.010 ', n: ' Urugan pasir ', d: ' Pekerjaan Tanah ' });
    d.c.push({ k: 'L.04', q: 0.1, n: '' });
    assert.deepEqual(saveDraft(rec, d), { code: 'AM.010' });
    assert.deepEqual(rec.ahsp[2], {
      k: 'AM.010', n: 'Urugan pasir', s: 'm3', d: 'Pekerjaan Tanah', u: 1,
      c: [{ k: 'L.01', q: 0.5, n: 'Pekerja urug' }, { k: 'L.04', q: 0.1 }],
    });
    assert.equal(rec.ahsp.length, 4);
    assert.deepEqual(rec.rab.map((r) => r.a), ['AM.010', '3.6.1.3', 'AM.010', 'AM.010']);
    assert.deepEqual(rec.recent, ['3.6.1.3', 'AM.010']);
  });

  test('an edit may keep its own code', () => {
    const rec = record();
    const d = draftFor(rec.ahsp[3], rec.ahsp);
    d.c[0].q = 0.03;
    assert.deepEqual(saveDraft(rec, d), { code: 'AM.003' });
    assert.equal(rec.ahsp[3].c[0].q, 0.03);
  });
});

test('deleting a user analysis removes every row that uses it', () => {
  const rec = record();
  assert.equal(delUserAhsp(rec, 'AM.001'), 3);
  assert.deepEqual(rec.rab.map((r) => r.id), ['r2']);
  assert.ok(!rec.ahsp.some((a) => a.k === 'AM.001'));
  assert.equal(delUserAhsp(rec, '3.6.1.3'), -1, 'database analyses are not deleted');
  assert.equal(rec.rab.length, 1);
});

describe('AHSP CSV import', () => {
  test('the template file gives one analysis A.01 with two components read with decimal points', () => {
    const { list, missing } = parseAhspCsv(parseCSV('\ufeff' + AHSP_CSV_TEMPLATE), HSD);
    assert.deepEqual(list, [{
      k: 'A.01', n: 'Galian tanah biasa', s: 'm3', d: 'Divisi 2 Pekerjaan Tanah', u: 1,
      c: [{ k: 'L.01', q: 0.75 }, { k: 'L.04', q: 0.025 }],
    }]);
    assert.deepEqual(missing, []);
  });

  test('groups rows by code, keeps first-row texts, collects unknown codes once, skips short and codeless rows', () => {
    const text = [
      'kode;uraian;satuan;komponen;koef;divisi',
      'B.01;Plester 1:4;m2;L.01;0,3;Divisi 3',
      'B.02;Cat tembok;m2;M.9999;0,25',
      'B.01;ANDERS;m3;M.0134;6,24;Lain',
      'B.01;;;M.9999;1.250',
      'B.03;pendek;m2;L.01',
      ';tanpa kode;m2;L.01;1',
      'B.04;tanpa komponen;m2;;1',
      'B.02;Cat tembok;m2;Kost-7;0,1',
    ].join('\n');
    const { list, missing, skipped } = parseAhspCsv(parseCSV(text), HSD);
    assert.deepEqual(list.map((a) => [a.k, a.n, a.s, a.d, a.c.map((c) => `${c.k}=${c.q}`).join(' ')]), [
      ['B.01', 'Plester 1:4', 'm2', 'Divisi 3', 'L.01=0.3 M.0134=6.24 M.9999=1.25'],
      ['B.02', 'Cat tembok', 'm2', '', 'M.9999=0.25 Kost-7=0.1'],
    ]);
    assert.deepEqual(missing, ['M.9999', 'Kost-7']);
    assert.equal(skipped, 2);
  });

  test('a first row whose coefficient holds a digit is data, not a header', () => {
    const { list } = parseAhspCsv(parseCSV('C.01,Galian,m3,L.01,1\nC.01,Galian,m3,L.04,0.05'), HSD);
    assert.equal(list[0].c.length, 2);
  });

  test('an imported code replaces the analysis of that code in place; new codes are appended', () => {
    const rec = record();
    rec.ahsp.push({ k: '3.6.1.3', n: 'salinan lama', s: 'm2', u: 1, c: [] });
    const imported = [
      { k: '3.6.1.3', n: 'Bata impor', s: 'm2', d: '', u: 1, c: [{ k: 'L.01', q: 1 }] },
      { k: 'Z.1', n: 'Baru', s: 'm', d: '', u: 1, c: [{ k: 'L.01', q: 2 }] },
    ];
    applyAhspImport(rec, imported);
    assert.deepEqual(rec.ahsp.map((a) => a.k), ['2.2.1.6.1', '3.6.1.3', 'AM.001', 'AM.003', 'Z.1']);
    assert.equal(rec.ahsp[1].n, 'Bata impor');
    assert.equal(rec.ahsp[1].u, 1);
  });

  test('the notice names at most 15 missing codes', () => {
    assert.equal(importNotice(2, []), '2 AHSP diimpor.');
    const codes = Array.from({ length: 16 }, (_, i) => 'M.' + i);
    assert.equal(importNotice(1, codes), '1 AHSP diimpor.\nKomponen belum ada harganya: ' + codes.slice(0, 15).join(', '));
  });
});

test('component search matches the normalised code and name, at most 15', () => {
  assert.deepEqual(findComps(HSD, 'semen').map((h) => h.k), ['M.0134']);
  assert.deepEqual(findComps(HSD, 'm 0034').map((h) => h.k), ['M.0034']);
  assert.deepEqual(findComps(HSD, 'KOST-1 besi').map((h) => h.k), ['Kost-1']);
  assert.deepEqual(findComps(HSD, '   '), []);
  const many = Array.from({ length: 30 }, (_, i) => ({ k: 'M.' + i, n: 'Paku', s: 'kg' }));
  assert.equal(findComps(many, 'paku').length, 15);
});

test('sameEntry finds an entry of the same name and unit after normalisation', () => {
  assert.equal(sameEntry(HSD, 'besi ulir d-13', 'KG')?.k, 'Kost-1');
  assert.equal(sameEntry(HSD, 'Besi ulir D13', 'batang'), undefined);
});

describe('a user analysis under a database code after a reload', () => {
  // Two database analyses; the user imported their own version of 1.1 at a higher price.
  const DB = loadDB({
    v: 'T-1',
    h: [['L.01', 'Pekerja', 'OH'], ['M.0001', 'Semen', 'kg']],
    d: ['Divisi 1 Persiapan'],
    a: [['1.1', 'Galian', 'm3', 0, '', [[0, 1]], 0, 0], ['1.2', 'Urugan', 'm3', 0, '', [[0, 0.5]], 0, 0]],
  });
  const stored = () => ({
    dbv: 'T-1',
    set: { oh: 0, ppn: 0 },
    hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 100 }, { k: 'M.0001', n: 'Semen', s: 'kg', h: 10 }],
    ahsp: [{ k: 'AM.001', n: 'Sendiri', s: 'm2', d: '', u: 1, c: [{ k: 'M.0001', q: 1 }] },
      { k: '1.1', n: 'Galian versi sendiri', s: 'm3', d: '', u: 1, c: [{ k: 'L.01', q: 3 }] }],
    rab: [{ id: 'r1', a: '1.1', v: 2, b: 'b1' }],
    bag: [{ id: 'b1', n: 'Tanah' }],
  });

  test('stays the analysis in force, so the price does not change', () => {
    const ctx = createCtx(DB, stored());
    initDB(ctx);
    assert.deepEqual(ctx.rec.ahsp.map((a) => a.k), ['1.1', '1.2', 'AM.001']);
    assert.equal(ahspOf(ctx, '1.1').n, 'Galian versi sendiri');
    assert.equal(calc(ctx).sub, 600);
    // and a second load keeps it so
    const again = createCtx(DB, JSON.parse(JSON.stringify({ ...ctx.rec, ahsp: ctx.rec.ahsp.filter((a) => a.u) })));
    initDB(again);
    assert.equal(calc(again).sub, 600);
  });

  test('mergeOwn puts own analyses in place of database ones and appends the rest', () => {
    const base = [{ k: 'a' }, { k: 'b' }, { k: 'c' }];
    const own = [{ k: 'x', u: 1 }, { k: 'b', u: 1 }];
    assert.deepEqual(mergeOwn(base, own), [{ k: 'a' }, { k: 'b', u: 1 }, { k: 'c' }, { k: 'x', u: 1 }]);
    assert.deepEqual(mergeOwn(base, []), base);
  });
});

// An own analysis imported over a database code: deleting it brings the database analysis (or
// the project's frozen copy of it) back at its place at once, as a reload would.
test('deleting an own analysis that replaced a database code brings the database analysis back', async () => {
  const { loaded } = await import('../mini-db.js');
  const { dbAnalysisOf, lockApply } = await import('../../../../../ui/legacy/core/estimate/db.js');
  const { buildHM, freshRecord } = await import('../../../../../ui/legacy/core/estimate/record.js');
  for (const frozen of [false, true]) {
    const ctx = loaded(freshRecord());
    const code = ctx.rec.ahsp[1].k;
    const place = 1;
    const want = structuredClone(ctx.rec.ahsp[place]);
    if (frozen) {
      ctx.rec.set.lock = { v: 'x', t: '2026-01-01', a: { [code]: { n: 'Beku', s: want.s, d: want.d, g: want.g, c: [{ k: 'L.01', q: 2 }] } } };
      lockApply(ctx);
    }
    const before = structuredClone(ctx.rec.ahsp.filter((a) => a.k === code));
    applyAhspImport(ctx.rec, [{ k: code, n: 'Versi saya', s: want.s, d: '', u: 1, c: [{ k: 'L.01', q: 1 }] }]);
    ctx.rec.rab = [{ id: 'r1', a: code, v: 2 }, { id: 'r2', a: 'lain', v: 1 }];
    buildHM(ctx);
    assert.equal(ahspOf(ctx, code).u, 1);

    assert.equal(delUserAhsp(ctx.rec, code, dbAnalysisOf(ctx, code)), 1, 'rows of the code go with it');
    buildHM(ctx);
    assert.deepEqual(ctx.rec.ahsp.filter((a) => a.k === code), before, frozen ? 'the frozen copy' : 'the database analysis');
    assert.equal(ctx.rec.ahsp[place].k, code, 'at its place');
    assert.equal(ahspOf(ctx, code).n, frozen ? 'Beku' : want.n);
    assert.deepEqual(ctx.rec.rab.map((r) => r.id), ['r2']);
  }
});
