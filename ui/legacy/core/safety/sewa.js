// Hourly rental rate of a piece of equipment from its price, life, interest, engine power, fuel,
// lubricant, workshop and repair factors and operator wages, and the equipment it can be worked
// out for. Inputs live per equipment code in `rec.sewa`, the chosen code in `rec.set.sewaK`.
import { num, rpNum } from '../estimate/num.js';
import { typ } from '../estimate/record.js';
import { unitKind } from '../plan/labour.js';

/** The inputs and their defaults. */
export const SWD = Object.freeze({
  B: 0, A: 5, W: 2000, C: 10, i: 10, Pw: 100, Ms: 6800, Mp: 45000, U1: 30000, U2: 20000,
  fh: 12, fi: 2.5, fj: 6.25, fk: 12.5,
});

/** Inputs read as rupiah amounts; the others are Indonesian-format numbers. */
export const RUPIAH = new Set(['B', 'Ms', 'Mp', 'U1', 'U2']);

/** The price source a written rate records. */
export const SEWA_SRC = 'Analisa biaya sewa alat';

/** The stored inputs of an equipment code over the defaults. */
export function sewaIn(rec, code) {
  const own = rec.sewa && typeof rec.sewa === 'object' ? rec.sewa[code] : null;
  return { ...SWD, ...(own && typeof own === 'object' ? own : {}) };
}

/** Stores one typed field for an equipment code. */
export function sewaPut(rec, code, field, text) {
  if (!Object.hasOwn(SWD, field)) return;
  if (!rec.sewa || typeof rec.sewa !== 'object') rec.sewa = {};
  const own = (rec.sewa[code] ||= {});
  own[field] = RUPIAH.has(field) ? rpNum(text) : num(text);
}

/**
 * The cost elements per hour (`sewaCalc`): residual value C, capital recovery factor D, capital
 * recovery E, insurance F, fixed cost G, fuel H, lubricant I, workshop J, repair K, operator L,
 * assistant M, operating cost P and the hourly rental S. A life of 0 gives no finite rate.
 */
export function sewaCalc(x) {
  const v = (k) => num(x[k]);
  const B = v('B');
  const A = v('A');
  const W = v('W') > 0 ? v('W') : 2000;
  const i = v('i') / 100;
  const C = (B * v('C')) / 100;
  const D = i === 0 ? 1 / A : (i * (1 + i) ** A) / ((1 + i) ** A - 1);
  const E = ((B - C) * D) / W;
  const F = (0.002 * B) / W;
  const G = E + F;
  const H = (v('fh') / 100) * v('Pw') * v('Ms');
  const I = (v('fi') / 100) * v('Pw') * v('Mp');
  const J = ((v('fj') / 100) * B) / W;
  const K = ((v('fk') / 100) * B) / W;
  const L = v('U1');
  const M = v('U2');
  const P = H + I + J + K + L + M;
  return { B, C, D, E, F, G, H, I, J, K, L, M, P, S: G + P };
}

/** Whether a rate can be written as a price: a finite number above 0, with a price of the equipment. */
export const sewaOk = (r) => r.B > 0 && Number.isFinite(r.S) && r.S > 0;

/**
 * The equipment a rate can be worked out for: basic prices of kind equipment priced by the hour,
 * those used by the RAB first (`used`: a set of codes), then by name.
 */
export function sewaList(ctx, used) {
  const list = (ctx.rec.hsd || []).filter((e) => e && typ(ctx, e.k) === 'C' && unitKind(e.s) === 'jam');
  const key = (e) => (used.has(e.k) ? 0 : 1);
  return list.slice().sort((a, b) => key(a) - key(b) || String(a.n).localeCompare(String(b.n), 'id'));
}

/** The code the panel shows: the stored choice while it is still in the list, else the first. */
export function sewaPick(list, stored) {
  return list.some((e) => e.k === stored) ? stored : (list[0] ? list[0].k : '');
}
