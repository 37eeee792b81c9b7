import { test } from 'node:test';
import assert from 'node:assert/strict';
import { groupPrice } from '../../../../ui/legacy/view/rplive.js';

test('groupPrice groups thousands, trims leading zeros and keeps two decimals', () => {
  const cases = [
    ['150000', '150.000'],
    ['0012,345', '12,34'],
    ['1.5.0.0', '1.500'],
    ['Rp 2500000,5', '2.500.000,5'],
    ['12,3,4', '12,34'],
    ['000', '0'],
    [',5', ',5'],
    ['', ''],
  ];
  for (const [typed, want] of cases) assert.equal(groupPrice(typed).text, want, typed);
});

test('groupPrice keeps the caret after the same digits', () => {
  // caret after "1500" in "15000" -> after "1.500" in "15.000"
  assert.deepEqual(groupPrice('15000', 4), { text: '15.000', caret: 5 });
  // a typed letter disappears; the caret stays after the digits before it
  assert.deepEqual(groupPrice('12x3', 3), { text: '123', caret: 2 });
  // removing leading zeros: caret after "0012" -> after "12"
  assert.deepEqual(groupPrice('0012', 4), { text: '12', caret: 2 });
});
