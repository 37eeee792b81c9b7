// The frame around the work: the property panel, the navigator and its splitter, display
// preferences, the theme, and the File page with its problem report.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';

async function openBlank(page, app) {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
}

const trx = (page, fn, arg) => page.evaluate(fn, arg);
const setting = (page, key) => trx(page, (k) => document.getElementById('legacy').contentWindow.TRX.project()[k], key);

test('percentages in the property panel: a decimal comma or point is stored, anything outside 0–100 is refused', async ({ app, cleanPage: page }) => {
  await openBlank(page, app);
  const ppn = page.locator('#pbody').getByLabel('PPN (%)');
  await ppn.fill('12,5');
  await ppn.press('Enter');
  await expect.poll(() => setting(page, 'ppn')).toBe(12.5);
  const oh = page.locator('#pbody').getByLabel('BU&K (%)');
  await oh.fill('2.5');
  await oh.press('Enter');
  await expect.poll(() => setting(page, 'oh')).toBe(2.5);

  await ppn.fill('150');
  await ppn.press('Enter');
  await expect(ppn).toHaveClass(/invalid/);
  await expect(ppn).toHaveAttribute('title', 'Isi angka 0–100');
  expect(await setting(page, 'ppn')).toBe(12.5);
  await ppn.press('Escape');
  await expect(ppn).toHaveValue('12,5');
  await expect(ppn).not.toHaveClass(/invalid/);

  // A separator alone is no number: it is refused and nothing changes.
  for (const [box, key, was] of [[ppn, 'ppn', 12.5], [oh, 'oh', 2.5]]) {
    for (const text of ['.', ',']) {
      await box.fill('');
      await box.pressSequentially(text);
      await box.press('Enter');
      await expect(box).toHaveClass(/invalid/);
      expect(await setting(page, key)).toBe(was);
      await box.press('Escape');
    }
  }
});

test('typing in the panel is not disturbed by redraws of the estimator', async ({ app, cleanPage: page }) => {
  await openBlank(page, app);
  const name = page.locator('#pbody').getByLabel('Nama proyek');
  await name.fill('');
  await name.pressSequentially('Gedung ');
  // The estimator changes and redraws meanwhile, which asks the panel to redraw.
  await trx(page, () => document.getElementById('legacy').contentWindow.TRX.setProject({ lok: 'Timika' }));
  await page.waitForTimeout(700);
  await name.pressSequentially('Serbaguna');
  await expect(name).toBeFocused();
  await expect(name).toHaveValue('Gedung Serbaguna');
  await name.press('Enter');
  await expect(page.locator('#docTitle')).toHaveText('Gedung Serbaguna — belum disimpan');
  await page.locator('#nproj').click();
  await expect(page.locator('#pbody').getByLabel('Lokasi')).toHaveValue('Timika');
});

test('navigator: hidden from the ribbon, width limited while dragging, both kept for the next start', async ({ app, cleanPage: page }) => {
  await page.setViewportSize({ width: 1400, height: 850 });
  await openBlank(page, app);
  const split = page.locator('#splitNav');
  const box = await split.boundingBox();
  await page.mouse.move(box.x + 2, box.y + 100);
  await page.mouse.down();
  await page.mouse.move(box.x - 400, box.y + 100, { steps: 5 });
  await page.mouse.up();
  await expect.poll(async () => Math.round((await page.locator('#nav').boundingBox()).width)).toBe(180);

  await page.getByRole('button', { name: 'Tampilan', exact: true }).click();
  const navBtn = page.locator('#ribbon').getByRole('button', { name: 'Navigator' });
  await expect(navBtn).toHaveAttribute('aria-pressed', 'true');
  await navBtn.click();
  await expect(page.locator('#nav')).toBeHidden();
  await expect(navBtn).toHaveAttribute('aria-pressed', 'false');

  await page.reload();
  await expect(page.locator('body')).toHaveClass(/hide-nav/);
  await page.locator('#ribbon').getByRole('button', { name: 'Navigator' }).click();
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#nav')).toBeVisible({ timeout: 30_000 });
  expect(Math.round((await page.locator('#nav').boundingBox()).width)).toBe(180);
  await page.locator('#splitNav').dblclick();
  await expect.poll(async () => Math.round((await page.locator('#nav').boundingBox()).width)).toBe(232);
});

test('the dark theme and the compact tables reach the estimator\'s frame', async ({ app, cleanPage: page }) => {
  await openBlank(page, app);
  await page.getByRole('button', { name: 'Tampilan', exact: true }).click();
  const frameRoot = page.frameLocator('#legacy').locator('html');
  await expect(frameRoot).toHaveClass(/compact/);
  await page.locator('#ribbon').getByRole('button', { name: 'Tabel ringkas' }).click();
  await expect(frameRoot).not.toHaveClass(/compact/);
  await expect(page.locator('#ribbon').getByRole('button', { name: 'Tabel ringkas' })).toHaveAttribute('aria-pressed', 'false');
  await page.locator('#ribbon').getByRole('button', { name: 'Gelap' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
  await expect(page.frameLocator('#legacy').locator('html')).toHaveAttribute('data-theme', 'dark');
  await page.locator('#ribbon').getByRole('button', { name: 'Ikuti sistem' }).click();
  await expect(page.locator('html')).not.toHaveAttribute('data-theme', /./);
  await expect(page.frameLocator('#legacy').locator('html')).not.toHaveAttribute('data-theme', /./);
});

test('the File page shows the project and writes a problem report without the project\'s contents', async ({ app, cleanPage: page }) => {
  await openBlank(page, app);
  const name = page.locator('#pbody').getByLabel('Nama proyek');
  await name.fill('Rahasia <proyek>');
  await name.press('Enter');
  await page.getByRole('button', { name: 'File', exact: true }).click();
  const bs = page.locator('#backstage');
  await expect(bs.locator('.bpage')).toContainText('Rahasia <proyek>');
  await expect(bs.locator('.bpage')).toContainText('Belum disimpan ke file');
  await expect(bs.locator('.bpage')).toContainText(/Tarumesa Project v1 \(SQLite\), \d+ entri data/);
  await expect(bs.getByRole('button', { name: 'Simpan ke file…' })).toBeVisible();

  await bs.getByRole('button', { name: 'Laporkan masalah' }).click();
  await bs.getByLabel('Keterangan (boleh kosong)').fill('Total tidak muncul');
  await bs.getByRole('button', { name: 'Buat file laporan…' }).click();
  const dialog = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(dialog.getByLabel('Path berkas')).toHaveValue(/Laporan-masalah-Tarumesa-\d{4}-\d\d-\d\d\.txt$/);
  const path = join(app.home, 'laporan.txt');
  await dialog.getByLabel('Path berkas').fill(path);
  await dialog.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(page.locator('#toasts')).toContainText('File laporan laporan.txt disimpan. Lampirkan file ini saat menghubungi penjual.');
  const text = readFileSync(path, 'utf8');
  expect(text.startsWith('\uFEFFLAPORAN MASALAH TARUMESA DESKTOP\r\n')).toBe(true);
  expect(text).toContain('Aplikasi   : 2.1.0\r\n');
  expect(text).toContain('Proyek     : belum disimpan · 0 baris RAB · total Rp 0\r\n');
  expect(text).toContain('Total tidak muncul');
  expect(text).not.toContain('Rahasia');
});

test('a narrowing window first narrows the ribbon\'s buttons, then shows small items and then all items as icons', async ({ app, cleanPage: page }) => {
  await page.setViewportSize({ width: 1900, height: 800 });
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.getByRole('button', { name: 'Perencanaan', exact: true }).click();
  const ribbon = page.locator('#ribbon');
  const small = ribbon.getByRole('button', { name: 'Impor RAB dari Excel/CSV' }).locator('.rl');
  const big = ribbon.getByRole('button', { name: 'Pengaturan proyek' }).locator('.rl');
  const levels = async (width) => {
    await page.setViewportSize({ width, height: 800 });
    await page.waitForTimeout(250); // the fitting runs 80 ms after the last resize
    return ribbon.evaluate((el) => ['fit1', 'fit2', 'fit3'].filter((c) => el.classList.contains(c)).length);
  };
  expect(await levels(1900)).toBe(0);
  await expect(small).toBeVisible();
  const seen = [];
  for (const w of [1600, 1300, 1100, 900, 600]) seen.push(await levels(w));
  expect(seen).toEqual([...seen].sort((a, b) => a - b));
  expect(seen.at(-1)).toBe(3);
  await expect(small).toBeHidden();
  await expect(big).toBeHidden();
  expect(await levels(1900)).toBe(0);
  await expect(big).toBeVisible();
});
