// The weighted word match of a description to the analyses (`ahspMatch`) over the word index
// (`ahspIdx`): per analysis the matching tokens of its name and of the descriptions the project
// templates give to items using its code, with idf weights.

import { tk2, NEG } from './words.js';
import { unz } from '../volume/volume-guides.js';
import { unitDim } from '../check/rules.js';

/** Template items as [code, description] pairs: TPL is key → {bag: [[name, [[code, vol, desc]]]]}. */
export function tplItems(TPL) {
  const out = [];
  for (const t of Object.values(TPL || {})) {
    for (const [, items] of t.bag || []) for (const [code, , desc] of items || []) out.push([code, desc || '']);
  }
  return out;
}

// One index per analysis list; it is rebuilt whenever an analysis of the list was replaced, added,
// removed, renamed or recoded, or the template items changed.
const CACHE = new WeakMap();
const NONE = Object.freeze([]);

function fresh(X, list, items) {
  if (!X || X.items !== items || X.list.length !== list.length) return false;
  for (let i = 0; i < list.length; i++) {
    const a = list[i];
    if (a !== X.list[i] || a.k !== X.ks[i] || a.n !== X.ns[i] || a.s !== X.ss[i]) return false;
  }
  return true;
}

/**
 * The word index of an analysis list: {list, tok (set per analysis), idf (Map), inv (token → indexes),
 * W (weight per analysis), used (codes the templates use)}.
 */
export function ahspIdx(list, items = NONE) {
  const L = list || [];
  const X0 = CACHE.get(L);
  if (fresh(X0, L, items)) return X0;
  const byCode = new Map();
  for (const [code, desc] of items) {
    if (!byCode.has(code)) byCode.set(code, []);
    byCode.get(code).push(desc);
  }
  const tok = L.map((a) => new Set([a.n, ...(byCode.get(a.k) || [])].flatMap((t) => tk2(t))));
  const df = new Map();
  const inv = new Map();
  tok.forEach((set, i) => {
    for (const t of set) {
      df.set(t, (df.get(t) || 0) + 1);
      if (!inv.has(t)) inv.set(t, []);
      inv.get(t).push(i);
    }
  });
  const N = L.length;
  const idf = new Map();
  for (const [t, d] of df) idf.set(t, Math.log(1 + N / d));
  const W = tok.map((set) => {
    let w = 0;
    for (const t of set) w += idf.get(t);
    return w || 1;
  });
  const X = {
    list: L.slice(), ks: L.map((a) => a.k), ns: L.map((a) => a.n), ss: L.map((a) => a.s), items,
    tok, idf, inv, W, used: new Set(byCode.keys()),
  };
  CACHE.set(L, X);
  return X;
}

/**
 * Up to 6 {a (the analysis), s (score 0–1)}, best first, for a description and an optional unit.
 * Tokens no analysis has weigh nothing.
 */
export function ahspMatch(X, desc, unit = '') {
  const T = [...new Set(tk2(desc))];
  if (!T.length) return [];
  let q = 0;
  for (const t of T) q += X.idf.get(t) || 0;
  if (!q) q = 1;
  const v = new Map();
  for (const t of T) {
    const w = X.idf.get(t);
    for (const i of X.inv.get(t) || []) v.set(i, (v.get(i) || 0) + w);
  }
  const has = new Set(T);
  const u = unz(unit);
  const dim = unitDim(unit);
  const out = [];
  for (const [i, vi] of v) {
    const a = X.list[i];
    let s = 0.75 * vi / q + 0.25 * vi / X.W[i];
    if (X.used.has(a.k)) s += 0.05;
    for (const w of NEG) if (X.tok[i].has(w) && !has.has(w)) s -= 0.2;
    if (String(unit ?? '').trim()) {
      if (unz(a.s) === u) s += 0.1;
      else {
        const d = unitDim(a.s);
        if (dim && d && dim !== d) s -= 0.3;
      }
    }
    out.push({ a, s: Math.min(1, Math.max(0, s)), i });
  }
  out.sort((x, y) => y.s - x.s || x.i - y.i);
  return out.slice(0, 6).map(({ a, s }) => ({ a, s }));
}
