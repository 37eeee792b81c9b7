// The program names the reference data it really ships: the estimator's header, the report's
// source line, the basic-price note, the workbook's information sheet, the start page and "Tentang"
// say what the data files themselves hold.
import { join } from 'node:path';
import ExcelJS from 'exceljs';
import { test, expect } from '../fixtures.js';
import { passGate } from '../gate.js';
import { DB_SRC, DB_VERSION, IKK_SRC } from '../shipped-data.js';

const grouped = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
const OLD = /SE DJBK|47\/SE|2\.814|2026|IKK BPS 2025/;

const RECORD = JSON.stringify({
  set: { oh: 10, ppn: 11, proyek: 'Gudang Pak Rudi', loc: IKK_SRC.ref },
  hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 120000 }, { k: 'M.0036', n: 'Bata merah', s: 'buah', h: 900 }],
  rab: [{ id: 'rbata', a: '3.6.1.3', v: 10, b: 'b1' }],
  bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
});

test('the estimator, its report and its workbook name the shipped database and index edition', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, RECORD);
  await page.goto(`${app.origin}/legacy/index.html?token=${app.token}`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });

  const header = page.locator('#hdr');
  await expect(header.locator('#tagline')).toHaveText(`RAB dan estimasi biaya bangunan gedung berbasis ${DB_SRC.n}`);
  await expect(header.locator('.chips li').nth(0)).toHaveText(DB_SRC.r);
  await expect(header.locator('.chips li').nth(1)).toHaveText(`${grouped(DB_SRC.na)} analisa AHSP`);
  await expect(page).toHaveTitle(`Tarumesa Cipta Karya – Aplikasi RAB AHSP ${DB_SRC.y}`);
  await expect(header).not.toContainText(OLD);

  await page.locator('#tabs').getByRole('tab', { name: 'HSP', exact: true }).click();
  await expect(page.locator('.lsec[data-sec="hsp"] .rsrc')).toHaveText(`Sumber: ${DB_SRC.n} – ${DB_SRC.r}`);

  await page.locator('#tabs').getByRole('tab', { name: 'Harga dasar', exact: true }).click();
  await page.getByText('Harga dasar otomatis berdasarkan lokasi').click();
  await expect(page.locator('#view')).toContainText(`(${IKK_SRC.n} ${IKK_SRC.y}, ${IKK_SRC.ref} = 100)`);
  await expect(page.locator('#view')).not.toContainText(OLD);

  await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
  await page.getByRole('button', { name: 'Ekspor Excel', exact: true }).click();
  // Its basic prices are not all filled: the workbook goes out as a draft.
  await passGate(page, 'ekspor Excel', { draft: true });
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(dlg).toBeVisible({ timeout: 30_000 });
  const file = join(app.home, 'DRAF RAB Gudang Pak Rudi.xlsx');
  await expect(dlg.getByLabel('Path berkas')).toHaveValue(file);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toHaveText('File DRAF RAB Gudang Pak Rudi.xlsx disimpan.', { timeout: 20_000 });
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.readFile(file);
  let line = '';
  wb.getWorksheet('Info').eachRow((row) => { if (row.getCell(1).value === 'Aplikasi') line = row.getCell(2).value; });
  expect(line).toBe(`Tarumesa Cipta Karya – RAB berbasis ${DB_SRC.n} (${DB_SRC.r})`);
});

test('the start page and "Tentang" name the shipped database and the build', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  const line = page.locator('#start .shead p');
  await expect(line).toHaveText(`RAB berbasis ${DB_SRC.n} (${DB_SRC.r}) · database ${DB_VERSION}`);

  await page.getByRole('button', { name: 'File', exact: true }).click();
  await page.locator('#backstage').getByRole('button', { name: 'Tentang' }).click();
  const about = page.locator('#backstage table.kv');
  await expect(about.locator('tr', { hasText: 'Database AHSP' }).locator('td')).toHaveText(`${DB_VERSION} (${DB_SRC.n}, ${DB_SRC.r})`);
  await expect(about.locator('tr', { hasText: 'Modul aplikasi' }).locator('td'))
    .toHaveText(/^dibangun \d{4}-\d\d-\d\d \d\d\.\d\d UTC, sumber [0-9a-f]{12}$/);
  await expect(page.locator('#backstage')).not.toContainText('?');
});
