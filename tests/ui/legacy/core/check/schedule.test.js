import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { validate } from '../../../../../ui/legacy/core/check/validate.js';
import { project } from './fixture.js';

const sched = (v) => v.I.filter((f) => f.cat === 'Jadwal & Kurva S').map((f) => [f.sv, f.m]);

test('a planned project gives no schedule findings', () => {
  const v = validate(project([['1.1.1.1', 40, 'Pembersihan'], ['3.3.1.1', 120, 'Plesteran dinding']]));
  assert.ok(v.P && v.P.it.length === 2);
  assert.deepEqual(sched(v), []);
});

test('rows left out of the plan, weights short of 100 %, contract time', () => {
  const ctx = project([['1.1.1.1', 40, 'Pembersihan'], ['3.3.1.1', 120, 'Plesteran dinding']]);
  const est = calc(ctx);
  const it = [{ D: 3, s: 1 }, { D: 0, s: 0 }];
  const cases = [
    // plan, findings
    [{ it, wk: [est.rows[0].j], ok: true, kal: 10, J: { kt: 0 } }, [
      ['k', 'item I.2 “Plesteran dinding” belum masuk jadwal (durasi kosong), bobotnya tidak ikut di Kurva S.'],
      ['k', `Total bobot Kurva S ${((est.rows[0].j / est.sub) * 100).toFixed(2).replace('.', ',')}%, belum 100%.`],
    ]],
    [{ it: [it[0], it[0]], wk: [est.sub - 1, 1], ok: false, kal: 90, J: { kt: 60 } }, [
      ['p', 'Pekerjaan tidak muat dalam waktu kontrak 60 hari kalender walau tenaga kerja sudah dimaksimalkan.'],
    ]],
    [{ it: [it[0], it[0]], wk: [est.sub], ok: true, kal: 75, J: { kt: 60 } }, [
      ['p', 'Jadwal 75 hari kalender melebihi waktu kontrak 60 hari.'],
    ]],
    [{ it: [it[0], it[0]], wk: [est.sub], ok: true, kal: 60, J: { kt: 60 } }, []],
  ];
  for (const [plan, want] of cases) assert.deepEqual(sched(validate(ctx, { est, plan })), want, JSON.stringify(plan));
});
