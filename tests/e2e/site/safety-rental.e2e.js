// The safety-cost analysis from the RAB tab: applied it adds its row and price, switched off it
// takes them away again.
import { test, expect } from '../fixtures.js';
import { openSeeded, wallsRecord } from '../seeded.js';

test.describe.configure({ timeout: 120_000 });

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')));

test('SMKK applied adds its row and price, and switched off removes them', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, wallsRecord(10, 5));
  await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
  await page.getByRole('button', { name: 'Biaya SMKK' }).click();
  const dlg = page.getByRole('dialog', { name: 'Analisa biaya penerapan SMKK' });
  await expect(dlg).toContainText('II. Sosialisasi, promosi, dan pelatihan');
  // A line typed into the first group, the price grouped as it is typed.
  await dlg.locator('.sm-g[data-g="0"]').getByRole('button', { name: '+ baris' }).click();
  await page.keyboard.type('Rapat K3 awal');
  const added = dlg.locator('.sm-g[data-g="0"] tbody tr').nth(1);
  await added.getByLabel('Harga satuan').pressSequentially('1250000');
  await expect(added.getByLabel('Harga satuan')).toHaveValue('1.250.000');
  await expect(added.locator('.sm-j')).toHaveText('Rp 1.250.000');
  await dlg.getByLabel('Terapkan SMKK pada proyek ini').check();
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toContainText('diterapkan di RAB.');
  await expect(page.getByRole('button', { name: 'Biaya SMKK ✓' })).toBeVisible();
  await expect(page.locator('tr.it').first()).toContainText('Biaya penerapan SMKK');

  await expect.poll(async () => {
    const rec = await stored(page);
    return [rec.rab.filter((r) => r.a === 'SMKK').length, rec.hsd.some((e) => e.k === 'SMKK'), rec.ahsp.some((a) => a.k === 'SMKK')];
  }).toEqual([1, true, true]);
  const rec = await stored(page);
  expect(rec.set.smkk.rows.some((l) => l.u === 'Rapat K3 awal' && l.h === 1250000)).toBe(true);
  // The price is the lines' total less the 10 % overhead the analysis adds.
  const total = rec.set.smkk.rows.reduce((s, l) => s + l.v * l.h, 0);
  expect(rec.hsd.find((e) => e.k === 'SMKK').h).toBeCloseTo(total / 1.1, 2);

  // The item, its price and analysis survive a reload.
  await page.reload();
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
  await expect(page.locator('tr.it').first()).toContainText('Biaya penerapan SMKK');
  await page.getByRole('button', { name: 'Biaya SMKK ✓' }).click();
  await expect(dlg.getByLabel('Terapkan SMKK pada proyek ini')).toBeChecked();
  await dlg.getByLabel('Terapkan SMKK pada proyek ini').uncheck();
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByRole('button', { name: 'Biaya SMKK', exact: true })).toBeVisible();
  await expect.poll(async () => {
    const r = await stored(page);
    return [r.rab.length, r.hsd.some((e) => e.k === 'SMKK'), r.ahsp.some((a) => a.k === 'SMKK')];
  }).toEqual([2, false, false]);
});

test('the rental rate of a machine is written as its basic price; a life of 0 cannot be written', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, wallsRecord(10, 5));
  await page.locator('#tabs').getByRole('tab', { name: 'Kebutuhan alat', exact: true }).click();
  const panel = page.locator('.sewa-panel');
  await expect(panel).toContainText('Analisa biaya sewa alat per jam');
  await panel.getByLabel('Alat', { exact: true }).selectOption('E.0001');
  const use = panel.locator('[data-act="sewa-use"]');
  await expect(use).toBeDisabled();
  await panel.getByLabel('Harga alat (B), Rp').pressSequentially('500000000');
  await expect(panel.getByLabel('Harga alat (B), Rp')).toHaveValue('500.000.000');
  // Defaults: E 59.354,43 + F 500 + P 290.975 per hour.
  await expect(use).toHaveText('Pakai Rp 350.829 sebagai harga Wheel Loader');
  await expect(use).toBeEnabled();
  const life = panel.getByLabel('Umur ekonomis (A), tahun');
  await life.fill('');
  await life.pressSequentially('0');
  await expect(use).toBeDisabled();
  await expect(panel.locator('tbody tr').last()).toContainText('-');
  await life.fill('');
  await life.pressSequentially('5');
  await use.click();
  await expect(page.locator('.toast')).toHaveText('Harga sewa Wheel Loader diperbarui.');
  await expect(panel).toContainText('Harga saat ini: Rp 350.829 per jam');
  await expect.poll(async () => {
    const rec = await stored(page);
    return [rec.hsd.find((e) => e.k === 'E.0001').h, rec.set.sa?.['E.0001'], rec.sewa?.['E.0001']?.B];
  }).toEqual([350829, 'Analisa biaya sewa alat', 500000000]);
});
