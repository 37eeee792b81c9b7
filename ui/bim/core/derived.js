// Site works a building model never draws, estimated from the elements' boxes and volumes: site
// clearing and setting-out boards from a raster of the footprint, excavation, sand bedding and
// backfill from the footings and tie beams. They become pseudo-elements grouped like any other. Pure.

import { matcher } from './classify.js';
import { VM_WORDS } from './words.js';
import { NO_MATERIAL } from './geom.js';

/** Geometry comes in single precision: levels closer than a micrometre are equal. */
const EPS = 1e-6;
/** Natural ground level below the ground floor level, m. */
export const GROUND_DROP = 0.3;
export const CELL = 0.5;
const BORDER = 4;
const MAX_CELLS = 4e6;
const MIN_Q = 0.0005;
const isSand = matcher(VM_WORDS.vm_sand);

const BUILDING = /^(Kolom|Dinding|Pondasi|Pile cap|Sloof|Pelat|Lantai dasar|Balok|Ring balok|Tangga|Bordes)/;
const SHELL = /^(Kolom|Dinding|Lantai dasar|Pelat)/;
const PADS = new Set(['Pondasi telapak', 'Pile cap']);
const FOOTINGS = new Set(['Pondasi telapak', 'Pondasi menerus', 'Pile cap', 'Pondasi batu kali', 'Pondasi pasangan']);
const SUBSTRUCTURE = new Set(['Dinding beton', 'Kolom', 'Kolom praktis']);

const okBox = (el) => Array.isArray(el.g?.min) && Array.isArray(el.g?.max) && [...el.g.min, ...el.g.max].every(Number.isFinite);

/** The ground storey's elevation (nearest to 0; 0 without storeys). */
export function groundElevation(storeys = []) {
  const s = storeys.filter((x) => Number.isFinite(x?.elev)).sort((a, b) => Math.abs(a.elev) - Math.abs(b.elev))[0];
  return s ? s.elev : 0;
}

/**
 * The footprint raster of element boxes over the plan [x0, z0, x1, z1]: {area(d), perim(d)} after
 * widening the inside (enclosed rooms included) by d metres; null when the grid would be too big.
 */
export function footprint(els, [x0, z0, x1, z1]) {
  const nx = Math.ceil((x1 - x0) / CELL) + 2 * BORDER;
  const nz = Math.ceil((z1 - z0) / CELL) + 2 * BORDER;
  if (!(nx > 0 && nz > 0) || nx * nz > MAX_CELLS) return null;
  const idx = (v, lo, n) => Math.min(n - 1, Math.max(0, Math.floor((v - lo) / CELL) + BORDER));
  const mark = new Uint8Array(nx * nz);
  for (const el of els) {
    const i0 = idx(el.g.min[0], x0, nx), i1 = idx(el.g.max[0], x0, nx);
    const j0 = idx(el.g.min[2], z0, nz), j1 = idx(el.g.max[2], z0, nz);
    for (let j = j0; j <= j1; j++) mark.fill(1, j * nx + i0, j * nx + i1 + 1);
  }
  // Outside: flood fill over unmarked cells from the grid's edge.
  const out = new Uint8Array(nx * nz);
  const stack = [];
  const push = (i, j) => {
    const c = j * nx + i;
    if (!mark[c] && !out[c]) {
      out[c] = 1;
      stack.push(c);
    }
  };
  for (let i = 0; i < nx; i++) { push(i, 0); push(i, nz - 1); }
  for (let j = 0; j < nz; j++) { push(0, j); push(nx - 1, j); }
  while (stack.length) {
    const c = stack.pop();
    const i = c % nx, j = (c - i) / nx;
    if (i > 0) push(i - 1, j);
    if (i < nx - 1) push(i + 1, j);
    if (j > 0) push(i, j - 1);
    if (j < nz - 1) push(i, j + 1);
  }
  const inside = (i, j) => i >= 0 && j >= 0 && i < nx && j < nz && !out[j * nx + i];
  const widen = (d) => {
    const r = Math.round(d / CELL);
    const disc = [];
    for (let di = -r; di <= r; di++) for (let dj = -r; dj <= r; dj++) if (di * di + dj * dj <= r * r) disc.push([di, dj]);
    const w = new Uint8Array(nx * nz);
    for (let j = 0; j < nz; j++) {
      for (let i = 0; i < nx; i++) {
        if (!inside(i, j)) continue;
        w[j * nx + i] = 1;
        // A cell whose four neighbours are inside adds nothing that its edge neighbours do not.
        if (inside(i - 1, j) && inside(i + 1, j) && inside(i, j - 1) && inside(i, j + 1)) continue;
        for (const [di, dj] of disc) {
          const a = i + di, b = j + dj;
          if (a >= 0 && b >= 0 && a < nx && b < nz) w[b * nx + a] = 1;
        }
      }
    }
    return w;
  };
  return {
    area(d) {
      let n = 0;
      for (const v of widen(d)) n += v;
      return n * CELL * CELL;
    },
    perim(d) {
      const w = widen(d);
      const at = (i, j) => i >= 0 && j >= 0 && i < nx && j < nz && w[j * nx + i] === 1;
      let sides = 0;
      for (let j = 0; j < nz; j++) {
        for (let i = 0; i < nx; i++) {
          if (!w[j * nx + i]) continue;
          sides += !at(i - 1, j) + !at(i + 1, j) + !at(i, j - 1) + !at(i, j + 1);
        }
      }
      return sides * CELL * 0.9;
    },
  };
}

/** Excavation, sand bedding and backfill {exc, sand, back} of the footings and tie beams. */
export function earthworks(real, ground) {
  let exc = 0, sand = 0, back = 0;
  const pits = [];
  for (const el of real) {
    const tie = el.kat === 'Sloof';
    if (!tie && !FOOTINGS.has(el.kat)) continue;
    const g = el.g;
    const b = g.min[1];
    if (tie && b >= ground - EPS) continue;
    const mv = g.mv && typeof g.mv === 'object' ? g.mv : null;
    const tp = mv && Object.keys(mv).some(isSand) ? 0 : tie ? 0.05 : 0.1;
    const lk = PADS.has(el.kat) ? 0.05 : 0;
    const rk = PADS.has(el.kat) ? 0.3 : 0.15;
    const depth = ground - (b - tp - lk);
    if (!(depth > EPS)) continue;
    const dx = g.max[0] - g.min[0], dz = g.max[2] - g.min[2], dy = g.max[1] - g.min[1];
    const ab = g.Ab > 0 ? Math.min(g.Ab, dx * dz) : dx * dz;
    const pit = (ab + 2 * (dx + dz) * rk + 4 * rk * rk) * depth;
    const Vs = mv ? Object.entries(mv).filter(([k]) => k !== NO_MATERIAL).reduce((s, [, v]) => s + (Number.isFinite(v) ? v : 0), 0) : g.V;
    const below = Vs > 0 && dy > 0 ? Vs * Math.min(1, Math.max(0, (ground - b) / dy)) : 0;
    exc += pit;
    sand += ab * tp;
    back += Math.max(0, pit - below - ab * tp - ab * lk);
    pits.push({ x0: g.min[0] - rk, x1: g.max[0] + rk, z0: g.min[2] - rk, z1: g.max[2] + rk, depth });
  }
  // Pits that overlap in plan are dug once.
  pits.sort((p, q) => p.x0 - q.x0);
  let twice = 0;
  for (let i = 0; i < pits.length; i++) {
    for (let j = i + 1; j < pits.length && pits[j].x0 < pits[i].x1; j++) {
      const ox = Math.min(pits[i].x1, pits[j].x1) - pits[j].x0;
      const oz = Math.min(pits[i].z1, pits[j].z1) - Math.max(pits[i].z0, pits[j].z0);
      if (ox > 0 && oz > 0) twice += ox * oz * Math.min(pits[i].depth, pits[j].depth);
    }
  }
  twice = Math.min(twice, exc / 2);
  exc = Math.max(0, exc - twice);
  back = Math.max(0, back - twice);
  // Columns and walls standing in the pits below ground take their share off the backfill.
  for (const el of real) {
    if (!SUBSTRUCTURE.has(el.kat)) continue;
    const g = el.g, bot = g.min[1], dy = g.max[1] - g.min[1];
    if (bot < ground - EPS && g.V > 0 && dy > 0) back -= g.V * Math.min(1, (ground - bot) / dy);
  }
  return { exc, sand, back: Math.max(0, back) };
}

const r3 = (x) => Math.round(x * 1000) / 1000;
const UNIT = { A: 'Area', L: 'Length', V: 'Volume' };

/** The derived pseudo-elements of a model (possibly none), ids −1, −2, … in order of creation. */
export function derivedElements(elements, storeys = []) {
  const real = elements.filter((el) => el && !el.skip && !el.derived && okBox(el));
  const building = real.filter((el) => BUILDING.test(el.kat || '') && el.zone !== 'Pagar' && el.zone !== 'Septic tank');
  const ext = building.length ? building : real;
  if (!ext.length) return [];
  const x0 = Math.min(...ext.map((e) => e.g.min[0])), x1 = Math.max(...ext.map((e) => e.g.max[0]));
  const z0 = Math.min(...ext.map((e) => e.g.min[2])), z1 = Math.max(...ext.map((e) => e.g.max[2]));
  const W = x1 - x0, D = z1 - z0;
  if (!(W > EPS && D > EPS)) return [];
  const e0 = groundElevation(storeys);
  const ground = e0 - GROUND_DROP;
  const low = building.filter((el) => SHELL.test(el.kat) && (!storeys.length || el.g.min[1] < e0 + 0.6 - EPS));
  const shell = low.length ? low : ext;
  const fp = footprint(shell, [x0, z0, x1, z1]);

  const out = [];
  const add = (kat, name, k, v) => {
    if (!(v > MIN_Q) || !Number.isFinite(v)) return;
    out.push({
      id: -(out.length + 1), gid: '', cls: '(turunan model)', name, type: '', mat: '', pdt: '', kat, storey: null,
      sx: true, derived: true, q: [{ n: UNIT[k], k, v: r3(v), set: 'turunan' }],
    });
  };
  add('Pembersihan lahan', 'Denah bangunan + 0,5 m', 'A', fp ? fp.area(0.5) : (W + 1) * (D + 1));
  add('Bouwplank', 'Keliling denah + 1,5 m', 'L', fp ? fp.perim(1.5) : 2 * (W + 3 + D + 3));
  const { exc, sand, back } = earthworks(real, ground);
  add('Galian tanah pondasi', 'Galian pondasi & sloof', 'V', exc);
  add('Urugan pasir bawah pondasi', 'Pasir urug bawah pondasi & sloof', 'V', sand);
  add('Urugan kembali', 'Urugan kembali bekas galian', 'V', back);
  return out;
}
