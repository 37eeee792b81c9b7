import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  dxfParse, dxfUnit, dxfLines, dxfDefault, dxfTakes, sweep, BINARY_DXF, NO_ENTITIES,
} from '../../../../../ui/legacy/core/import/dxf.js';
import { addLines, bvSum } from '../../../../../ui/legacy/core/volume/volume.js';

// A DXF text from entity lists: each entity is [type, [code, value], …].
function dxf(entities, { units, header = true } = {}) {
  const out = [];
  if (header) {
    out.push(0, 'SECTION', 2, 'HEADER');
    if (units !== undefined) out.push(9, '$INSUNITS', 70, units);
    out.push(0, 'ENDSEC');
  }
  out.push(0, 'SECTION', 2, 'ENTITIES');
  for (const [type, ...pairs] of entities) {
    out.push(0, type);
    for (const [c, v] of pairs) out.push(c, v);
  }
  out.push(0, 'ENDSEC', 0, 'EOF');
  return out.map(String).join('\r\n');
}
const lw = (layer, pts, closed, bulges = {}) => ['LWPOLYLINE', [8, layer], [90, pts.length], [70, closed ? 1 : 0],
  ...pts.flatMap(([x, y], i) => [[10, x], [20, y], ...(bulges[i] ? [[42, bulges[i]]] : [])])];
const near = (a, b, msg) => assert.ok(Math.abs(a - b) < 1e-9, `${msg}: ${a} ≠ ${b}`);

test('a closed polyline square of 1000 × 1000 in millimetres gives 4 m and 1 m²', () => {
  const r = dxfParse(dxf([lw('DINDING', [[0, 0], [1000, 0], [1000, 1000], [0, 1000]], true)], { units: 4 }));
  assert.equal(r.units, 4);
  const u = dxfUnit(r.units);
  assert.deepEqual([u.f, u.name, u.known], [0.001, 'mm', true]);
  const [L] = r.layers;
  near(L.len * u.f, 4, 'length');
  near(L.area * u.f * u.f, 1, 'area');
  assert.deepEqual([L.n, L.closed], [1, 1]);
  const plain = dxfParse(dxf([lw('A', [[0, 0], [1, 0]], false)], { header: false }));
  assert.deepEqual([plain.units, dxfUnit(plain.units).name, dxfUnit(plain.units).known], [null, 'mm', false]);
});

test('a bulge of 1 on one side of a square of side 2 adds a half circle, with its area sign by direction', () => {
  for (const [b, area] of [[1, 4 + Math.PI / 2], [-1, 4 - Math.PI / 2]]) {
    const r = dxfParse(dxf([lw('X', [[0, 0], [2, 0], [2, 2], [0, 2]], true, { 0: b })]));
    near(r.layers[0].len, 6 + Math.PI, `length b=${b}`);
    near(r.layers[0].area, area, `area b=${b}`);
  }
});

test('arcs across 0°, circles, lines, old-style polylines, inserts and paper space', () => {
  const r = dxfParse(dxf([
    ['ARC', [8, 'B'], [10, 0], [20, 0], [40, 2], [50, 350], [51, 10]],
    ['ARC', [8, 'B'], [40, 1], [50, 1e300], [51, -1e300]],
    ['CIRCLE', [8, 'C'], [40, 1]],
    ['LINE', [8, 'A'], [10, 0], [20, 0], [11, 3], [21, 4]],
    ['LINE', [10, 0], [20, 0], [11, 1], [21, 0]],
    ['LINE', [8, 'A'], [67, 1], [10, 0], [20, 0], [11, 100], [21, 0]],
    ['POLYLINE', [8, 'P'], [70, 1]],
    ['VERTEX', [10, 0], [20, 0]], ['VERTEX', [10, 1], [20, 0]], ['VERTEX', [10, 1], [20, 1]],
    ['SEQEND'],
    ['POLYLINE', [8, 'M'], [70, 16]], ['VERTEX', [10, 0], [20, 0]], ['VERTEX', [10, 9], [20, 0]], ['SEQEND'],
    ['INSERT', [8, 'PINTU'], [2, 'P1']], ['INSERT', [8, 'PINTU'], [2, 'P1']], ['INSERT', [8, 'PINTU']],
    ['INSERT', [8, 'PINTU'], [2, '__proto__']],
    ['TEXT', [8, 'T'], [1, 'catatan']],
  ]));
  assert.deepEqual(r.layers.map((L) => L.name), ['0', 'A', 'B', 'C', 'P', 'PINTU']);
  const L = Object.fromEntries(r.layers.map((x) => [x.name, x]));
  near(L.B.len, 2 * 20 * Math.PI / 180 + 2 * Math.PI, 'arc across 0° and an arc of extreme angles');
  near(L.C.len, 2 * Math.PI, 'circle length');
  near(L.C.area, Math.PI, 'circle area');
  near(L.A.len, 5, 'paper-space line left out');
  near(L['0'].len, 1, 'default layer');
  near(L.P.len, 2 + Math.SQRT2, 'closed polyline');
  near(L.P.area, 0.5, 'closed polyline area');
  assert.deepEqual({ ...L.PINTU.blocks }, { P1: 2, '?': 1, ['__proto__']: 1 });
  assert.equal(L.PINTU.n, 0);
  assert.equal(r.paper, 1);
  assert.equal(sweep(350, 10), 20);
  assert.equal(sweep(10, 10), 360);
  assert.equal(sweep(0, 720), 360);
});

test('a binary file and a text without an entity section get their messages', () => {
  assert.equal(dxfParse('AutoCAD Binary DXF\r\n\x1a\x00garbage'), BINARY_DXF);
  assert.equal(dxfParse('0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n'), NO_ENTITIES);
  assert.equal(dxfParse(''), NO_ENTITIES);
  assert.equal(dxfParse('just some text'), NO_ENTITIES);
});

test('detail lines from ticked layers, and the row they go into', () => {
  const r = dxfParse(dxf([
    lw('DINDING', [[0, 0], [5000, 0]], false),
    lw('LANTAI', [[0, 0], [2000, 0], [2000, 2000], [0, 2000]], true),
    ['INSERT', [8, 'PINTU'], [2, 'P1']], ['INSERT', [8, 'PINTU'], [2, 'P1']],
  ], { units: 4 }));
  const L = Object.fromEntries(r.layers.map((x) => [x.name, x]));
  assert.equal(dxfDefault(L.LANTAI, 'm2'), 'area');
  assert.equal(dxfDefault(L.DINDING, 'm2'), 'len');
  assert.equal(dxfDefault(L.LANTAI, 'm3'), 'len');
  assert.deepEqual(dxfTakes(L.PINTU).map((t) => t[1]), ['Panjang (m)', 'Luas tertutup (m²)', 'Jumlah objek', 'Jumlah blok P1']);
  const lines = dxfLines([
    { L: L.DINDING, take: 'len', mul: 3 },
    { L: L.LANTAI, take: 'area', mul: NaN },
    { L: L.PINTU, take: 'blk:P1', mul: 2 },
  ], 0.001);
  assert.deepEqual(lines.map((x) => [x.d, x.n, x.p, x.l]), [
    ['DXF layer DINDING – panjang', '', '5', '3'],
    ['DXF layer LANTAI – luas tertutup', '', '4', ''],
    ['DXF layer PINTU – jumlah blok P1', '2', '2', ''],
  ]);
  const row = { id: 'r1', a: 'x', v: 7, vs: 'ukur lapangan' };
  addLines(row, lines);
  assert.equal(row.vm, 'r');
  assert.deepEqual(row.bv.map((x) => x.d), ['ukur lapangan', ...lines.map((x) => x.d)]);
  assert.equal(row.v, 7 + 15 + 4 + 4);
  assert.equal(bvSum(row), row.v);
  const zero = { id: 'r2', a: 'x', v: 0 };
  addLines(zero, lines.slice(1, 2));
  assert.deepEqual(zero.bv.map((x) => x.d), ['DXF layer LANTAI – luas tertutup']);
});

// A small deterministic generator, so that a failing case can be run again.
function rng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

test('random and truncated drawings never throw and never give numbers that are not finite', () => {
  const rnd = rng(27);
  const base = dxf([
    lw('A', [[0, 0], [10, 0], [10, 10]], true, { 1: 0.5 }),
    ['ARC', [8, 'B'], [40, 3], [50, 0], [51, 90]],
    ['POLYLINE', [8, 'P']], ['VERTEX', [10, 0], [20, 0]], ['VERTEX', [10, 5], [20, 5]], ['SEQEND'],
    ['INSERT', [8, 'K'], [2, 'K1']],
  ], { units: 6 });
  const words = ['0', '8', '10', '20', '42', '70', '1e308', '-1e308', 'NaN', 'Infinity', 'SECTION', 'ENTITIES', 'ENDSEC',
    'LWPOLYLINE', 'POLYLINE', 'VERTEX', 'SEQEND', 'ARC', 'CIRCLE', 'INSERT', '2', '40', '50', '51', '67', '1', '', 'x'];
  const inputs = [];
  for (let i = 0; i < base.length; i += 37) inputs.push(base.slice(0, i));
  for (let n = 0; n < 300; n++) {
    const k = 20 + Math.floor(rnd() * 400);
    const parts = ['0', 'SECTION', '2', 'ENTITIES'];
    for (let j = 0; j < k; j++) parts.push(words[Math.floor(rnd() * words.length)]);
    inputs.push(parts.join('\n'));
  }
  for (let n = 0; n < 50; n++) {
    let s = '';
    for (let j = 0; j < 500; j++) s += String.fromCharCode(Math.floor(rnd() * 256));
    inputs.push(s);
  }
  for (const text of inputs) {
    const r = dxfParse(text);
    if (typeof r === 'string') continue;
    for (const L of r.layers) {
      for (const key of ['len', 'area', 'n', 'closed']) assert.ok(Number.isFinite(L[key]), `${key} of ${L.name}`);
    }
  }
});
