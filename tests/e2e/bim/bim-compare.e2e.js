// A second version of a model: the "Perubahan" tab shows what is new, changed and gone; the
// validation tab shows the model's health, and a finding about an element picks it in 3-D. The
// workspace's CSV files and the volume back-up are saved after the check before an output, with
// their headers, byte-order mark and CR LF.
import { writeFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';
import { openBim, importFile } from './bim-page.js';
import { passGate } from '../gate.js';
import { house } from '../../fixtures/ifc/models.js';
import { ifcModel } from '../../fixtures/ifc/model.js';

const BOM = [0xef, 0xbb, 0xbf];
const PROBE = readFileSync(new URL('./v3d-probe.js', import.meta.url), 'utf8');
/** Pixels of the 3-D canvas that differ from its background (see v3d-probe.js). */
const pixels = (page) => page.evaluate(`${PROBE}; window.__v3d.pixels()`);

/** Answers the check (an empty estimate is a draft) and the save dialog; the written bytes. */
async function saved(page, app, name, action) {
  await passGate(page, action, { draft: true, role: 'dialog' });
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  const path = join(app.home, name);
  await expect(dlg.getByLabel('Path berkas')).toHaveValue(path, { timeout: 30_000 });
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast', { hasText: `File ${name} disimpan.` })).toBeVisible({ timeout: 20_000 });
  return readFileSync(path);
}

const lines = (bytes) => bytes.subarray(3).toString('utf8').split('\r\n');

test('a revised model shows its changes; the health and the validation CSV', async ({ app, cleanPage: page }) => {
  test.setTimeout(180_000);
  const bim = await openBim(page, app);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  await expect(bim.getByRole('tab', { name: 'Perubahan (0)' })).toBeVisible();
  await expect(page.locator('.toast').last()).toHaveText(/^rumah-dua-lantai\.ifc: 28 elemen, \d+ grup BOQ, kesehatan model baik, 10 elemen tanpa base quantities\.$/);

  const revised = join(app.home, 'rumah-revisi.ifc');
  writeFileSync(revised, house({ revised: true }));
  await importFile(page, bim, revised);
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  await bim.getByRole('tab', { name: 'Perubahan (4)' }).click();
  await expect(bim.getByText('Dibanding model sebelumnya rumah-dua-lantai.ifc')).toBeVisible();
  await expect(bim.locator('[data-n]')).toHaveText(['1 baru', '2 berubah', '1 hilang']);
  await expect(bim.locator('tr', { hasText: 'Kolom Praktis KP1' })).toContainText('Lantai 2');
  await expect(bim.locator('tr', { hasText: 'Dinding Belakang' })).toContainText('Basic Wall:Dinding Bata Ringan 10');
  await expect(bim.locator('tr', { hasText: 'Balok B1' })).toContainText('+0,12');
  await expect(bim.locator('tr', { hasText: 'Atap Genteng' })).toContainText('-0,75');
  // Something changed, so the change colours are on and the rest is faded; the box turns them off
  // and on again.
  const paint = bim.getByLabel('Perubahan model');
  await expect(paint).toBeChecked();
  await expect.poll(async () => (await pixels(page)).drawn, { timeout: 15_000 }).toBeGreaterThan(5000);
  const painted = (await pixels(page)).clear;
  await paint.uncheck();
  await expect(paint).not.toBeChecked();
  await expect.poll(async () => (await pixels(page)).clear).toBeGreaterThan(painted);
  const plain = (await pixels(page)).clear;
  await paint.check();
  await expect.poll(async () => (await pixels(page)).clear).toBeLessThan(plain);
  // The comparison is kept in the project file.
  await expect.poll(async () => {
    const e = (await app.invoke('project_entries', { prefix: 'bim' })).find((x) => x.key === 'diff');
    return e && JSON.parse(e.value)?.del;
  }, { timeout: 10_000 }).toEqual([{ k: 'Atap', t: 'Atap Genteng', n: 'Atap Genteng', st: 'Lantai 2', v: 0.75 }]);

  // The same file again: nothing changed.
  await importFile(page, bim, revised);
  await expect(bim.getByRole('tab', { name: 'Perubahan (0)' })).toBeVisible({ timeout: 30_000 });

  // Validation: the health and the findings, exported as CSV.
  await bim.getByRole('tab', { name: /^Validasi/ }).click();
  await expect(bim.getByText('Kesehatan model: baik')).toBeVisible();
  await bim.getByRole('button', { name: 'Ekspor laporan validasi' }).click();
  const bytes = await saved(page, app, 'validasi-ifc.csv', 'ekspor CSV');
  expect([...bytes.subarray(0, 3)]).toEqual(BOM);
  const rows = lines(bytes);
  expect(rows[0]).toBe('Tingkat,Kategori,Nama elemen,Lantai,Masalah,Saran,GlobalId');
  expect(rows.at(-1)).toBe('');
  expect(rows.length).toBeGreaterThan(2);
});

test('a finding about an element picks it in 3-D and zooms to it (also by keyboard); one about the whole model does nothing', async ({ app, cleanPage: page }) => {
  // Two walls that overlap and a column 12 m away, none with base quantities: a finding about the
  // whole model, and the overlap of the first wall.
  const m = ifcModel({ name: 'temuan.ifc' });
  const s = m.storey('Lantai 1', 0);
  m.element('IfcWall', { storey: s, name: 'Dinding Utara', box: [0, 0, 0, 4, 0.2, 3], material: 'Bata' });
  m.element('IfcWall', { storey: s, name: 'Dinding Sambung', box: [2, 0, 0, 4, 0.2, 3], material: 'Bata' });
  m.element('IfcColumn', { storey: s, name: 'Kolom Jauh', box: [12, 6, 0, 0.3, 0.3, 3], material: 'Beton' });
  const file = join(app.home, 'temuan.ifc');
  writeFileSync(file, m.text());
  const bim = await openBim(page, app);
  await importFile(page, bim, file, { replace: false });
  await expect(bim.locator('[data-count]')).toHaveText('3 elemen', { timeout: 30_000 });
  await bim.getByRole('tab', { name: 'Validasi (2)' }).click();
  await expect.poll(async () => (await pixels(page)).drawn, { timeout: 15_000 }).toBeGreaterThan(2000);
  const whole = await pixels(page);
  const panel = page.locator('#pbody');
  await expect(panel).toContainText('Elemen per lantai');

  // By keyboard: a BOQ group's row takes the focus and Enter makes it the active group; the finding's
  // row answers Enter as it answers a click.
  await bim.getByRole('tab', { name: /^BOQ/ }).click();
  await bim.locator('tr.bg', { hasText: 'Kolom' }).focus();
  await page.keyboard.press('Enter');
  await expect(bim.locator('tr.bg.act')).toHaveCount(1);
  await expect(bim.locator('tr.bg.act')).toContainText('Kolom');
  await expect(bim.locator('tr.bg.act')).toBeFocused();
  await bim.getByRole('tab', { name: 'Validasi (2)' }).click();
  await bim.locator('tr', { hasText: 'Tumpang tindih' }).focus();
  await page.keyboard.press('Enter');
  await expect(panel).toContainText('GlobalId');
  await expect(bim.locator('tr', { hasText: 'Tumpang tindih' })).toBeFocused();
  await expect(panel).toContainText('Dinding Utara');
  // In the selection colour, and the camera on it: the wall fills more of the view than the whole model did.
  await expect.poll(async () => (await pixels(page)).blue).toBeGreaterThan(whole.drawn);
  const picked = await pixels(page);

  await bim.locator('tr', { hasText: '(seluruh model)' }).click();
  await page.waitForTimeout(300);
  await expect(panel).toContainText('Dinding Utara');
  expect(await pixels(page)).toEqual(picked);
});

test("the BIM ribbon saves the BOQ CSV, the cutting list and the volume back-up", async ({ app, cleanPage: page }) => {
  test.setTimeout(180_000);
  const bim = await openBim(page, app);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  const ribbon = page.getByRole('toolbar', { name: 'Ribbon' });
  const command = async (label) => {
    await page.locator('[data-rtab="bim"]').click();
    await ribbon.getByRole('button', { name: label, exact: true }).click();
  };

  // Without a rebar detail there is no cutting list; with one for the ground-floor columns there is.
  await command('Daftar potong besi');
  await expect(page.locator('.toast', { hasText: 'Belum ada tulangan detail' })).toBeVisible();
  await bim.getByRole('button', { name: 'Rincian Kolom K1 30/30 · Lantai 1' }).click();
  await bim.getByLabel('Detail tulangan (jumlah, diameter, jarak)').check();
  await command('Daftar potong besi');
  let bytes = await saved(page, app, 'daftar-potong-besi.csv', 'ekspor CSV');
  expect([...bytes.subarray(0, 3)]).toEqual(BOM);
  let rows = lines(bytes);
  expect(rows[0]).toBe('Lantai,Pekerjaan,Tipe,Posisi,Diameter (mm),Panjang potong (m),Jumlah batang,Panjang total (m),Berat (kg)');
  expect(rows[1]).toMatch(/^Lantai 1,Kolom,K1 30\/30,(Sengkang|Tulangan pokok),/);
  // The title of the purchase summary holds a comma: quoted.
  expect(rows).toContain('"Rekap belanja per diameter (batang 12 m, sisa potong 5%)"');

  await command('Ekspor BOQ (CSV)');
  bytes = await saved(page, app, 'boq-ifc.csv', 'ekspor CSV');
  expect([...bytes.subarray(0, 3)]).toEqual(BOM);
  rows = lines(bytes);
  expect(rows[0]).toBe('Lantai,Pekerjaan,Tipe,Material,Jumlah elemen,Kode AHSP,Uraian AHSP,Jenis kuantitas,Kuantitas,Faktor,Volume,Satuan,Harga satuan,Jumlah harga,Sumber,Elemen tanpa nilai');
  expect(rows.filter((r) => r.startsWith('Lantai 2,Kolom,K1 30/30,Beton K-300,4,')).length).toBeGreaterThan(1);
  expect(rows.at(-1)).toBe('');

  await command('Back-up volume (cetak)');
  bytes = await saved(page, app, 'backup-volume-bim.html', 'mengunduh laporan');
  const html = bytes.toString('utf8');
  expect(html).toContain('<title>Perhitungan Volume dari Model BIM (Back-up Volume)</title>');
  expect(html).toContain('rumah-dua-lantai.ifc (IFC4, 28 elemen)');
  expect(html).toContain('DRAF - BELUM TERVALIDASI');
  expect(html).toContain('<h4>Daftar potong besi</h4>');
  expect(html).toMatch(/<img class="pic" alt="Gambar 3D grup 1" src="data:image\/jpeg;base64,/);
  for (const s of ['Dibuat oleh', 'Diperiksa oleh', 'Disetujui oleh']) expect(html).toContain(s);
});
