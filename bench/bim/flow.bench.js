// From the sample model to a priced RAB in the one-step flow of the start page ("Dari model IFC
// (BIM)"), in the program's serve mode with the same browser as the tests: reading the sample,
// "Kirim ke RAB", the automatic prices at a location, until the flow shows a total above zero.
// The user's own clicks in between are made at once; each phase is printed with the whole.
import { loadavg } from 'node:os';
import { startBench } from '../lib/browser.js';
import { median } from '../lib/timing.js';

const RUNS = 3;

const { app, browser } = await startBench('alur model IFC ke RAB');
const phases = { baca: [], kirim: [], harga: [], total: [] };
try {
  for (let run = 0; run < RUNS; run++) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    page.setDefaultTimeout(120_000);
    await page.goto(app.url);
    await page.locator('body[data-ready="1"]').waitFor();
    await page.locator('#start').getByRole('button', { name: 'Dari model IFC (BIM)' }).click();
    await page.getByRole('dialog', { name: 'Buka berkas' }).getByRole('button', { name: 'Batal' }).click();
    const bar = page.getByRole('region', { name: 'Dari model IFC ke RAB' });
    const now = (text) => bar.locator('[aria-current="step"]', { hasText: text }).waitFor();

    const t0 = performance.now();
    await bar.getByRole('button', { name: 'Model contoh', exact: true }).click();
    await now('Periksa grup BOQ');
    const t1 = performance.now();
    await bar.getByRole('button', { name: /Kirim ke RAB/ }).click();
    await page.getByRole('dialog', { name: 'Kirim ke RAB' }).getByRole('button', { name: 'Kirim', exact: true }).click();
    await now('Harga otomatis per lokasi');
    const t2 = performance.now();
    await bar.getByRole('button', { name: /Harga otomatis per lokasi/ }).click();
    const est = page.frameLocator('#legacy');
    const place = est.locator('details.hsd-auto').getByPlaceholder('mis. Timika, Bontang, Labuan');
    await place.fill('MERAUKE');
    await place.press('Enter');
    await est.getByRole('alertdialog').getByRole('button', { name: 'Isi Lokasi' }).click();
    await est.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
    await now('Lihat total RAB');
    const t3 = performance.now();
    const total = await bar.locator('[data-flow-total]').textContent();
    if (total === 'Rp 0') throw new Error('RAB tanpa harga');
    phases.baca.push(t1 - t0);
    phases.kirim.push(t2 - t1);
    phases.harga.push(t3 - t2);
    phases.total.push(t3 - t0);
    await page.close();
  }
  const ms = (xs) => `${median(xs).toFixed(0)} ms`;
  console.log(`alur model contoh → RAB berharga, ${RUNS}x (median): baca model ${ms(phases.baca)}, kirim ke RAB ${ms(phases.kirim)}, harga otomatis ${ms(phases.harga)}; seluruhnya ${ms(phases.total)}, maks ${Math.max(...phases.total).toFixed(0)} ms`);
  console.log(`beban mesin (loadavg 1/5/15 menit): ${loadavg().map((x) => x.toFixed(2)).join(' ')}`);
} finally {
  await browser.close();
  await app.stop();
}
