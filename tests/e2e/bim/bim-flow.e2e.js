// "Dari model IFC (BIM)" on the start page as a user goes through it: the model's open dialog comes
// at once (cancelling leaves an empty project to work in), the sample model, "Kirim ke RAB", the
// automatic prices at a location, and a RAB whose total is the sum of its lines as the screen shows
// them. A cancelled reading, or a broken IFCZIP chosen in the flow, leaves nothing of the model. The
// ribbon's BIM tab runs the workspace's operations: sending and the BOQ export where the user is,
// the others on the BIM page.
import { writeFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test, expect } from '../fixtures.js';
import { startFromModel, chooseFile, openSample, slowWasm } from './bim-page.js';
import { passGate } from '../gate.js';
import { house } from '../../fixtures/ifc/models.js';
import { zip } from '../../fixtures/ifc/zip.js';

// The full reference database and the model reader on a busy machine.
test.describe.configure({ timeout: 180_000 });

const SAMPLE = fileURLToPath(new URL('../../../ui/contoh/rumah-dua-lantai.ifc', import.meta.url));

/** A figure as the estimator shows it: "Rp 1.234.567,89", "12,5". */
const figure = (text) => Number(String(text).replace(/Rp\s*/, '').replace(/\./g, '').replace(',', '.').trim());
const current = (bar) => bar.locator('[aria-current="step"]');

/**
 * The description, volume, unit price and amount of the RAB sheet's item rows, read while scrolling
 * down the sheet with the wheel (a long sheet draws only the rows near the screen).
 */
async function sheetLines(page, est, n) {
  const seen = new Map();
  await est.locator('tr.it').first().hover();
  for (let k = 0; k < 100 && seen.size < n; k++) {
    const part = await est.locator('tr.it').evaluateAll((trs) => trs.map((tr) => [tr.dataset.i, {
      what: tr.cells[1].innerText, vol: tr.querySelector('.vol').innerText, unit: tr.cells[5].innerText, amount: tr.cells[6].innerText,
    }]));
    for (const [i, cells] of part) seen.set(i, cells);
    await page.mouse.wheel(0, 300);
    await page.waitForTimeout(50);
  }
  return seen;
}

test('from the start page, the sample model becomes a priced RAB whose total is the sum of its lines', async ({ app, cleanPage: page }) => {
  const { bim, bar } = await startFromModel(page, app);
  // Cancelling the file leaves an empty project on the BIM page, with the flow still offered.
  await page.getByRole('dialog', { name: 'Buka berkas' }).getByRole('button', { name: 'Batal' }).click();
  await expect(bim.getByRole('heading', { name: 'Impor model IFC menjadi BOQ' })).toBeVisible();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan');
  await expect(current(bar)).toContainText('Buka model IFC');

  await bar.getByRole('button', { name: 'Model contoh', exact: true }).click();
  await expect(current(bar)).toContainText('Periksa grup BOQ', { timeout: 60_000 });
  await expect(bar).toContainText('rumah-dua-lantai.ifc · 28 elemen');
  // The project takes the model's name.
  await expect(page.locator('#docTitle')).toHaveText('Rumah Tinggal Dua Lantai — belum disimpan');

  await bar.getByRole('button', { name: /Kirim ke RAB/ }).click();
  const send = page.getByRole('dialog', { name: 'Kirim ke RAB' });
  await send.getByRole('button', { name: 'Kirim', exact: true }).click();
  await expect(current(bar)).toContainText('Harga otomatis per lokasi', { timeout: 20_000 });
  const lines = Number((await bar.getByRole('button', { name: /Kirim ke RAB/ }).locator('small').textContent()).split(' ')[0]);
  expect(lines).toBeGreaterThan(20);
  await expect(bar.locator('[data-flow-total]')).toHaveText('Rp 0');

  // The automatic prices: the estimator's own panel, opened on "Harga dasar".
  await bar.getByRole('button', { name: /Harga otomatis per lokasi/ }).click();
  const est = page.frameLocator('#legacy');
  const panel = est.locator('details.hsd-auto');
  await expect(panel).toHaveAttribute('open', '');
  const place = panel.getByPlaceholder('mis. Timika, Bontang, Labuan');
  await place.pressSequentially('MERAUKE');
  await place.press('Enter');
  await est.getByRole('alertdialog').getByRole('button', { name: 'Isi Lokasi' }).click();
  await panel.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(current(bar)).toContainText('Lihat total RAB', { timeout: 20_000 });
  await expect(bar.getByRole('button', { name: /Harga otomatis per lokasi/ })).toContainText('Kab. Merauke');

  // The RAB as the user reads it: every line is volume × unit price in whole rupiah, the lines add up
  // to "Jumlah", and "Jumlah" with its PPN is the total that the flow and the status bar show.
  await bar.getByRole('button', { name: /Lihat total RAB/ }).click();
  const sheet = await sheetLines(page, est, lines);
  expect(sheet.size).toBe(lines);
  let sum = 0;
  for (const line of sheet.values()) {
    const [vol, unit, amount] = [figure(line.vol), figure(line.unit), figure(line.amount)];
    expect(unit, line.what).toBeGreaterThan(0);
    expect(Math.abs(vol * unit - amount), line.what).toBeLessThanOrEqual(0.5);
    sum += amount;
  }
  const tot = est.getByLabel('Total RAB');
  const sub = figure(await tot.locator('.t-sub').textContent());
  const ppnRate = figure((await tot.locator('.t-ppn').locator('xpath=..').locator('span').textContent()).replace(/[^\d,]/g, ''));
  const ppn = figure(await tot.locator('.t-ppn').textContent());
  const total = figure(await tot.locator('.t-total').textContent());
  expect(sum).toBe(sub);
  expect(Math.abs(sub * (ppnRate / 100) - ppn)).toBeLessThanOrEqual(0.5);
  expect(Math.abs(sub + ppn - total)).toBeLessThanOrEqual(1);
  expect(total).toBeGreaterThan(0);
  await expect(bar.locator('[data-flow-total]')).toHaveText(await tot.locator('.t-total').textContent());
  await expect(page.locator('#status .stot')).toHaveText(`Total ${await tot.locator('.t-total').textContent()}`);

  // From a RAB row of the model back to its group: the property panel offers it for the row in
  // focus, and the row's own context menu leads there.
  await est.getByLabel('Saring item RAB').pressSequentially('Lantai kerja');
  const row = est.locator('tr.it', { hasText: 'Lantai kerja' }).first();
  await row.getByLabel('Uraian pekerjaan').click();
  await expect(page.locator('#pbody').getByRole('button', { name: 'Tunjukkan di model 3D' })).toBeVisible();
  await row.locator('td.no').click({ button: 'right' });
  await est.getByRole('menu').getByRole('menuitem', { name: 'Tunjukkan di model 3D' }).click();
  await expect(bim).toBeVisible();
  await expect(bim.getByRole('group', { name: /^Rincian / })).toBeVisible();
  await expect(page.locator('#status')).toContainText('BIM · Model 3D & BOQ');

  // Closing the guide leaves the project as it is.
  await bar.getByRole('button', { name: 'Tutup panduan' }).click();
  await expect(bar).toBeHidden();
  await expect(page.locator('#status .stot')).toHaveText(`Total ${await tot.locator('.t-total').textContent()}`);
});

test('a cancelled reading and a broken IFCZIP in the flow leave an empty, working project', async ({ app, cleanPage: page }) => {
  const bad = join(app.home, 'rusak.ifczip');
  writeFileSync(bad, zip([{ name: 'rumah.ifc', data: house(), csize: 1e8 }]));
  await slowWasm(page, 3000);
  const { bim, bar } = await startFromModel(page, app);
  await chooseFile(page, SAMPLE);
  // The reading shows its progress on the BIM page and in the bar; "Batal" ends it.
  const progress = bim.getByRole('status', { name: 'Membaca model IFC' });
  await expect(progress).toBeVisible();
  await expect(current(bar)).toContainText('Membaca model…');
  await progress.getByRole('button', { name: 'Batal' }).click();
  await expect(page.locator('.toast').last()).toHaveText('Pembacaan IFC dibatalkan.');
  await expect(current(bar)).toContainText('Buka model IFC');
  await expect(current(bar)).not.toContainText('Membaca');

  await bar.getByRole('button', { name: /^Buka model IFC/ }).click();
  await chooseFile(page, bad);
  const alert = page.getByRole('dialog', { name: 'IFCZIP tidak bisa dibuka' });
  await expect(alert).toContainText('Arsip ZIP rusak');
  await alert.getByRole('button', { name: 'Tutup' }).click();

  await expect(bim.getByRole('heading', { name: 'Impor model IFC menjadi BOQ' })).toBeVisible();
  await expect(current(bar)).toContainText('Buka model IFC');
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan');
  // Nothing of the model reached the project file.
  expect(await app.invoke('project_entries', { prefix: 'bim' })).toEqual([]);
  expect((await app.invoke('project_get_blob', { ns: 'bim', key: 'ifc' }))?.length || 0).toBe(0);
  // The estimator works on: the project's name typed in the panel becomes its title.
  await page.locator('#ntree [data-go="rab"]').click();
  await expect(page.frameLocator('#legacy').locator('#addb')).toBeVisible();
  const name = page.locator('#pbody').getByLabel('Nama proyek');
  await name.fill('');
  await name.pressSequentially('Gudang');
  await name.press('Enter');
  await expect(page.locator('#docTitle')).toHaveText('Gudang — belum disimpan');
});

test('the ribbon\'s BIM tab: send and the BOQ export stay where the user is, the others show the BIM page', async ({ app, cleanPage: page }) => {
  const bim = await openSample(page, app);
  await page.locator('#ntree [data-go="rab"]').click();
  await expect(bim).toBeHidden();
  await page.locator('[data-rtab="bim"]').click();
  const ribbon = page.getByRole('toolbar', { name: 'Ribbon' });
  const button = (name) => ribbon.getByRole('button', { name, exact: true });
  for (const name of ['Impor IFC', 'Model 3D & BOQ', 'Kirim ke RAB', 'Ekspor BOQ (CSV)', 'Back-up volume (cetak)',
    'Daftar potong besi', 'Laporan validasi', 'Pandangan awal 3D']) await expect(button(name), name).toBeEnabled();

  await button('Kirim ke RAB').click();
  const send = page.getByRole('dialog', { name: 'Kirim ke RAB' });
  await expect(send).toBeVisible();
  await expect(bim).toBeHidden();
  await send.getByRole('button', { name: 'Batal' }).click();

  await button('Ekspor BOQ (CSV)').click();
  await passGate(page, 'ekspor CSV', { draft: true, role: 'dialog' });
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(dlg.getByLabel('Path berkas')).toHaveValue(join(app.home, 'boq-ifc.csv'), { timeout: 30_000 });
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast', { hasText: 'File boq-ifc.csv disimpan.' })).toBeVisible({ timeout: 20_000 });
  expect(readFileSync(join(app.home, 'boq-ifc.csv')).subarray(3).toString('utf8')).toMatch(/^Lantai,Pekerjaan,Tipe,/);
  await expect(bim).toBeHidden();

  await button('Laporan validasi').click();
  await expect(bim).toBeVisible();
  await expect(bim.getByRole('tab', { name: /^Validasi/ })).toHaveAttribute('aria-selected', 'true');
  await expect(button('Model 3D & BOQ')).toHaveClass(/\bon\b/);

  await page.locator('#ntree [data-go="rab"]').click();
  await button('Impor IFC').click();
  await expect(bim).toBeVisible();
  await page.getByRole('dialog', { name: 'Buka berkas' }).getByRole('button', { name: 'Batal' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen');
});
