// The purchase list of a priced template under "Kebutuhan material": bags, bars and truck trips,
// the reconciliation, an edit that survives reopening and its return to the settings.
import { test, expect } from '../fixtures.js';
import { passGate } from '../gate.js';
import { openSeeded, workingRecord } from '../seeded.js';
import { templateRecord } from '../template-record.js';

test.describe.configure({ timeout: 150_000 });
test.use({ viewport: { width: 1440, height: 900 } });

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const stored = workingRecord;

test('the printed purchase list numbers its groups, shows bags and trips, and reconciles on paper', async ({ app, cleanPage: page }) => {
  await page.addInitScript(() => {
    window.__printed = [];
    window.print = () => window.__printed.push([...document.querySelectorAll('#lap-print section[data-sec="belanja"]')].map((s) => s.textContent).join(''));
  });
  await openSeeded(page, app, JSON.parse(templateRecord('r2').text));
  await tab(page, 'Kebutuhan material');
  await page.getByRole('button', { name: 'Cetak daftar belanja' }).click();
  await passGate(page, 'mencetak');
  await expect.poll(() => page.evaluate(() => window.__printed.length)).toBe(1);
  const text = await page.evaluate(() => window.__printed[0]);
  expect(text).toContain('Daftar belanja material');
  expect(text).toContain('ISEMEN, AGREGAT, DAN AIR');
  expect(text).toMatch(/sakisi 50 kg · sesuai pengaturan/);
  expect(text).toMatch(/≈ \d+ rit \(7 m³\/rit\)/);
  expect(text).toContain('✓ Rekonsiliasi cocok');
  expect(text).toContain('Harga per satuan beli = isi satuan beli × harga dasar; perkiraan biaya = jumlah beli × harga per satuan beli.');
});

test('a priced template buys bags, bars and truck loads, reconciles, and keeps a line edit until it is reset', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, JSON.parse(templateRecord('r1').text));
  await tab(page, 'Kebutuhan material');
  const buy = page.locator('#buy');
  await expect(buy.getByRole('heading', { name: 'Daftar belanja material' })).toBeVisible();
  await expect(buy.locator('[data-rekon]')).toHaveText(/^✓ Rekonsiliasi cocok/);

  // The list is long: a line is found through the filter box, as a user does.
  const find = (q) => buy.getByLabel('Saring material').fill(q);
  const cement = buy.locator('tr[data-key="G:Semen Portland (PC)"]');
  await find('semen portland');
  await expect(cement).toContainText('sak');
  await expect(cement).toContainText('isi 50 kg · sesuai pengaturan');
  const sand = buy.locator('tr[data-key="G:Pasir pasang"]');
  await find('pasir pasang');
  await expect(sand).toContainText(/≈ \d+ rit \(7 m³\/rit\)/);
  await find('baja tulangan polos');
  await expect(buy.locator('tr', { hasText: 'Baja Tulangan Polos' }).first()).toContainText('batang 12 m');
  await find('semen portland');

  // Waste on the cement line and a bag of 40 kg chosen for this line only.
  const bags = Number(await cement.locator('[data-col="nb"]').innerText());
  await cement.getByLabel(/^Susut tambahan/).pressSequentially('10');
  await cement.getByLabel(/^Susut tambahan/).press('Tab');
  await expect(cement.locator('[data-col="nb"]')).not.toHaveText(String(bags));
  await cement.getByLabel(/^Satuan beli/).selectOption('sak40');
  await expect(cement).toContainText('pilihan khusus baris ini');
  await expect(buy.locator('[data-rekon]')).toHaveText(/^✓/);
  await expect.poll(async () => (await stored(page)).buy?.['G:Semen Portland (PC)']).toEqual({ sf: 10, o: 'sak40' });

  // Reopened: the edit is still there.
  await page.reload();
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await tab(page, 'Kebutuhan material');
  await find('semen portland');
  await expect(cement.getByLabel(/^Susut tambahan/)).toHaveValue('10');
  await expect(cement.getByLabel(/^Satuan beli/)).toHaveValue('sak40');

  // "↺ ikuti pengaturan" returns the unit to the settings; the waste stays.
  await cement.getByRole('button', { name: '↺ ikuti pengaturan' }).click();
  await expect(cement).not.toContainText('pilihan khusus baris ini');
  await expect(cement.getByLabel(/^Satuan beli/)).toHaveValue('sakg');
  await expect.poll(async () => (await stored(page)).buy?.['G:Semen Portland (PC)']).toEqual({ sf: 10 });

  // A line following the old truck size is reset when the truck changes.
  await find('pasir pasang');
  await sand.getByLabel(/^Satuan beli/).selectOption('rit');
  await expect(sand).toContainText('pilihan khusus baris ini');
  await buy.getByLabel('Kendaraan material curah (pasir/batu/tanah)').selectOption('4');
  await expect(page.locator('.toast')).toContainText('1 pilihan khusus per baris dikembalikan ke pengaturan baru.');
  await expect(sand).toContainText('(4 m³/rit)');
  await buy.getByLabel('atau isi 1 rit (m³)').fill('');
  await buy.getByLabel('atau isi 1 rit (m³)').pressSequentially('5,5');
  await buy.getByLabel('atau isi 1 rit (m³)').press('Tab');
  await expect(buy.getByLabel('Kendaraan material curah (pasir/batu/tanah)')).toHaveValue('5.5');
  await expect(buy.getByLabel('Kendaraan material curah (pasir/batu/tanah)').locator('option:checked')).toHaveText('Isi sendiri 5,5 m³');
});
