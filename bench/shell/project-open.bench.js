// Time from a click on a recent project to a usable estimator in the shell, in Chromium against
// the program's serve mode: a template project with 71 RAB rows, opened and closed 5 times.
// Baseline in the same run: the estimator page alone in a tab, from navigation to its interface
// being published (the part of the opening that is the estimator's own start).
import os from 'node:os';
import { startBench } from '../lib/browser.js';
import { median } from '../lib/timing.js';
import { join } from 'node:path';

const RUNS = 5;

const { app, browser } = await startBench('buka proyek');
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.goto(app.url);
  await page.waitForSelector('body[data-ready="1"]');
  await page.click('#start [data-kind="r1"]');
  await page.frameLocator('#legacy').getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
  await page.waitForFunction(() => document.getElementById('docTitle').textContent.startsWith('Rumah Tinggal'));
  const path = join(app.home, 'Bangku.tarumesa');
  await page.click('#ribbon [aria-label="Simpan sebagai"]');
  const dialog = page.getByRole('dialog', { name: 'Simpan berkas' });
  await dialog.getByLabel('Path berkas').fill(path);
  await dialog.getByRole('button', { name: 'Simpan', exact: true }).click();
  await page.waitForFunction(() => !document.getElementById('docTitle').textContent.includes('belum disimpan'));

  const open = [];
  for (let i = 0; i < RUNS; i++) {
    await page.click('#ribbon [aria-label="Tutup proyek"]');
    await page.waitForSelector('body.no-project #start .frow');
    const t0 = await page.evaluate(() => performance.now());
    await page.click('#start .frow');
    await page.waitForFunction(() => document.querySelector('#ntree [data-go="rab"]') && document.getElementById('pbody').textContent.includes('71 item'), null, { polling: 'raf' });
    open.push((await page.evaluate(() => performance.now())) - t0);
  }

  const alone = [];
  const tab = await browser.newPage();
  for (let i = 0; i < RUNS; i++) {
    const t0 = Date.now();
    await tab.goto(`${app.origin}/legacy/index.html`);
    await tab.waitForFunction(() => window.TRX, null, { polling: 'raf' });
    alone.push(Date.now() - t0);
  }

  console.log(`klik proyek terakhir -> estimator siap (71 baris), ${RUNS}x: median ${median(open).toFixed(0)} ms, maks ${Math.max(...open).toFixed(0)} ms`);
  console.log(`dasar (halaman estimator saja sampai TRX): median ${median(alone).toFixed(0)} ms; rasio ${(median(open) / median(alone)).toFixed(2)}x (sasaran <= 1.2x)`);
  console.log(`beban mesin (loadavg 1/5/15 menit): ${os.loadavg().map((x) => x.toFixed(2)).join(' ')}`);
} finally {
  await browser.close();
  await app.stop();
}
