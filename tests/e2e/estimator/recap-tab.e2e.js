// The recap tab and the cover tab in a real browser: key figures, signature data and notes as
// the recapitulation prints them, the cross-checks, the cost composition, and loading a photo.
import { test, expect } from '../fixtures.js';
import { openSeeded, storedEstimate } from '../seeded.js';
import { DB_SRC } from '../shipped-data.js';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

function seeded(set = {}) {
  return storedEstimate({
    proyek: 'Rumah Bu Sari',
    set: { rhs: 1000, ...set },
    rab: [
      { id: 'r1', a: '3.6.1.3', v: 3, b: 'b1', u: 'Dinding lantai 1' },
      { id: 'r2', a: '3.6.1.3', v: 10, b: 'b1', u: 'Dinding lantai 2' },
      { id: 'r3', a: '2.2.1.5.4', v: 15, b: 'b2', u: 'Beton kolom' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }, { id: 'b2', n: 'Pekerjaan Beton' }],
  });
}

async function open(page, app, tabName, set) {
  await openSeeded(page, app, seeded(set));
  await page.locator('#tabs').getByRole('tab', { name: tabName, exact: true }).click();
}

test('recap: notes without their numbers, signature placeholders, unpriced warning, cross-checks and composition', async ({ app, cleanPage: page }) => {
  await open(page, app, 'Rekap');
  const view = page.locator('#view');
  // Some components of the concrete analysis have no price.
  await expect(view.locator('.rk-card').filter({ hasText: 'Komponen belum berharga' })).toContainText(/\d+ item/);
  await expect(view).toContainText('komponen terpakai belum berharga, jadi total RAB belum lengkap.');
  await expect(view.locator('.rk-card').filter({ hasText: 'Jumlah pekerjaan' })).toContainText('3 item');

  const recap = view.locator('.lsec[data-sec="rekap"]');
  await expect(recap.locator('.sign')).toContainText(`${'.'.repeat(26)}, ${'.'.repeat(28)}`);
  await expect(recap.locator('.sname')).toHaveText(`(${'.'.repeat(33)})`);
  await expect(recap.locator('.rnote .fill')).toHaveCount(3);

  await page.getByLabel('Catatan rekapitulasi (satu catatan per baris)').fill('1. Harga sudah termasuk PPN\n- Volume dari gambar');
  await page.getByLabel('Tempat').focus();
  await expect(recap.locator('.rnote li')).toHaveText(['Harga sudah termasuk PPN', 'Volume dari gambar']);
  await page.getByLabel('Tempat').fill('Merauke');
  await page.getByLabel('Nama penyusun').focus();
  await page.getByLabel('Nama penyusun').fill('Ir. Sari');
  await page.getByLabel('Jabatan').focus();
  await expect(recap.locator('.sign')).toContainText('Merauke, ');
  await expect(recap.locator('.sname b u')).toHaveText('Ir. Sari');
  await page.getByLabel('Kolom catatan di laporan').selectOption('tidak');
  await expect(recap.locator('.rnote')).toHaveCount(0);

  // Rounding step 1000: the overhead check passes and says the gap comes from rounding.
  const checks = view.locator('details.lk');
  await expect(checks.locator('summary')).toContainText('✓ semua cocok');
  await checks.locator('summary').click();
  await expect(checks.locator('tbody tr')).toHaveCount(7);
  await expect(checks.locator('tbody tr').nth(2)).toContainText('(selisih karena pembulatan harga satuan)');
  // The schedule spreads the whole RAB sum over its weeks.
  await expect(checks.locator('tbody tr').nth(6)).toContainText('Nilai yang dibagi di Kurva S = jumlah RAB (bobot 100%)');
  await expect(checks.locator('tbody tr').nth(6)).toContainText('✓');
  await expect(view.locator('.rk-card').filter({ hasText: 'Durasi pelaksanaan' })).toContainText(/\d+ hari kerja/);
  await expect(view.locator('.rk-card').filter({ hasText: 'Tenaga kerja puncak' })).toContainText(/\d+ orang\/hari/);

  const comp = view.locator('section').filter({ hasText: 'Komposisi biaya' }).locator('tbody tr');
  await expect(comp).toHaveCount(5);
  await expect(comp.last()).toContainText('100%');
  await expect(comp.nth(3)).toContainText('Biaya umum dan keuntungan 10%');
});

test('cover: layouts, a loaded photo shrunk into the record, and a file that is no image', async ({ app, cleanPage: page }) => {
  await open(page, app, 'Cover', { lok: 'Merauke', ta: '2026' });
  const view = page.locator('#view');
  await view.getByRole('button', { name: 'Formal instansi' }).click();
  await expect(view.getByRole('button', { name: 'Formal instansi' })).toHaveAttribute('aria-pressed', 'true');
  const big = view.locator('.cv-view .cover');
  await expect(big).toHaveAttribute('data-cvl', 'formal');
  await expect(big.locator('.cv-own')).toHaveCount(0);
  await expect(big).toContainText('TAHUN ANGGARAN');

  // A 4000 × 3000 picture made in the page, handed to the file box.
  const png = await page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 4000;
    c.height = 3000;
    const g = c.getContext('2d');
    g.fillStyle = '#3a7';
    g.fillRect(0, 0, 4000, 3000);
    const blob = await new Promise((r) => c.toBlob(r, 'image/png'));
    return [...new Uint8Array(await blob.arrayBuffer())];
  });
  await view.locator('#cv-file-foto').setInputFiles({ name: 'lokasi.png', mimeType: 'image/png', buffer: Buffer.from(png) });
  await expect(page.locator('.toast')).toHaveText('Foto proyek dipasang.');
  await expect(big.locator('.cv-foto img')).toHaveCount(1);
  const stored = await page.evaluate(() => new Promise((r) => setTimeout(() => r(JSON.parse(localStorage.getItem('rab-ahsp-v1')).img.foto), 700)));
  expect(stored.startsWith('data:image/jpeg;base64,')).toBe(true);
  const size = await page.evaluate((u) => new Promise((r) => { const i = new Image(); i.onload = () => r([i.width, i.height]); i.src = u; }), stored);
  expect(size).toEqual([1600, 1200]);
  await expect(view.getByRole('button', { name: 'Hapus foto' })).toBeVisible();

  await view.locator('#cv-file-logo').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: Buffer.from('bukan gambar') });
  await expect(page.locator('.toast')).toHaveText('File gambar tidak bisa dibaca. Gunakan JPG atau PNG.');

  await view.getByRole('button', { name: 'Hapus foto' }).click();
  await expect(big.locator('.cv-foto.ph')).toContainText('Foto / gambar proyek');
});

test('requirement tabs show their section; the equipment tab counts the analyses with equipment', async ({ app, cleanPage: page }) => {
  await open(page, app, 'Kebutuhan alat');
  const view = page.locator('#view');
  await expect(view).toContainText('(1 dari 2 analisa memuat alat)');
  await expect(view.locator('.lsec[data-sec="alat"] table.rt tbody tr').first()).toContainText('E.0043');
  await page.locator('#tabs').getByRole('tab', { name: 'Kebutuhan material', exact: true }).click();
  await expect(view.locator('.lsec[data-sec="mat"] tr.grp').first()).toContainText('SEMEN, AGREGAT, DAN AIR');
  await expect(view.locator('.lsec[data-sec="mat"]')).toContainText('Total biaya material');
  await page.locator('#tabs').getByRole('tab', { name: 'HSP', exact: true }).click();
  await expect(view.locator('.lsec[data-sec="hsp"] .rsrc')).toHaveText(`Sumber: ${DB_SRC.n} – ${DB_SRC.r}`);
  await expect(view.locator('.lsec[data-sec="hsp"] table.rt tbody tr')).toHaveCount(2);
});
