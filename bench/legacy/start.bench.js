// The estimator's start in Chromium against the program's serve mode: from navigation to the
// published interface (`TRX`), split into the steps the page marks on its timeline (page and
// modules, database fetch, JSON parse, database load, record load, first draw), the first search
// (which builds the search keys), and the heap after the start. Then the heap of the shell after
// each of ten projects opened in a row in one window, which must not grow.
// Prints medians, the goal and the machine's load average.
import os from 'node:os';
import { join } from 'node:path';
import { startBench } from '../lib/browser.js';
import { median } from '../lib/timing.js';

const RUNS = 15;
const GOAL_MS = 700;
const OPENS = 10;
const STEPS = [
  ['modules', 'halaman + modul'],
  ['fetched', 'ambil database'],
  ['parsed', 'urai JSON'],
  ['db', 'muat database'],
  ['record', 'muat proyek'],
  ['drawn', 'gambar pertama'],
  ['ready', 'TRX terbit'],
];

const load = () => os.loadavg().map((x) => x.toFixed(2)).join(' ');
const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;

async function heapOf(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  return usedSize;
}

const { app, browser } = await startBench('start estimator');
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  const runs = [];
  for (let i = 0; i < RUNS + 1; i++) {
    await page.goto(`${app.origin}/legacy/index.html`);
    await page.waitForFunction(() => window.TRX, null, { polling: 'raf' });
    const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark')
      .filter((m) => m.name.startsWith('est:')).map((m) => [m.name.slice(4), m.startTime])));
    const scripts = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.initiatorType === 'script').reduce((a, e) => [a[0] + 1, a[1] + e.decodedBodySize], [0, 0]));
    const search = await page.evaluate(() => {
      const t0 = performance.now();
      window.TRX.ahspFind('pasangan bata merah 1:4');
      const t1 = performance.now();
      window.TRX.ahspFind('pengecoran beton 20 mpa');
      return { first: t1 - t0, next: performance.now() - t1 };
    });
    if (i > 0) runs.push({ marks, search, scripts }); // the first load warms the server and the browser
  }
  const heapStart = await heapOf(page);

  console.log(`muat ulang -> estimator siap, ${RUNS}x (median per langkah, ms sejak navigasi):`);
  STEPS.forEach(([step, label], k) => {
    const before = k ? STEPS[k - 1][0] : null;
    const part = median(runs.map((r) => r.marks[step] - (before ? r.marks[before] : 0)));
    const at = median(runs.map((r) => r.marks[step]));
    console.log(`  ${label.padEnd(16)} +${part.toFixed(0).padStart(5)}  (s.d. ${at.toFixed(0)})`);
  });
  const [count, bytes] = runs[0].scripts;
  console.log(`  skrip dimuat sebelum siap: ${count} berkas, ${(bytes / 1024).toFixed(0)} KB`);
  const ready = median(runs.map((r) => r.marks.ready));
  console.log(`  pencarian pertama (membangun kunci) ${median(runs.map((r) => r.search.first)).toFixed(1)} ms; berikutnya ${median(runs.map((r) => r.search.next)).toFixed(1)} ms`);
  console.log(`navigasi -> siap: median ${ready.toFixed(0)} ms, maks ${Math.max(...runs.map((r) => r.marks.ready)).toFixed(0)} ms; sasaran <= ${GOAL_MS} ms: ${ready <= GOAL_MS ? 'tercapai' : 'belum'} (${(ready / GOAL_MS).toFixed(2)}x sasaran)`);
  console.log(`heap setelah start: ${mb(heapStart)}`);

  // Ten projects opened one after the other in the shell's window.
  const shell = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  await shell.goto(app.url);
  await shell.waitForSelector('body[data-ready="1"]');
  await shell.click('#start [data-kind="r1"]');
  await shell.frameLocator('#legacy').getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
  await shell.waitForFunction(() => document.getElementById('docTitle').textContent.startsWith('Rumah Tinggal'));
  const path = join(app.home, 'Heap.tarumesa');
  await shell.click('#ribbon [aria-label="Simpan sebagai"]');
  const dialog = shell.getByRole('dialog', { name: 'Simpan berkas' });
  await dialog.getByLabel('Path berkas').fill(path);
  await dialog.getByRole('button', { name: 'Simpan', exact: true }).click();
  await shell.waitForFunction(() => !document.getElementById('docTitle').textContent.includes('belum disimpan'));
  const heaps = [];
  for (let i = 0; i < OPENS; i++) {
    await shell.click('#ribbon [aria-label="Tutup proyek"]');
    await shell.waitForSelector('body.no-project #start .frow');
    await shell.click('#start .frow');
    await shell.waitForFunction(() => document.querySelector('#ntree [data-go="rab"]') && document.getElementById('pbody').textContent.includes('71 item'), null, { polling: 'raf' });
    heaps.push(await heapOf(shell));
  }
  const grow = heaps[OPENS - 1] - heaps[0];
  console.log(`heap shell setelah buka proyek ke-1..${OPENS}: ${heaps.map(mb).join(', ')}`);
  console.log(`pertumbuhan dari ke-1 ke ke-${OPENS}: ${mb(grow)} (${grow <= heaps[0] * 0.05 ? 'tidak tumbuh' : 'TUMBUH'})`);
  console.log(`beban mesin (loadavg 1/5/15 menit): ${load()}`);
} finally {
  await browser.close();
  await app.stop();
}
