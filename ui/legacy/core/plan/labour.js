// Labour analysis of one RAB item and its duration: the key worker, person-days, productivity,
// the supervisor span, and the crew size and duration in ideal and contract mode.

import { hsdOf, typ, isKost } from '../estimate/record.js';
import { ceilT, floorT } from './round.js';
import { LIM } from './settings.js';

/** True for a supervisor's name ("mandor", "kepala …"). */
export const isBoss = (name) => /mandor|kepala/i.test(String(name ?? ''));

/** Kind of a unit for equipment time: "jam", "hari" or "". */
export function unitKind(unit) {
  const u = String(unit ?? '').toLowerCase();
  return u.includes('jam') ? 'jam' : u.includes('hari') ? 'hari' : '';
}

const TRADES = [
  [/batu|tembok/, 'Tukang batu'],
  [/besi|las/, 'Tukang besi'],
  [/kayu/, 'Tukang kayu'],
  [/cat|pelitur|plitur/, 'Tukang cat'],
  [/pipa|plumb/, 'Tukang pipa'],
  [/listrik|elektr/, 'Tukang listrik'],
  [/aluminium|kaca/, 'Tukang aluminium/kaca'],
  [/keramik|ubin|lantai/, 'Tukang keramik'],
  [/gali|tanah/, 'Tukang gali'],
  [/taman|tanam/, 'Tukang taman'],
];

/**
 * The uniform name of a labour kind (`labName`), so that the many spellings of one trade in the
 * analyses add up to one crew line and one labour tally.
 */
export function labName(name) {
  const s = String(name ?? '');
  const l = s.toLowerCase();
  if (l.includes('mandor')) return 'Mandor';
  if (l.includes('kepala tukang')) return 'Kepala tukang';
  if (/^pekerja\b/.test(l) || l.includes('pembantu tukang')) return 'Pekerja';
  if (l.includes('juru ukur')) return l.includes('pembantu') ? 'Pembantu juru ukur' : 'Juru ukur';
  if (l.includes('operator')) return 'Operator';
  if (l.includes('tenaga ahli')) return s;
  if (l.includes('tukang')) {
    for (const [re, out] of TRADES) if (re.test(l)) return out;
    return 'Tukang (umum)';
  }
  return s;
}

/** Display name of a component (`cname`); labour names (other than custom codes) made uniform. */
export function cname(ctx, c) {
  const n = c.n || hsdOf(ctx, c.k)?.n || c.k;
  return typ(ctx, c.k) === 'A' && !isKost(c.k) ? labName(n) : n;
}

// The part of the analysis that depends only on the AHSP: labour entries, key worker,
// supervisor, and the equipment days per unit of volume when there is no labour.
function anaBase(ctx, a, J) {
  const lab = [];
  const at = new Map();
  for (const c of a.c || []) {
    const q = Number(c.q) || 0;
    if (!(q > 0) || typ(ctx, c.k) !== 'A') continue;
    const n = cname(ctx, c);
    const id = `${c.k}|${n}`;
    const e = at.get(id);
    if (e) e.q += q;
    else {
      const x = { k: c.k, q, n };
      at.set(id, x);
      lab.push(x);
    }
  }
  if (!lab.length) {
    let per = 0;
    for (const c of a.c || []) {
      if (typ(ctx, c.k) !== 'C') continue;
      const q = Number(c.q) || 0;
      const kind = unitKind(hsdOf(ctx, c.k)?.s);
      const d = kind === 'jam' ? q / J.jk : kind === 'hari' ? q : 0;
      if (d > per) per = d;
    }
    return { lab, key: null, bo: null, per };
  }
  let key = null;
  for (const e of lab) if (!isBoss(e.n) && (!key || e.q > key.q)) key = e;
  if (!key) for (const e of lab) if (!key || e.q > key.q) key = e;
  const bo = lab.find((e) => /mandor/i.test(e.n)) || lab.find((e) => /kepala/i.test(e.n)) || null;
  return { lab, key, bo, per: 0 };
}

/**
 * Per-item analysis (`anaOf`) of a calculation row `o` ({ r, a, … }): null without analysis or
 * volume. { lab [{k, q, n}], key, oh, prod, bo, span, days }; `days` only without labour. `memo`
 * (a Map kept for one plan) shares the work between rows of the same analysis.
 */
export function anaOf(ctx, o, J, memo = null) {
  const a = o.a;
  const v = Number(o.r?.v) || 0;
  if (!a || !(v > 0)) return null;
  let b = memo?.get(a);
  if (!b) {
    b = anaBase(ctx, a, J);
    memo?.set(a, b);
  }
  const { lab, key, bo } = b;
  if (!key) return { lab, key: null, oh: 0, prod: 0, bo: null, span: 0, days: Math.max(1, ceilT(b.per * v)) };
  return { lab, key, oh: key.q * v, prod: 1 / key.q, bo, span: bo ? key.q / bo.q : 0 };
}

/** Manual duration and key workers of a stored row, read within their bounds (0 = not set). */
export function manualOf(r) {
  const d = Math.round(Math.min(Number(r?.d) || 0, LIM.d));
  const n = Math.round(Math.min(Number(r?.n) || 0, LIM.n));
  return { d: d > 0 ? d : 0, n: n > 0 ? n : 0 };
}

/**
 * Duration of an item (`durOf`): { sug, sugN, n, D }. `t` is null in ideal mode, else the per-item
 * day limit of contract mode (Infinity for none); `lim` the plan's { cap, sc }; `A` the analysis.
 */
export function durOf(o, t, J, A, lim) {
  if (!A) return { sug: 0, sugN: 0, n: 0, D: 0 };
  const man = manualOf(o.r);
  if (!A.key) {
    let D = A.days;
    if (man.d > 0) D = man.d;
    else if (t != null) {
      const tk = Math.max(1, Math.floor((J.kt * J.hk) / 7));
      if (D > tk) D = tk;
    }
    return { sug: A.days, sugN: 0, n: 0, D };
  }
  const contract = t != null;
  let sn = contract
    ? (Number.isFinite(t) ? Math.max(1, ceilT(A.oh / t)) : 1)
    : Math.min(Math.max(1, floorT(A.span)), Math.max(1, ceilT(A.oh)));
  sn = Math.min(sn, lim.cap);
  if (lim.sc > 0) {
    const all = A.lab.reduce((s, e) => s + e.q, 0);
    const ratio = all / A.key.q;
    sn = Math.min(sn, Math.max(1, floorT((lim.sc * (contract ? 1 : 0.5)) / ratio)));
  }
  const sug = Math.max(1, ceilT(A.oh / sn));
  if (man.d > 0) return { sug, sugN: sn, n: Math.max(1, ceilT(A.oh / man.d)), D: man.d };
  if (man.n > 0) return { sug, sugN: sn, n: man.n, D: Math.max(1, ceilT(A.oh / man.n)) };
  return { sug, sugN: sn, n: sn, D: sug };
}

/** Persons per day an item puts on site (`labLoad`): Σ labour coefficient × volume ÷ D. */
export function labLoad(o, A, D) {
  if (!A || !(D > 0)) return 0;
  const v = Number(o.r?.v) || 0;
  let s = 0;
  for (const e of A.lab) s += e.q * v;
  return s / D;
}

/** A minor item (`isMinor`): one day at most and at most 1.5 person-days (or no labour). */
export const isMinor = (A, D) => !!A && D <= 1 && (!A.key || A.oh <= 1.5);

/**
 * Crew options of the duration dialog (`anaOpts`): for 1, 2, … up to 60 key workers the duration
 * ⌈oh ÷ n⌉, skipping counts that give the previous option's duration, stopping after 1 day or 14
 * options. Each { n, D, crew [[name, persons/day]] } over the analysis' labour entries.
 */
export function anaOpts(A, v) {
  const out = [];
  let last = 0;
  for (let n = 1; n <= 60 && out.length < 14; n++) {
    const D = Math.max(1, ceilT(A.oh / n));
    if (D === last) continue;
    last = D;
    out.push({ n, D, crew: A.lab.map((e) => [e.n, ceilT((e.q * v) / D)]) });
    if (D === 1) break;
  }
  return out;
}
