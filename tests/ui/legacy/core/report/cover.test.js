import { test } from 'node:test';
import assert from 'node:assert/strict';
import { imgFile, safeImg, coverUnits, layoutOf, themeOf, IMG_BAD, IMG_LIMIT } from '../../../../../ui/legacy/core/report/cover.js';

const JPEG = (n) => `data:image/jpeg;base64,${'A'.repeat(n)}`;

// A browser stand-in: the file is its own data URL, the image has the given size, and the
// encoder returns a text whose length follows the pixel count (bytes per pixel `bpp`).
function env(width, height, bpp = 0.1) {
  const draws = [];
  return {
    draws,
    read: async (file) => file,
    decode: async () => ({ width, height }),
    encode: async (_img, w, h, q) => {
      draws.push([w, h, q]);
      return JPEG(Math.ceil(w * h * bpp));
    },
  };
}

test('a 4000 × 3000 photo is first drawn at 1600 × 1200; a small logo is not enlarged', async () => {
  const e = env(4000, 3000);
  let got = null;
  await imgFile('data:image/png;base64,AAAA', 1600, (u) => { got = u; }, e);
  assert.deepEqual(e.draws[0], [1600, 1200, 0.85]);
  assert.equal(e.draws.length, 1);
  assert.ok(got.startsWith('data:image/jpeg;base64,'));
  const l = env(300, 100);
  await imgFile('data:image/jpeg;base64,AAAA', 500, () => {}, l);
  assert.deepEqual(l.draws, [[300, 100, 0.85]]);
});

test('too large an encoding shrinks by 0.8 up to six tries; the last try is kept', async () => {
  const e = env(1000, 1000, 0.3); // 300 000 characters at full size
  await imgFile('data:image/png;base64,AAAA', 1600, () => {}, e);
  assert.deepEqual(e.draws.map((d) => d[0]), [1000, 800]);
  const big = env(2000, 2000, 10);
  const out = await imgFile('data:image/png;base64,AAAA', 1600, () => {}, big);
  assert.equal(big.draws.length, 6);
  assert.equal(big.draws[5][0], Math.round(2000 * 0.8 * 0.8 ** 5));
  assert.ok(out.length > IMG_LIMIT);
});

test('only image data URLs are accepted; anything else is refused with the user message', async () => {
  const refused = [
    ['data:text/html;base64,PHNjcmlwdD4=', env(10, 10)],
    ['https://example.invalid/a.jpg', env(10, 10)],
    ['data:image/png;base64,AAAA', { ...env(0, 0) }],
    ['data:image/png;base64,AAAA', { ...env(10, 10), decode: async () => { throw new Error('decode'); } }],
    ['data:image/png;base64,AAAA', { ...env(10, 10), encode: async () => 'javascript:alert(1)' }],
  ];
  for (const [file, e] of refused) {
    let called = false;
    await assert.rejects(imgFile(file, 500, () => { called = true; }, e), { message: IMG_BAD }, file);
    assert.equal(called, false);
  }
});

test('images from the record reach the page only as raster data URLs', () => {
  assert.equal(safeImg(JPEG(8)), JPEG(8));
  for (const bad of ['javascript:alert(1)', 'data:image/svg+xml;base64,PHN2Zz4=', 'data:image/png;base64,AA"onerror=x', 'https://x/y.png', null, 42]) {
    assert.equal(safeImg(bad), '', String(bad));
  }
});

test('cover height follows the paper: F4 gives 25,33 units more than A4', () => {
  assert.deepEqual(coverUnits(210, 297), { h: 297, extra: 0 });
  const f4 = coverUnits(215, 330);
  assert.ok(Math.abs(f4.h - 322.33) < 0.01);
  assert.ok(Math.abs(f4.extra - 25.33) < 0.01);
});

test('layout and theme fall back to their defaults', () => {
  assert.equal(layoutOf({}, undefined), 'klasik');
  assert.equal(layoutOf({ cvl: 'formal' }), 'formal');
  assert.equal(layoutOf({ cvl: 'formal' }, 'modern'), 'modern');
  assert.equal(layoutOf({ cvl: 'constructor' }), 'klasik');
  assert.equal(themeOf({ cvt: 'marun' }).c, '#6d1a2a');
  assert.equal(themeOf({ cvt: 'x' }).l, 'Biru tua');
});
