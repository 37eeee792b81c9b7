import { test } from 'node:test';
import assert from 'node:assert/strict';
import { wrap52, tsPages, curveScale, rowH } from '../../../../../ui/legacy/core/plan/ts-layout.js';
import { anaOpts } from '../../../../../ui/legacy/core/plan/labour.js';
import { rowSet, jdSet, JD, LIM } from '../../../../../ui/legacy/core/plan/settings.js';

test('descriptions wrap at 52 characters: at the last blank, or hard when that blank is before 20', () => {
  const a52 = 'x'.repeat(52);
  const cases = [
    [a52, [a52]],
    [`${'Pasangan dinding bata merah tebal ½ batu campuran'} 1:4 plus`, ['Pasangan dinding bata merah tebal ½ batu campuran', '1:4 plus']],
    [`Beton ${'y'.repeat(60)}`, [`Beton ${'y'.repeat(46)}`, 'y'.repeat(14)]],
    [`${'kata '.repeat(30)}`.trim(), ['kata kata kata kata kata kata kata kata kata kata', 'kata kata kata kata kata kata kata kata kata kata k…']],
  ];
  for (const [text, want] of cases) assert.deepEqual(wrap52(text), want, text);
});

test('time schedule pages: 46 rows fill one portrait page, 47 need two; the curve spans them', () => {
  const rows = (n) => Array.from({ length: n }, (_, i) => (i % 10 ? { lines: ['a'] } : { head: 'I. X' }));
  assert.equal(tsPages(rows(46), 'p').length, 1);
  assert.equal(tsPages(rows(47), 'p').length, 2);
  assert.equal(tsPages(rows(31), 'l').length, 2);
  const pages = tsPages(rows(47), 'p');
  const sc = curveScale(pages);
  const [h1, h2] = sc.heights;
  assert.equal(h1 + h2, rows(47).reduce((s, r) => s + rowH(r), 0));
  // 0 % at the bottom of the last page, 100 % 6 below the top of the first; 50 % in between.
  assert.equal(sc.at(1)(0), h2);
  assert.equal(sc.at(0)(100), 6);
  assert.ok(Math.abs(sc.at(0)(50) - (h1 + h2 + 6) / 2) < 1e-9);
});

test('crew options of 10 person-days skip counts that give the same duration', () => {
  const A = { oh: 10, lab: [{ n: 'Pekerja', q: 1 }, { n: 'Mandor', q: 0.05 }] };
  const opts = anaOpts(A, 10);
  assert.deepEqual(opts.map((x) => [x.n, x.D]), [[1, 10], [2, 5], [3, 4], [4, 3], [5, 2], [10, 1]]);
  assert.deepEqual(opts[1].crew, [['Pekerja', 2], ['Mandor', 1]]);
  assert.equal(anaOpts({ oh: 1000, lab: [{ n: 'Pekerja', q: 1 }] }, 1000).length, 14);
});

test('row and settings entries are bounded and replace each other', () => {
  const r = { n: 4 };
  rowSet(r, 'd', '5');
  assert.deepEqual(r, { d: 5 });
  rowSet(r, 'n', 999999);
  assert.deepEqual(r, { n: LIM.n });
  rowSet(r, 'jm', 'm', 12);
  assert.deepEqual(r, { n: LIM.n, jm: 'm', s: 12 });
  rowSet(r, 's', '-3');
  assert.equal(r.s, 1);
  rowSet(r, 'jm', 'a');
  rowSet(r, 'n', '');
  assert.deepEqual(r, { s: 1 });

  const ctx = { rec: { set: { jd: { hk: 5 } } } };
  assert.deepEqual([JD(ctx).hk, JD(ctx).jk, JD(ctx).mode], [5, 7, 'ideal'], 'an older record keeps only hk');
  jdSet(ctx, 'kt', 1e12);
  jdSet(ctx, 'ls', '-20');
  assert.deepEqual([ctx.rec.set.jd.kt, ctx.rec.set.jd.ls, ctx.rec.set.jd.v2], [LIM.kt, 0, 1]);
  jdSet(ctx, 'hk', '6');
  assert.deepEqual([JD(ctx).hk, JD(ctx).jk], [6, 7]);
  ctx.rec.set.jd.cs = 1e15;
  assert.equal(JD(ctx).cs, LIM.cs, 'bounded again when read');
});
