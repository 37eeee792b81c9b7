import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readTgl, dmy } from '../../../../../ui/legacy/core/plan/dates.js';

test('typed dates are read day first, with numbers or the month name; no calendar date gives null', () => {
  const cases = [
    ['17/08/2026', '2026-08-17'], ['17-8-2026', '2026-08-17'], ['17.8.26', '2026-08-17'], [' 5 / 3 / 2026 ', '2026-03-05'],
    ['17 Agustus 2026', '2026-08-17'], ['17 agu 2026', '2026-08-17'], ['1 Agt. 2026', '2026-08-01'], ['29 Februari 2028', '2028-02-29'],
    ['2026-08-17', '2026-08-17'], ['', ''], ['   ', ''],
    ['08/17/2026', null], ['29/02/2026', null], ['31 April 2026', null], ['17 Agustusan 2026', null], ['kemarin', null], ['17/08', null],
  ];
  for (const [text, want] of cases) assert.equal(readTgl(text), want, JSON.stringify(text));
  assert.deepEqual(['2026-08-05', '', 'x'].map(dmy), ['05/08/2026', '', '']);
});
