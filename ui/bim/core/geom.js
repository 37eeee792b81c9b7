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

const newArray = (Type, n) => new Type(n);

/**
 * A piece as the library gives it — `verts` (x y z nx ny nz per vertex), `idx`, `matrix` (16
 * numbers, column-major) — into world coordinates: {pos, nor, idx}. `dy` moves it vertically.
 * `take(Type, n)` gives the new arrays (by default arrays of their own).
 */
export function transformPart({ verts, idx, matrix: t }, dy = 0, take = newArray) {
  const n = Math.floor(verts.length / 6);
  const pos = take(Float32Array, n * 3);
  const nor = take(Float32Array, n * 3);
  for (let i = 0; i < n; i++) {
    const x = verts[i * 6], y = verts[i * 6 + 1], z = verts[i * 6 + 2];
    const a = verts[i * 6 + 3], b = verts[i * 6 + 4], c = verts[i * 6 + 5];
    pos[i * 3] = t[0] * x + t[4] * y + t[8] * z + t[12];
    pos[i * 3 + 1] = t[1] * x + t[5] * y + t[9] * z + t[13] + dy;
    pos[i * 3 + 2] = t[2] * x + t[6] * y + t[10] * z + t[14];
    const na = t[0] * a + t[4] * b + t[8] * c;
    const nb = t[1] * a + t[5] * b + t[9] * c;
    const nc = t[2] * a + t[6] * b + t[10] * c;
    const l = Math.sqrt(na * na + nb * nb + nc * nc) || 1;
    nor[i * 3] = na / l;
    nor[i * 3 + 1] = nb / l;
    nor[i * 3 + 2] = nc / l;
  }
  return { pos, nor, idx };
}

// Work arrays of the closedness test, kept between elements and grown when needed, so that
// measuring thousands of small elements allocates nothing per element.
const work = { slot: new Int32Array(64), keys: new Float64Array(64), vid: new Int32Array(64), ekey: new Float64Array(64), ecnt: new Int32Array(64) };
const workArray = (name, n) => {
  if (work[name].length < n) work[name] = new work[name].constructor(Math.max(n, work[name].length * 2));
  return work[name];
};

/**
 * Ids of the welded vertices of all pieces together, one after the other in one array: equal
 * coordinates on the welding grid share one id. Open addressing over the rounded coordinates.
 */
function weldIds(pieces, n) {
  let size = 16;
  while (size < n * 2) size *= 2;
  const slot = workArray('slot', size).fill(-1, 0, size);
  const keys = workArray('keys', n * 3);
  const vid = workArray('vid', n);
  let next = 0, at = 0;
  for (const { pos } of pieces) {
    for (let v = 0; v < pos.length; v += 3, at++) {
      const x = Math.round(pos[v] * WELD), y = Math.round(pos[v + 1] * WELD), z = Math.round(pos[v + 2] * WELD);
      let h = (Math.imul(x | 0, 73856093) ^ Math.imul(y | 0, 19349663) ^ Math.imul(z | 0, 83492791)) & (size - 1);
      for (;;) {
        const id = slot[h];
        if (id < 0) {
          slot[h] = next;
          keys[next * 3] = x;
          keys[next * 3 + 1] = y;
          keys[next * 3 + 2] = z;
          vid[at] = next++;
          break;
        }
        if (keys[id * 3] === x && keys[id * 3 + 1] === y && keys[id * 3 + 2] === z) {
          vid[at] = id;
          break;
        }
        h = (h + 1) & (size - 1);
      }
    }
  }
  return vid;
}

/** True when every welded edge of the pieces is used an even number of times. */
function closed(pieces) {
  let n = 0, tris = 0;
  for (const { pos, idx } of pieces) {
    n += pos.length / 3;
    tris += Math.floor(idx.length / 3);
  }
  const vid = weldIds(pieces, n);
  // Uses of each undirected edge, counted in a hash table keyed by its two vertex ids.
  let size = 16;
  while (size < tris * 6) size *= 2;
  const mask = size - 1;
  const ekey = workArray('ekey', size);
  const ecnt = workArray('ecnt', size).fill(0, 0, size);
  const edge = (a, b) => {
    const lo = a < b ? a : b, hi = a < b ? b : a;
    const key = lo * 4294967296 + hi;
    let h = (Math.imul(lo, 0x9e3779b1) ^ Math.imul(hi, 0x85ebca77)) & mask;
    while (ecnt[h] !== 0 && ekey[h] !== key) h = (h + 1) & mask;
    ekey[h] = key;
    ecnt[h]++;
  };
  let base = 0;
  for (const { pos, idx } of pieces) {
    for (let i = 0; i + 2 < idx.length; i += 3) {
      const a = vid[base + idx[i]], b = vid[base + idx[i + 1]], c = vid[base + idx[i + 2]];
      if (a === b || b === c || a === c) continue;
      edge(a, b);
      edge(b, c);
      edge(c, a);
    }
    base += pos.length / 3;
  }
  for (let h = 0; h < size; h++) if (ecnt[h] & 1) return false;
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
  let x0 = Infinity, y0 = Infinity, z0 = Infinity, x1 = -Infinity, y1 = -Infinity, z1 = -Infinity;
  let vol = 0, As = 0, At = 0, Ab = 0, tris = 0;
  const pieceV = [];
  for (const { pos, idx } of pieces) {
    let pv = 0, pt = 0;
    for (let i = 0; i < pos.length; i += 3) {
      const x = pos[i], y = pos[i + 1], z = pos[i + 2];
      if (x < x0) x0 = x;
      if (x > x1) x1 = x;
      if (y < y0) y0 = y;
      if (y > y1) y1 = y;
      if (z < z0) z0 = z;
      if (z > z1) z1 = z;
    }
    for (let i = 0; i + 2 < idx.length; i += 3) {
      const a = idx[i] * 3, b = idx[i + 1] * 3, c = idx[i + 2] * 3;
      const ax = pos[a], ay = pos[a + 1], az = pos[a + 2];
      const bx = pos[b], by = pos[b + 1], bz = pos[b + 2];
      const cx = pos[c], cy = pos[c + 1], cz = pos[c + 2];
      const ux = bx - ax, uy = by - ay, uz = bz - az;
      const wx = cx - ax, wy = cy - ay, wz = cz - az;
      const nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
      const nl = Math.sqrt(nx * nx + ny * ny + nz * nz);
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
    dx: x1 - x0, dy: y1 - y0, dz: z1 - z0, min: [x0, y0, z0], max: [x1, y1, z1],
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
  // One name over all pieces can never split the volume.
  if (!g || !styles?.length || styles.every((s) => (s || NO_MATERIAL) === (styles[0] || NO_MATERIAL))) return g;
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
