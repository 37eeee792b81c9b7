// The RAB sheet as a long table and as an estimator works in it: only the rows on screen are in
// the page, yet scrolling, the filter box, printing and the keyboard reach every row.
import { test, expect } from './fixtures.js';

const PRICES = { 'L.01': 100000, 'L.02': 120000, 'L.03': 130000, 'L.04': 150000, 'M.0036': 800, 'M.0134': 1500, 'M.0034': 250000 };

function sheet(rows, sections = 4) {
  const bag = Array.from({ length: sections }, (_, i) => ({ id: `b${i}`, n: `Pekerjaan ${i + 1}` }));
  const rab = Array.from({ length: rows }, (_, i) => ({
    id: `r${i}`, a: '3.6.1.3', v: i + 1, b: `b${Math.floor((i * sections) / rows)}`, u: i % 100 === 7 ? `Kusen jati ${i + 1}` : `Dinding nomor ${i + 1}`,
  }));
  return JSON.stringify({
    dbv: 'lama',
    set: { oh: 10, ppn: 11, proyek: 'Gedung Panjang' },
    hsd: Object.entries(PRICES).map(([k, h]) => ({ k, n: k, s: '-', h })),
    rab,
    bag,
  });
}

async function openSheet(page, app, record) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, record);
  await page.goto(`${app.origin}/legacy/index.html`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
}

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')));

test('a sheet of 600 rows draws only what is on screen; scrolling, filtering and printing reach every row', async ({ app, cleanPage: page }) => {
  await openSheet(page, app, sheet(600));
  const items = page.locator('tr.it');
  await expect(items.first()).toContainText('Dinding nomor 1');
  const drawn = await items.count();
  expect(drawn).toBeGreaterThan(5);
  expect(drawn).toBeLessThan(100);

  // The last row is reached by scrolling; the totals below the sheet stay in place.
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await expect(page.locator('tr.it', { hasText: 'Dinding nomor 600' })).toBeVisible();
  await expect(page.locator('.tot .t-sub')).toBeVisible();

  // A redraw keeps the place in the sheet.
  const y = await page.evaluate(() => window.scrollY);
  await page.locator('tr.it', { hasText: 'Dinding nomor 600' }).locator('.vol').click();
  await page.keyboard.press('End');
  await page.keyboard.type('7');
  await page.keyboard.press('Tab');
  await expect.poll(async () => (await stored(page)).rab[599].v).toBe(6007);
  expect(Math.abs(await page.evaluate(() => window.scrollY) - y)).toBeLessThan(50);

  // Ctrl+F goes to the filter box; the filter finds rows that are not drawn.
  await page.keyboard.press('Control+f');
  const filter = page.getByRole('searchbox', { name: 'Saring item RAB' });
  await expect(filter).toBeFocused();
  await filter.pressSequentially('JATI kusen');
  await expect(items).toHaveText([/Kusen jati 8/, /Kusen jati 108/, /Kusen jati 208/, /Kusen jati 308/, /Kusen jati 408/, /Kusen jati 508/]);
  await expect(page.locator('.lt-n')).toHaveText('6 dari 600 item');
  await expect(page.locator('tr.sec')).toHaveCount(4);
  await filter.fill('tidak ada');
  await expect(page.locator('tr.empty')).toHaveText('Tidak ada item yang cocok dengan saringan.');
  await filter.fill('');
  await expect(page.locator('.lt-n')).toHaveText('600 dari 600 item');

  // Printing draws every row, and the window comes back afterwards.
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await expect(items).toHaveCount(600);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  await expect.poll(() => items.count()).toBeLessThan(100);
});

test('Enter, arrows and Tab move through the sheet; typed keys survive the redraw of the change before', async ({ app, cleanPage: page }) => {
  await openSheet(page, app, sheet(300, 2));
  const row = (n) => page.locator('tr.it', { hasText: `Dinding nomor ${n}` }).first();
  await row(1).locator('.vol').click();
  await page.keyboard.press('Control+a');
  // Enter stores the volume and moves to the volume below, its content selected: typing replaces it.
  await page.keyboard.type('2,5');
  await page.keyboard.press('Enter');
  await expect(row(2).locator('.vol')).toBeFocused();
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  await page.keyboard.type('9');
  await page.keyboard.press('ArrowUp');
  await expect(row(2).locator('.vol')).toBeFocused();
  await expect.poll(async () => (await stored(page)).rab.slice(0, 3).map((r) => r.v)).toEqual([2.5, 4, 9]);
  await expect(row(3).locator('.vol')).toHaveText('9');

  // Tab goes to the next cell of the row to type in (duration), then on to the row's buttons.
  await page.keyboard.press('Tab');
  await expect(row(2).locator('.dur')).toBeFocused();
  await page.keyboard.press('Tab');
  await expect(row(2).locator('[data-act="mv"]')).toBeFocused();
  await page.keyboard.press('Shift+Tab');
  await expect(row(2).locator('.dur')).toBeFocused();
  await page.keyboard.press('Shift+Tab');
  await expect(row(2).locator('.vol')).toBeFocused();

  // ArrowDown held through the sheet walks into rows that were not drawn yet, into the next section.
  await row(3).locator('.vol').click();
  for (let i = 0; i < 160; i++) await page.keyboard.press('ArrowDown');
  await expect(row(163).locator('.vol')).toBeFocused();
  await expect(row(163).locator('.vol')).toBeInViewport();
});
