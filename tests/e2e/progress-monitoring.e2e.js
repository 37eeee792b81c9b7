// Progress monitoring as a supervisor uses it: a week's progress typed in percent and in installed
// volume, carried to the next week, filled from the plan, and drawn as the realised S-curve.
import { test, expect } from './fixtures.js';

test.describe.configure({ timeout: 150_000 });

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).mon || {});

// Two masonry walls of 50 m² and 120 m² in one section.
function seeded() {
  return JSON.stringify({
    dbv: 'lama',
    set: { oh: 10, ppn: 11, proyek: 'Gudang' },
    hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 }, { k: 'L.02', n: 'Tukang batu', s: 'OH', h: 130000 }],
    rab: [
      { id: 'ra', a: '3.6.1.3', v: 50, b: 'b1', u: 'Dinding <b>gudang</b> A' },
      { id: 'rb', a: '3.6.1.3', v: 120, b: 'b1', u: 'Dinding gudang B' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
  });
}

test('progress of a week in percent and volume, carried forward, and the realised curve', async ({ app, cleanPage: page }) => {
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, seeded());
  await page.goto(`${app.origin}/legacy/index.html`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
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
