// Dates are shown and typed as Indonesian dates (day first, or with the month's name) even when the
// browser speaks American English.
import { test, expect } from '../fixtures.js';

test.use({ viewport: { width: 1440, height: 900 }, locale: 'en-US', timezoneId: 'America/New_York' });

test('the signature date: typed day first or with the month name, shown dd/mm/yyyy, printed in words; nonsense is refused', async ({ app, cleanPage: page }) => {
  await page.addInitScript(() => {
    if (!localStorage.getItem('rab-ahsp-v1')) {
      localStorage.setItem('rab-ahsp-v1', JSON.stringify({
        dbv: 'lama', set: { oh: 10, ppn: 11, proyek: 'Pos jaga' }, hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 }],
        rab: [{ id: 'r1', a: '3.6.1.3', v: 2, b: 'b1' }], bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
      }));
    }
  });
  await page.goto(`${app.origin}/legacy/index.html`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await page.locator('#tabs').getByRole('tab', { name: 'Rekap', exact: true }).click();
  const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).set.ttdT);
  const box = () => page.getByLabel('Tanggal', { exact: true });
  await expect(box()).toHaveAttribute('placeholder', 'dd/mm/yyyy');

  for (const [typed, iso, shown] of [['17 Agustus 2026', '2026-08-17', '17/08/2026'], ['5/3/2026', '2026-03-05', '05/03/2026']]) {
    await box().fill('');
    await box().pressSequentially(typed);
    await box().press('Tab');
    await expect.poll(stored).toBe(iso);
    await expect(box()).toHaveValue(shown);
  }
  await expect(page.locator('.lap-doc .sign')).toContainText('5 Maret 2026');

  // month 13 is no date: refused with a message, the stored date stays
  await box().fill('');
  await box().pressSequentially('03/13/2026');
  await box().press('Tab');
  await expect(page.locator('.toast')).toHaveText('Tanggal tidak terbaca. Tulis hari/bulan/tahun, mis. 17/08/2026 atau 17 Agustus 2026.');
  expect(await stored()).toBe('2026-03-05');
  await expect(box()).toHaveValue('05/03/2026');
});
