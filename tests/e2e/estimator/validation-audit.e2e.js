// The automatic validation and the audit trail as the user meets them: a project with a critical
// fault is marked on screen, the gate stops every print and export with its findings and lets a
// draft out only with the draft marks on paper and in the file names; once the fault is fixed the
// output is final with its verification code. Edits land in the audit trail with their effect on
// the total, the history downloads as CSV and is still there after the page is opened again.
import { test, expect } from '../fixtures.js';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { printPdf } from '../pdf.js';

const price = (k, n, s, h) => ({ k, n, s, h });

// A priced RAB of two sections (brick wall, ready-mixed concrete) whose wall still has volume 0.
function record(wall = 0) {
  return {
    set: { oh: 10, ppn: 11, proyek: 'Gudang <b>Timur</b>', lok: 'Kota Bandung', pj: 'Ani' },
    hsd: [
      price('L.01', 'Pekerja', 'OH', 120000), price('L.02', 'Tukang', 'OH', 150000), price('L.03', 'Kepala tukang', 'OH', 170000),
      price('L.04', 'Mandor', 'OH', 180000), price('M.0131', 'Beton ready mix f’c 17 MPa', 'm3', 1050000),
      price('M.0036', 'Bata merah', 'buah', 900), price('M.0134', 'Semen Portland', 'kg', 1650), price('M.0034', 'Pasir pasang', 'm3', 285000),
    ],
    rab: [
      { id: 'rbata', a: '3.6.1.3', v: wall, b: 'b1', u: 'Dinding bata =SUM(A1)' },
      { id: 'rbeton', a: '2.2.1.6.3', v: 2, b: 'b2', u: 'Lantai kerja' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }, { id: 'b2', n: 'Pekerjaan Beton' }],
  };
}

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const WALL_ZERO = 'Volume item I.1 “Dinding bata =SUM(A1)” belum dihitung (masih 0).';

async function open(page, app, rec) {
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, JSON.stringify(rec));
  await page.goto(`${app.origin}/legacy/index.html?token=${app.token}`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
}

/** Accepts the save dialog's suggested `name` and returns the written text. */
async function saved(page, app, name) {
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(dlg).toBeVisible({ timeout: 30_000 });
  await expect(dlg.getByLabel('Path berkas')).toHaveValue(join(app.home, name));
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toHaveText(`File ${name} disimpan.`, { timeout: 20_000 });
  return readFileSync(join(app.home, name), 'utf8');
}

async function typeVolume(page, row, text) {
  const vol = page.locator('tr.it', { hasText: row }).locator('.vol');
  await vol.click();
  await page.keyboard.press('Control+A');
  await vol.pressSequentially(text);
  await page.keyboard.press('Tab');
}

test('a critical fault blocks final output: the gate lists it, drafts are marked on screen, paper and file names; fixed, the output is final', async ({ app, cleanPage: page }) => {
  test.setTimeout(180_000);
  await open(page, app, record(0));
  await expect(page.locator('#hero .vsum')).toContainText('⛔ 1 kesalahan kritis');
  await expect(page.locator('#hero .vsum')).toContainText('dokumen final dikunci, hanya draf');

  await tab(page, 'RAB');
  await expect(page.locator('#view .vban')).toContainText('⛔ Hasil di tab ini belum valid. Ada 1 kesalahan kritis di data sebelumnya');

  // The gate before the CSV: the finding, then "Lihat dan perbaiki" cancels and opens the validation tab.
  await page.getByRole('button', { name: 'Ekspor CSV' }).click();
  const gate = page.getByRole('alertdialog', { name: 'Pemeriksaan otomatis sebelum ekspor CSV' });
  await expect(gate).toContainText('⛔ 1 kesalahan kritis.');
  await expect(gate).toContainText('DRAF – BELUM TERVALIDASI');
  await expect(gate).toContainText(WALL_ZERO);
  await gate.getByRole('button', { name: 'Lihat dan perbaiki' }).click();
  await expect(gate).toBeHidden();
  await expect(page.getByRole('dialog', { name: 'Simpan berkas' })).toHaveCount(0);
  await expect(page.locator('#view .vstat')).toContainText('⛔ 1 kesalahan kritis');
  await expect(page.locator('#view .vf.bad')).toContainText(WALL_ZERO);

  // Going on as a draft: the CSV says so in its name and first line.
  await tab(page, 'RAB');
  await page.getByRole('button', { name: 'Ekspor CSV' }).click();
  await gate.getByRole('button', { name: 'Lanjut sebagai DRAF' }).click();
  const csv = await saved(page, app, 'DRAF RAB.csv');
  expect(csv.startsWith('\ufeffDRAF - BELUM TERVALIDASI\n')).toBe(true);

  // The report on screen and on paper: the diagonal mark, the bar of every section, the footer.
  await tab(page, 'Laporan');
  await expect(page.locator('#view .lap-doc')).toHaveClass(/draft/);
  await expect(page.locator('#view .lsec[data-sec="rekap"] .dbar')).toHaveText('DRAF – BELUM TERVALIDASI: masih ada 1 kesalahan kritis. Jangan dipakai sebagai dokumen final.');
  await expect(page.locator('#view .stamp')).toHaveCount(0);
  const draftPdf = await printPdf(page);
  expect(draftPdf.text).toContain('DRAF – BELUM TERVALIDASI: masih ada 1 kesalahan kritis.');
  expect(draftPdf.text).toContain('Gudang <b>Timur</b> – DRAF BELUM TERVALIDASI');
  await page.getByRole('button', { name: 'Unduh laporan (siap cetak)' }).first().click();
  await page.getByRole('alertdialog', { name: 'Pemeriksaan otomatis sebelum mengunduh laporan' }).getByRole('button', { name: 'Lanjut sebagai DRAF' }).click();
  const draftHtml = await saved(page, app, 'DRAF Laporan RAB Gudang bTimurb.html');
  expect(String(draftHtml)).toContain('lap-doc');

  // Fixed: nothing critical is left, the report carries the verification code and no draft mark.
  await tab(page, 'RAB');
  await typeVolume(page, 'Dinding bata', '12,5');
  await expect(page.locator('#hero .vsum')).toContainText('✓ tidak ada kesalahan kritis');
  await expect(page.locator('#view .vban')).toHaveCount(0);
  await tab(page, 'Validasi & audit');
  await expect(page.locator('#view .vstat')).toContainText(/Kode verifikasi perhitungan: [0-9A-Z]{4}-[0-9A-Z]{3}/);
  const code = (await page.locator('#view .vcode b').innerText()).trim();
  await tab(page, 'Laporan');
  await expect(page.locator('#view .lap-doc')).not.toHaveClass(/draft/);
  await expect(page.locator('#view .dbar')).toHaveCount(0);
  await expect(page.locator('#view .stamp')).toHaveText(`Lolos pemeriksaan otomatis Tarumesa (input, integrasi, final) · kode verifikasi ${code}`);
  const pdf = await printPdf(page);
  expect(pdf.text).not.toContain('DRAF');
  expect(pdf.text).toContain(`verifikasi ${code}`);
});

test('edits land in the audit trail with their effect on the total, download as CSV and stay after reopening', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  await open(page, app, record(10));
  // A price and a volume changed in one burst: one entry, each change priced by its own effect.
  await tab(page, 'Harga dasar');
  const box = page.getByLabel('Harga M.0036', { exact: true });
  await box.click();
  await page.keyboard.press('Control+A');
  await box.pressSequentially('1000');
  await box.press('Tab');
  await tab(page, 'RAB');
  await typeVolume(page, 'Dinding bata', '12');
  await tab(page, 'Validasi & audit');
  const audit = page.locator('#view .aud');
  await expect(audit.locator('.aud-e')).toHaveCount(2, { timeout: 10_000 });
  const entry = audit.locator('.aud-e').first();
  await expect(entry.locator('summary')).toContainText('Harga Bata merah (M.0036); Volume I.1 Dinding bata =SUM(A1)');
  await entry.locator('summary').click();
  await expect(entry.locator('table')).toContainText('Dampak ke jumlah RAB');
  await expect(entry.locator('tr', { hasText: 'Harga: Bata merah (M.0036)' })).toContainText('Rp 900/buahRp 1.000/buah+Rp');
  await expect(entry.locator('.aud-tr')).toContainText(/^Penelusuran: Harga Bata merah \(M\.0036\) \+Rp[\d.]+; Volume I\.1 Dinding bata =SUM\(A1\) \+Rp[\d.]+\.$/);
  await expect(audit.locator('.aud-e').last()).toContainText('Titik awal pencatatan · total Rp');

  // The history as CSV: the columns, the start, both changes and the affected item; the
  // description that looks like a formula stays text.
  await audit.getByRole('button', { name: 'Ekspor riwayat (CSV)' }).click();
  const csv = await saved(page, app, 'Riwayat perhitungan Gudang bTimurb.csv');
  const lines = csv.split('\n');
  expect(lines[0]).toBe('\ufeff"Waktu","Jenis","Parameter","Sebelum","Sesudah","Dampak ke jumlah RAB (Rp)","Jumlah RAB sebelum","Jumlah RAB sesudah","Total sebelum","Total sesudah"');
  expect(csv).toContain('"Awal"');
  expect(csv).toContain('"Harga","Bata merah (M.0036)",900,1000,');
  expect(csv).toContain('"Volume","I.1 Dinding bata =SUM(A1)",10,12,');
  expect(csv).toContain('"Dampak","Item I.1 Dinding bata =SUM(A1) (harga satuan');

  // Opened again, the history is still there.
  await page.reload();
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await tab(page, 'Validasi & audit');
  await expect(page.locator('#view .aud .aud-e')).toHaveCount(2);
  await expect(page.locator('#view .aud')).toContainText('Tersimpan bersama proyek (2 catatan, maks. 150 terakhir).');

  // Cleared after asking, the history starts again from the current state.
  await page.getByRole('button', { name: 'Kosongkan riwayat' }).click();
  const ask = page.getByRole('alertdialog', { name: 'Kosongkan seluruh riwayat perhitungan proyek ini? Pencatatan dimulai lagi dari kondisi sekarang.' });
  await ask.getByRole('button', { name: 'Kosongkan' }).click();
  await expect(page.locator('#view .aud .aud-e')).toHaveCount(1);
  await expect(page.locator('#view .aud .aud-e')).toContainText('Titik awal pencatatan');
  await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).aud.L.length)).toBe(1);
});

test('the number fields refuse a minus sign and a text without digits, keeping the value before', async ({ app, cleanPage: page }) => {
  await open(page, app, record(10));
  await tab(page, 'RAB');
  const vol = page.locator('tr.it', { hasText: 'Dinding bata' }).locator('.vol');
  await vol.click();
  await page.keyboard.press('Control+A');
  await vol.pressSequentially('-5');
  await expect(vol).toHaveText('5');
  await expect(page.locator('.toast')).toHaveText('Angka negatif tidak diterima.');
  await page.keyboard.press('Tab');
  await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).rab[0].v)).toBe(5);

  // The row's volume in its details card: a text without digits is refused and 5 stays.
  await tab(page, 'Volume');
  const card = page.locator('#view details.vcard', { hasText: 'Dinding bata' });
  if (!(await card.getAttribute('open'))) await card.locator('summary').click();
  const box = card.locator('input[data-act="vd"]');
  await box.click();
  await page.keyboard.press('Control+A');
  await box.pressSequentially('abc');
  await box.press('Tab');
  await expect(page.locator('.toast')).toHaveText('“abc” bukan angka. Nilai sebelumnya dipertahankan.');
  await expect(box).toHaveValue('5');
  await expect(box).toHaveAttribute('title', '“abc” bukan angka. Nilai sebelumnya dipertahankan.');
  expect((await page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).rab[0].v))).toBe(5);
});
