// Ranked free-text search over the analyses of the record, and the finder the other modules use.
//
// A query is split into term groups (concrete grade, K-grade, mix ratio, words with their
// equivalents and synonyms). An analysis counts one hit per group found in its haystack (code,
// name, division and group path, normalised); results are ordered by hits, then score, then
// shorter description. The haystacks are kept per analysis in a WeakMap (never in the record) and
// joined into one text per analysis list, so that each token is one scan of that text.

import { unit } from './calc.js';

/** Concrete strength in MPa → K-grade. */
export const KMAP = Object.freeze({ 15: 175, 20: 250, 25: 300, 30: 350, 35: 400 });
/** K-grade → concrete strength in MPa. */
export const KR = Object.freeze({ 175: 15, 250: 20, 300: 25, 350: 30, 400: 35 });
/** Equivalent words: they score as much as the word itself. */
export const EQ = Object.freeze({
  pasangan: ['pemasangan'],
  plester: ['plesteran'],
  galian: ['penggalian'],
  urugan: ['urug', 'pengurugan'],
  bongkar: ['pembongkaran'],
});
/** Synonyms: they score less than the word itself. */
export const SYN = Object.freeze({
  pengecoran: ['beton'],
  cor: ['beton', 'pengecoran'],
  pembesian: ['penulangan'],
  besi: ['penulangan', 'baja'],
  plester: ['plesteran'],
  acian: ['acian'],
  keramik: ['keramik'],
  genteng: ['genteng'],
});

/** Text for matching: lower case without whitespace, hyphens, dots and slashes. */
export function nz(s) {
  return String(s ?? '').toLowerCase().replace(/[\s\-./]/g, '');
}

const MPA = /(?:f['’‘]?c['’‘]?\s*)?(\d+(?:[.,]\d+)?)\s*mpa/g;
const KGRADE = /(?<![a-z0-9])k[\s-]*(\d{3})(?!\d)/g;
const RATIO = /(\d)\s*:\s*(\d)/g;

const own = (o, k) => Object.hasOwn(o, k);

/**
 * Term groups of a query: [{t: [primary token, alternatives…], eq}], where `eq` marks a group
 * whose alternatives are equivalents (full score) rather than synonyms.
 */
export function groups(query) {
  const out = [];
  let s = String(query ?? '').toLowerCase();
  s = s.replace(MPA, (m, n) => {
    const v = nz(n);
    out.push({ t: own(KMAP, v) ? [v + 'mpa', 'k' + KMAP[v]] : [v + 'mpa'], eq: false });
    return ' ';
  });
  s = s.replace(KGRADE, (m, d) => {
    out.push({ t: own(KR, d) ? ['k' + d, KR[d] + 'mpa'] : ['k' + d], eq: false });
    return ' ';
  });
  s = s.replace(RATIO, '$1sp:$2pp');
  for (const word of s.split(/\s+/)) {
    const w = nz(word);
    if (!w) continue;
    const t = [w];
    for (const x of [...(own(SYN, w) ? SYN[w] : []), ...(own(EQ, w) ? EQ[w] : [])]) if (!t.includes(x)) t.push(x);
    out.push({ t, eq: own(EQ, w) });
  }
  return out;
}

// Search keys of one analysis, recomputed when its code, name, division or group changes.
const KEYS = new WeakMap();

function keysOf(a) {
  let K = KEYS.get(a);
  if (!K || K.k !== a.k || K.n !== a.n || K.d !== a.d || K.g !== a.g) {
    const name = String(a.n ?? '');
    K = {
      k: a.k, n: a.n, d: a.d, g: a.g,
      hay: nz([a.k, name, a.d ?? '', a.g ?? ''].join(' ')).replace(/(\d)cm/g, '$1'),
      ln: name.toLowerCase(),
      nn: nz(name),
    };
    KEYS.set(a, K);
  }
  return K;
}

// The haystacks of a whole analysis list joined by line breaks (tokens never hold one), with the
// start of each; rebuilt when an analysis of the list was replaced, added, removed or renamed.
const CORPUS = new WeakMap();

function corpusOf(list) {
  let C = CORPUS.get(list);
  if (C && C.items.length === list.length) {
    let same = true;
    for (let i = 0; i < list.length && same; i++) {
      const a = list[i];
      const K = C.keys[i];
      same = a === C.items[i] && K.k === a.k && K.n === a.n && K.d === a.d && K.g === a.g;
    }
    if (same) return C;
  }
  const items = list.slice();
  const keys = items.map(keysOf);
  const starts = new Int32Array(items.length + 1);
  let pos = 0;
  keys.forEach((K, i) => {
    starts[i] = pos;
    pos += K.hay.length + 1;
  });
  starts[items.length] = pos;
  C = { items, keys, starts, text: keys.map((K) => K.hay).join('\n') + '\n' };
  CORPUS.set(list, C);
  return C;
}

// Marks in `hit` every analysis whose haystack contains the token.
function mark(C, tok, hit) {
  const { text, starts } = C;
  let p = text.indexOf(tok);
  while (p !== -1) {
    let lo = 0;
    let hi = starts.length - 2;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid] <= p) lo = mid;
      else hi = mid - 1;
    }
    hit[lo] = 1;
    p = text.indexOf(tok, starts[lo + 1]);
  }
}

const DEMOLITION = ['pembongkaran', 'perbaikan', 'perawatan'];
const ASKS_DEMOLITION = ['bongkar', 'perbaik', 'rawat'];

/**
 * Ranked search over the record's analyses, optionally within one division. Returns the full
 * matches followed (for queries of several groups with fewer than 30 full matches) by the
 * analyses that match at least half of the groups. Leaves the full-match count in `ctx.lastFull`.
 */
export function search(ctx, query, div = '') {
  const list = ctx.rec.ahsp || [];
  const C = corpusOf(list);
  const G = groups(query);
  const n = G.length;
  const phrase = String(query ?? '').toLowerCase().trim().replace(/\s+/g, ' ');
  const demote = !ASKS_DEMOLITION.some((w) => phrase.includes(w));
  const min = n > 1 ? Math.max(1, Math.ceil(n / 2)) : n;

  // Per group: analyses holding the primary token, and those holding any token.
  const prim = [];
  const any = [];
  for (const g of G) {
    const P = new Uint8Array(list.length);
    const A = new Uint8Array(list.length);
    mark(C, g.t[0], P);
    A.set(P);
    for (let x = 1; x < g.t.length; x++) mark(C, g.t[x], A);
    prim.push(P);
    any.push(A);
  }

  // Scores are kept in tenths so that ties stay exact.
  const found = [];
  for (let i = 0; i < list.length; i++) {
    const a = list[i];
    if (div && a.d !== div) continue;
    let count = 0;
    let score = 0;
    for (let g = 0; g < n; g++) {
      if (prim[g][i]) {
        count++;
        score += 10;
      } else if (any[g][i]) {
        count++;
        score += G[g].eq ? 10 : 7;
      }
    }
    if (count < min) continue;
    const K = C.keys[i];
    if (demote && DEMOLITION.some((w) => K.ln.startsWith(w))) score -= 6;
    if (phrase.length > 3 && K.ln.includes(phrase)) score += 5;
    for (const g of G) if (g.t.some((t) => K.nn.includes(t))) score += 2;
    found.push({ a, count, score, len: K.n.length });
  }
  found.sort((x, y) => y.count - x.count || y.score - x.score || x.len - y.len);
  let full = 0;
  while (full < found.length && found[full].count === n) full++;
  ctx.lastFull = full;
  const keep = n > 1 && full < 30 ? found.length : full;
  return found.slice(0, keep).map((f) => f.a);
}

const CODE_QUERY = /^\d+(?:\.\d+)*\.?$/;

/**
 * Finder for other modules: at most 40 {k, n, s, hs}. A dotted code (optionally ending with a
 * dot) gives that analysis and the ones below it; other text gives the work-list matcher's
 * results first, then the analyses whose code and name contain every word.
 */
export function ahspFind(ctx, query, sat) {
  const list = ctx.rec.ahsp || [];
  const q = String(query ?? '').trim();
  let found;
  if (CODE_QUERY.test(q)) {
    const code = q.replace(/\.$/, '');
    found = list.filter((a) => a.k === code || a.k.startsWith(code + '.')).slice(0, 40);
  } else {
    const words = q.toLowerCase().split(/\s+/).filter(Boolean);
    const byWords = [];
    for (const a of list) {
      if (byWords.length >= 40) break;
      const t = (a.k + ' ' + a.n).toLowerCase();
      if (words.every((w) => t.includes(w))) byWords.push(a);
    }
    const seen = new Set();
    found = [];
    for (const a of [...(ctx.hooks?.wlMatch?.(ctx, q, sat) || []), ...byWords]) {
      if (!a || seen.has(a.k)) continue;
      seen.add(a.k);
      found.push(a);
      if (found.length >= 40) break;
    }
  }
  return found.map((a) => ({ k: a.k, n: a.n, s: a.s, hs: unit(ctx, a) }));
}
