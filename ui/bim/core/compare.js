// Comparing a new import with the previous model, element by element through the GlobalIds:
// what is new, what changed (type, category, or volume or area by more than 2 %), and what is
// gone. Skipped assemblies and derived works take no part. Pure.

import { qValue } from './kinds.js';

export const NEW = 'new';
export const CHANGED = 'chg';
/** Relative change of volume or area that counts as a change. */
export const LIMIT = 0.02;
/** Previous values at or below these are too small to compare relatively (m³, m²). */
export const MIN_V = 0.0001;
export const MIN_A = 0.001;

const EPS = 1e-9;
const round = (x, d) => {
  const f = 10 ** d;
  return Number.isFinite(x) ? Math.round(x * f) / f : 0;
};

/** The element's volume as the bill reads it (base quantity, else geometry), 0 when none. */
export const volumeOf = (el) => qValue(el, 'vol')?.v ?? 0;
/** The element's area: its side area, else its top area. */
const areaOf = (el) => (el.g?.As > 0 ? el.g.As : el.g?.At > 0 ? el.g.At : 0);

/**
 * The signatures of a model's elements by GlobalId: {k category, t type (else name), n name,
 * s storey name, v volume (4 decimals), a area (3 decimals)}. An element without GlobalId cannot
 * be followed from one import to the next and is left out, as are skipped and derived ones.
 */
export function signatures(elements, storeys = []) {
  const names = new Map(storeys.map((s) => [s.id, s.name]));
  const out = new Map();
  for (const el of elements) {
    if (!el || el.skip || el.derived || !el.gid || out.has(el.gid)) continue;
    out.set(el.gid, {
      k: el.kat || '', t: el.type || el.name || '', n: el.name || '', s: names.get(el.storey) ?? '',
      v: round(volumeOf(el), 4), a: round(areaOf(el), 3),
    });
  }
  return out;
}

/** Whether a value moved by more than the limit against a previous value above `min`. */
const moved = (before, after, min) => before > min + EPS && Math.abs(after - before) / before > LIMIT + EPS;

/**
 * The comparison record of the current model (`now`, signatures of its elements) against the
 * previous one (`before`): {base, at, none, cls {id: "new"|"chg"}, neu [ids], chg [{id, dv, t0,
 * t1}], del [{k, t, n, st, v}]}. `ids` maps a GlobalId of the current model to its element id.
 */
export function compare(before, now, ids, { base = '', at = Date.now() } = {}) {
  const cls = {};
  const neu = [];
  const chg = [];
  const del = [];
  for (const [gid, s] of now) {
    const id = ids.get(gid);
    const old = before.get(gid);
    if (!old) {
      cls[id] = NEW;
      neu.push(id);
    } else if (old.t !== s.t || old.k !== s.k || moved(old.v, s.v, MIN_V) || moved(old.a, s.a, MIN_A)) {
      cls[id] = CHANGED;
      chg.push({ id, dv: round(s.v - old.v, 4), t0: old.t, t1: s.t });
    }
  }
  for (const [gid, old] of before) {
    if (!now.has(gid)) del.push({ k: old.k, t: old.t, n: old.n, st: old.s, v: old.v });
  }
  return { base, at, none: !neu.length && !chg.length && !del.length, cls, neu, chg, del };
}

/** The comparison of a model's elements against the signatures taken before its import. */
export function compareModel(before, elements, storeys, opts) {
  const ids = new Map();
  for (const el of elements) if (el?.gid && !el.skip && !el.derived && !ids.has(el.gid)) ids.set(el.gid, el.id);
  return compare(before, signatures(elements, storeys), ids, opts);
}
