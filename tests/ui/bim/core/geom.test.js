import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  transformPart, metricsFrom, elementMetrics, storedMetrics, NO_MATERIAL,
} from '../../../../ui/bim/core/geom.js';

const near = (a, b, tol = 1e-9) => assert.ok(Math.abs(a - b) <= tol, `${a} ≠ ${b}`);

/** An axis-aligned box as a transformed piece, wound outward (or inward), minus some faces. */
function box([x0, y0, z0], [dx, dy, dz], { inward = false, drop = [] } = {}) {
  const p = [];
  for (const [x, y, z] of [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 1], [1, 0, 1], [1, 1, 1], [0, 1, 1]]) {
    p.push(x0 + x * dx, y0 + y * dy, z0 + z * dz);
  }
  // Faces as quads, counter-clockwise seen from outside: -z, +z, -y, +y, -x, +x.
  const faces = { nz: [0, 3, 2, 1], pz: [4, 5, 6, 7], ny: [0, 1, 5, 4], py: [3, 7, 6, 2], nx: [0, 4, 7, 3], px: [1, 2, 6, 5] };
  const idx = [];
  for (const [name, [a, b, c, d]] of Object.entries(faces)) {
    if (drop.includes(name)) continue;
    const t = [[a, b, c], [a, c, d]];
    for (const tri of t) idx.push(...(inward ? [tri[0], tri[2], tri[1]] : tri));
  }
  return { pos: new Float32Array(p), nor: new Float32Array(p.length), idx: new Uint32Array(idx) };
}

test('a unit cube: volume, areas by facing, box, closed; inward winding swaps top and bottom', () => {
  const g = metricsFrom([box([0, 0, 0], [1, 1, 1])]);
  for (const [k, v] of Object.entries({ V: 1, At: 1, Ab: 1, As: 4, dx: 1, dy: 1, dz: 1 })) near(g[k], v);
  assert.equal(g.open, false);
  assert.deepEqual(g.min, [0, 0, 0]);
  assert.deepEqual(g.max, [1, 1, 1]);
  const inv = metricsFrom([box([0, 0, 0], [1, 1, 1], { inward: true })]);
  near(inv.V, 1);
  near(inv.At, 1);
  near(inv.Ab, 1);
  assert.equal(inv.open, false);
  // Inward faces point the other way: the top face now faces down.
  const top = metricsFrom([box([0, 0, 0], [2, 1, 1], { inward: true, drop: ['ny', 'nx', 'px', 'nz', 'pz'] })], false);
  near(top.Ab, 2);
  near(top.At, 0);
});

test('open meshes, boxes sharing a face, and the 40,000-triangle limit of the closedness test', () => {
  assert.equal(metricsFrom([box([0, 0, 0], [1, 1, 1], { drop: ['py'] })]).open, true);
  const two = metricsFrom([box([0, 0, 0], [1, 1, 1]), box([1, 0, 0], [1, 1, 1])]);
  assert.equal(two.open, false);
  near(two.V, 2);
  assert.equal(metricsFrom([box([0, 0, 0], [1, 1, 1])], false).open, undefined);
  // Rows of boxes, one face dropped from the last or not: one open box among many is found.
  for (const n of [1, 8, 9, 40]) {
    const row = (drop) => Array.from({ length: n }, (_, i) => box([i * 2, 0, 0], [1, 1, 1], { drop: i === n - 1 ? drop : [] }));
    assert.equal(metricsFrom(row([])).open, false, `${n} closed boxes`);
    assert.equal(metricsFrom(row(['pz'])).open, true, `${n} boxes, one open`);
  }
  // 40,000 triangles: the flag is left out.
  const many = Array.from({ length: 3334 }, (_, i) => box([i * 2, 0, 0], [1, 1, 1]));
  assert.equal('open' in metricsFrom(many), false);
  assert.equal(metricsFrom(many.slice(0, 3333)).open, false);
});

test('a box with a hole through it (a wall with an opening) is closed and its volume is net', () => {
  // A 5 × 3 × 0.2 wall around a 1 × 1 hole, as four boxes whose faces touch: outer shell faces and
  // the reveals are used twice, the touching faces four times.
  const parts = [
    box([0, 0, 0], [2, 3, 0.2]), box([3, 0, 0], [2, 3, 0.2]),
    box([2, 0, 0], [1, 1, 0.2]), box([2, 2, 0], [1, 1, 0.2]),
  ];
  const g = metricsFrom(parts);
  near(g.V, (15 - 1) * 0.2, 1e-6);
  assert.equal(g.open, false);
  near(g.dx, 5);
});

test('sloped faces: 60° counts as top, 75° as side', () => {
  const tri = (deg) => {
    const r = (deg * Math.PI) / 180;
    // A triangle rising along x at the given slope, normal tilted by the same angle from vertical.
    const pos = new Float32Array([0, 0, 0, Math.cos(r), Math.sin(r), 0, 0, 0, -1]);
    return metricsFrom([{ pos, nor: new Float32Array(9), idx: new Uint32Array([0, 1, 2]) }], false);
  };
  assert.ok(tri(60).At > 0 && tri(60).As === 0);
  assert.ok(tri(75).As > 0 && tri(75).At === 0);
});

test('degenerate triangles widen the box only; welding on the 0.1 mm grid', () => {
  const flat = { pos: new Float32Array([0, 0, 0, 1, 1, 1, 2, 2, 2]), nor: new Float32Array(9), idx: new Uint32Array([0, 1, 2]) };
  assert.equal(metricsFrom([flat]), null);
  const g = metricsFrom([box([0, 0, 0], [1, 1, 1]), flat]);
  near(g.V, 1);
  near(g.dx, 2, 1e-6);
  // A corner moved by 0.03 mm still welds (closed); moved by 0.2 mm it does not.
  const nudged = (d) => {
    const b = box([0, 0, 0], [1, 1, 1]);
    const c = box([0, 0, 0], [1, 1, 1], { drop: ['nz', 'ny', 'nx', 'px', 'py'] });
    b.pos = Float64Array.from(b.pos);
    // Replace the top face with a copy whose corner 6 sits d metres off.
    const top = { ...c, pos: Float64Array.from(c.pos) };
    top.pos[6 * 3] += d;
    const rest = box([0, 0, 0], [1, 1, 1], { drop: ['pz'] });
    return metricsFrom([rest, top]).open;
  };
  assert.equal(nudged(0.00003), false);
  assert.equal(nudged(0.0002), true);
});

test('transform: column-major placement, normals rotated and normalised, vertical shift', () => {
  // 90° about Z, then moved by (10, 20, 30), normal scaled by 2.
  const m = [0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1];
  const t = transformPart({ verts: new Float32Array([1, 0, 0, 1, 0, 0]), idx: new Uint32Array([0]), matrix: m }, 0.5);
  assert.deepEqual([...t.pos], [10, 22.5, 30]);
  assert.deepEqual([...t.nor], [0, 1, 0]);
  const z = transformPart({ verts: new Float32Array([0, 0, 0, 0, 0, 0]), idx: new Uint32Array(), matrix: m });
  assert.deepEqual([...z.nor], [0, 0, 0]);
});

test('volume per material: two names give mv, one name or none does not; stored form rounds', () => {
  const a = box([0, 0, 0], [1, 1, 1]);
  const b = box([0, 1, 0], [2, 1, 1]);
  const g = elementMetrics([a, b], ['Beton', '']);
  assert.deepEqual(g.mv, { Beton: 1, [NO_MATERIAL]: 2 });
  assert.equal(elementMetrics([a, b], ['Beton', 'Beton']).mv, undefined);
  assert.equal(elementMetrics([a, b], []).mv, undefined);
  const s = storedMetrics({ ...g, V: 1 / 3 });
  assert.equal(s.V, 0.333333);
  assert.deepEqual(Object.keys(s).sort(), ['Ab', 'As', 'At', 'V', 'dx', 'dy', 'dz', 'max', 'min', 'mv', 'open']);
});
