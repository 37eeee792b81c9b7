// The audit trail of the estimate: snapshots of what the subtotal depends on, the changes between
// two snapshots each priced by its own effect, and the bounded store kept in the project record.
import { num } from '../estimate/num.js';
import { roundStep } from '../estimate/calc.js';
import { hsdOf } from '../estimate/record.js';

export const AUD_MAX = 150;
export const AUD_CHARS = 200000;
export const AUD_KEEP = 5;
const EF_MAX = 40;

/**
 * Snapshot of the estimate `est` (result of `calc`): settings, the basic prices and components of
 * the analyses in use, one entry per row [id, code, volume, unit price, amount, description,
 * number, unit], subtotal and total.
 */
export function audSnap(ctx, est, t = Date.now()) {
  const h = {};
  const A = {};
  for (const a of est.used) {
    A[a.k] = (a.c || []).map((c) => [c.k, num(c.q), c.n || '']);
    for (const c of a.c || []) {
      const e = hsdOf(ctx, c.k);
      h[c.k] = e ? [num(e.h), e.n, e.s || ''] : [0, c.k, ''];
    }
  }
  const R = est.rows.map((o) => [o.r.id, o.r.a, Number(o.r.v) || 0, o.hs, o.j, o.u, o.no, o.a?.s || o.r.s || '']);
  const set = ctx.rec.set || {};
  return { t, oh: num(set.oh), ppn: num(set.ppn), rs: num(set.rhs), h, A, R, sub: est.sub, tot: est.total };
}

/** Subtotal from prices, components, rows, overhead % and rounding step (rows of unknown code count 0). */
export function audSub(h, A, R, oh, rs) {
  let s = 0;
  for (const r of R) {
    const cs = A[r[1]];
    if (!cs) continue;
    let d = 0;
    for (const [k, q] of cs) d += q * (h[k]?.[0] || 0);
    s += roundStep(rs, d * (1 + oh / 100)) * r[2];
  }
  return s;
}

const compKey = (c) => `${c[0]}\u0000${c[2]}`;
const label = (r) => `${r[6]} ${r[5]}`;
const ch = (k, p, a, b, d, f, u = '', tt = 0) => ({ k, p, a, b, d, f, u, tt });

function prices(P, N, out) {
  const s0 = audSub(P.h, P.A, P.R, P.oh, P.rs);
  for (const [code, e] of Object.entries(N.h)) {
    const o = P.h[code];
    if (!o || o[0] === e[0]) continue;
    const d = audSub({ ...P.h, [code]: e }, P.A, P.R, P.oh, P.rs) - s0;
    out.push(ch('Harga', `${e[1]} (${code})`, o[0], e[0], d, 'rp', e[2]));
  }
}

function components(P, N, h, out) {
  const base = audSub(h, P.A, P.R, P.oh, P.rs);
  const name = (c) => c[2] || h[c[0]]?.[1] || c[0];
  for (const [code, now] of Object.entries(N.A)) {
    const was = P.A[code];
    if (!was) continue;
    const priced = (list) => audSub(h, { ...P.A, [code]: list }, P.R, P.oh, P.rs) - base;
    const old = new Map(was.map((c) => [compKey(c), c]));
    const seen = new Set();
    for (const c of now) {
      const key = compKey(c);
      seen.add(key);
      const o = old.get(key);
      if (!o) out.push(ch('Koefisien', `${name(c)} di AHSP ${code} (komponen baru)`, null, c[1], priced([...was, c]), 'n'));
      else if (o[1] !== c[1])
        out.push(ch('Koefisien', `${name(c)} di AHSP ${code}`, o[1], c[1], priced(was.map((x) => (x === o ? c : x))), 'n'));
    }
    for (const o of was)
      if (!seen.has(compKey(o)))
        out.push(ch('Koefisien', `${name(o)} di AHSP ${code} (komponen dihapus)`, o[1], null, priced(was.filter((x) => x !== o)), 'n'));
  }
}

function items(P, N, h, A, out) {
  const base = audSub(h, A, P.R, P.oh, P.rs);
  const priced = (R) => audSub(h, A, R, P.oh, P.rs) - base;
  const old = new Map(P.R.map((r) => [r[0], r]));
  const ids = new Set();
  for (const r of N.R) {
    ids.add(r[0]);
    const o = old.get(r[0]);
    if (!o) {
      out.push(ch('Item baru', label(r), null, r[2], priced([...P.R, r]), 'v', r[7]));
      continue;
    }
    const swap = (x) => P.R.map((y) => (y === o ? x : y));
    if (o[1] !== r[1]) out.push(ch('Kode AHSP item', label(r), o[1], r[1], priced(swap([...o.slice(0, 1), r[1], ...o.slice(2)])), 's'));
    if (o[2] !== r[2]) out.push(ch('Volume', label(r), o[2], r[2], priced(swap([o[0], o[1], r[2], ...o.slice(3)])), 'v', r[7]));
  }
  for (const o of P.R)
    if (!ids.has(o[0])) out.push(ch('Item dihapus', label(o), o[2], null, priced(P.R.filter((x) => x !== o)), 'v', o[7]));
}

function settings(P, N, h, A, out) {
  const at = (oh, rs) => audSub(h, A, N.R, oh, rs);
  if (P.oh !== N.oh) out.push(ch('Pengaturan', 'BU&K (%)', P.oh, N.oh, at(N.oh, P.rs) - at(P.oh, P.rs), 'n'));
  if (P.rs !== N.rs) out.push(ch('Pengaturan', 'Pembulatan harga satuan (Rp)', P.rs, N.rs, at(N.oh, N.rs) - at(N.oh, P.rs), 'rp'));
  if (P.ppn !== N.ppn) out.push(ch('Pengaturan', 'PPN (%)', P.ppn, N.ppn, N.tot - N.sub * (1 + P.ppn / 100), 'n', '', 1));
}

function affected(P, N) {
  const old = new Map(P.R.map((r) => [r[0], r]));
  const out = [];
  for (const r of N.R) {
    const o = old.get(r[0]);
    if (o && (Math.abs(o[3] - r[3]) > 1e-6 || Math.abs(o[4] - r[4]) > 1e-6))
      out.push({ no: r[6], u: r[5], h0: o[3], h1: r[3], v0: o[2], v1: r[2], j0: o[4], j1: r[4], s: r[7] });
  }
  return out;
}

/**
 * The entry for the step from snapshot `P` to `N`: changes in the order prices, coefficients,
 * items, settings, each priced alone; affected items (at most 40 listed); the unexplained rest.
 * Null when nothing changed.
 */
export function audDiff(P, N) {
  const out = [];
  prices(P, N, out);
  const h = { ...P.h, ...N.h };
  components(P, N, h, out);
  const A = { ...P.A, ...N.A };
  items(P, N, h, A, out);
  settings(P, N, h, A, out);
  const ef = affected(P, N);
  if (!out.length && !ef.length && Math.abs(N.tot - P.tot) <= Math.max(0.5, Math.abs(N.tot) * 1e-9)) return null;
  const explained = out.reduce((s, c) => s + (c.tt ? 0 : c.d), 0);
  return { t: N.t, ch: out, ef: ef.slice(0, EF_MAX), en: ef.length, s0: P.sub, s1: N.sub, t0: P.tot, t1: N.tot, rest: N.sub - P.sub - explained };
}

/** Drops the oldest entries: at most 150, and while more than 5 remain, at most 200000 characters. */
export function audPrune(store) {
  if (store.L.length > AUD_MAX) store.L.splice(0, store.L.length - AUD_MAX);
  while (store.L.length > AUD_KEEP && JSON.stringify(store).length > AUD_CHARS) store.L.shift();
  return store;
}

/**
 * Records snapshot `N` into the store {L, s}: a starting point when there is no previous snapshot,
 * else the change entry when anything changed; then prunes. Returns whether an entry was added.
 */
export function audRecord(store, N) {
  const P = store.s;
  store.s = N;
  if (!Array.isArray(store.L)) store.L = [];
  const e = P ? audDiff(P, N) : { t: N.t, init: 1, s1: N.sub, t1: N.tot };
  if (e) store.L.push(e);
  audPrune(store);
  return !!e;
}
