// The calendar runs in a zone with daylight-saving time: on 8 March 2026 New York's clocks move
// an hour forward, which must not move a work day into the wrong week.
process.env.TZ = 'America/New_York';

const { test } = await import('node:test');
const assert = (await import('node:assert/strict')).default;
const { project, planOf } = await import('./fixture.js');
const { calOf, SCAN } = await import('../../../../../ui/legacy/core/plan/calendar.js');
const { tgl, tglL, ymd } = await import('../../../../../ui/legacy/core/plan/dates.js');

const dates = (J, T) => Array.from(calOf(J, T).days).slice(1).map((n) => new Date(n * 864e5).toISOString().slice(0, 10));

test('the zone of this run has daylight-saving time', () => {
  assert.notEqual(new Date(2026, 0, 15).getTimezoneOffset(), new Date(2026, 6, 15).getTimezoneOffset());
});

test('work days skip Sundays, Saturdays of a five-day week and listed holidays', () => {
  const cases = [
    // settings, work days, first dates
    [{ tm: '2026-03-01', hk: 6 }, 3, ['2026-03-02', '2026-03-03', '2026-03-04']],
    [{ tm: '2026-03-06', hk: 6 }, 3, ['2026-03-06', '2026-03-07', '2026-03-09']],
    [{ tm: '2026-03-06', hk: 5 }, 3, ['2026-03-06', '2026-03-09', '2026-03-10']],
    [{ tm: '2026-03-06', hk: 6, lb: '2026-03-07, 2026-03-10;x 2026-3-11' }, 3, ['2026-03-06', '2026-03-09', '2026-03-11']],
  ];
  for (const [J, T, want] of cases) assert.deepEqual(dates(J, T), want, JSON.stringify(J));
  assert.equal(calOf({ tm: '2026-02-30', hk: 6 }, 3), null);
  assert.equal(calOf({ tm: '', hk: 6 }, 3), null);
});

test('weeks are 7-day periods from the start date across the clock change', () => {
  // Monday 2 March: work days 1-6 in week 1, Monday 9 March (after the change) starts week 2.
  const { p } = planOf(project([['Pekerjaan Tanah', [['Galian', 'P1', 12]]]], { tm: '2026-03-02' }));
  assert.deepEqual([p.dt(6), p.dt(7), p.dt(12)], ['2026-03-07', '2026-03-09', '2026-03-14']);
  assert.deepEqual([p.wof(6), p.wof(7), p.wof(12)], [1, 2, 2]);
  assert.deepEqual([p.pos(7), p.posE(12)], [1, 13 / 7]);
  assert.deepEqual([p.W, p.kal, p.t0], [2, 13, '2026-03-02']);
  assert.deepEqual(p.wlab(2), ['2026-03-09', '2026-03-15']);
  assert.equal(p.wk.length, 2);
  // November: clocks back an hour on the 1st.
  const { p: q } = planOf(project([['Pekerjaan Tanah', [['Galian', 'P1', 7]]]], { tm: '2026-10-26' }));
  assert.deepEqual([q.dt(6), q.dt(7), q.wof(7), q.kal], ['2026-10-31', '2026-11-02', 2, 8]);
});

test('a plan longer than the holiday scan keeps counting work days and says so', () => {
  const long = [['Galian A', 'P1', 1, { d: 3650 }], ['Galian B', 'P1', 1, { d: 3650, jm: 'u' }]];
  const { p } = planOf(project([['Pekerjaan Tanah', long]], { tm: '2026-01-05', lb: '2026-01-06' }));
  assert.equal(p.T, 7300);
  assert.ok(p.calCut > 0 && p.calCut < p.T);
  assert.ok(p.calCut >= Math.floor((SCAN * 6) / 7) - 2);
  assert.ok(Number.isInteger(p.W) && p.W > 1200 && p.wk.length === p.W);
  assert.match(p.dt(p.T), /^\d{4}-\d{2}-\d{2}$/);
  assert.ok(p.wk.every(Number.isFinite));
});

test('date texts', () => {
  assert.deepEqual([tgl('2026-01-05'), tglL('2026-08-17'), tgl(''), ymd(new Date(2026, 2, 8))], ['5 Jan 2026', '17 Agustus 2026', '', '2026-03-08']);
});
