// Geometry metrics of one element, from its triangulated pieces: transform into world
// coordinates, enclosed volume, side / top / bottom areas, bounding box, closedness and the volume
// per material. Pure, on typed arrays; the reader runs it on its worker for every element.

/** Above this share of the unit normal pointing up (or down) a face counts as top (or bottom). */
const FACING = 0.3;
/** From this many triangles on the closedness test is skipped. */
export const CLOSED_TEST_MAX = 40000;
/** Welding grid of the closedness test: 0.1 mm. */
const WELD = 10000;
export const NO_MATERIAL = '(tanpa material)';

const round6 = (v) => Math.round(v * 1e6) / 1e6;

/**
 * A piece as the library gives it — `verts` (x y z nx ny nz per vertex), `idx`, `matrix` (16
 * numbers, column-major) — into world coordinates: {pos, nor, idx}. `dy` moves it vertically.
 */
export function transformPart({ verts, idx, matrix: t }, dy = 0) {
  const n = Math.floor(verts.length / 6);
  const pos = new Float32Array(n * 3);
  const nor = new Float32Array(n * 3);
  for (let i = 0; i < n; i++) {
    const x = verts[i * 6], y = verts[i * 6 + 1], z = verts[i * 6 + 2];
    const a = verts[i * 6 + 3], b = verts[i * 6 + 4], c = verts[i * 6 + 5];
    pos[i * 3] = t[0] * x + t[4] * y + t[8] * z + t[12];
    pos[i * 3 + 1] = t[1] * x + t[5] * y + t[9] * z + t[13] + dy;
    pos[i * 3 + 2] = t[2] * x + t[6] * y + t[10] * z + t[14];
    const na = t[0] * a + t[4] * b + t[8] * c;
    const nb = t[1] * a + t[5] * b + t[9] * c;
    const nc = t[2] * a + t[6] * b + t[10] * c;
    const l = Math.hypot(na, nb, nc) || 1;
    nor[i * 3] = na / l;
    nor[i * 3 + 1] = nb / l;
    nor[i * 3 + 2] = nc / l;
  }
  return { pos, nor, idx };
}

/**
 * Ids of the welded vertices of all pieces together: equal coordinates on the welding grid share
 * one id. Open addressing over the rounded coordinates; no strings, so no garbage per vertex.
 */
function weldIds(pieces) {
  let n = 0;
  for (const { pos } of pieces) n += pos.length / 3;
  let size = 16;
  while (size < n * 2) size *= 2;
  const slot = new Int32Array(size).fill(-1);
  const keys = new Float64Array(n * 3);
  const ids = pieces.map(({ pos }) => new Int32Array(pos.length / 3));
  let next = 0;
  pieces.forEach(({ pos }, p) => {
    for (let v = 0; v < pos.length / 3; v++) {
      const x = Math.round(pos[v * 3] * WELD), y = Math.round(pos[v * 3 + 1] * WELD), z = Math.round(pos[v * 3 + 2] * WELD);
      let h = (Math.imul(x | 0, 73856093) ^ Math.imul(y | 0, 19349663) ^ Math.imul(z | 0, 83492791)) & (size - 1);
      for (;;) {
        const id = slot[h];
        if (id < 0) {
          slot[h] = next;
          keys[next * 3] = x;
          keys[next * 3 + 1] = y;
          keys[next * 3 + 2] = z;
          ids[p][v] = next++;
          break;
        }
        if (keys[id * 3] === x && keys[id * 3 + 1] === y && keys[id * 3 + 2] === z) {
          ids[p][v] = id;
          break;
        }
        h = (h + 1) & (size - 1);
      }
    }
  });
  return ids;
}

/** True when every welded edge of the pieces is used an even number of times. */
function closed(pieces) {
  const ids = weldIds(pieces);
  let tris = 0;
  for (const { idx } of pieces) tris += Math.floor(idx.length / 3);
  const edges = new Float64Array(tris * 3);
  let e = 0;
  const edge = (a, b) => { edges[e++] = a < b ? a * 4294967296 + b : b * 4294967296 + a; };
  pieces.forEach(({ idx }, p) => {
    const id = ids[p];
    for (let i = 0; i + 2 < idx.length; i += 3) {
      const a = id[idx[i]], b = id[idx[i + 1]], c = id[idx[i + 2]];
      if (a === b || b === c || a === c) continue;
      edge(a, b);
      edge(b, c);
      edge(c, a);
    }
  });
  const used = edges.subarray(0, e).sort();
  for (let i = 0; i < used.length;) {
    let j = i + 1;
    while (j < used.length && used[j] === used[i]) j++;
    if ((j - i) % 2) return false;
    i = j;
  }
  return true;
}

/**
 * Metrics of transformed pieces: {V, As, At, Ab, dx, dy, dz, min, max, open}; nothing when no
 * triangle has an area. `open` is left out when not tested or from CLOSED_TEST_MAX triangles on.
 */
export function metricsFrom(pieces, testClosed = true) {
  return measure(pieces, testClosed).g;
}

/** The metrics `g` and the enclosed volume of each piece alone (null for a piece without area). */
function measure(pieces, testClosed) {
  const min = [Infinity, Infinity, Infinity];
  const max = [-Infinity, -Infinity, -Infinity];
  let vol = 0, As = 0, At = 0, Ab = 0, tris = 0;
  const pieceV = [];
  for (const { pos, idx } of pieces) {
    let pv = 0, pt = 0;
    for (let i = 0; i < pos.length; i += 3) {
      for (let k = 0; k < 3; k++) {
        const v = pos[i + k];
        if (v < min[k]) min[k] = v;
        if (v > max[k]) max[k] = v;
      }
    }
    for (let i = 0; i + 2 < idx.length; i += 3) {
      const a = idx[i] * 3, b = idx[i + 1] * 3, c = idx[i + 2] * 3;
      const ax = pos[a], ay = pos[a + 1], az = pos[a + 2];
      const bx = pos[b], by = pos[b + 1], bz = pos[b + 2];
      const cx = pos[c], cy = pos[c + 1], cz = pos[c + 2];
      const ux = bx - ax, uy = by - ay, uz = bz - az;
      const wx = cx - ax, wy = cy - ay, wz = cz - az;
      const nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
      const nl = Math.hypot(nx, ny, nz);
      if (nl === 0) continue;
      const area = nl / 2;
      const up = ny / nl;
      if (up > FACING) At += area;
      else if (up < -FACING) Ab += area;
      else As += area;
      pv += (ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx)) / 6;
      pt++;
    }
    vol += pv;
    tris += pt;
    pieceV.push(pt ? Math.abs(pv) : null);
  }
  if (!tris) return { g: null, pieceV };
  const g = {
    V: Math.abs(vol), As, At, Ab,
    dx: max[0] - min[0], dy: max[1] - min[1], dz: max[2] - min[2], min, max,
  };
  if (testClosed && tris < CLOSED_TEST_MAX) g.open = !closed(pieces);
  return { g, pieceV };
}

/**
 * Metrics of an element with its volume per material (`mv`) when its pieces carry at least two
 * different style names (`styles[i]` for piece i, '' when unstyled).
 */
export function elementMetrics(pieces, styles) {
  const { g, pieceV } = measure(pieces, true);
  if (!g || !styles?.length) return g;
  const tot = new Map();
  pieceV.forEach((v, i) => {
    if (v === null) return;
    const name = styles[i] || NO_MATERIAL;
    tot.set(name, (tot.get(name) || 0) + v);
  });
  if (tot.size >= 2) g.mv = Object.fromEntries([...tot].map(([n, v]) => [n, round6(v)]));
  return g;
}

/** The stored form of metrics: only their own fields, every number to 6 decimals. */
export function storedMetrics(g) {
  const out = {};
  for (const k of ['V', 'As', 'At', 'Ab', 'dx', 'dy', 'dz']) out[k] = round6(g[k]);
  out.min = g.min.map(round6);
  out.max = g.max.map(round6);
  if (g.open !== undefined) out.open = g.open;
  if (g.mv) out.mv = Object.fromEntries(Object.entries(g.mv).map(([n, v]) => [n, round6(v)]));
  return out;
}
