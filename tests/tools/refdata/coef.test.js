import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isMisread, readings, correct } from '../../../tools/refdata/coef.js';

test('only flagged whole numbers from 1000 up count as lost decimal commas', () => {
  assert.equal(isMisread(13632, true), true);
  assert.equal(isMisread(13632, false), false); // 1009 kg of gravel per m3 is real
  assert.equal(isMisread(999, true), false);
  assert.equal(isMisread(0.1309, true), false);
});

test('a misread number can be read with the comma after any of its digits', () => {
  assert.deepEqual(readings(13632), [1363.2, 136.32, 13.632, 1.3632, 0.13632]);
});

test('the reading nearest to the reference wins; without one, three decimals', () => {
  const cases = [
    [11921, 0.066 * 15, 1.1921], // worker next to a foreman of 0.066
    [83349, 90, 83.349], // gravel next to sand of the same concrete
    [1175, 0.1, 0.1175],
    [11667, undefined, 11.667], // 30×30 tiles per m2
    [1025, undefined, 1.025],
  ];
  for (const [raw, ref, want] of cases) assert.equal(correct(raw, ref), want, `${raw} ~ ${ref}`);
});
