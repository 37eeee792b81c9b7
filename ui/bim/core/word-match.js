// Matching a word that must stand alone at its start, its end or both. Word characters are letters
// and digits of any script and "_". The boundary is checked beside each match instead of inside the
// pattern, because a pattern that holds the Unicode letter classes costs about a millisecond to
// compile on its first use, and the reader's worker and the BIM page each start with dozens of them.

const WORD_CHAR = /^[\p{L}\p{N}_]$/u;

/** Whether the code point that ends just before UTF-16 position i of s is a word character. */
function wordBefore(s, i) {
  if (i <= 0) return false;
  const low = s.charCodeAt(i - 1);
  const at = low >= 0xdc00 && low <= 0xdfff && i >= 2 ? i - 2 : i - 1;
  return WORD_CHAR.test(String.fromCodePoint(s.codePointAt(at)));
}

/** Whether the code point that starts at UTF-16 position i of s is a word character. */
function wordAt(s, i) {
  return i < s.length && WORD_CHAR.test(String.fromCodePoint(s.codePointAt(i)));
}

/**
 * The first match of the global pattern `re` in `s` that has no word character right before it
 * (`start`) and none right after it (`end`); null when there is none. Matches are tried from every
 * position, so one that fails its boundary never hides a later or overlapping one.
 */
export function wordMatch(re, s, start, end) {
  re.lastIndex = 0;
  for (let m = re.exec(s); m; m = re.exec(s)) {
    const a = m.index;
    if ((!start || !wordBefore(s, a)) && (!end || !wordAt(s, a + m[0].length))) return m;
    re.lastIndex = a + 1;
  }
  return null;
}
