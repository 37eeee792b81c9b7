import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withoutMinus, notNumber, notNumberMsg } from '../../../../../ui/legacy/core/check/guard.js';

test('a minus sign is taken out of a guarded field, every one at once', () => {
  const cases = [['-5', '5'], ['12,5', null], ['1-2-3', '123'], ['−7', '7'], ['', null]];
  for (const [text, want] of cases) assert.equal(withoutMinus(text), want, text);
});

test('a committed text without any digit is refused; empty and numbers pass', () => {
  const cases = [['abc', true], ['  ', false], ['', false], ['12,5', false], ['Rp 1.000', false], [',', true]];
  for (const [text, want] of cases) assert.equal(notNumber(text), want, JSON.stringify(text));
  assert.equal(notNumberMsg(' abc '), '“abc” bukan angka. Nilai sebelumnya dipertahankan.');
});
