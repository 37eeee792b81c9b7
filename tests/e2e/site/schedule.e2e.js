// The schedule tab as a user works in it: a template priced at a location gets its Gantt and
// S-curve; the start date puts dates on it; a crew chosen in the duration dialog moves the bar
// and the curve.
import { test, expect } from '../fixtures.js';
import { openSeeded, wallsRecord } from '../seeded.js';

test.describe.configure({ timeout: 150_000 });

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();

// The y of the S-curve's last point, and the chart's y of 100 %.
const curveEnd = (page) => page.locator('#view svg.kurva polyline.ks-line').evaluate((l) => Number(l.getAttribute('points').trim().split(' ').pop().split(',')[1]));
const Y100 = 12;

test('a template priced at a location: Gantt and S-curve up to 100 %, then a start date gives dates', async ({ app, cleanPage: page }) => {
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await page.goto(`${app.origin}/legacy/index.html`);
  const block = page.locator('section.isi');
  await expect(block.getByRole('heading', { name: 'Isi proyek' })).toBeVisible({ timeout: 30_000 });
  await block.getByRole('button', { name: 'Template: Rumah 1 lantai tipe 45' }).click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Isi harga' }).click();
  const panel = page.locator('details.hsd-auto');
  await panel.getByPlaceholder('mis. Timika, Bontang, Labuan').pressSequentially('MERAUKE');
  await panel.getByPlaceholder('mis. Timika, Bontang, Labuan').press('Enter');
  await page.getByRole('alertdialog').getByRole('button', { name: 'Isi Lokasi' }).click();
  await panel.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(page.locator('.toast')).toContainText('harga diisi otomatis untuk Kab. Merauke.');

  await tab(page, 'Jadwal & Kurva S');
  const view = page.locator('#view');
  await expect(view.locator('.jd-advice h2')).toHaveText('Saran aplikasi');
  await expect(view.locator('.jd-advice')).toContainText(/selesai dalam \d+ hari kerja \(± \d+ hari kalender, ± \d+ minggu\), dengan tenaga kerja paling banyak \d+ orang per hari\./);
  // The item table draws the rows on screen; its count tells how many items it holds.
  const items = Number((await view.locator('.lt-n').innerText()).split(' dari ')[1].split(' ')[0]);
  expect(items).toBeGreaterThan(60);
  await expect(view.locator('svg.gantt rect.gt-bar')).toHaveCount(items);
  expect(await curveEnd(page)).toBeCloseTo(Y100, 1);
  await expect(view.locator('.jd-cal')).toHaveText('Isi tanggal mulai agar jadwal, kurva S, dan laporan memakai tanggal dan bulan.');

  // a date is typed day first, whatever the computer's language
  await view.getByLabel('Tanggal mulai pelaksanaan (SPMK)').pressSequentially('5/1/2026');
  await view.getByLabel('Tanggal mulai pelaksanaan (SPMK)').press('Tab');
  await expect(view.locator('.jd-cal')).toContainText(/^Pelaksanaan 5 Januari 2026 s\.d\. \d+ \S+ 2026 \(\d+ hari kalender\)\. Hari Minggu tidak dihitung sebagai hari kerja\.$/);
  // The filter box keeps the items that match: the first item starts on the start date.
  await view.getByLabel('Saring pekerjaan').pressSequentially('pembersihan lahan');
  await expect(view.locator('.lt-n')).toHaveText(`1 dari ${items} pekerjaan`);
  await expect(view.locator('.jd-tbl tbody tr[data-i]')).toHaveCount(1);
  await expect(view.locator('.jd-tbl tbody tr[data-i]')).toContainText('5 Jan 2026');

  // The schedule reaches the RAB's totals and the summary header.
  await tab(page, 'RAB');
  await expect(page.locator('.tot')).toContainText(/Durasi total\s*\d+ hari kerja \(± \d+ hari kalender\)/);
});

// Two masonry walls of 50 m² in one section (0.3 OH Pekerja per m²: 15 person-days each).

test('a crew chosen in the duration dialog moves the bar and the curve; typed entries are kept', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, wallsRecord(50, 50));
  await tab(page, 'Jadwal & Kurva S');
  const view = page.locator('#view');
  const first = view.locator('.jd-tbl tbody tr[data-i]').first();
  await expect(first).toContainText('Dinding <b>gudang</b> A');
  const bar = view.locator('svg.gantt rect.gt-bar').first();
  const width0 = Number(await bar.getAttribute('width'));
  const curve0 = await view.locator('svg.kurva polyline.ks-line').getAttribute('points');
  const end0 = await first.locator('td').nth(9).innerText();

  await first.getByRole('button', { name: 'Analisa' }).click();
  const dlg = page.getByRole('dialog');
  await expect(dlg.locator('h2')).toHaveText('Analisa durasi: I.1 Dinding <b>gudang</b> A');
  await expect(dlg.locator('tr.b')).toContainText('(tenaga kunci)');
  await expect(dlg.getByRole('button', { name: 'Dipakai' })).toHaveCount(1);
  await dlg.locator('tr', { hasText: /^1 orang/ }).getByRole('button', { name: 'Pakai' }).click();
  await expect(dlg).toHaveCount(0);

  await expect(first.getByLabel('Tenaga kunci dipakai (orang)')).toHaveValue('1');
  await expect.poll(async () => Number(await bar.getAttribute('width'))).toBeGreaterThan(width0);
  expect(await first.locator('td').nth(9).innerText()).not.toBe(end0);
  expect(await view.locator('svg.kurva polyline.ks-line').getAttribute('points')).not.toBe(curve0);
  expect(await curveEnd(page)).toBeCloseTo(Y100, 1);

  // A manual duration typed key by key wins over the worker count and is stored.
  const dur = first.getByLabel('Durasi manual (hari)');
  await dur.pressSequentially('3');
  await dur.press('Tab');
  await expect(first.getByLabel('Tenaga kunci dipakai (orang)')).toHaveValue('');
  await expect(first.locator('td').nth(9)).toHaveText('3');
  await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).rab[0])).toMatchObject({ d: 3 });
  expect((await page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).rab[0])).n).toBeUndefined();

  // Contract mode: the status line follows the contract time typed key by key.
  await view.getByLabel('Cara menentukan durasi').selectOption('kontrak');
  await expect(view.locator('.jd-kt')).toHaveText('Isi waktu kontrak untuk menghitung jumlah tenaga yang dibutuhkan.');
  await expect(view.locator('.jd-advice h2')).toHaveText('Jadwal menyesuaikan waktu kontrak');
  const kt = view.getByLabel('Waktu pelaksanaan kontrak (hari kalender)');
  await kt.pressSequentially('60');
  await kt.press('Tab');
  await expect(view.locator('.jd-kt')).toHaveText('✓ Muat dalam waktu kontrak 60 hari kalender (51 hari kerja).');
  await view.getByLabel('Waktu pelaksanaan kontrak (hari kalender)').fill('1');
  await view.getByLabel('Waktu pelaksanaan kontrak (hari kalender)').press('Tab');
  await expect(view.locator('.jd-kt')).toContainText('✗ Tidak muat dalam 1 hari kalender walaupun tenaga ditambah.');
});
