import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readPrefs, clampZoom, zoomStep, clampWidth, createPrefs, DEFAULTS, PREFS_KEY } from '../../../ui/shell/prefs.js';

test('stored preferences: defaults for what is missing, nothing from an unreadable text', () => {
  assert.deepEqual(readPrefs(null), { ...DEFAULTS, closedGroups: [] });
  assert.deepEqual(readPrefs('{nope'), { ...DEFAULTS, closedGroups: [] });
  assert.deepEqual(readPrefs('[1,2]'), { ...DEFAULTS, closedGroups: [] });
  const p = readPrefs('{"nav":false,"zoom":1.3,"closedGroups":"x","docsProps":true}');
  assert.equal(p.nav, false);
  assert.equal(p.zoom, 1.3);
  assert.equal(p.docsProps, true);
  assert.equal(p.props, true);
  assert.deepEqual(p.closedGroups, []);
  assert.equal(readPrefs('{}').docsProps, undefined, 'the panel setting of panel views starts absent (off)');
});

test('zoom steps stop at 0.7 and 1.6 and stay on one decimal', () => {
  let z = 1;
  const seen = [];
  for (let i = 0; i < 7; i++) seen.push((z = zoomStep(z, 1)));
  assert.deepEqual(seen, [1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.6]);
  assert.equal(zoomStep(0.7, -1), 0.7);
  assert.equal(zoomStep(0.8, -1), 0.7);
  assert.equal(clampZoom(3), 1.6);
  assert.equal(clampZoom(1.26), 1.3);
  assert.equal(clampZoom('abc'), 1);
});

test('panel widths stay within 180–460 pixels', () => {
  assert.deepEqual([-50, 179.6, 232, 460.4, 9999, 'x'].map(clampWidth), [180, 180, 232, 460, 460, 180]);
});

test('every change is written back at once', () => {
  const store = new Map([[PREFS_KEY, '{"theme":"dark"}']]);
  const storage = { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v) };
  const prefs = createPrefs(storage);
  assert.equal(prefs.p.theme, 'dark');
  prefs.set('navW', 300);
  assert.deepEqual(JSON.parse(store.get(PREFS_KEY)), { ...DEFAULTS, closedGroups: [], theme: 'dark', navW: 300 });
  const refusing = createPrefs({ getItem: () => { throw new Error('no'); }, setItem: () => { throw new Error('full'); } });
  refusing.set('nav', false);
  assert.equal(refusing.p.nav, false, 'a refused write keeps the preference for this run');
});
