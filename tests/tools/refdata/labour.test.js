import { test } from 'node:test';
import assert from 'node:assert/strict';
import { labourOf, toPersonDays } from '../../../tools/refdata/labour.js';

test('printed labour names map to the labour codes, trades keep their name as label', () => {
  const cases = [
    ['Pekerja', { code: 'L.01' }],
    ['Tukang', { code: 'L.02' }],
    ['Tukang Kayu', { code: 'L.02', label: 'Tukang Kayu' }],
    ['Tukang  Listrik  / Elektronik', { code: 'L.02', label: 'Tukang Listrik/Elektronik' }],
    ['Tukang cat/pelitur*)', { code: 'L.02', label: 'Tukang cat/pelitur' }],
    ['Kepala Tukang', { code: 'L.03' }],
    ['KepalaTukang', { code: 'L.03' }],
    ['Kepala Tukang Tanam', { code: 'L.03', label: 'Kepala Tukang Tanam' }],
    ['Mandor', { code: 'L.04' }],
    ['Juru Ukur', { code: 'L.05' }],
    ['Pembantu Juru Ukur', { code: 'L.06' }],
    ['Tenaga Ahli Muda', { code: 'L.12c' }],
    ['Tenaga ahli pratama', { code: 'L.12d' }],
    ['Tenaga   Terampil Operator', { code: 'L.14b' }],
    ['Tenaga Terampil Operator*)', { code: 'L.14b' }],
    ['Penjaga malam', { code: 'L.15', label: 'Penjaga malam' }],
  ];
  for (const [name, want] of cases) assert.deepEqual(labourOf(name), want, name);
});

test('person-hours become person-days of seven working hours', () => {
  assert.equal(toPersonDays(0.2296, 'OJ'), 0.0328);
  assert.equal(toPersonDays(0.2296, 'oj '), 0.0328);
  assert.equal(toPersonDays(0.4, 'OH'), 0.4);
});
