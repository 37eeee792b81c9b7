import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project, planOf } from './fixture.js';
import { labName, unitKind, isBoss } from '../../../../../ui/legacy/core/plan/labour.js';
import { crewTxt } from '../../../../../ui/legacy/core/plan/texts.js';

test('masonry of 120 m²: key worker, person-days, crews with and without a work area', () => {
  const rows = [['Pasangan dinding bata', 'BATA', 120]];
  const { p } = planOf(project([['Pekerjaan Dinding', rows]]));
  const it = p.it[0];
  assert.equal(it.A.key.n, 'Pekerja');
  assert.ok(Math.abs(it.A.oh - 36) < 1e-9);
  assert.ok(Math.abs(it.A.prod - 10 / 3) < 1e-9);
  assert.ok(Math.abs(it.A.span - 20) < 1e-9);
  assert.deepEqual([it.sugN, it.n, it.D], [10, 10, 4]);
  assert.equal(crewTxt(it.crew, p), '9 Pekerja, 3 Tukang batu, 1 Kepala tukang, 1 Mandor');

  const { p: q } = planOf(project([['Pekerjaan Dinding', rows]], { ls: 45 }));
  assert.deepEqual([q.cap, q.cs], [5, 11]);
  assert.deepEqual([q.it[0].n, q.it[0].D], [3, 12]);
});

test('durations: equipment hours and days, nothing at all, manual days over manual workers, bounds', () => {
  const cases = [
    // description, row, settings, [workers, days]
    ['14 jam alat ÷ 7 jam', ['Pemadatan', 'ALAT', 1], {}, [0, 2]],
    ['14 jam alat ÷ 8 jam (5 hari kerja)', ['Pemadatan', 'ALAT', 1], { hk: 5, jk: 8 }, [0, 2]],
    ['alat per hari', ['Stamper', 'ALATH', 3.2], {}, [0, 4]],
    ['tanpa tenaga dan alat', ['Bahan', 'NOL', 5], {}, [0, 1]],
    ['tenaga kunci manual', ['Urugan', 'P1', 10, { n: 3 }], {}, [3, 4]],
    ['durasi manual menang atas tenaga', ['Urugan', 'P1', 10, { n: 3, d: 2 }], {}, [5, 2]],
    ['durasi dibatasi saat dibaca', ['Urugan', 'P1', 10, { d: 1e9 }], {}, [1, 3650]],
    ['tenaga dibatasi saat dibaca', ['Urugan', 'P1', 10, { n: 1e9 }], {}, [999, 1]],
    ['volume 0 tidak dijadwalkan', ['Urugan', 'P1', 0], {}, [0, 0]],
  ];
  for (const [what, row, jd, want] of cases) {
    const { p } = planOf(project([['Pekerjaan Tanah', [row]]], jd));
    assert.deepEqual([p.it[0].n, p.it[0].D], want, what);
  }
});

test('uniform labour names', () => {
  const cases = [
    ['Mandor', 'Mandor'], ['Kepala Tukang Batu', 'Kepala tukang'], ['Pekerja', 'Pekerja'],
    ['Pekerja terampil', 'Pekerja'], ['Pembantu tukang', 'Pekerja'], ['Pembantu juru ukur', 'Pembantu juru ukur'],
    ['Juru ukur', 'Juru ukur'], ['Operator alat berat', 'Operator'], ['Tenaga ahli struktur', 'Tenaga ahli struktur'],
    ['Tukang tembok', 'Tukang batu'], ['Tukang las', 'Tukang besi'], ['Tukang plitur', 'Tukang cat'],
    ['Tukang ubin', 'Tukang keramik'], ['Tukang', 'Tukang (umum)'], ['Sopir', 'Sopir'],
  ];
  for (const [n, want] of cases) assert.equal(labName(n), want, n);
  assert.deepEqual(['Jam', 'per hari', 'buah'].map(unitKind), ['jam', 'hari', '']);
  assert.deepEqual(['Kepala tukang', 'MANDOR', 'Tukang'].map(isBoss), [true, true, false]);
});

test('the supervisor span limits an ideal crew; without a supervisor the crew starts from 1', () => {
  const { p } = planOf(project([['Pekerjaan Tanah', [['Galian', 'P1', 6.2]]]]));
  assert.deepEqual([p.it[0].sugN, p.it[0].D], [1, 7]);
});
