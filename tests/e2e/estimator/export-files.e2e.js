// Exports from the estimator page in the serve mode: the workbook, the RAB CSV and the
// downloadable report go through the in-page save dialog and land on disk, where they are read
// back and compared with what the page shows.
import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import ExcelJS from 'exceljs';
import { test, expect } from '../fixtures.js';
import { passGate } from '../gate.js';

const price = (k, n, s, h) => ({ k, n, s, h });

// A small priced RAB of two sections from the shipped analyses (brick wall, ready-mixed concrete).
function seeded(proyek) {
  return JSON.stringify({
    set: { oh: 10, ppn: 11, rhs: 100, proyek, lok: 'Kota Bandung' },
    hsd: [
      price('L.01', 'Pekerja', 'OH', 120000), price('L.02', 'Tukang', 'OH', 150000), price('L.03', 'Kepala tukang', 'OH', 170000),
      price('L.04', 'Mandor', 'OH', 180000), price('M.0131', 'Beton ready mix f’c 17 MPa', 'm3', 1050000),
      price('M.0036', 'Bata merah', 'buah', 900), price('M.0134', 'Semen Portland', 'kg', 1650), price('M.0034', 'Pasir pasang', 'm3', 285000),
    ],
    rab: [
      { id: 'rbata', a: '3.6.1.3', v: 12.5, b: 'b1', u: 'Dinding bata, "lantai 1", as A-B' },
      { id: 'rbeton', a: '2.2.1.6.3', v: 2, b: 'b2' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }, { id: 'b2', n: 'Pekerjaan Beton' }],
  });
}

async function open(page, app, proyek) {
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, seeded(proyek));
  // the token lets the page's commands (dialog listing, file write) through
  await page.goto(`${app.origin}/legacy/index.html?token=${app.token}`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
}

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const rupiah = (text) => Number(text.replace(/[^\d-]/g, ''));

/** Answers the in-page save dialog: checks the suggested path, optionally types another, saves. */
async function saveAs(page, suggested, typed) {
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  // the workbook of a larger project takes a few seconds to build before the dialog opens
  await expect(dlg).toBeVisible({ timeout: 30_000 });
  const path = dlg.getByLabel('Path berkas');
  await expect(path).toHaveValue(suggested);
  if (typed) await path.fill(typed);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(dlg).toBeHidden();
}

test('workbook and RAB CSV from the RAB tab are saved through the dialog and agree with the page', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  await open(page, app, 'Rumah Tipe 45 / Blok A');
  await tab(page, 'RAB');
  const sub = rupiah(await page.locator('.t-sub').innerText());
  const total = rupiah(await page.locator('.t-total').innerText());
  const rounded = rupiah(await page.locator('.t-round').innerText());
  expect(rounded).toBeGreaterThan(0);

  // cancelling the dialog writes nothing
  await page.getByRole('button', { name: 'Ekspor Excel' }).click();
  await passGate(page, 'ekspor Excel');
  await page.getByRole('dialog', { name: 'Simpan berkas' }).getByRole('button', { name: 'Batal' }).click();
  await expect(page.getByRole('dialog', { name: 'Simpan berkas' })).toBeHidden();
  await expect(page.locator('.toast')).toHaveCount(0);

  const xlsxName = 'RAB Rumah Tipe 45 Blok A.xlsx';
  await page.getByRole('button', { name: 'Ekspor Excel' }).click();
  await passGate(page, 'ekspor Excel');
  await saveAs(page, join(app.home, xlsxName));
  await expect(page.locator('.toast')).toHaveText(`File ${xlsxName} disimpan.`, { timeout: 20_000 });

  const wb = new ExcelJS.Workbook();
  await wb.xlsx.readFile(join(app.home, xlsxName));
  expect(wb.worksheets.map((w) => w.name)).toEqual(['Rekap', 'RAB', 'Volume', 'HSP', 'AHSP', 'Harga dasar', 'Material', 'Tenaga kerja', 'Alat', 'Jadwal & Kurva S', 'Parameter', 'Info']);
  const lineValue = (ws, label, lc, vc) => {
    let v;
    ws.eachRow((row) => { if (row.getCell(lc).value === label) v = row.getCell(vc).value; });
    return v;
  };
  const rekap = wb.getWorksheet('Rekap');
  expect(Math.round(lineValue(rekap, 'Jumlah', 2, 3).result)).toBe(sub);
  expect(Math.round(lineValue(rekap, 'Total', 2, 3).result)).toBe(total);
  expect(lineValue(rekap, 'Dibulatkan', 2, 3)).toEqual({ formula: expect.stringMatching(/^ROUND\(C\d+,-3\)$/), result: rounded });
  expect(rekap.getCell('A2').value).toBe('Pekerjaan: Rumah Tipe 45 / Blok A');

  // the CSV: typed into another name, written with its byte-order mark
  await page.getByRole('button', { name: 'Ekspor CSV' }).click();
  await passGate(page, 'ekspor CSV');
  await saveAs(page, join(app.home, 'RAB.csv'), join(app.home, 'rab ekspor.csv'));
  await expect(page.locator('.toast')).toHaveText('File rab ekspor.csv disimpan.');
  const bytes = readFileSync(join(app.home, 'rab ekspor.csv'));
  expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  const lines = bytes.toString('utf8').slice(1).split('\n');
  expect(lines[0]).toBe('No,Kode AHSP,Uraian,Satuan,Volume,Harga satuan,Jumlah');
  expect(lines[1]).toBe('I,,"PEKERJAAN DINDING"');
  expect(lines[2]).toMatch(/^I\.1,3\.6\.1\.3,"Dinding bata, ""lantai 1"", as A-B",m2,12\.5,\d+,\d+$/);
  expect(lines.at(-1)).toBe(`,,,,,Total,${Math.round(total)}`);

  // a folder that does not exist: the write fails and the user is told why
  await page.getByRole('button', { name: 'Ekspor CSV' }).click();
  await passGate(page, 'ekspor CSV');
  await saveAs(page, join(app.home, 'RAB.csv'), join(app.home, 'tidak-ada', 'RAB.csv'));
  await expect(page.locator('.toast')).toContainText('File tidak bisa disimpan: ');
  expect(existsSync(join(app.home, 'tidak-ada'))).toBe(false);
});

test('the downloadable report is one page without scripts that shows the project name as text', async ({ app, cleanPage: page, browser }) => {
  test.setTimeout(120_000);
  const proyek = 'Gedung <i>Aula</i> </style> "Serba" & Guna';
  await open(page, app, proyek);
  await tab(page, 'Laporan');
  await page.getByRole('button', { name: 'Unduh laporan (siap cetak)' }).click();
  await passGate(page, 'mengunduh laporan');
  const name = 'Laporan RAB Gedung iAulai style Serba Guna.html';
  await saveAs(page, join(app.home, name));
  await expect(page.locator('.toast')).toHaveText(`File ${name} disimpan.`);

  const html = readFileSync(join(app.home, name), 'utf8');
  expect(html).toMatch(/^<!doctype html>\n<html lang="id">/);
  expect(html).toContain(`<meta http-equiv="Content-Security-Policy" content="default-src 'none'; img-src data:; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'">`);
  expect(html).not.toContain('<i>Aula</i>');
  expect(html).not.toMatch(/<script/i);
  expect(html.match(/<\/style>/g)).toHaveLength(1);
  // the page footer's rule carries the name, its "<" written as a CSS escape
  expect(html).toContain('content: "Gedung \\3c i>Aula\\3c /i> \\3c /style> Serba & Guna"');

  // opened on its own in a browser it shows the report with the name as plain text
  const ctx = await browser.newContext();
  const view = await ctx.newPage();
  await view.goto(`file://${join(app.home, name)}`);
  await expect(view).toHaveTitle('RAB Gedung iAulai style Serba Guna');
  await expect(view.locator('i', { hasText: 'Aula' })).toHaveCount(0);
  await expect(view.getByText('Rencana Anggaran Biaya').first()).toBeVisible();
  await expect(view.getByText(proyek).first()).toBeVisible();
  await ctx.close();
});

test('inside the program\'s shell the ribbon\'s workbook export goes through the shell\'s save dialog', async ({ app, cleanPage: page }) => {
  test.setTimeout(150_000);
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Rumah 1 lantai' }).click();
  await expect(page.locator('#ntree [data-go="rab"]')).toBeVisible({ timeout: 30_000 });
  const est = page.frameLocator('#legacy');
  await est.getByRole('alertdialog').getByRole('button', { name: 'Isi harga' }).click();
  await est.getByLabel('Lokasi proyek').selectOption({ index: 1 });
  // The project has no "Lokasi" yet: the estimator offers the chosen location's name.
  await est.getByRole('alertdialog').getByRole('button', { name: 'Isi Lokasi' }).click();
  await est.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await page.locator('#ntree [data-go="rab"]').click();
  const rounded = rupiah(await est.locator('.t-round').innerText());
  expect(rounded).toBeGreaterThan(0);

  // the ribbon's command opens the report tab and presses its workbook button
  await page.getByRole('toolbar', { name: 'Ribbon' }).getByRole('button', { name: 'Ekspor Excel berumus' }).click();
  // the gate's dialog is the estimator's own
  await passGate(est, 'ekspor Excel');
  const name = 'RAB Rumah Tinggal 1 Lantai Tipe 45.xlsx';
  // the dialog belongs to the shell's page, not to the estimator's frame
  await saveAs(page, join(app.home, name));
  await expect(est.locator('.toast')).toHaveText(`File ${name} disimpan.`, { timeout: 20_000 });
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.readFile(join(app.home, name));
  let got;
  wb.getWorksheet('Rekap').eachRow((row) => { if (row.getCell(2).value === 'Dibulatkan') got = row.getCell(3).value.result; });
  expect(got).toBe(rounded);
});

test('when the workbook library cannot be loaded the user is told and nothing is asked', async ({ app, page }) => {
  test.setTimeout(120_000);
  await page.route('**/vendor/exceljs.min.js', (r) => r.abort());
  await open(page, app, 'Rumah');
  await tab(page, 'RAB');
  await page.getByRole('button', { name: 'Ekspor Excel' }).click();
  await passGate(page, 'ekspor Excel');
  await expect(page.locator('.toast')).toHaveText('Modul Excel gagal dimuat. Periksa koneksi internet.');
  await expect(page.getByRole('dialog', { name: 'Simpan berkas' })).toHaveCount(0);
});
