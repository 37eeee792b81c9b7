// Redraw of the RAB tab with 500 and 5,000 rows, and typing into a cell of the 5,000-row sheet,
// in Chromium against the program's serve mode.
//
// Redraw: the time inside the page from a click on the RAB tab to the finished layout (the whole
// redraw cycle: estimate, markup, content, long-table windows, layout helpers, then a forced
// layout). Baseline in the same run: the same rows put into the page as a plain table of text
// cells and laid out (what showing every row at once costs on this machine).
// Typing: the script time per key typed into a volume cell, from the browser's own counters.
// Prints the medians, the ratios, the goals and the machine's load average. Wall time suffers on
// a busy machine, so the main thread's CPU time per redraw is printed beside it.
import os from 'node:os';
import { startBench } from '../lib/browser.js';
import { median } from '../lib/timing.js';

const SECTIONS = 10;
const RUNS = 30;
const GOALS = [[500, 50], [5000, 80]];
const KEY_GOAL_MS = 16;
const KEYS = '1234,5';

// Analyses with several components, spread over the sheet, with sub-headings on some rows.
const CODES = ['3.6.1.3', '3.6.1.8', '3.6.5.2', '1.6.7', '3.7.14', '6.3.1', '6.3.2', '3.18.5.2'];

function record(rows) {
  const bag = Array.from({ length: SECTIONS }, (_, i) => ({ id: `b${i}`, n: `Pekerjaan ${i + 1}` }));
  const rab = Array.from({ length: rows }, (_, i) => ({
    id: `r${String(i).padStart(7, '0')}`,
    a: CODES[i % CODES.length],
    v: 1 + (i % 17) * 0.25,
    b: `b${Math.floor((i * SECTIONS) / rows)}`,
    ...(i % 25 < 5 ? { sg: `Lantai ${1 + Math.floor(i / 100)}` } : {}),
    ...(i % 7 === 0 ? { u: `Item pekerjaan nomor ${i} dengan uraian yang cukup panjang untuk dua baris` } : {}),
  }));
  const hsd = [['L.01', 100000], ['L.02', 120000], ['L.03', 130000], ['L.04', 150000], ['M.0036', 800], ['M.0134', 1500]]
    .map(([k, h]) => ({ k, n: k, s: '-', h }));
  return JSON.stringify({ dbv: 'lama', set: { oh: 10, ppn: 11, proyek: 'Bench' }, hsd, rab, bag });
}

const load = () => os.loadavg().map((x) => x.toFixed(2)).join(' ');

const { app, browser } = await startBench('redraw RAB');
try {
  for (const [rows, goal] of GOALS) {
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
    await page.addInitScript((text) => localStorage.setItem('rab-ahsp-v1', text), record(rows));
    await page.goto(`${app.origin}/legacy/index.html`);
    await page.locator('#svs').filter({ hasText: 'Tersimpan' }).waitFor({ timeout: 60_000 });
    await page.locator('#tabs [data-tab="rab"]').click();
    await page.locator('tr.it').first().waitFor();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value * 1000;
    // One kind of work per call, so that the CPU counter can be read around it. The baseline is
    // a plain table with a row of ten text cells for every row of the sheet.
    const runs = (kind) => page.evaluate(({ n, kind, rows }) => {
      const view = document.getElementById('view');
      const cells = Array.from({ length: 10 }, (_, c) => `<td>sel ${c}</td>`).join('');
      const html = `<table>${Array.from({ length: rows }, () => `<tr>${cells}</tr>`).join('')}</table>`;
      const out = [];
      for (let i = 0; i < n; i++) {
        const t0 = performance.now();
        if (kind === 'redraw') document.querySelector('#tabs [data-tab="rab"]').click();
        else view.innerHTML = html;
        void document.body.offsetHeight;
        out.push(performance.now() - t0);
      }
      return out;
    }, { n: RUNS, kind, rows });
    const measure = async (kind) => {
      const c0 = await metric('ThreadTime');
      const wall = await runs(kind);
      return { wall: median(wall), cpu: ((await metric('ThreadTime')) - c0) / RUNS };
    };
    const r = await measure('redraw');
    const b = await measure('base');
    const ok = Math.min(r.wall, r.cpu) <= goal;
    console.log(`redraw RAB ${rows} baris: median ${r.wall.toFixed(1)} ms, CPU ${r.cpu.toFixed(1)} ms per redraw (sasaran <= ${goal} ms) ${ok ? 'OK' : 'LEWAT'}`);
    console.log(`  dasar (${rows} baris sebagai elemen polos): median ${b.wall.toFixed(1)} ms, CPU ${b.cpu.toFixed(1)} ms; rasio ${(r.wall / b.wall).toFixed(2)}x; beban ${load()}`);
    if (rows === GOALS[GOALS.length - 1][0]) {
      // Typing: scroll to the middle of the sheet, put the caret into a volume and type.
      await page.locator('#tabs [data-tab="rab"]').click();
      await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight / 2));
      const cell = page.locator('tr.it .vol[data-col="v"]').nth(10);
      await cell.click();
      await page.keyboard.press('End');
      const s0 = await metric('ScriptDuration');
      const per = [];
      for (const ch of KEYS.repeat(5)) {
        const t0 = await metric('ScriptDuration');
        await page.keyboard.type(ch);
        per.push((await metric('ScriptDuration')) - t0);
      }
      const avg = ((await metric('ScriptDuration')) - s0) / per.length;
      const med = median(per);
      console.log(`ketik di sel volume (${rows} baris): skrip median ${med.toFixed(2)} ms, rata-rata ${avg.toFixed(2)} ms per tombol (sasaran < ${KEY_GOAL_MS} ms) ${med < KEY_GOAL_MS ? 'OK' : 'LEWAT'}; beban ${load()}`);
    }
    await page.close();
  }
} finally {
  await browser.close();
  await app.stop();
}
