// What the other modules read of the daily reports: the newest reports in short form for the
// document data, and the report photos in report order.

import { num } from '../estimate/num.js';
import { persons } from './field.js';

export const LOG_DOC_MAX = 60;
export const PHOTO_MAX = 120;

const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const txt = (v) => (typeof v === 'string' ? v : '');

/**
 * The newest reports by date (at most LOG_DOC_MAX): d date, cu weather, jh hours of rain (number,
 * 0 when none), tk persons on site, kj work done, kd obstacles.
 */
export function logDoc(log) {
  return (Array.isArray(log) ? log : [])
    .filter((r) => isObj(r) && typeof r.d === 'string')
    .sort((x, y) => (x.d < y.d ? 1 : x.d > y.d ? -1 : 0))
    .slice(0, LOG_DOC_MAX)
    .map((r) => ({ d: r.d, cu: txt(r.cu), jh: Math.max(0, num(r.jh)), tk: persons(r), kj: txt(r.kj), kd: txt(r.kd) }));
}

/** The first PHOTO_MAX photos in the order of the reports and of their photos: {d, c, id}. */
export function photoRefs(log) {
  const out = [];
  for (const r of Array.isArray(log) ? log : []) {
    if (!isObj(r) || !Array.isArray(r.f)) continue;
    for (const f of r.f) {
      if (!isObj(f) || typeof f.id !== 'string' || !f.id) continue;
      out.push({ d: txt(r.d), c: txt(f.c), id: f.id });
      if (out.length >= PHOTO_MAX) return out;
    }
  }
  return out;
}
