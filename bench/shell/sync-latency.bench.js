// Latency from a keystroke in the estimator to the committed row in the project file, in Chromium
// against the program's serve mode: 50 edits, each typed once the previous one is in the file.
// The stand-in estimator writes its record 500 ms after the last edit and the syncer passes it
// on 400 ms later, so 900 ms of every edit are the two quiet times; the rest is the pipe itself
// (storage hook, report to the shell, the write command and its transaction).
// Baseline in the same run: the bare write command of the same entry from the page. Also printed:
// the part before the write command is sent, which is the pipe's own share.
import { startBench } from '../lib/browser.js';
import { median } from '../lib/timing.js';
import { serveHarness } from '../../tests/fixtures/shell-harness/routes.js';

const EDITS = 50;
const TIMERS_MS = 900;
const GOAL_OVER_MS = 20;

const max = (xs) => Math.max(...xs);

const { app, browser } = await startBench('latensi simpan');
try {
  const page = await browser.newPage();
  await page.goto(await serveHarness(page, app));
  await page.waitForFunction(() => window.harness);
  await page.evaluate(() => window.harness.newProject());
  const frame = page.frame({ url: /\/legacy\/index\.html/ });
  await frame.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener('keydown', () => window.keyTimes.push(performance.timeOrigin + performance.now()), true);
  });
  await frame.locator('#u0').focus();

  const lat = [];
  const toCommand = [];
  for (let i = 0; i < EDITS; i++) {
    await page.keyboard.press(String.fromCharCode(97 + (i % 26)));
    await page.waitForFunction((n) => window.harness.seen.puts.length >= n, i + 1, { polling: 'raf' });
    const [key, put] = await Promise.all([
      frame.evaluate((n) => window.keyTimes[n], i),
      page.evaluate((n) => window.harness.seen.puts[n], i),
    ]);
    lat.push(put.at - key);
    toCommand.push(put.start - key);
  }
  const stored = (await app.invoke('project_entries', { prefix: 'legacy.ls' }))[0];
  if (JSON.parse(stored.value).rows[0].length !== EDITS) throw new Error('isi file tidak sesuai ketikan');

  const base = await page.evaluate(async (n) => {
    const out = [];
    const value = localStorage.getItem('rab-ahsp-v1');
    for (let i = 0; i < n; i++) {
      const t0 = performance.now();
      await window.harness.host.put([{ ns: 'legacy.ls', key: 'rab-ahsp-v1', value }]);
      out.push(performance.now() - t0);
    }
    return out;
  }, EDITS);

  const over = lat.map((x) => x - TIMERS_MS);
  const ok = median(over) <= GOAL_OVER_MS;
  console.log(`ketik -> baris di file, ${EDITS} suntingan: median ${median(lat).toFixed(1)} ms, maks ${max(lat).toFixed(1)} ms`);
  console.log(`di atas ${TIMERS_MS} ms waktu tunggu: median ${median(over).toFixed(1)} ms, maks ${max(over).toFixed(1)} ms ` +
    `(sasaran <= ${GOAL_OVER_MS} ms) ${ok ? 'OK' : 'LEWAT'}`);
  const pipe = toCommand.map((x) => x - TIMERS_MS);
  console.log(`sampai perintah tulis dikirim, di atas ${TIMERS_MS} ms: median ${median(pipe).toFixed(1)} ms, maks ${max(pipe).toFixed(1)} ms`);
  console.log(`dasar (perintah tulis saja): median ${median(base).toFixed(1)} ms, maks ${max(base).toFixed(1)} ms; ` +
    `rasio lebihan/dasar ${(median(over) / median(base)).toFixed(2)}x`);
} finally {
  await browser.close();
  await app.stop();
}
