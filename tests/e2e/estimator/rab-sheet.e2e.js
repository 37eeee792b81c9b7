// The RAB sheet as a long table and as an estimator works in it: only the rows on screen are in
// the page, yet scrolling, the filter box, printing and the keyboard reach every row.
import { test, expect } from '../fixtures.js';
import { openSeeded, storedEstimate, workingRecord } from '../seeded.js';

function sheet(rows, sections = 4) {
  const bag = Array.from({ length: sections }, (_, i) => ({ id: `b${i}`, n: `Pekerjaan ${i + 1}` }));
  const rab = Array.from({ length: rows }, (_, i) => ({
    id: `r${i}`, a: '3.6.1.3', v: i + 1, b: `b${Math.floor((i * sections) / rows)}`, u: i % 100 === 7 ? `Kusen jati ${i + 1}` : `Dinding nomor ${i + 1}`,
  }));
  return storedEstimate({ proyek: 'Gedung Panjang', rab, bag });
}

async function openSheet(page, app, record) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await openSeeded(page, app, record);
  await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
}

const stored = workingRecord;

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

test('refused input, delete with undo, copy and paste between sections, duplicate, the own context menu', async ({ app, cleanPage: page }) => {
  await openSheet(page, app, sheet(4, 2));
  const row = (n) => page.locator('tr.it', { hasText: `Dinding nomor ${n}` }).first();
  const status = page.locator('.toast');

  // Text that is not a number is refused with a message; the volume stays as it was.
  await row(1).locator('.vol').click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('abc');
  await page.keyboard.press('Enter');
  await expect(status).toHaveText('“abc” bukan angka. Isi volume dengan angka, mis. 12,5.');
  await expect(row(1).locator('.vol')).toHaveText('1');
  expect((await stored(page)).rab[0].v).toBe(1);

  // Delete: the notice names the item and offers undo; undo says what it undid.
  await row(2).getByRole('button', { name: 'Hapus item' }).click();
  await expect(status).toContainText('Item “Dinding nomor 2” dihapus.');
  await expect(page.locator('tr.it')).toHaveCount(3);
  await status.getByRole('button', { name: 'Urungkan' }).click();
  await expect(status).toHaveText('Diurungkan: hapus item “Dinding nomor 2”.');
  await expect(page.locator('tr.it')).toHaveCount(4);
  await expect.poll(async () => (await stored(page)).rab.map((r) => r.id)).toEqual(['r0', 'r1', 'r2', 'r3']);

  // Copy row 1 (section 1) from the context menu, paste it under row 4 (section 2).
  await row(1).locator('.ru').click({ button: 'right' });
  const menu = page.getByRole('menu');
  await expect(menu.getByRole('menuitem').first()).toBeFocused();
  await menu.getByRole('menuitem', { name: /Salin baris/ }).click();
  await expect(menu).toBeHidden();
  await row(4).locator('td.no').click({ button: 'right' });
  await page.getByRole('menu').getByRole('menuitem', { name: /Tempel di bawah/ }).click();
  await expect(status).toContainText('1 item ditempel.');
  await expect.poll(async () => (await stored(page)).rab.map((r) => [r.u, r.b])).toEqual([
    ['Dinding nomor 1', 'b0'], ['Dinding nomor 2', 'b0'], ['Dinding nomor 3', 'b1'], ['Dinding nomor 4', 'b1'], ['Dinding nomor 1', 'b1'],
  ]);
  expect(new Set((await stored(page)).rab.map((r) => r.id)).size).toBe(5);

  // Select rows 3 and 4 by their numbers, duplicate them with Ctrl+D; undo takes both back.
  await row(3).locator('td.no').click();
  await row(4).locator('td.no').click({ modifiers: ['Shift'] });
  await expect(page.locator('tr.it[aria-selected="true"]')).toHaveCount(2);
  await page.keyboard.press('Control+d');
  await expect(status).toContainText('2 item diduplikat.');
  await expect.poll(async () => (await stored(page)).rab.map((r) => r.u)).toEqual([
    'Dinding nomor 1', 'Dinding nomor 2', 'Dinding nomor 3', 'Dinding nomor 4', 'Dinding nomor 3', 'Dinding nomor 4', 'Dinding nomor 1',
  ]);
  await status.getByRole('button', { name: 'Urungkan' }).click();
  await expect(status).toHaveText('Diurungkan: duplikat 2 item.');
  await expect.poll(async () => (await stored(page)).rab.length).toBe(5);

  // Escape closes the menu without doing anything.
  await row(1).locator('.ru').click({ button: 'right' });
  await page.keyboard.press('Escape');
  await expect(page.getByRole('menu')).toHaveCount(0);
  expect((await stored(page)).rab.length).toBe(5);
});

test('a picked item gets a short work name and the cursor in its volume; "Ganti" names the item replaced', async ({ app, cleanPage: page }) => {
  await openSheet(page, app, sheet(1, 1));
  await page.locator('tr.sec').getByRole('button', { name: '+ Tambah item pekerjaan' }).click();
  const picker = page.getByRole('dialog', { name: 'Pilih item AHSP' });
  await page.keyboard.type('pasangan bata merah 1 batu 1:4');
  await picker.locator('.pick-item', { hasText: '3.6.1.3' }).first().click();
  const added = page.locator('tr.it').nth(1);
  await expect(added.locator('.ru')).toHaveText(/^Dinding Bata Merah Tebal 1 Batu/);
  await expect(added.locator('.vol')).toBeFocused();
  // Typed at once, nothing lost: the volume is replaced by what is typed.
  await page.keyboard.type('12,5');
  await page.keyboard.press('Enter');
  await expect.poll(async () => (await stored(page)).rab.map((r) => r.v)).toEqual([1, 12.5]);

  await page.locator('tr.it').first().locator('button.code').click();
  await expect(picker).toContainText('Mengganti analisa item: 3.6.1.3 · “Dinding nomor 1”');
  await page.keyboard.press('Escape');
});

test('in a work area as narrow as the window of 1440 with both side panels, "Jumlah" and subtotals show; No and Uraian stay on sideways scroll', async ({ app, cleanPage: page }) => {
  await openSheet(page, app, sheet(3, 1));
  // 1440 minus the navigator (232), the property panel (288) and their splitters.
  await page.setViewportSize({ width: 912, height: 900 });
  const inView = async (loc) => {
    const b = await loc.boundingBox();
    return b.x >= 0 && b.x + b.width <= 912;
  };
  expect(await inView(page.locator('.rab thead th', { hasText: 'Jumlah' }))).toBe(true);
  expect(await inView(page.locator('tr.sub td.num'))).toBe(true);
  expect(await inView(page.locator('tr.it').first().getByRole('button', { name: 'Hapus item' }))).toBe(true);
  expect(await inView(page.locator('tr.sec').getByRole('button', { name: '+ Tambah item pekerjaan' }))).toBe(true);
  const desc = page.locator('tr.it').first().locator('.ru');
  const no = page.locator('tr.it').first().locator('td.no');
  const before = [(await no.boundingBox()).x, (await desc.boundingBox()).x];
  await page.locator('.xsw').evaluate((w) => { w.scrollLeft = 300; });
  await expect.poll(async () => [(await no.boundingBox()).x, (await desc.boundingBox()).x]).toEqual(before);
  expect(await page.locator('.xsw').evaluate((w) => w.scrollLeft)).toBeGreaterThan(0);
});
