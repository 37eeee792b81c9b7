// The lines of the purchase list: every material of the estimate's needs, with the basic-price
// codes that denote one purchased good merged into one line (bulk materials by group, Portland
// cement and tie wire by family, others by their normalised name and unit).

import { hsdOf, typ, isKost } from '../estimate/record.js';
import { lineAmt } from '../estimate/calc.js';
import { curahOf, unz } from './tables.js';
import { SEMEN, KAWAT } from './options.js';

/** The code of the safety-cost item: a need, not a purchase. */
export const SMKK = 'SMKK';

/** Families merged in their unit: pattern, unit (unz form), line name. */
export const BFAM = [
  [SEMEN, 'kg', 'Semen Portland (PC)'],
  [KAWAT, 'kg', 'Kawat beton (bendrat)'],
];

/** A name reduced to what tells goods apart: lower case, without marks, "cm" and punctuation. */
export function bnorm(name) {
  return String(name ?? '')
    .toLowerCase()
    .replace(/’/g, "'")
    .replace(/\(pc\)/g, '')
    .replace(/\*+\)/g, '')
    .replace(/dia\./g, '')
    .replace(/uk\./g, '')
    .replace(/\bcm\b/g, '')
    .replace(/[^a-z0-9"'≥<>]/g, '');
}

/**
 * The merge key of a basic-price code: { key, n (merged name or null), s (line unit), f (factor
 * from the code's unit to the line's), grp (true for a group or family) }.
 */
export function buyKey(code, e) {
  const name = String(e?.n ?? code);
  const u = unz(e?.s);
  if (isKost(code)) return { key: code, n: null, s: e?.s ?? '', f: 1, grp: false };
  const c = curahOf(name);
  if (c && (u === 'm3' || u === 'kg')) return { key: `G:${c.g}`, n: c.g, s: 'm³', f: u === 'kg' ? 1 / c.rho : 1, grp: true, bulk: true };
  const lower = name.toLowerCase();
  for (const [re, fu, fam] of BFAM) if (re.test(lower) && u === fu) return { key: `G:${fam}`, n: fam, s: e?.s ?? '', f: 1, grp: true };
  return { key: `G:${bnorm(name)}|${e?.s ?? ''}`, n: null, s: e?.s ?? '', f: 1, grp: false };
}

/** The basic-price record of a code; a code without one is listed by its code at price 0. */
export const recOf = (ctx, code) => hsdOf(ctx, code) || { k: code, n: code, s: '', h: 0 };

/**
 * The purchase lines of the estimate `est`, in the order of the needs: { key, e, q, c0, mem, bulk }
 * with `e` the line's record (a merged line's is made up: price = RAB cost ÷ quantity, 0 when the
 * quantity is 0), `q` its quantity, `c0` its RAB cost (each member in whole rupiah as the
 * requirement list prints it) and `mem` the members { k, e, q, ql } (ql in the line's unit).
 */
export function buyRows(ctx, est) {
  const by = new Map();
  for (const [code, need] of Object.entries(est.need || {})) {
    if (code === SMKK || typ(ctx, code) !== 'B') continue;
    const e = recOf(ctx, code);
    const q = Number(need) || 0;
    const k = buyKey(code, e);
    let line = by.get(k.key);
    if (!line) {
      line = { k, mem: [] };
      by.set(k.key, line);
    }
    line.mem.push({ k: code, e, q, ql: q * k.f, c0: lineAmt(q, e.h) });
  }
  const out = [];
  for (const [key, { k, mem }] of by) {
    const c0 = mem.reduce((s, m) => s + m.c0, 0);
    if (!k.grp && mem.length === 1) {
      const m = mem[0];
      out.push({ key: m.k, e: m.e, q: m.q, c0, mem, bulk: !!curahOf(m.e.n) });
      continue;
    }
    const q = mem.reduce((s, m) => s + m.ql, 0);
    const e = { k: key, n: k.n || mem[0].e.n, s: k.s, h: q > 0 ? c0 / q : 0 };
    out.push({ key, e, q, c0, mem, bulk: !!k.bulk });
  }
  return out;
}
