import { test } from 'node:test';
import assert from 'node:assert/strict';
import { planCrew, crewEmpty } from '../../../../../ui/legacy/core/site/crew.js';
import { project, planOf } from '../plan/fixture.js';

test('planned crew of a date: the work day of that date, its workers and active items', () => {
  // Start Monday 2 March 2026, six work days a week: Sunday 8 March is no work day.
  const ctx = project([['Pekerjaan Dinding', [['Dinding A', 'BATA', 30], ['Lantai kerja', 'P1', 6]]]], { tm: '2026-03-02', hk: 6 });
  const { p } = planOf(ctx);
  const cases = [
    ['2026-03-02', { tk: { Pekerja: 9, 'Tukang batu': 3, 'Kepala tukang': 1, Mandor: 1 }, kj: 'I.1 Dinding A' }],
    ['2026-03-04', { tk: { Pekerja: 1 }, kj: 'I.2 Lantai kerja' }],
    ['2026-03-08', { tk: {}, kj: '' }],
    ['2026-03-01', { tk: {}, kj: '' }],
    ['', { tk: {}, kj: '' }],
  ];
  for (const [d, want] of cases) assert.deepEqual(planCrew(p, d), want, d);
  assert.equal(crewEmpty(planCrew(p, '2026-03-08')), true);

  // Without a start date there is no calendar, so no date can be matched.
  const { p: noCal } = planOf(project([['Pekerjaan Dinding', [['Dinding A', 'BATA', 30]]]]));
  assert.deepEqual(planCrew(noCal, '2026-03-02'), { tk: {}, kj: '' });
});

test('planned crew: loads rounded per tally, then summed per display name; equipment left out', () => {
  const day = (x) => Float64Array.from([0, x]);
  const p = {
    cal: true,
    dts: ['', '2026-03-02'],
    res: {
      'L.01|Pekerja': { n: 'Pekerja', t: 'A', day: day(2.5) },
      'L.09|Pekerja': { n: 'Pekerja', t: 'A', day: day(1.4) },
      'L.02|Tukang batu': { n: 'Tukang batu', t: 'A', day: day(0.4) },
      'E.01|Molen': { n: 'Molen', t: 'C', day: day(2) },
    },
    it: [
      { D: 1, s: 1, e: 1, o: { no: 'I.1', u: 'Galian' } },
      { D: 0, s: 0, e: 0, o: { no: 'I.2', u: 'Tidak dijadwalkan' } },
      { D: 2, s: 1, e: 2, o: { no: 'II.1', u: 'Urug' } },
    ],
  };
  assert.deepEqual(planCrew(p, '2026-03-02'), { tk: { Pekerja: 4 }, kj: 'I.1 Galian; II.1 Urug' });
});
