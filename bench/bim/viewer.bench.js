// The 3-D view's first frame for a model of 20,000 elements (boxes in eight colours, as the reader
// hands them over in batches), in the program's serve mode with the same browser as the tests: from
// creating the view (loading the 3-D library included) to the first drawn picture. Goal: ≤ 2 s.
import { loadavg } from 'node:os';
import { readFileSync } from 'node:fs';
import { startBench } from '../lib/browser.js';
import { median } from '../lib/timing.js';

const RUNS = 3;
// The box pieces come from the test probes of the 3-D view.
const PROBE = readFileSync(new URL('../../tests/e2e/bim/v3d-probe.js', import.meta.url), 'utf8');
const N = 20000;

const { app, browser } = await startBench('tampilan 3D');
const times = [];
try {
  for (let run = 0; run < RUNS; run++) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(app.url);
    await page.evaluate(PROBE);
    const ms = await page.evaluate(async ({ n, url }) => {
      const { box } = window.__v3d;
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
