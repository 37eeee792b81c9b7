import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LOOK, baseLook, changeMap, colorKey, drawGroups, fitCamera, isClick, lookOf, pickable, softwareRenderer } from '../../../../ui/bim/viewer/view-rules.js';

test('colours share a material when they agree to two decimals; glass below alpha 0.99 is transparent without depth writes', () => {
  assert.equal(colorKey([0.801, 0.5, 0.2, 1]), colorKey([0.803, 0.5, 0.2, 1]));
  assert.notEqual(colorKey([0.80, 0.5, 0.2, 1]), colorKey([0.81, 0.5, 0.2, 1]));
  assert.equal(colorKey([0.8, 0.5, 0.2]), colorKey([0.8, 0.5, 0.2, 1]), 'a missing alpha is opaque');
  assert.equal(colorKey([1.3, -0.2, NaN, 1]), '100,0,0,100', 'components outside 0..1 are clamped');
  for (const [a, transparent, opacity] of [[0.3, true, 0.3], [0.984, true, 0.98], [0.986, false, 1], [1, false, 1]]) {
    const l = baseLook([0.5, 0.6, 0.7, a]);
    assert.deepEqual(l.rgb, [0.5, 0.6, 0.7]);
    assert.deepEqual([l.transparent, l.opacity, l.depthWrite], [transparent, opacity, !transparent], `alpha ${a}`);
  }
});

test('the look of an element: the storey filter first, then selection, highlight, change colour, fading, base', () => {
  const storeyOf = new Map([[1, 10], [2, 10], [3, 20], [4, 20], [5, null]]);
  const v = (o) => ({ storeyOf, storey: null, sel: null, hl: new Set(), isolate: false, changes: null, ...o });
  const cases = [
    ['nothing set: base', v({}), [LOOK.base, LOOK.base, LOOK.base, LOOK.base, LOOK.base]],
    ['storey 10 hides the others and the element without a storey', v({ storey: 10 }), [LOOK.base, LOOK.base, LOOK.hidden, LOOK.hidden, LOOK.hidden]],
    ['a hidden element stays hidden even when selected', v({ storey: 20, sel: 1 }), [LOOK.hidden, LOOK.hidden, LOOK.base, LOOK.base, LOOK.hidden]],
    ['highlight without isolating fades nothing', v({ hl: new Set([2]) }), [LOOK.base, LOOK.hl, LOOK.base, LOOK.base, LOOK.base]],
    ['isolating fades the rest; the selection wins over the highlight', v({ hl: new Set([2, 3]), isolate: true, sel: 3 }), [LOOK.ghost, LOOK.hl, LOOK.sel, LOOK.ghost, LOOK.ghost]],
    ['isolating with nothing highlighted fades nothing', v({ isolate: true }), [LOOK.base, LOOK.base, LOOK.base, LOOK.base, LOOK.base]],
    ['a change map colours its elements and fades the rest', v({ changes: changeMap({ 1: 'new', 4: 'chg' }) }), [LOOK.new, LOOK.ghost, LOOK.ghost, LOOK.chg, LOOK.ghost]],
    ['a highlighted element keeps the highlight over its change colour', v({ changes: new Map([[1, 'new']]), hl: new Set([1]) }), [LOOK.hl, LOOK.ghost, LOOK.ghost, LOOK.ghost, LOOK.ghost]],
  ];
  for (const [name, state, want] of cases) assert.deepEqual([1, 2, 3, 4, 5].map((id) => lookOf(id, state)), want, name);
  assert.deepEqual([LOOK.base, LOOK.sel, LOOK.hl, LOOK.new, LOOK.chg, LOOK.ghost, LOOK.hidden].map(pickable), [true, true, true, true, true, false, false]);
});

test('a change map given as an object keeps numeric ids as numbers and other keys as text', () => {
  assert.equal(changeMap(null), null);
  assert.deepEqual([...changeMap({ 7: 'new', '-3': 'chg', x1: 'new' })].sort(), [[-3, 'chg'], [7, 'new'], ['x1', 'new']].sort());
  const m = new Map([[1, 'chg']]);
  assert.notEqual(changeMap(m), m, 'a Map is copied, so later edits of the caller do not leak into the view');
});

test('draw groups join neighbouring ranges of one look and leave hidden ones out', () => {
  const parts = [{ id: 1, start: 0, count: 36 }, { id: 2, start: 36, count: 36 }, { id: 3, start: 72, count: 12 }, { id: 4, start: 84, count: 6 }, { id: 5, start: 90, count: 6 }];
  const looks = { 1: LOOK.base, 2: LOOK.base, 3: LOOK.hidden, 4: LOOK.base, 5: LOOK.sel };
  assert.deepEqual(drawGroups(parts, (id) => looks[id]), [
    { start: 0, count: 72, look: LOOK.base },
    { start: 84, count: 6, look: LOOK.base },
    { start: 90, count: 6, look: LOOK.sel },
  ]);
  assert.deepEqual(drawGroups(parts, () => LOOK.hidden), []);
  assert.deepEqual(drawGroups(parts, () => LOOK.ghost), [{ start: 0, count: 96, look: LOOK.ghost }]);
});

test('fitting: centre, radius from the largest side with 0.5 m at least, the eye along (1, 0.75, 1)', () => {
  const close = (a, b, msg) => a.forEach((x, i) => assert.ok(Math.abs(x - b[i]) < 1e-9, `${msg}: ${a} vs ${b}`));
  const big = fitCamera({ min: [0, 0, 0], max: [10, 4, 6] });
  close(big.target, [5, 2, 3], 'centre');
  assert.equal(big.r, 10);
  const n = Math.hypot(1, 0.75, 1);
  close(big.position, [5 + 16 / n, 2 + 12 / n, 3 + 16 / n], 'eye');
  assert.equal(big.near, 0.02);
  assert.equal(big.far, 500);
  // A thin reinforcing bar: 2 cm across, 3 cm long.
  const thin = fitCamera({ min: [1, 1, 1], max: [1.02, 1.03, 1.02] });
  assert.equal(thin.r, 0.5);
  assert.equal(thin.near, 0.01);
  assert.equal(thin.far, 25);
  assert.equal(fitCamera({ min: [Infinity, Infinity, Infinity], max: [-Infinity, -Infinity, -Infinity] }), null, 'an empty box');
  assert.equal(fitCamera({ min: [0, 0, 0], max: [1, NaN, 1] }), null);
  assert.ok(fitCamera({ min: [2, 2, 2], max: [2, 2, 2] }), 'a single point still gets a view');
});

test('a press released within 4 px is a click; a longer drag turns the view and picks nothing', () => {
  for (const [dx, dy, click] of [[0, 0, true], [4, 0, true], [3, -2.6, true], [0, 4.1, false], [3, 3, false], [-40, 10, false]]) {
    assert.equal(isClick({ x: 100, y: 100 }, { x: 100 + dx, y: 100 + dy }), click, `${dx},${dy}`);
  }
  assert.equal(isClick(null, { x: 0, y: 0 }), false, 'a release without a press on the view');
});

test('software renderers are told from graphics cards by their WebGL renderer name', () => {
  for (const [name, soft] of [
    ['ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)', true],
    ['llvmpipe (LLVM 15.0.6, 256 bits)', true],
    ['ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0, D3D11)', true],
    ['Mesa Intel(R) UHD Graphics 620 (KBL GT2)', false],
    ['ANGLE (NVIDIA, NVIDIA GeForce GTX 1650 Direct3D11 vs_5_0 ps_5_0, D3D11)', false],
    ['WebKit WebGL', false],
  ]) assert.equal(softwareRenderer(name), soft, name);
});
