// Reading IFC models in the BIM module: the reader worker with its WebAssembly module served by
// the program, progress with "Batal", and a broken file that leaves the model in place.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';
import { openBim, slowWasm, watchReadings } from './bim-page.js';
import { house } from '../../fixtures/ifc/models.js';

const storedModel = async (app) => {
  const e = (await app.invoke('project_entries', { prefix: 'bim' })).find((x) => x.key === 'model');
  return e ? JSON.parse(e.value) : null;
};

test('the sample model reads on the worker with progress; a broken file leaves it in place', async ({ app, cleanPage: page }) => {
  const reads = await watchReadings(page);
  await slowWasm(page, 1500);
  const wasm = page.waitForResponse('**/vendor/web-ifc/web-ifc.wasm');
  const bim = await openBim(page, app);
  // While the page waits for a file, one reader is already made, loading its library.
  await expect.poll(() => page.workers().length).toBe(1);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  const bar = bim.getByRole('status', { name: 'Membaca model IFC' });
  await expect(bar).toBeVisible();
  await expect(bar).toContainText('Menyiapkan pembaca IFC…');
  expect((await wasm).headers()['content-type']).toBe('application/wasm');
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  await expect(bar).toBeHidden();
  await expect(bim.getByRole('heading', { name: 'Rumah Tinggal Dua Lantai' })).toBeVisible();
  await expect.poll(() => storedModel(app), { timeout: 10_000 }).toMatchObject({ file: 'rumah-dua-lantai.ifc', schema: 'IFC4' });
  await expect(page.locator('#pbody')).toContainText('rumah-dua-lantai.ifc');
  await expect(page.locator('#pbody')).toContainText('Satuan panjangmeter');
  await expect(page.locator('#pbody')).toContainText('Elemen per lantai');
  await expect(page.locator('#pbody')).toContainText('Lantai 2');

  // A file cut off halfway: the reader says why, and nothing of the model changes.
  const text = house();
  const broken = join(app.home, 'terpotong.ifc');
  writeFileSync(broken, text.slice(0, text.length / 2));
  await bim.getByRole('button', { name: 'Impor IFC…' }).click();
  const dlg = page.getByRole('dialog', { name: 'Buka berkas' });
  await dlg.getByLabel('Path berkas').fill(broken);
  await dlg.getByRole('button', { name: 'Buka', exact: true }).click();
  await page.getByRole('dialog', { name: 'Ganti model IFC?' }).getByRole('button', { name: 'Ganti model' }).click();
  const alert = page.getByRole('dialog', { name: 'Gagal membaca IFC' });
  await expect(alert).toContainText('File IFC terpotong', { timeout: 30_000 });
  await alert.getByRole('button', { name: 'Tutup' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen');
  expect(await storedModel(app)).toMatchObject({ file: 'rumah-dua-lantai.ifc' });

  // A reading that is cancelled ends its worker and keeps the model too; the next reader waits.
  await reads.hold(true);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  await expect(bar).toBeVisible();
  await bar.getByRole('button', { name: 'Batal' }).click();
  await expect(page.locator('.toast').last()).toHaveText('Pembacaan IFC dibatalkan.');
  await expect(bar).toBeHidden();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen');
  await reads.hold(false);
  await expect.poll(() => page.workers().length).toBe(1);

  // Names from a model are text, never markup.
  const marked = join(app.home, 'markup.ifc');
  writeFileSync(marked, house({ longName: '<img src=x onerror="window.__bim=1">Rumah <b>A</b>' }));
  await bim.getByRole('button', { name: 'Impor IFC…' }).click();
  await dlg.getByLabel('Path berkas').fill(marked);
  await dlg.getByRole('button', { name: 'Buka', exact: true }).click();
  await page.getByRole('dialog', { name: 'Ganti model IFC?' }).getByRole('button', { name: 'Ganti model' }).click();
  await expect(bim.getByRole('heading', { level: 2 })).toHaveText('<img src=x onerror="window.__bim=1">Rumah <b>A</b>', { timeout: 30_000 });
  await expect(page.locator('#pbody')).toContainText('<b>A</b>');
  expect(await page.evaluate(() => window.__bim)).toBeUndefined();
});
