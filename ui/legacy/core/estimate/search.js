// Ranked free-text search over the analyses of the record, and the finder the other modules use.
//
// A query is split into term groups (concrete grade, K-grade, mix ratio, words with their
// equivalents and synonyms). An analysis counts one hit per group found in its haystack (code,
// name, division and group path, normalised); results are ordered by hits, then score, then
// shorter description. The search keys are kept per analysis in a WeakMap (never in the record),
// with a trigram index over each analysis list, so that a token is tested only against the
// analyses that can hold it.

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

// Names that start with these are demolition, repair and maintenance works, ranked lower unless the
// query asks for them.
const DEMOLITION = ['pembongkaran', 'perbaikan', 'perawatan'];
const ASKS_DEMOLITION = ['bongkar', 'perbaik', 'rawat'];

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
    K.demo = DEMOLITION.some((w) => K.ln.startsWith(w));
    KEYS.set(a, K);
  }
  return K;
}

// Character classes for the n-gram index: letters and digits have their own, every other
// character shares one of 28 (a shared class only adds candidates, which the substring test
// then drops).
const CLS = new Uint8Array(65536);
for (let c = 0; c < 65536; c++) {
  if (c >= 97 && c <= 122) CLS[c] = c - 97;
  else if (c >= 48 && c <= 57) CLS[c] = c - 22;
  else CLS[c] = 36 + (c % 28);
}

// Index of a whole analysis list: the search keys of each analysis and, per bigram and trigram of
// the haystacks, the analyses that contain it. Rebuilt when an analysis of the list was replaced,
// added, removed or renamed.
const INDEX = new WeakMap();

function indexFor(list) {
  let X = INDEX.get(list);
  if (X && X.items.length === list.length) {
    const { items, ks, ns, ds, gs } = X;
    let i = 0;
    for (; i < list.length; i++) {
      const a = list[i];
      if (a !== items[i] || a.k !== ks[i] || a.n !== ns[i] || a.d !== ds[i] || a.g !== gs[i]) break;
    }
    if (i === list.length) return X;
  }
  const items = list.slice();
  const keys = items.map(keysOf);
  X = {
    items, keys,
    ks: keys.map((K) => K.k), ns: keys.map((K) => K.n), ds: keys.map((K) => K.d), gs: keys.map((K) => K.g),
    hays: keys.map((K) => K.hay),
    tri: postings(keys, 3), bi: postings(keys, 2),
  };
  INDEX.set(list, X);
  return X;
}

// Per n-gram (n = 2 or 3 characters, by class) the ascending indexes of the haystacks holding it,
// as offsets `off` into one list `post`.
function postings(keys, n) {
  const size = 1 << (6 * n);
  const off = new Int32Array(size + 1);
  const last = new Int32Array(size).fill(-1);
  const walk = (visit) => {
    for (let i = 0; i < keys.length; i++) {
      const h = keys[i].hay;
      let t = 0;
      for (let p = 0; p < h.length; p++) {
        t = ((t << 6) | CLS[h.charCodeAt(p)]) & (size - 1);
        if (p >= n - 1 && last[t] !== i) {
          last[t] = i;
          visit(t, i);
        }
      }
    }
  };
  walk((t) => off[t + 1]++);
  for (let t = 0; t < size; t++) off[t + 1] += off[t];
  const post = new Int32Array(off[size]);
  const fill = off.slice(0, size);
  last.fill(-1);
  walk((t, i) => {
    post[fill[t]++] = i;
  });
  return { n, size, off, post };
}

// Indexes (ascending) of the analyses whose haystack contains the token: the analyses of its
// rarest trigram (or its bigram), each confirmed by a substring test; a one-character token tests
// every haystack.
function hitsOf(X, tok) {
  const out = [];
  const hays = X.hays;
  const P = tok.length >= 3 ? X.tri : tok.length === 2 ? X.bi : null;
  if (!P) {
    for (let i = 0; i < hays.length; i++) if (hays[i].includes(tok)) out.push(i);
    return out;
  }
  let from = 0;
  let to = P.post.length + 1;
  let t = 0;
  for (let p = 0; p < tok.length; p++) {
    t = ((t << 6) | CLS[tok.charCodeAt(p)]) & (P.size - 1);
    if (p >= P.n - 1 && P.off[t + 1] - P.off[t] < to - from) {
      from = P.off[t];
      to = P.off[t + 1];
    }
  }
  for (let x = from; x < to; x++) {
    const i = P.post[x];
    if (hays[i].includes(tok)) out.push(i);
  }
  return out;
}

/**
 * Ranked search over the record's analyses, optionally within one division. Returns the full
 * matches followed (for queries of several groups with fewer than 30 full matches) by the
 * analyses that match at least half of the groups. Leaves the full-match count in `ctx.lastFull`.
 */
export function search(ctx, query, div = '') {
  const list = ctx.rec.ahsp || [];
  const X = indexFor(list);
  const G = groups(query);
  const n = G.length;
  const phrase = String(query ?? '').toLowerCase().trim().replace(/\s+/g, ' ');
  const demote = !ASKS_DEMOLITION.some((w) => phrase.includes(w));
  const min = n > 1 ? Math.max(1, Math.ceil(n / 2)) : n;

  // Hits and score per analysis; scores are kept in tenths so that ties stay exact.
  const count = new Int32Array(list.length);
  const score = new Int32Array(list.length);
  const got = new Int32Array(list.length).fill(-1);
  // Groups found in each haystack (bit per group, first 31 groups). A token found in the name is
  // also in the haystack, unless it holds a "c" or "m" that the haystack lost with a "cm" after a
  // digit; only those groups need the name test without a haystack hit.
  const seenIn = new Int32Array(list.length);
  const touched = [];
  const nameOnly = G.map((g, gi) => gi >= 31 || g.t.some((t) => t.includes('c') || t.includes('m')));
  const memo = new Map();
  const hits = (tok) => {
    let h = memo.get(tok);
    if (!h) memo.set(tok, (h = hitsOf(X, tok)));
    return h;
  };
  G.forEach((g, gi) => {
    const bit = gi < 31 ? 1 << gi : 0;
    for (const i of hits(g.t[0])) {
      got[i] = gi;
      seenIn[i] |= bit;
      if (count[i]++ === 0) touched.push(i);
      score[i] += 10;
    }
    for (let x = 1; x < g.t.length; x++) {
      for (const i of hits(g.t[x])) {
        if (got[i] === gi) continue;
        got[i] = gi;
        seenIn[i] |= bit;
        if (count[i]++ === 0) touched.push(i);
        score[i] += g.eq ? 10 : 7;
      }
    }
  });

  // Candidates in list order: every analysis for an empty query, else those hit at least once.
  const cand = min === 0 ? list.map((_, i) => i) : Int32Array.from(touched).sort();
  const found = [];
  for (const i of cand) {
    if (count[i] < min) continue;
    const a = list[i];
    if (div && a.d !== div) continue;
    const K = X.keys[i];
    let sc = score[i];
    if (demote && K.demo) sc -= 6;
    if (phrase.length > 3 && K.ln.includes(phrase)) sc += 5;
    for (let gi = 0; gi < n; gi++) {
      if ((seenIn[i] & (1 << gi)) === 0 && !nameOnly[gi]) continue;
      if (G[gi].t.some((t) => K.nn.includes(t))) sc += 2;
    }
    found.push({ a, count: count[i], score: sc, len: K.ln.length });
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
