// The 3-D view's first frame for a model of 20,000 elements (boxes in eight colours, as the reader
// hands them over in batches), in the program's serve mode with the same browser as the tests: from
// creating the view (loading the 3-D library included) to the first drawn picture. Goal: ≤ 2 s.
import { loadavg } from 'node:os';
import { startBench, median } from '../lib/browser.js';

const RUNS = 3;
const N = 20000;

const { app, browser } = await startBench('tampilan 3D');
const times = [];
try {
  for (let run = 0; run < RUNS; run++) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(app.url);
    const ms = await page.evaluate(async ({ n, url }) => {
      // One box per element: 24 corners with their face normals, 12 triangles.
      const box = (x, y, z, w, d, h) => {
        const pos = [], nor = [], idx = [];
        const faces = [[0, 1, 0], [0, -1, 0], [1, 0, 0], [-1, 0, 0], [0, 0, 1], [0, 0, -1]];
        for (const [a, b, c] of faces) {
          const base = pos.length / 3;
          for (const [s, t] of [[-1, -1], [1, -1], [1, 1], [-1, 1]]) {
            const v = a ? [a, s, t] : b ? [s, b, t] : [s, t, c];
            pos.push(x + ((v[0] + 1) / 2) * w, y + ((v[1] + 1) / 2) * h, z + ((v[2] + 1) / 2) * d);
            nor.push(a, b, c);
          }
          idx.push(base, base + 1, base + 2, base, base + 2, base + 3);
        }
        return { pos: new Float32Array(pos), nor: new Float32Array(nor), idx: new Uint32Array(idx) };
      };
      const colours = [[0.8, 0.8, 0.8, 1], [0.7, 0.3, 0.2, 1], [0.5, 0.5, 0.55, 1], [0.9, 0.85, 0.7, 1],
        [0.3, 0.5, 0.7, 0.6], [0.6, 0.4, 0.2, 1], [0.2, 0.6, 0.3, 1], [0.95, 0.95, 0.9, 1]];
      const batches = [];
      for (let i = 0; i < n; i += 500) {
        const items = [];
        for (let k = i; k < Math.min(n, i + 500); k++) {
          const s = Math.floor(k / 1000), j = k % 1000;
          items.push({ id: k + 1, pieces: [{ ...box((j % 40) * 4, s * 3.5, Math.floor(j / 40) * 4, 0.3, 0.3, 3.2), c: colours[k % 8] }] });
        }
        batches.push(items);
      }
      const host = document.createElement('div');
      host.style.cssText = 'position:fixed;left:0;top:0;width:1000px;height:700px;z-index:99';
      document.body.append(host);
      const t0 = performance.now();
      const { createViewer } = await import(url);
      const v = await createViewer(host);
      for (const items of batches) v.add(items);
      v.fit();
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      // Reading a pixel back waits until the picture is really drawn.
      const c = document.createElement('canvas');
      c.width = c.height = 1;
      c.getContext('2d').drawImage(v.canvas, 500, 350, 1, 1, 0, 0, 1, 1);
      return performance.now() - t0;
    }, { n: N, url: `${app.origin}/bim/viewer/viewer.js` });
    times.push(ms);
    await page.close();
  }
  console.log(`tampilan 3D, ${N} elemen, sampai gambar pertama, ${RUNS}x: median ${median(times).toFixed(0)} ms, maks ${Math.max(...times).toFixed(0)} ms (sasaran <= 2000 ms)`);
  console.log(`beban mesin (loadavg 1/5/15 menit): ${loadavg().map((x) => x.toFixed(2)).join(' ')}`);
} finally {
  await browser.close();
  await app.stop();
}
