import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  SECS, lapSel, lapPlan, reportFacts, setOn, selectAll, selectNone, isOn, paperOf, footName, pageText,
  noteLines, tglL, signPlace, signName, natCmp, weekWeights,
} from '../../../../../ui/legacy/core/report/report.js';

const withRows = { rab: [{ id: 'r1', a: '1.1.1.1', v: 1, b: 'b' }], set: {} };
const ids = (plan) => plan.map((p) => `${p.id}${p.no ? `:${p.no}` : ''}`);

test('a project that never chose prints the default sections numbered 1 to 11 after the cover', () => {
  const set = {};
  const plan = lapPlan(lapSel(set), reportFacts(withRows));
  assert.deepEqual(ids(plan), [
    'cover', 'rekap:1', 'rab:2', 'vol:3', 'hsd:4', 'hsp:5', 'ahsp:6', 'mat:7', 'tk:8', 'alat:9', 'jadwal:10', 'kurva:11',
  ]);
});

test('without rows only the cover prints', () => {
  assert.deepEqual(ids(lapPlan(lapSel({}), reportFacts({ rab: [], set: {} }))), ['cover']);
});

test('sections without their data or without a body are left out and the numbers close up', () => {
  const rec = {
    rab: [{ id: 'r1', v: 1, bs: { rows: [{}] }, cs: { rows: [] } }],
    revs: [{}],
    log: [],
    set: { krev: 'x', smkk: { on: 1 }, li: ['revc', 'cco', 'lh'] },
  };
  const facts = reportFacts(rec);
  const drawn = new Set(['rekap', 'rab', 'besi', 'cat', 'smkk', 'revc', 'cco', 'lh']);
  const plan = lapPlan(lapSel(rec.set), facts, (id) => drawn.has(id));
  assert.deepEqual(ids(plan), ['cover', 'rekap:1', 'rab:2', 'besi:3', 'smkk:4', 'revc:5', 'cco:6']);
  rec.set.smkk.on = 0;
  rec.set.krev = '';
  assert.deepEqual(ids(lapPlan(lapSel(rec.set), reportFacts(rec), (id) => drawn.has(id))), ['cover', 'rekap:1', 'rab:2', 'besi:3', 'revc:4']);
});

test('"Kosongkan" then ticking only the RAB prints one section numbered 1; a section printed alone is the only one', () => {
  const set = {};
  selectNone(set);
  setOn(set, 'rab', true);
  assert.deepEqual(ids(lapPlan(lapSel(set), reportFacts(withRows))), ['rab:1']);
  assert.deepEqual(lapSel(set, 'hsd'), ['hsd']);
});

test('ticking: opt-in sections go to li, the others to lx, both kept in registry order', () => {
  const set = {};
  assert.equal(isOn(set, 'belanja'), false);
  assert.equal(isOn(set, 'bq'), false);
  setOn(set, 'tkdn', true);
  setOn(set, 'bq', true);
  setOn(set, 'rab', false);
  assert.deepEqual(set.li, ['bq', 'tkdn']);
  assert.deepEqual(set.lx, ['rab', 'belanja', 'mon']);
  setOn(set, 'belanja', true);
  assert.deepEqual(set.lx, ['rab', 'mon']);
  selectAll(set);
  assert.equal(lapSel(set).length, SECS.length);
});

test('paper: sizes by orientation, unknown keys fall back to A4', () => {
  const cases = [
    [{ ppr: 'F4', ori: 'l' }, 'F4', 330, 215],
    [{ ppr: 'F4' }, 'F4', 215, 330],
    [{ ppr: 'A3', ori: 'p' }, 'A3', 297, 420],
    [{ ppr: 'B5', ori: 'l' }, 'A4', 297, 210],
    [{ ppr: 'toString' }, 'A4', 210, 297],
  ];
  for (const [set, key, w, h] of cases) {
    const p = paperOf(set);
    assert.deepEqual([p.key, p.w, p.h], [key, w, h], JSON.stringify(set));
  }
});

test('footer: quotes and backslashes removed, line breaks as spaces, cut to 90, draft mark', () => {
  assert.equal(footName('Rumah "Bu" Sari\\Blok A\nTahap 2'), 'Rumah Bu SariBlok A Tahap 2');
  assert.equal(footName('x'.repeat(120)).length, 90);
  assert.equal(footName('Gudang', true), 'Gudang – DRAF BELUM TERVALIDASI');
  assert.equal(pageText(2, 7), 'Halaman 2 dari 7');
});

test('recap notes lose their numbers and bullets; empty lines are dropped', () => {
  assert.deepEqual(noteLines('1. Harga sudah termasuk PPN\n- Volume dari gambar\n\n  2) Dua  \n• Tiga\n* Empat\n2026 anggaran'), [
    'Harga sudah termasuk PPN', 'Volume dari gambar', 'Dua', 'Tiga', 'Empat', '2026 anggaran',
  ]);
  assert.deepEqual(noteLines(undefined), []);
});

test('signature: dates in words, dotted places for what is missing', () => {
  assert.equal(tglL('2026-03-05'), '5 Maret 2026');
  assert.equal(tglL('2026-13-01'), '');
  assert.equal(signPlace({ ttdK: 'Merauke', ttdT: '2026-12-14' }), 'Merauke, 14 Desember 2026');
  assert.equal(signPlace({}), `${'.'.repeat(26)}, ${'.'.repeat(28)}`);
  assert.equal(signName({}), `(${'.'.repeat(33)})`);
  assert.equal(signName({ pj: ' Ir. Sari ' }), 'Ir. Sari');
});

test('codes sort naturally', () => {
  assert.deepEqual(['L.10', 'L.2', 'Kost-10', 'Kost-9', 'L.01'].sort(natCmp), ['Kost-9', 'Kost-10', 'L.01', 'L.2', 'L.10']);
});

test('weekly weights follow cost and stay 0 with a RAB sum of 0', () => {
  assert.deepEqual(weekWeights([250, 750], 1000).map((w) => [w.p, w.c]), [[25, 25], [75, 100]]);
  assert.deepEqual(weekWeights([0, 0], 0).map((w) => [w.p, w.c]), [[0, 0], [0, 0]]);
});
