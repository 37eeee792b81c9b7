// The 3-D view of the BIM module in the serve mode: the sample model draws, the storey filter hides
// elements, a drag turns the view without selecting anything, a click on an element marks it in the
// selection colour and shows its properties, fading the rest leaves it standing out, the picture is
// saved as a JPEG, and a reopened project draws its model again, on the theme's background.
import { test, expect } from '../fixtures.js';
import { openBim } from './bim-page.js';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const PROBE = readFileSync(new URL('./v3d-probe.js', import.meta.url), 'utf8');
/** Pixels of the 3-D canvas: those that differ from its background (slightly, clearly), and those in the selection's blue. */
const pixels = (page) => page.evaluate(`${PROBE}; window.__v3d.pixels()`);
const drawnPixels = async (page) => (await pixels(page)).drawn;

test('the sample model in 3-D: drawing, storey filter, picking, a JPEG snapshot, and again after reopening', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  const bim = await openBim(page, app);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  const canvas = bim.getByLabel('Tampilan 3D model');
  await expect(canvas).toBeVisible();
  await expect.poll(() => drawnPixels(page), { timeout: 15_000 }).toBeGreaterThan(5000);
  const all = await drawnPixels(page);

  const filter = bim.getByLabel('Filter lantai');
  await filter.selectOption({ label: 'Lantai 2' });
  await expect.poll(() => drawnPixels(page)).toBeLessThan(all * 0.9);
  await filter.selectOption({ label: 'Semua lantai' });
  await expect.poll(() => drawnPixels(page)).toBe(all);

  // A drag of more than 4 px turns the view and selects nothing.
  const box = await canvas.boundingBox();
  const panel = page.locator('#pbody');
  const still = await pixels(page);
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2 + 80, box.y + box.height / 2, { steps: 8 });
  await page.mouse.up();
  await expect.poll(async () => (await pixels(page)).at).not.toEqual(still.at);
  await page.waitForTimeout(500);
  await expect(panel).not.toContainText('GlobalId');
  // "Pas ke layar" brings back the first view.
  await bim.getByRole('button', { name: 'Pas ke layar' }).click();
  await expect.poll(async () => (await pixels(page)).at).toEqual(still.at);

  // A click on the model selects the element under it: in the selection colour, its properties in the panel.
  const before = await pixels(page);
  for (const [fx, fy] of [[0.45, 0.55], [0.5, 0.5], [0.55, 0.45], [0.5, 0.6], [0.4, 0.5], [0.6, 0.5]]) {
    await page.mouse.click(box.x + box.width * fx, box.y + box.height * fy);
    // the panel follows a pick a moment later; the next point is tried only when nothing was hit
    if (await panel.getByText('GlobalId').waitFor({ timeout: 2000 }).then(() => true, () => false)) break;
  }
  await expect(panel).toContainText('Kelas IFC');
  await expect(panel).toContainText('GlobalId');
  await expect.poll(async () => (await pixels(page)).blue).toBeGreaterThan(before.blue + 200);
  // Fading the rest changes the picture on screen while the selected element keeps its colour.
  const picked = await pixels(page);
  const shown = await canvas.screenshot();
  await bim.getByLabel('Pudarkan selain elemen terpilih').check();
  await expect(bim.getByLabel('Pudarkan selain elemen terpilih')).toBeChecked();
  await expect.poll(async () => Buffer.compare(await canvas.screenshot(), shown)).not.toBe(0);
  expect((await pixels(page)).blue).toBeGreaterThanOrEqual(picked.blue * 0.9);
  await bim.getByLabel('Pudarkan selain elemen terpilih').uncheck();
  // A click on the empty background drops the selection.
  await page.mouse.click(box.x + 3, box.y + 3);
  await expect(panel).toContainText('Elemen per lantai');

  await bim.getByRole('button', { name: 'Simpan gambar 3D' }).click();
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  const path = join(app.home, 'rumah-dua-lantai-3d.jpg');
  await expect(dlg.getByLabel('Path berkas')).toHaveValue(path);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast', { hasText: 'File rumah-dua-lantai-3d.jpg disimpan.' })).toBeVisible({ timeout: 20_000 });
  const bytes = readFileSync(path);
  expect([...bytes.subarray(0, 3)]).toEqual([0xff, 0xd8, 0xff]);
  expect(bytes.length).toBeGreaterThan(2000);

  // Reopened, the project draws its model again from the IFC kept in the project file.
  await page.getByRole('button', { name: 'Simpan sebagai', exact: true }).click();
  const saveDlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  const file = join(app.home, 'rumah-3d.tarumesa');
  await saveDlg.getByLabel('Path berkas').fill(file);
  await saveDlg.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(page.locator('#toasts')).toContainText('Tersimpan sebagai rumah-3d.tarumesa');
  await page.getByRole('button', { name: 'Tutup proyek', exact: true }).click();
  await expect(page.locator('body')).toHaveClass(/no-project/);
  await page.locator('#start .flist li').filter({ hasText: file }).locator('.frow').click();
  await page.locator('#ntree').getByText('Model 3D & BOQ').click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  await expect.poll(() => drawnPixels(page), { timeout: 30_000 }).toBe(all);

  // The view's background follows the theme: 0xEEF2F7 in the light one, 0x141D2B in the dark one.
  expect((await pixels(page)).bg).toEqual([0xee, 0xf2, 0xf7]);
  await page.getByRole('button', { name: 'Tampilan', exact: true }).click();
  await page.locator('#ribbon').getByRole('button', { name: 'Gelap' }).click();
  await expect.poll(async () => (await pixels(page)).bg).toEqual([0x14, 0x1d, 0x2b]);
});
