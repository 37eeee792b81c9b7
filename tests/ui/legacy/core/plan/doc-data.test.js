// Run in a zone far east of UTC, where a local midnight is the previous day in UTC.
process.env.TZ = 'Pacific/Kiritimati';

const { test } = await import('node:test');
const assert = (await import('node:assert/strict')).default;
const { project, planOf } = await import('./fixture.js');
const { docData } = await import('../../../../../ui/legacy/core/plan/doc-data.js');
const { calc } = await import('../../../../../ui/legacy/core/estimate/calc.js');

test('document data: the schedule summary, item weeks and crews, a row without an analysis', () => {
  const ctx = project([['Pekerjaan Dinding', [['Pasangan bata', 'BATA', 120], ['Kolom lama', 'TIDAK-ADA', 2]]]], { tm: '2026-01-05' });
  const { est, p } = planOf(ctx);
  const d = docData(ctx, est, p, { monL: 2, mon: (id) => (id === 'r0_0' ? [10, 40] : [0, 0]) });
  assert.deepEqual([d.plan.t0, d.plan.wl[0], d.plan.T, d.plan.W, d.plan.hk, d.plan.jk], ['2026-01-05', ['2026-01-05', '2026-01-11'], 4, 1, 6, 7]);
  assert.deepEqual(d.plan.res.find((r) => r.n === 'Pekerja'), { n: 'Pekerja', t: 'A', s: 'OH', q: 36, peak: 9 });
  const [bata, none] = d.rows;
  assert.deepEqual([bata.d0, bata.d1, bata.D, bata.w0, bata.w1, bata.mon], [1, 4, 4, 1, 1, [10, 40]]);
  assert.deepEqual(bata.crew, ['9 Pekerja', '3 Tukang batu', '1 Kepala tukang', '1 Mandor']);
  assert.ok(Math.abs(bata.up - (0.3 * 100000 + 0.1 * 130000 + 0.01 * 150000 + 0.015 * 160000)) < 1e-6);
  assert.equal(bata.bh, 15000);
  assert.deepEqual([none.k, none.n, none.s, none.up, none.bh, none.al, none.comp, none.D, none.w0], ['', '', '', 0, 0, 0, [], 0, 0]);
});

test('document data without items has no plan', () => {
  const ctx = project([['Pekerjaan Dinding', []]]);
  const d = docData(ctx, calc(ctx), null, { monL: 3 });
  assert.deepEqual([d.plan, d.rows, d.monL, d.revs, d.krev], [null, [], 3, [], '']);
});
