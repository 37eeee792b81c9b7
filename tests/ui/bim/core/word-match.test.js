import { test } from 'node:test';
import assert from 'node:assert/strict';
import { wordMatch } from '../../../../ui/bim/core/word-match.js';
import { matcher } from '../../../../ui/bim/core/classify.js';
import { MATERIAL, FIRST, REFINE, VM_WORDS } from '../../../../ui/bim/core/words.js';

// The same test written the plain way, with the boundaries inside one pattern: what the matcher
// must agree with on every text.
const W = '[\\p{L}\\p{N}_]';
function inPattern(words) {
  const parts = words.map((w) => {
    const start = w.startsWith('[');
    const end = w.endsWith(']');
    const core = w.slice(start ? 1 : 0, end ? -1 : undefined).replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
    return `${start ? `(?<!${W})` : ''}${core}${end ? `(?!${W})` : ''}`;
  });
  const re = new RegExp(parts.join('|'), 'iu');
  return (text) => re.test(String(text ?? ''));
}

// Texts around the words: alone, inside words of Latin and other scripts, after digits and "_",
// beside letters outside the basic plane, twice where the first time fails its boundary.
const AROUND = [
  (w) => w, (w) => `x${w}`, (w) => `${w}x`, (w) => `1${w}2`, (w) => `_${w}`, (w) => `${w}_`, (w) => `é${w}`,
  (w) => `${w}ß`, (w) => `𝐀${w}`, (w) => `${w}𝐀`, (w) => `(${w})`, (w) => `${w}-${w}x`, (w) => `x${w} ${w}`,
  (w) => `xx${w}${w}`, (w) => w.toUpperCase(), (w) => ` ${w.toUpperCase()}.`, (w) => `٣${w}`, (w) => `${w}١`,
];

test('the matcher agrees with the boundaries written into the pattern, on every word list', () => {
  const lists = [...Object.values(MATERIAL), ...Object.values(FIRST), ...Object.values(REFINE), ...Object.values(VM_WORDS)];
  assert.ok(lists.length > 20);
  for (const words of lists) {
    const fast = matcher(words), plain = inPattern(words);
    const cores = words.map((w) => w.replace(/^\[|\]$/g, ''));
    const texts = [null, '', 'tanpa kata', ...cores.flatMap((c) => AROUND.map((f) => f(c)))];
    for (const t of texts) assert.equal(fast(t), plain(t), `${JSON.stringify(words)} on ${JSON.stringify(t)}`);
  }
});

test('a word match takes the first match whose boundaries hold, also after one that fails', () => {
  const cases = [
    // pattern, text, start, end, index of the match or null
    [/cor/giu, 'corridor cor', true, true, 9],
    [/cor/giu, 'Decor', true, false, null],
    [/rc/giu, 'M_RC', false, true, 2],
    [/rc/giu, 'rcx rc', false, true, 4],
    [/K[-.]?(\d{3})/gu, 'K-3000 K-300', true, true, 7],
    [/aa/giu, 'aaa aa', true, true, 4],
    [/aa/giu, 'baaa', false, true, 2],
    [/wc/giu, '𝐀wc wc', true, false, 5],
    [/pan/giu, 'panø', false, true, null],
  ];
  for (const [re, text, start, end, at] of cases) {
    const m = wordMatch(re, text, start, end);
    assert.equal(m === null ? null : m.index, at, `${re} in ${text}`);
  }
});
