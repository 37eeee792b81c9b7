// The AHSP tab as a user works it: an own analysis with a basic component and a custom component,
// used in the RAB; the CSV template downloaded and imported back.
import { test, expect } from '../fixtures.js';
import { savedFile } from '../save-dialog.js';

async function openEstimator(page, app) {
  // The estimator page names no icon, so the browser asks for /favicon.ico on its own.
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await page.goto(`${app.origin}/legacy/index.html?token=${app.token}`);
  await expect(page.getByRole('tab', { name: 'AHSP' })).toBeVisible({ timeout: 20_000 });
}

test('an own analysis with a custom component prices a RAB row', async ({ app, cleanPage: page }) => {
  await openEstimator(page, app);
  await page.getByRole('tab', { name: 'AHSP' }).click();
  await page.getByRole('button', { name: 'Buat AHSP manual' }).click();

  const ed = page.getByRole('dialog', { name: 'AHSP manual' });
  await expect(ed.getByLabel('Uraian pekerjaan')).toBeFocused();
  await expect(ed.getByLabel('Kode')).toHaveValue('AM.001');
  await ed.getByLabel('Uraian pekerjaan').fill('Galian manual <b>uji</b>');
  await ed.getByLabel('Satuan', { exact: true }).first().fill('m3');

  // a basic component found by its name, then refused a second time
  const find = ed.getByPlaceholder('Cari upah, bahan, atau alat (mis. semen, tukang, molen)');
  await find.fill('pekerja');
  await ed.getByRole('option').filter({ hasText: 'L.01' }).first().click();
  await expect(find).toHaveValue('');
  await expect(ed.getByLabel('Koefisien L.01')).toBeFocused();
  await ed.getByLabel('Koefisien L.01').fill('0,75');
  await find.fill('L.01');
  await ed.getByRole('option').filter({ hasText: 'L.01' }).first().click();
  await expect(ed.getByRole('alert')).toHaveText('Komponen L.01 sudah ada di AHSP ini.');

  // a custom component made on the spot
  const nw = ed.locator('.ae-new');
  await nw.getByRole('button', { name: 'Tambah' }).click();
  await expect(ed.getByRole('alert')).toHaveText('Isi uraian dan satuan komponen baru.');
  await nw.getByLabel('Uraian').fill('Besi ulir D13');
  await nw.getByLabel('Satuan').fill('kg');
  await nw.getByLabel('Harga (Rp)').pressSequentially('14500');
  await expect(nw.getByLabel('Harga (Rp)')).toHaveValue('14.500');
  await nw.getByLabel('Koefisien').fill('2');
  await nw.getByRole('button', { name: 'Tambah' }).click();
  await expect(ed.getByLabel('Koefisien Kost-1')).toHaveValue('2');
  // labour has no price yet: 2 × 14.500 = 29.000, with 10 % BU&K 31.900
  await expect(ed.locator('.ae-tot')).toHaveText('Jumlah Rp 29.000 + BU&K 10% = Rp 31.900');
  await ed.getByRole('button', { name: 'Simpan AHSP' }).click();
  await expect(ed).toBeHidden();

  // the tab shows the user scope with the new analysis; its text stays text
  await expect(page.getByRole('button', { name: 'AHSP manual (1)' })).toHaveAttribute('aria-pressed', 'true');
  const block = page.locator('details.ab', { hasText: 'AM.001' });
  await expect(block.locator('summary')).toContainText('Galian manual <b>uji</b>');
  await expect(block.locator('summary')).toContainText('Rp 31.900');
  await block.locator('summary').click();
  await expect(block).toContainText('Harga satuan pekerjaan');

  // editing a coefficient keeps the block open and updates the price: 3 × 14.500 × 1,1 = 47.850
  await block.getByLabel('Koefisien Kost-1').fill('3');
  await block.getByLabel('Koefisien Kost-1').press('Tab');
  await expect(page.locator('details.ab', { hasText: 'AM.001' })).toHaveAttribute('open', '');
  await expect(page.locator('details.ab', { hasText: 'AM.001' }).locator('summary')).toContainText('Rp 47.850');

  // use it in the RAB through the picker
  await page.getByRole('tab', { name: 'RAB' }).click();
  await page.getByRole('button', { name: '+ Tambah item pekerjaan' }).first().click();
  await page.getByPlaceholder('Cari: pengecoran kolom 20 mpa').fill('galian manual');
  await page.getByRole('option').filter({ hasText: 'AM.001' }).first().click();
  const row = page.locator('tr.it').first();
  await expect(row.getByRole('button', { name: /AM\.001/ })).toBeVisible();
  await expect(row).toContainText('Rp 47.850');

  // the price survives a reload
  await page.waitForTimeout(700);
  await page.reload();
  await page.getByRole('tab', { name: 'RAB' }).click();
  await expect(page.locator('tr.it').first()).toContainText('Rp 47.850');

  // deleting the analysis removes its row at once
  await page.getByRole('tab', { name: 'AHSP' }).click();
  await page.getByRole('button', { name: /^AHSP manual/ }).click();
  await page.locator('details.ab', { hasText: 'AM.001' }).locator('summary').click();
  await page.getByRole('button', { name: 'Hapus AHSP ini' }).click();
  await expect(page.getByText('Belum ada AHSP manual.', { exact: false })).toBeVisible();
  await page.getByRole('tab', { name: 'RAB' }).click();
  await expect(page.locator('tr.it')).toHaveCount(0);
});

test('the CSV template downloads and imports as one analysis', async ({ app, cleanPage: page }) => {
  await openEstimator(page, app);
  await page.getByRole('tab', { name: 'AHSP' }).click();
  const { path, bytes } = await savedFile(page, app, page.getByRole('button', { name: 'Unduh templat CSV' }), 'templat-ahsp.csv');
  expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  expect(bytes.toString('utf8').slice(1).split(/\r?\n/)[0]).toBe('kode_ahsp,uraian,satuan,kode_komponen,koefisien,divisi');

  await page.locator('input[type=file][data-act="ahsp-imp"]').setInputFiles(path);
  await expect(page.locator('.toast')).toContainText('1 AHSP diimpor.');
  await page.getByRole('button', { name: /^AHSP manual/ }).click();
  const block = page.locator('details.ab', { hasText: 'A.01' });
  await expect(block.locator('summary')).toContainText('Galian tanah biasa');
  await block.locator('summary').click();
  await expect(block.locator('tbody tr')).toHaveCount(2);
  await expect(block.getByLabel('Koefisien L.04')).toHaveValue('0,025');

  // a file naming a component that has no price entry says so
  await page.locator('input[type=file][data-act="ahsp-imp"]').setInputFiles({
    name: 'lain.csv', mimeType: 'text/csv',
    buffer: Buffer.from('kode_ahsp;uraian;satuan;kode_komponen;koefisien\nB.01;Uji;m2;X.404;1\n'),
  });
  await expect(page.locator('.toast')).toContainText('Komponen belum ada harganya: X.404');
});

test('the search box keeps focus while typing; the list holds every analysis', async ({ app, cleanPage: page }) => {
  await openEstimator(page, app);
  await page.getByRole('tab', { name: 'AHSP' }).click();
  await expect(page.locator('#ahsp-info')).toHaveText(/^([\d.]+) dari \1 AHSP\. Format CSV/);
  // Only the blocks on screen are drawn; the last analysis is reached by scrolling.
  expect(await page.locator('details.ab').count()).toBeLessThan(100);
  const keys = await page.evaluate(async () => (await import('./view/long-table.js')).table('ahsp').keys());
  const [, count] = (await page.locator('#ahsp-info').textContent()).match(/^([\d.]+) dari/);
  expect(keys.length).toBe(Number(count.replace(/\./g, '')));
  const last = keys[keys.length - 1];
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await expect(page.locator(`details.ab[data-k="${last}"]`)).toBeVisible();
  await page.evaluate(() => window.scrollTo(0, 0));
  const q = page.getByPlaceholder('Cari di database AHSP');
  await q.pressSequentially('pasangan bata');
  await expect(q).toBeFocused();
  await expect(q).toHaveValue('pasangan bata');
  await expect(page.locator('details.ab').first().locator('summary')).toContainText(/bata/i);
  await page.locator('details.ab').first().locator('summary').click();
  await expect(page.locator('details.ab').first().getByRole('button', { name: 'Salin jadi AHSP manual' })).toBeVisible();
});
