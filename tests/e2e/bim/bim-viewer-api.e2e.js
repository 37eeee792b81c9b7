// The BIM 3-D view on its own, with two boxes one behind the other as seen from the fitted camera:
// picking takes the nearest element that is drawn and not faded (storey filter, isolation and the
// change colours leave the front box out), a drag is no click, a double click zooms to the selected
// element, a snapshot leaves the view as it was, clearing empties it, and batches added frame after
// frame grow the merged buffers. A model staged over the one shown is drawn alone while the shown one
// keeps its view state and camera, to come back as it was or be dropped.
import { test, expect } from '../fixtures.js';
import { readFileSync } from 'node:fs';

const PROBE = readFileSync(new URL('./v3d-probe.js', import.meta.url), 'utf8');

test('the 3-D view: picking the nearest drawn element, clicks against drags, double click, snapshot and clearing', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await page.evaluate(PROBE);
  const got = await page.evaluate(async (url) => {
    const { v, host, picks, frame } = await window.__v3d.view(url);
    // Box 1 (storey 10) around the origin; box 2 (storey 20) 3 m further along the camera's line of
    // sight, so that from the fitted camera it hides behind box 1; box 3, a thin glass pane (storey
    // 20), 8 m along that line.
    const n = Math.hypot(1, 0.75, 1);
    const far = [-3 / n, -2.25 / n, -3 / n];
    const pane = [-8 / n, -6 / n, -8 / n];
    const { box } = window.__v3d;
    v.add([{ id: 1, pieces: [{ ...box(-0.5, -0.5, -0.5, 1, 1, 1), c: [0.8, 0.3, 0.2, 1] }] }]);
    v.add([
      { id: 2, pieces: [{ ...box(far[0] - 0.5, far[1] - 0.5, far[2] - 0.5, 1, 1, 1), c: [0.2, 0.5, 0.8, 1] }] },
      { id: 3, pieces: [{ ...box(pane[0] - 0.005, pane[1] - 0.5, pane[2] - 0.5, 0.01, 1, 1), c: [0.6, 0.8, 0.9, 0.3] }] },
      { id: 4, pieces: [] },
    ]);
    v.setStoreys([[1, 10], [2, 20], [3, 20]]);
    const r = v.canvas.getBoundingClientRect();
    const cx = r.left + r.width / 2;
    const cy = r.top + r.height / 2;
    const centre = () => v.pick(cx, cy);
    const out = {};
    v.fit([1]);
    out.front = centre();
    out.corner = v.pick(r.left + 2, r.top + 2);
    v.highlight([2], true);
    out.isolated = centre();
    v.highlight([2], false);
    out.highlighted = centre();
    v.highlight([], true);
    v.paint({ 2: 'new' });
    out.painted = centre();
    v.paint({ 1: 'chg' });
    out.paintedFront = centre();
    v.paint(null);
    v.filterStorey(20);
    out.storey20 = [centre(), v.count()];
    v.filterStorey(10);
    out.storey10 = [centre(), v.count()];
    v.filterStorey(99);
    out.storeyNone = [centre(), v.count()];
    v.filterStorey(null);
    out.all = v.count();

    // Clicks on the canvas: a drag of 10 px picks nothing, a move of 3 px still picks.
    await frame();
    const sx = (x) => ((x - r.left) * v.canvas.width) / r.width;
    const sy = (y) => ((y - r.top) * v.canvas.height) / r.height;
    window.__v3d.click(sx(cx), sy(cy), v.canvas, 10);
    window.__v3d.click(sx(cx), sy(cy), v.canvas, 3);
    out.picks = picks.slice();

    // The whole model in view: the centre ray meets box 1 first; a double click with box 2 selected
    // brings the camera to box 2.
    v.fit();
    out.fitAll = centre();
    v.select(2);
    v.canvas.dispatchEvent(new MouseEvent('dblclick', { clientX: cx, clientY: cy, bubbles: true }));
    out.zoomed = centre();
    v.select(99);
    out.unknownSelected = centre();

    // A snapshot of box 3 alone: a JPEG, and afterwards the same view as before.
    v.fit([1]);
    v.highlight([1], false);
    await frame();
    const before = v.snapshot();
    const shot = v.snapshot([3]);
    await frame();
    out.shot = [shot.slice(0, 23), shot.length > 1000, shot !== before];
    out.restored = [v.snapshot() === before, centre()];
    // A view shown a moment ago, before its size observer heard of it, still takes a full picture.
    host.style.display = 'none';
    await frame();
    host.style.display = '';
    const img = new Image();
    img.src = v.snapshot([1]);
    await img.decode();
    out.shownSize = [img.naturalWidth, img.naturalHeight];

    v.clear();
    out.cleared = [v.count(), centre()];
    // Batches arriving one frame after another grow the same buffer; each element stays pickable.
    for (const id of [7, 8, 9, 10]) {
      v.add([{ id, pieces: [{ ...box(id * 3, 0, 0, 1, 1, 1), c: [0.5, 0.5, 0.5, 1] }] }]);
      v.fit();
      await frame();
    }
    out.afterClear = v.count();
    out.grown = [7, 8, 9, 10].map((id) => {
      v.fit([id]);
      return centre();
    });
    // … and draw the same picture as the four added at once.
    v.fit();
    const grown = v.snapshot();
    v.clear();
    v.add([7, 8, 9, 10].map((id) => ({ id, pieces: [{ ...box(id * 3, 0, 0, 1, 1, 1), c: [0.5, 0.5, 0.5, 1] }] })));
    v.fit();
    out.samePicture = v.snapshot() === grown;
    v.dispose();
    return out;
  }, `${app.origin}/bim/viewer/viewer.js`);

  expect(got.front).toBe(1);
  expect(got.corner).toBe(null);
  // Faded elements are never picked: the ray goes through box 1 to box 2.
  expect(got.isolated).toBe(2);
  expect(got.highlighted).toBe(1);
  expect(got.painted).toBe(2);
  expect(got.paintedFront).toBe(1);
  // With a storey filter on, no element of another storey is picked or counted.
  expect(got.storey20).toEqual([2, 2]);
  expect(got.storey10).toEqual([1, 1]);
  expect(got.storeyNone).toEqual([null, 0]);
  expect(got.all).toBe(3);
  expect(got.picks).toEqual([1]);
  expect(got.fitAll).toBe(1);
  expect(got.zoomed).toBe(2);
  expect(got.unknownSelected).toBe(2);
  expect(got.shot).toEqual(['data:image/jpeg;base64,', true, true]);
  expect(got.restored).toEqual([true, 1]);
  expect(got.shownSize).toEqual([600, 400]);
  expect(got.cleared).toEqual([0, null]);
  expect(got.afterClear).toBe(4);
  expect(got.grown).toEqual([7, 8, 9, 10]);
  expect(got.samePicture).toBe(true);
});

test('the 3-D view: a model staged over the one shown, reverted to the view as it was or kept', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await page.evaluate(PROBE);
  const got = await page.evaluate(async (url) => {
    const { v, picks, frame } = await window.__v3d.view(url);
    const { box } = window.__v3d;
    const r = v.canvas.getBoundingClientRect();
    const grey = [0.5, 0.5, 0.5, 1];
    // The shown model: elements 1 (storey 10) and 2 (storey 20) side by side, storey 10 filtered,
    // element 1 highlighted and selected, the camera on element 1.
    v.add([1, 2].map((id) => ({ id, pieces: [{ ...box(id * 3, 0, 0, 1, 1, 1), c: grey }] })));
    v.setStoreys([[1, 10], [2, 20]]);
    v.filterStorey(10);
    v.highlight([1], true);
    v.select(1);
    v.fit([1]);
    await frame();
    const before = v.snapshot();
    const shotBefore = v.snapshot([1]);
    const out = { before: v.count() };

    // A model being read, 40 m away, with an id of the shown model: drawn alone, unfiltered, the
    // camera following it; the page's view state and pictures of elements still go to the shown one.
    const first = v.stage();
    out.staged0 = v.count();
    v.add([{ id: 1, pieces: [{ ...box(40, 0, 0, 2, 2, 2), c: [0.8, 0.3, 0.2, 1] }] }]);
    await frame();
    v.add([{ id: 7, pieces: [{ ...box(44, 0, 0, 2, 2, 2), c: [0.8, 0.3, 0.2, 1] }] }]);
    await frame();
    out.staged = [v.count(), v.snapshot() !== before, v.snapshot([1]) === shotBefore];
    v.filterStorey(20);
    v.select(7);
    await frame();
    out.plain = v.count();
    // The camera frames both new elements: the centre ray meets neither, but each half of the view holds one.
    out.followed = [0.3, 0.7].map((fx) => v.pick(r.left + r.width * fx, r.top + r.height / 2));
    window.__v3d.click(v.canvas.width / 2, v.canvas.height / 2, v.canvas);
    out.picksWhileStaged = picks.length;
    first.revert();
    await frame();
    // Back as it was, with the storey chosen meanwhile: element 2 alone.
    out.reverted = v.count();
    v.filterStorey(10);
    v.select(1);
    await frame();
    out.same = v.snapshot() === before;

    // A stage ended by a newer one does nothing more; the newer one is kept, the shown model dropped.
    const second = v.stage();
    v.add([{ id: 5, pieces: [{ ...box(40, 0, 0, 1, 1, 1), c: grey }] }]);
    const third = v.stage();
    out.restaged = v.count();
    v.add([{ id: 6, pieces: [{ ...box(40, 0, 0, 1, 1, 1), c: grey }] }, { id: 8, pieces: [{ ...box(43, 0, 0, 1, 1, 1), c: grey }] }]);
    second.commit();
    second.revert();
    out.stale = v.count();
    third.commit();
    third.revert();
    v.fit();
    await frame();
    out.kept = [v.count(), v.snapshot() !== before];
    v.select(6);
    out.selectable = v.snapshot() !== v.snapshot([8]);

    // Clearing while staged drops both models; the stage then does nothing.
    const fourth = v.stage();
    v.add([{ id: 9, pieces: [{ ...box(0, 0, 0, 1, 1, 1), c: grey }] }]);
    v.clear();
    fourth.revert();
    out.cleared = v.count();
    v.dispose();
    return out;
  }, `${app.origin}/bim/viewer/viewer.js`);

  expect(got.before).toBe(1);
  expect(got.staged0).toBe(0);
  expect(got.staged).toEqual([2, true, true]);
  expect(got.plain).toBe(2);
  expect(got.followed).toEqual([1, 7]);
  expect(got.picksWhileStaged).toBe(0);
  expect(got.reverted).toBe(1);
  expect(got.same).toBe(true);
  expect(got.restaged).toBe(0);
  expect(got.stale).toBe(2);
  expect(got.kept).toEqual([2, true]);
  expect(got.selectable).toBe(true);
  expect(got.cleared).toBe(0);
});
