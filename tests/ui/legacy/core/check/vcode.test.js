import { test } from 'node:test';
import assert from 'node:assert/strict';
import { hashStr } from '../../../../../ui/legacy/core/versions/versions.js';
import { vcode } from '../../../../../ui/legacy/core/check/vcode.js';

const est = (amounts, total) => ({ rows: amounts.map(([id, j]) => ({ r: { id }, j })), total });

test('hashStr is 32-bit FNV-1a over UTF-16 code units, in base 36', () => {
  const cases = [
    ['', 2166136261],
    ['a', 0xe40c292c],
    ['foobar', 0xbf9cf968],
  ];
  for (const [s, h] of cases) assert.equal(hashStr(s), h.toString(36), s);
});

test('vcode: upper case, padded to seven characters, a hyphen after the fourth', () => {
  const cases = [
    // estimate, hashed text
    [est([['r1', 1000], ['r2', 2500]], 3885), 'r1:1000|r2:2500|3885'],
    [est([], 0), '|0'],
    [est([['a', 1000.4]], 1110.4), 'a:1000|1110'],
  ];
  for (const [e, text] of cases) {
    const code = hashStr(text).toUpperCase().padStart(7, '0');
    assert.equal(vcode(e), code.slice(0, 4) + '-' + code.slice(4), text);
    assert.match(vcode(e), /^[0-9A-Z]{4}-[0-9A-Z]{3}$/);
  }
});

test('vcode changes with any amount or the total, not with fractions below a rupiah', () => {
  const base = vcode(est([['r1', 1000], ['r2', 2500]], 3885));
  assert.notEqual(vcode(est([['r1', 1001], ['r2', 2500]], 3885)), base);
  assert.notEqual(vcode(est([['r1', 1000], ['r2', 2500]], 3886)), base);
  assert.notEqual(vcode(est([['r2', 2500], ['r1', 1000]], 3885)), base);
  assert.equal(vcode(est([['r1', 1000.2], ['r2', 2499.6]], 3885.3)), base);
});
