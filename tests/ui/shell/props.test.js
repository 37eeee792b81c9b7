import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readPercent, shownValue } from '../../../ui/shell/props.js';

test('percentages typed in the panel', () => {
  const cases = [
    ['12,5', 12.5], ['2.5', 2.5], ['2,5', 2.5], [' 11 ', 11], ['0', 0], ['100', 100], ['100,0', 100],
    ['150', null], ['-1', null], ['', null], ['abc', null], ['10%', null], ['1e2', null],
    ['.', null], [',', null], [',.', null], ['-', null], ['-,', null],
  ];
  for (const [text, want] of cases) assert.equal(readPercent(text), want, JSON.stringify(text));
});

test('the values the panel shows', () => {
  const set = { proyek: 'Rumah <A>', oh: 12.5, ppn: '11', ta: 2026 };
  assert.equal(shownValue(set, 'proyek', false), 'Rumah <A>');
  assert.equal(shownValue(set, 'ta', false), '2026');
  assert.equal(shownValue(set, 'lok', false), '');
  assert.equal(shownValue(set, 'oh', true), '12,5');
  assert.equal(shownValue(set, 'ppn', true), '11');
  assert.equal(shownValue({}, 'ppn', true), '');
});
