// The schedule settings `jd` of a project and the site limits derived from them: storeys,
// footprint, the key-worker limit per item and the site capacity.

import { num } from '../estimate/num.js';
import { ahspOf } from '../estimate/record.js';
import { bounded, roundH } from './round.js';

/** Defaults of the schedule settings. */
export const JD0 = Object.freeze({ hk: 6, jk: 7, kt: 0, mx: 0, ls: 0, mode: 'ideal' });

/**
 * Upper bounds of the numeric settings and of the planning fields of a RAB row. A typed or
 * imported 1e9 is cut to these when stored and again when read, so no plan runs for ages.
 *   kt contract time (calendar days), mx key workers per item, ls work area (m²), lt storeys,
 *   cs persons on site, ap m² per key worker; d manual duration and s manual start day (work
 *   days), n manual key workers.
 */
export const LIM = Object.freeze({ kt: 36500, mx: 999, ls: 10000000, lt: 99, cs: 99999, ap: 100000, d: 3650, s: 3650, n: 999 });

const NUMS = ['kt', 'mx', 'ls', 'lt', 'cs', 'ap'];

/**
 * The schedule settings in force (`JD`). A record written by the schedule tab (marked `v2`) is
 * overlaid on the defaults; an older record keeps only its `hk`. Numbers are read back within
 * their bounds; the week is 6 days × 7 hours unless 5 days are stored.
 */
export function JD(ctx) {
  const st = ctx.rec.set?.jd;
  const raw = st && typeof st === 'object' ? st : {};
  const J = raw.v2 ? { ...JD0, ...raw } : { ...JD0, hk: raw.hk ?? 6 };
  J.hk = Number(J.hk) === 5 ? 5 : 6;
  const jk = Number(J.jk);
  J.jk = jk > 0 && jk <= 24 ? jk : J.hk === 5 ? 8 : 7;
  for (const k of NUMS) if (J[k] != null) J[k] = roundH(bounded(J[k], LIM[k]));
  J.mode = J.mode === 'kontrak' ? 'kontrak' : 'ideal';
  J.tm = typeof J.tm === 'string' ? J.tm.trim() : '';
  J.lb = typeof J.lb === 'string' ? J.lb : '';
  return J;
}

/**
 * Stores one field of the schedule settings: numbers whole and ≥ 0 within their bound, the work
 * pattern as 5 × 8 or 6 × 7, texts as given. The whole merged record is written back with `v2`.
 */
export function jdSet(ctx, key, value) {
  const set = ctx.rec.set || (ctx.rec.set = {});
  const J = { ...JD(ctx) };
  if (key === 'hk') {
    const five = Number(value) === 5;
    J.hk = five ? 5 : 6;
    J.jk = five ? 8 : 7;
  } else if (NUMS.includes(key)) {
    J[key] = roundH(bounded(num(value), LIM[key]));
  } else if (key === 'mode') {
    J.mode = value === 'kontrak' ? 'kontrak' : 'ideal';
  } else if (key === 'tm' || key === 'lb') {
    J[key] = String(value ?? '').trim();
  } else {
    return J;
  }
  J.v2 = 1;
  set.jd = J;
  return J;
}

const STOREY = /lantai\s*([2-9])(?![a-z0-9])/i;

/**
 * Number of storeys (`lantaiN`): the stored `lt` when above 0, else the highest "lantai 2".."lantai 9"
 * mentioned in a row's description or its analysis name, at least 1.
 */
export function lantaiN(ctx, J) {
  if (J.lt > 0) return roundH(J.lt);
  let n = 1;
  for (const r of ctx.rec.rab || []) {
    const text = `${r.u || ''} ${ahspOf(ctx, r.a)?.n || ''}`;
    if (!/lantai/i.test(text)) continue;
    const m = STOREY.exec(text);
    if (m && Number(m[1]) > n) n = Number(m[1]);
  }
  return n;
}

/** Work footprint in m² (`tapak`): the work area over the storeys, 0 without a work area. */
export const tapak = (J, storeys) => (J.ls > 0 ? J.ls / storeys : 0);

/** Key workers per item at most (`capOf`): the stored limit, else by footprint, else 10. */
export function capOf(J, storeys) {
  if (J.mx > 0) return J.mx;
  if (J.ls > 0) return Math.max(2, roundH(tapak(J, storeys) / (J.ap > 0 ? J.ap : 10)));
  return 10;
}

/** Persons on site per day (`siteCap`): the stored capacity, else by footprint, else 0 (none). */
export function siteCap(J, storeys) {
  if (J.cs > 0) return J.cs;
  const f = tapak(J, storeys);
  if (!(f > 0)) return 0;
  return Math.max(6, roundH(f / 4)) + (storeys - 1) * roundH(f / 8);
}

/** The limits of one plan: storeys, key-worker limit per item and site capacity. */
export function limits(ctx, J) {
  const lt = lantaiN(ctx, J);
  return { lt, cap: capOf(J, lt), sc: siteCap(J, lt) };
}

/**
 * Stores a planning field of a RAB row from an entry (the schedule tab and its dialog):
 *   d manual days and n manual key workers: above 0 kept (within bounds) and the other removed,
 *     else removed; jm "a" removes the mode, "u"/"b"/"m" are kept, and "m" on a row without a start
 *     day stores `start` (the planned start, or 1); s the manual start day, at least 1.
 */
export function rowSet(r, key, value, start = 1) {
  const n = Math.round(num(value));
  if (key === 'd' || key === 'n') {
    if (n > 0) {
      r[key] = Math.min(n, LIM[key]);
      delete r[key === 'd' ? 'n' : 'd'];
    } else delete r[key];
  } else if (key === 'jm') {
    if (value === 'u' || value === 'b' || value === 'm') r.jm = value;
    else delete r.jm;
    if (r.jm === 'm' && !(Number(r.s) > 0)) r.s = Math.min(Math.max(1, Math.round(start) || 1), LIM.s);
  } else if (key === 's') {
    r.s = Math.min(Math.max(1, n), LIM.s);
  }
  return r;
}
