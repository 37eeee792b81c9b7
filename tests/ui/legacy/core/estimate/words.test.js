import { test } from 'node:test';
import assert from 'node:assert/strict';
import { terbilang, ROM } from '../../../../../ui/legacy/core/estimate/words.js';

test('amounts in words', () => {
  const cases = [
    [0, 'Nol rupiah'],
    [0.99, 'Nol rupiah'],
    [1, 'Satu rupiah'],
    [11, 'Sebelas rupiah'],
    [12, 'Dua belas rupiah'],
    [19, 'Sembilan belas rupiah'],
    [20, 'Dua puluh rupiah'],
    [100, 'Seratus rupiah'],
    [111, 'Seratus sebelas rupiah'],
    [999, 'Sembilan ratus sembilan puluh sembilan rupiah'],
    [1000, 'Seribu rupiah'],
    [1100, 'Seribu seratus rupiah'],
    [2000, 'Dua ribu rupiah'],
    [150000, 'Seratus lima puluh ribu rupiah'],
    [122000.9, 'Seratus dua puluh dua ribu rupiah'],
    [1000000, 'Satu juta rupiah'],
    [1001000, 'Satu juta seribu rupiah'],
    [1000000000, 'Satu miliar rupiah'],
    [2500000000, 'Dua miliar lima ratus juta rupiah'],
    [3000000000005, 'Tiga triliun lima rupiah'],
    [-1500.7, 'Minus seribu lima ratus rupiah'],
    [NaN, 'Nol rupiah'],
  ];
  for (const [n, t] of cases) assert.equal(terbilang(n), t, String(n));
});

test('Roman numerals', () => {
  const cases = [[1, 'I'], [4, 'IV'], [9, 'IX'], [14, 'XIV'], [40, 'XL'], [90, 'XC'], [400, 'CD'], [1994, 'MCMXCIV'], [2026, 'MMXXVI'], [0, '']];
  for (const [n, t] of cases) assert.equal(ROM(n), t, String(n));
});
