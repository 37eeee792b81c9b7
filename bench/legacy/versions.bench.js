// Versions of a 2,000-row project in Chromium against the program's serve mode: saving one version,
// and opening the tab "Cadangan & versi" over 100 stored versions, each printed against the time of
// one write of the working record (saveNow) of the same project. The tab is opened three ways: at
// once after the page started (the list still has to be read from the version database), after
// the page has read the list in the background, and again later.
import os from 'node:os';
import { startBench } from '../lib/browser.js';
import { median } from '../lib/timing.js';

const ROWS = 2000;
const SECTIONS = 20;
const RUNS = 15;
const OPENS = 5;
// 100 versions: every kind up to its limit.
const KINDS = [['auto', 25], ['manual', 30], ['pre', 10], ['reset', 5], ['impor', 10], ['bim', 20]];
const CODES = ['3.6.1.3', '3.6.1.8', '3.6.5.2', '1.6.7', '3.7.14', '6.3.1', '6.3.2', '3.18.5.2'];

function record() {
  const bag = Array.from({ length: SECTIONS }, (_, i) => ({ id: `b${i}`, n: `Pekerjaan ${i + 1}` }));
  const rab = Array.from({ length: ROWS }, (_, i) => ({
    id: `r${String(i).padStart(7, '0')}`,
    a: CODES[i % CODES.length],
    v: 1 + (i % 17) * 0.25,
    b: `b${Math.floor((i * SECTIONS) / ROWS)}`,
    ...(i % 7 === 0 ? { u: `Item pekerjaan nomor ${i} dengan uraian yang cukup panjang untuk dua baris` } : {}),
  }));
  const hsd = [['L.01', 100000], ['L.02', 120000], ['L.03', 130000], ['L.04', 150000], ['M.0036', 800], ['M.0134', 1500]]
    .map(([k, h]) => ({ k, n: k, s: '-', h }));
  return JSON.stringify({ pid: 'pbench', set: { oh: 10, ppn: 11, proyek: 'Bench' }, hsd, rab, bag });
}

const { app, browser } = await startBench('versi');
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const text = record();
  await page.addInitScript((t) => {
    if (!sessionStorage.getItem('bench-seeded')) {
      localStorage.setItem('rab-ahsp-v1', t);
      sessionStorage.setItem('bench-seeded', '1');
    }
  }, text);
  await page.goto(`${app.origin}/legacy/index.html`);
  await page.locator('#tabs [data-tab="rab"]').waitFor();

  const timed = (fn) => page.evaluate(async ({ n, fn }) => {
    const state = await import('/legacy/state.js');
    const out = [];
    for (let i = 0; i < n; i++) {
      const t0 = performance.now();
      if (fn === 'saveNow') state.saveNow();
      else await state.svc.saveVersion('manual', `bench ${i}`);
      out.push(performance.now() - t0);
    }
    return out;
  }, { n: RUNS, fn });
  const save = median(await timed('saveNow'));
  const version = median(await timed('version'));

  // 100 versions of the project straight into the version database.
  await page.evaluate(async ({ kinds }) => {
    const { versionStore } = await import('/legacy/versions/idb.js');
    const { makeVersion } = await import('/legacy/core/versions/versions.js');
    const { parts } = await import('/legacy/core/estimate/exchange.js');
    const { S } = await import('/legacy/state.js');
    const store = versionStore();
    for (const v of await store.all()) await store.del(v.id);
    const data = parts(S.ctx);
    let t = Date.now() - 1e9;
    for (const [kind, n] of kinds) {
      for (let i = 0; i < n; i++) {
        data.rab.r[0].v = i + 1;
        await store.put(makeVersion({ kind, label: `${kind} ${i}`, data, pid: 'pbench', now: (t += 60000), meta: () => 0 }));
      }
    }
  }, { kinds: KINDS });

  const openTab = () => page.evaluate(() => new Promise((resolve) => {
    const t0 = performance.now();
    const done = () => document.querySelectorAll('#view table.aman-v tbody tr').length === 100;
    const check = () => (done() ? resolve(performance.now() - t0) : requestAnimationFrame(check));
    document.querySelector('#tabs [data-tab="aman"]').click();
    check();
  }));
  const cold = [];
  const first = [];
  const again = [];
  for (let i = 0; i < OPENS; i++) {
    await page.reload();
    await page.locator('#tabs [data-tab="set"]').click();
    cold.push(await openTab());
    await page.reload();
    await page.locator('#tabs [data-tab="set"]').click();
    await page.waitForTimeout(4000);
    first.push(await openTab());
    await page.locator('#tabs [data-tab="set"]').click();
    again.push(await openTab());
  }
  const size = await page.evaluate(async () => {
    const { S, storedText } = await import('/legacy/state.js');
    return storedText(S.rec).length;
  });
  const ratio = (x) => `${(x / save).toFixed(1)}x`;
  const line = (what, xs) => console.log(`buka tab "Cadangan & versi" dengan 100 versi, ${what}: median ${median(xs).toFixed(1)} ms (${ratio(median(xs))} saveNow)`);
  console.log(`saveNow ${ROWS} baris (${(size / 1e6).toFixed(2)} MB teks): median ${save.toFixed(1)} ms`);
  console.log(`simpan satu versi: median ${version.toFixed(1)} ms (${ratio(version)} saveNow)`);
  line('langsung setelah halaman dimuat', cold);
  line('setelah daftar dibaca di latar', first);
  line('berikutnya', again);
  console.log(`load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
} finally {
  await browser.close();
  await app.stop();
}
