import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  lhRange, inPeriod, periodSum, persons, matBal, usedTxt, overUsed, cleanReport, followDate, rabMats, logId, fotoId,
} from '../../../../../ui/legacy/core/site/field.js';
import { project } from '../plan/fixture.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';

test('report period: settings, newest report, today; swapped when reversed', () => {
  const log = [{ d: '2026-02-20' }, { d: '2026-02-27' }, { d: 'rusak' }];
  const cases = [
    [{}, [], '2026-03-10', ['2026-03-04', '2026-03-10']],
    [{}, log, '2026-03-10', ['2026-02-21', '2026-02-27']],
    [{ lha: '2026-03-10', lhb: '2026-03-03' }, log, '2026-05-01', ['2026-03-03', '2026-03-10']],
    [{ lha: '2026-02-01' }, log, '2026-05-01', ['2026-02-01', '2026-02-27']],
    [{ lha: '2026-04-01' }, log, '2026-05-01', ['2026-02-27', '2026-04-01']],
    [{ lhb: 'bukan tanggal' }, [], '2026-01-03', ['2025-12-28', '2026-01-03']],
  ];
  for (const [set, l, today, want] of cases) {
    const { a, b } = lhRange(set, l, today);
    assert.deepEqual([a, b], want, JSON.stringify(set));
  }
});

test('period totals: three reports, two rainy whatever the case, hours of rain and worker-days', () => {
  const log = [
    { d: '2026-03-05', cu: 'hujan lebat', jh: '1,5', tk: { Pekerja: 6, Mandor: 1 } },
    { d: '2026-03-03', cu: 'Cerah', jh: '', tk: { Pekerja: 4 } },
    { d: '2026-03-04', cu: 'Hujan ringan', jh: '2', tk: { 'Tukang batu': 2, Pekerja: 5 } },
    { d: '2026-03-09', cu: 'Hujan lebat', jh: '4', tk: { Pekerja: 9 } },
  ];
  const reps = inPeriod(log, '2026-03-03', '2026-03-05');
  assert.deepEqual(reps.map((r) => r.d), ['2026-03-03', '2026-03-04', '2026-03-05']);
  assert.deepEqual(periodSum(reps), { n: 3, rain: 2, hours: 3.5, tk: [['Pekerja', 15], ['Tukang batu', 2], ['Mandor', 1]], total: 18 });
  // A count below 1 or not a number (an imported record) adds nobody.
  assert.equal(persons({ tk: { Pekerja: '3', Mandor: -1, Tukang: 'x' } }), 3);
});

test('material balance: period and cumulative, zero lines left out, need 0 shows "-"', () => {
  const ctx = project([['Pekerjaan Dinding', [['Pasangan bata', 'BATA', 10]]]]);
  const est = calc(ctx); // semen need 10 kg/m2 × 10 m2 = 100
  const log = [
    { d: '2026-03-01', m: [{ k: 'M.01', i: 80, u: 50 }, { k: 'M.99', i: '', u: 3 }] },
    { d: '2026-03-04', m: [{ k: 'M.01', i: '20', u: '56' }, { k: 'E.01', i: 0, u: 0 }] },
    { d: '2026-03-20', m: [{ k: 'M.01', i: 500, u: 500 }] },
  ];
  const bal = matBal(ctx, est, log, '2026-03-03', '2026-03-10');
  assert.deepEqual(bal.map((x) => [x.n, x.s, x.pi, x.pu, x.ci, x.cu, x.need, x.stock]), [
    ['M.99', '', 0, 0, 0, 3, 0, -3],
    ['Semen', 'kg', 20, 56, 100, 106, 100, -6],
  ]);
  assert.deepEqual(bal.map(usedTxt), ['-', '106,0%']);
  assert.deepEqual(bal.map(overUsed), [false, true]);
  assert.deepEqual(rabMats(ctx, est), [{ k: 'M.01', n: 'Semen', s: 'kg' }]);
});

test('saving a report: whole persons, empty material lines dropped; the period follows its date', () => {
  const r = cleanReport({ id: 'g1', d: '2026-03-05', tk: { Pekerja: '4,6', Mandor: 0, ' ': 3, 'Tukang cat': '' }, m: [{ k: 'M.01', i: 0, u: 0 }, { k: 'M.01', i: '', u: '2' }, { k: 'M.02', i: -1, u: '' }] });
  assert.deepEqual([r.tk, r.m], [{ Pekerja: 5 }, [{ k: 'M.01', i: '', u: '2' }]]);
  const set = { lha: '2026-03-01', lhb: '2026-03-07' };
  assert.equal(followDate(set, [], '2026-03-05', '2026-03-05'), false);
  assert.deepEqual(set, { lha: '2026-03-01', lhb: '2026-03-07' });
  assert.equal(followDate(set, [], '2026-03-12', '2026-03-12'), true);
  assert.deepEqual(set, { lhb: '2026-03-12' });
  assert.match(logId(1700000000000), /^g[0-9a-z]+$/);
  assert.match(fotoId(1700000000000, () => 0.5), /^f[0-9a-z]+iiii$/);
});
