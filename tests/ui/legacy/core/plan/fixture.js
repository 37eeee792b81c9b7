// Small projects for the planner's tests: sections of rows over a handful of analyses.
import { createCtx, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { plan } from '../../../../../ui/legacy/core/plan/plan.js';

export const HSD = [
  { k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 },
  { k: 'L.02', n: 'Tukang batu', s: 'OH', h: 130000 },
  { k: 'L.03', n: 'Kepala tukang', s: 'OH', h: 150000 },
  { k: 'L.04', n: 'Mandor', s: 'OH', h: 160000 },
  { k: 'M.01', n: 'Semen', s: 'kg', h: 1500 },
  { k: 'E.01', n: 'Molen', s: 'jam', h: 50000 },
  { k: 'E.02', n: 'Stamper', s: 'hari', h: 200000 },
  { k: 'E.03', n: 'Alat bantu', s: 'buah', h: 10000 },
];

/** Analyses by code: [name, unit, components [code, coefficient, name?]]. */
export const AHSP = {
  BATA: ['Pasangan dinding bata merah', 'm2', [['L.01', 0.3], ['L.02', 0.1], ['L.03', 0.01], ['L.04', 0.015], ['M.01', 10]]],
  // 1 person-day per unit, no supervisor: duration = volume ÷ workers.
  P1: ['Pekerjaan satu OH', 'm2', [['L.01', 1]]],
  ALAT: ['Pemadatan dengan alat', 'm3', [['E.01', 14]]],
  ALATH: ['Sewa stamper', 'm3', [['E.02', 1]]],
  NOL: ['Bahan saja', 'ls', [['M.01', 1]]],
  SMKK: ['Biaya penerapan SMKK', 'ls', [['M.01', 1]]],
};

/**
 * A context of sections `secs` = [[name, [[description, code, volume, fields?], …]], …] with the
 * schedule settings `jd` (marked as written by the schedule tab).
 */
export function project(secs, jd = {}) {
  const bag = [];
  const rab = [];
  secs.forEach(([n, rows], bi) => {
    bag.push({ id: `b${bi}`, n });
    rows.forEach(([u, a, v, extra], i) => rab.push({ id: `r${bi}_${i}`, b: `b${bi}`, u, a, v, ...(extra || {}) }));
  });
  const ahsp = Object.entries(AHSP).map(([k, [n, s, c]]) => ({ k, n, s, c: c.map(([ck, q, cn]) => ({ k: ck, q, ...(cn ? { n: cn } : {}) })) }));
  const ctx = createCtx(null, { set: { oh: 0, ppn: 0, jd: { v2: 1, ...jd } }, hsd: HSD.map((e) => ({ ...e })), ahsp, bag, rab });
  buildHM(ctx);
  return ctx;
}

/** The plan of a context and its estimate. */
export function planOf(ctx) {
  const est = calc(ctx);
  return { est, p: plan(ctx, est) };
}

/** [start, end] of every item plan. */
export const spans = (p) => p.it.map((x) => [x.s, x.e]);
