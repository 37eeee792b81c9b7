import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readBack, repCheck } from '../../../../../ui/legacy/core/check/repcheck.js';
import { validate } from '../../../../../ui/legacy/core/check/validate.js';
import { indep } from '../../../../../ui/legacy/core/check/indep.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { rp } from '../../../../../ui/legacy/core/estimate/num.js';
import { project } from './fixture.js';

test('numbers read back from the printed report', () => {
  const cases = [
    ['Rp 1.234.567', 1234567],
    ['Rp 1.234', 1234],
    ['-Rp 2.500', -2500],
    ['100.00', 100],
    ['99.5', 99.5],
    ['12,75', 12.75],
    ['1.250,5 %', 1250.5],
    ['Rp 0', 0],
    ['-', null],
    ['', null],
  ];
  for (const [text, want] of cases) assert.equal(readBack(text), want, text);
});

// The marks a faithful report of `ctx` prints.
function printed(ctx) {
  const c = calc(ctx);
  const m = { sub: rp(c.sub), ppn: rp(c.ppn), tot: rp(c.total), rsub: rp(c.sub), rtot: rp(c.total), kc: '100.00' };
  for (const g of c.gs) m['g' + g.id] = m['s' + g.id] = rp(g.sum);
  for (const o of c.rows) m['j' + o.r.id] = rp(o.j);
  return m;
}

const two = () => project([['1.1.1.1', 12, 'Pembersihan lapangan'], ['3.3.1.1', 20, 'Plesteran dinding'], ['1.1.1.1', 1, 'Biaya SMKK']]);

test('a faithful report passes every check; a wrong, missing or unreadable number fails its own', () => {
  const ctx = two();
  const c = calc(ctx);
  const D = indep(ctx.rec);
  const ok = repCheck(c, D, printed(ctx));
  assert.deepEqual(ok.map((x) => [x.t, x.ok]), [
    ['Rekapitulasi – jumlah tiap kelompok (1)', true],
    ['RAB – subjumlah tiap kelompok (1)', true],
    ['Rekapitulasi – jumlah', true],
    ['Rekapitulasi – PPN', true],
    ['Rekapitulasi – total', true],
    ['RAB – jumlah', true],
    ['RAB – total', true],
    ['RAB – jumlah harga tiap item (3)', true],
    ['Kurva S – bobot kumulatif akhir (%)', true],
  ]);
  const bad = printed(ctx);
  bad.jr2 = 'Rp 1';
  delete bad.tot;
  bad.kc = '99.90';
  const v = validate(ctx, { rep: (cc, DD) => repCheck(cc, DD, bad) });
  assert.deepEqual(v.I.filter((f) => f.cat === 'Laporan').map((f) => [f.lv, f.sv, f.go, f.m]), [
    [3, 'k', 'rek', `Hasil laporan berbeda dengan perhitungan aplikasi: Rekapitulasi – total tertulis (tidak ada), seharusnya ${rp(Math.round(D.total))}.`],
    [3, 'k', 'rab', 'Hasil laporan berbeda dengan perhitungan aplikasi: RAB – jumlah harga tiap item (3), 1 tidak cocok (mis. I.2 Plesteran dinding).'],
    [3, 'k', 'jad', 'Hasil laporan berbeda dengan perhitungan aplikasi: Kurva S – bobot kumulatif akhir (%) tertulis 99,9, seharusnya 100.'],
  ]);
  assert.equal(v.k, 3);
});

test('a report that cannot be built stands in as one failing check; without the read-back level 3 checks the project data only', () => {
  const ctx = two();
  const v = validate(ctx, { rep: () => { throw new Error('bagian rusak'); } });
  assert.deepEqual(v.I.filter((f) => f.lv === 3).map((f) => [f.sv, f.go, f.m]), [['k', 'lap', 'Laporan gagal disusun: bagian rusak']]);
  assert.equal(validate(ctx, { full: false, rep: () => { throw new Error('x'); } }).k, 0);
  assert.equal(validate(ctx).k, 0);
});
