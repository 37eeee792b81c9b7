// Redraw of the RAB tab with 500 rows in Chromium against the program's serve mode.
//
// Measures, inside the page, the time from a click on the RAB tab to the finished layout (the
// whole redraw cycle: estimate, markup, content, layout helpers, then a forced layout), and as a
// baseline in the same run the time to put the same finished markup into the page and lay it out.
// Prints the medians, the ratio and the goal (median redraw <= 50 ms).
import { chromium } from '@playwright/test';
import { existsSync } from 'node:fs';
import { startApp, BIN } from '../../tests/e2e/fixtures.js';

const ROWS = 500;
const SECTIONS = 10;
const RUNS = 30;
const GOAL_MS = 50;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
};

// Analyses with several components, spread over the sheet, with sub-headings on some rows.
const CODES = ['3.6.1.3', '3.6.1.8', '3.6.5.2', '1.6.7', '3.7.14', '6.3.1', '6.3.2', '3.18.5.2'];

function record() {
  const bag = Array.from({ length: SECTIONS }, (_, i) => ({ id: `b${i}`, n: `Pekerjaan ${i + 1}` }));
  const rab = Array.from({ length: ROWS }, (_, i) => ({
    id: `r${String(i).padStart(7, '0')}`,
    a: CODES[i % CODES.length],
    v: 1 + (i % 17) * 0.25,
    b: `b${Math.floor((i * SECTIONS) / ROWS)}`,
    ...(i % 25 < 5 ? { sg: `Lantai ${1 + Math.floor(i / 100)}` } : {}),
    ...(i % 7 === 0 ? { u: `Item pekerjaan nomor ${i} dengan uraian yang cukup panjang untuk dua baris` } : {}),
  }));
  const hsd = [['L.01', 100000], ['L.02', 120000], ['L.03', 130000], ['L.04', 150000], ['M.0036', 800], ['M.0134', 1500]]
    .map(([k, h]) => ({ k, n: k, s: '-', h }));
  return JSON.stringify({ dbv: 'lama', set: { oh: 10, ppn: 11, proyek: 'Bench' }, hsd, rab, bag });
}

if (!existsSync(BIN)) {
  console.log(`redraw RAB: ${BIN} belum dibangun, lewati`);
  process.exit(0);
}

const app = await startApp();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.addInitScript((text) => localStorage.setItem('rab-ahsp-v1', text), record());
  await page.goto(`${app.origin}/legacy/index.html`);
  await page.locator('#tabs [data-tab="rab"]').click();
  await page.locator('tr.it').nth(ROWS - 1).waitFor();
  const { redraw, base } = await page.evaluate((runs) => {
    const btn = () => document.querySelector('#tabs [data-tab="rab"]');
    const view = document.getElementById('view');
    const redraw = [];
    const base = [];
    for (let i = 0; i < runs; i++) {
      const t0 = performance.now();
      btn().click();
      void document.body.offsetHeight;
      redraw.push(performance.now() - t0);
      const html = view.innerHTML;
      const t1 = performance.now();
      view.innerHTML = html;
      void document.body.offsetHeight;
      base.push(performance.now() - t1);
    }
    return { redraw, base };
  }, RUNS);
  const r = median(redraw);
  const b = median(base);
  console.log(`redraw RAB ${ROWS} baris: median ${r.toFixed(1)} ms (sasaran <= ${GOAL_MS} ms) ${r <= GOAL_MS ? 'OK' : 'LEWAT'}`);
  console.log(`dasar (markup yang sama saja): median ${b.toFixed(1)} ms; rasio ${(r / b).toFixed(2)}x`);
} finally {
  await browser.close();
  await app.stop();
}
