// Progress monitoring as a supervisor uses it: a week's progress typed in percent and in installed
// volume, carried to the next week, filled from the plan, and drawn as the realised S-curve.
import { test, expect } from '../fixtures.js';
import { openSeeded, wallsRecord } from '../seeded.js';

test.describe.configure({ timeout: 150_000 });

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).mon || {});

// Two masonry walls of 50 m² and 120 m² in one section.

test('progress of a week in percent and volume, carried forward, and the realised curve', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, wallsRecord(50, 120));
  await tab(page, 'Monitoring progres');
  const view = page.locator('#view');
  await expect(view.getByLabel('Laporan minggu')).toHaveValue('1');
  await expect(view.locator('svg.kurva polyline.mon-real')).toHaveCount(0);
  const rowA = view.locator('tr[data-id="ra"]');
  const rowB = view.locator('tr[data-id="rb"]');
  await expect(rowA).toContainText('Dinding <b>gudang</b> A');

  await rowA.getByLabel('Realisasi I.1').pressSequentially('30');
  await rowA.getByLabel('Realisasi I.1').press('Tab');
  await expect.poll(() => stored(page)).toEqual({ 1: { ra: 30 } });
  await expect(view.locator('svg.kurva polyline.mon-real')).toHaveCount(1);
  await expect(view.locator('option[value="1"]')).toHaveText('Minggu ke-1 ✓');

  // Installed volume: 30 m² of the 120 m² wall is 25 %; more than the volume is 100 %.
  await view.getByLabel('Isi realisasi dalam').selectOption('v');
  await rowB.getByLabel('Realisasi I.2').pressSequentially('30');
  await rowB.getByLabel('Realisasi I.2').press('Tab');
  await expect.poll(() => stored(page)).toEqual({ 1: { ra: 30, rb: 25 } });
  await expect(rowA.getByLabel('Realisasi I.1')).toHaveValue('15');
  await rowB.getByLabel('Realisasi I.2').fill('150');
  await rowB.getByLabel('Realisasi I.2').press('Tab');
  await expect.poll(() => stored(page)).toEqual({ 1: { ra: 30, rb: 100 } });
  await view.getByLabel('Isi realisasi dalam').selectOption('p');

  // Week 2 carries week 1 (grey) until a value is typed; clearing it carries again.
  await view.getByLabel('Laporan minggu').selectOption('2');
  await expect(rowA.getByLabel('Realisasi I.1')).toHaveValue('30');
  await expect(rowA.getByLabel('Realisasi I.1')).toHaveClass(/carried/);
  await rowA.getByRole('button', { name: '100%' }).click();
  await expect.poll(() => stored(page)).toEqual({ 1: { ra: 30, rb: 100 }, 2: { ra: 100 } });
  await rowA.getByLabel('Realisasi I.1').fill('');
  await rowA.getByLabel('Realisasi I.1').press('Tab');
  await expect.poll(() => stored(page)).toEqual({ 1: { ra: 30, rb: 100 } });
  await expect(rowA.getByLabel('Realisasi I.1')).toHaveValue('30');

  await view.getByRole('button', { name: 'Isi semua sesuai rencana minggu ini' }).click();
  await expect(page.locator('.toast')).toContainText('Realisasi minggu 2 diisi sesuai rencana. Ubah yang berbeda.');
  await expect(view.locator('.mon-card[data-mon="dev"]')).toContainText('Sesuai rencana');
});
