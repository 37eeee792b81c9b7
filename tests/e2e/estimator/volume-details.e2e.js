// The volume tab as a user works in it: detail lines with a subtraction, a pasted schedule from a
// modelling program, the guide's example line, and the direct-input choice kept across a reload.
import { test, expect } from '../fixtures.js';
import { openSeeded, storedEstimate, workingRecord } from '../seeded.js';

// The full reference database loads with every page; give a busy machine time.
test.describe.configure({ timeout: 120_000 });

// The wall row's unit price is Rp 270.300,8.
const seeded = (row = {}) => storedEstimate({
  proyek: 'Rumah Bu Sari',
  rab: [{ id: 'rdinding', a: '3.6.1.3', v: 0, b: 'b1', u: 'Dinding bata lantai 1', ...row }],
  bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
});

async function open(page, app, record = seeded()) {
  await openSeeded(page, app, record);
  await page.locator('#tabs').getByRole('tab', { name: 'Volume', exact: true }).click();
}

const stored = async (page) => (await workingRecord(page)).rab[0];

test('detail lines, a pasted schedule and the RAB sheet follow each other', async ({ app, cleanPage: page }) => {
  await open(page, app);
  const card = page.locator('details.vcard').first();
  await expect(card.locator('summary')).toContainText('I.1');
  await expect(card.locator('summary')).toContainText('Input langsung');
  await card.locator('summary').click();
  await card.getByRole('button', { name: 'Rincian perhitungan' }).click();

  await expect(card.locator('.vg')).toContainText('Pasangan dinding');
  await expect(card.locator('.vg')).toContainText('Luas = Panjang dinding × Tinggi dinding − pintu/jendela');
  const line = (j) => card.locator(`tr[data-j="${j}"]`);
  await line(0).getByLabel('Keterangan / lokasi').fill('Dinding as A');
  await line(0).getByLabel('Jumlah').fill('2');
  await line(0).getByLabel('Panjang').fill('4.5');
  await line(0).getByLabel('Tinggi/tebal').fill('3');
  await expect(line(0).locator('.bvv')).toHaveText('27');
  await line(0).getByLabel('Tinggi/tebal').blur();
  await expect(line(0).getByLabel('Panjang')).toHaveValue('4,5');

  await card.getByRole('button', { name: 'Tambah baris', exact: true }).click();
  await expect(line(1).getByLabel('Keterangan / lokasi')).toBeFocused();
  await page.keyboard.type('Pintu P1');
  await line(1).getByLabel('Jumlah').fill('1');
  await line(1).getByLabel('Panjang').fill('0,9');
  await line(1).getByLabel('Tinggi/tebal').fill('2,1');
  await line(1).getByLabel('Kurangi').check();
  await expect(card.locator('.vsum')).toHaveText('25,11');
  await expect(card.locator('.vmode')).toHaveText('Rincian perhitungan, 2 baris');

  await card.getByRole('button', { name: 'Tempel dari software 3D/Excel' }).click();
  const dlg = page.getByRole('dialog', { name: /Tempel volume dari software model 3D/ });
  await expect(dlg.locator('.pst-prev')).toContainText('Belum ada data yang ditempel.');
  await dlg.getByRole('textbox', { name: 'Tabel volume' }).fill(
    'Type\tCount\tArea\nDinding B <i>luar</i>\t1\t3.24 m2\nDinding C\t2\t1,5 m2\nTotal\t3\t4.74 m2\n');
  await expect(dlg.getByLabel('Kolom volume')).toHaveValue('2');
  await expect(dlg.getByLabel('Kolom keterangan')).toHaveValue('0');
  await expect(dlg.locator('.pst-prev tbody tr')).toHaveCount(2);
  await expect(dlg.locator('.pst-prev')).toContainText('Dinding B <i>luar</i>');
  await expect(dlg.locator('.pst-st')).toHaveText('2 baris, total 4,74 m2. Baris berjudul total diabaikan.');
  await dlg.getByLabel('Kolom volume').selectOption('0');
  await expect(dlg.locator('.pst-prev')).toContainText('Tidak ada angka volume di kolom yang dipilih.');
  await dlg.getByLabel('Kolom volume').selectOption('2');
  await dlg.getByRole('button', { name: 'Tambahkan ke rincian' }).click();
  await expect(dlg).toBeHidden();
  await expect(page.getByRole('status').filter({ hasText: 'baris volume ditambahkan' })).toHaveText('2 baris volume ditambahkan.');
  await expect(card.locator('.vsum')).toHaveText('29,85');
  await expect(card.locator('tr[data-j="2"]').getByLabel('Vol. langsung')).toHaveValue('3,24');

  // The sheet shows the computed volume and the amount follows: 270.300,8 × 29,85.
  await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
  const row = page.locator('tr.it').first();
  await expect(row.locator('.vol')).toHaveText('29,85');
  await expect(row).toContainText('Rp 8.068.479');
  await expect(row.getByRole('button', { name: 'Rincian (4)' })).toBeVisible();
  await expect.poll(async () => (await stored(page)).v).toBe(29.85);
  // A left cell keeps its input form in the record too.
  expect((await stored(page)).bv[0]).toMatchObject({ d: 'Dinding as A', n: '2', p: '4,5', t: '3', k: 0 });
});

test('the example line of the guide, and a direct-input choice that survives a reload', async ({ app, cleanPage: page }) => {
  await open(page, app);
  const card = page.locator('details.vcard').first();
  await card.locator('summary').click();
  await card.getByRole('button', { name: 'Rincian perhitungan' }).click();
  await card.getByRole('button', { name: 'Tambah baris contoh' }).click();
  await expect(card.locator('tr[data-j]')).toHaveCount(1);
  await expect(card.locator('tr[data-j="0"]').getByLabel('Keterangan / lokasi')).toHaveValue('Dinding bata as A (contoh, ganti dengan ukuran Anda)');
  await expect(card.locator('.vsum')).toHaveText('30');

  await card.getByRole('button', { name: 'Input langsung' }).click();
  await expect(card.getByLabel(/^Volume \(m2\)/)).toHaveValue('30');
  await card.getByLabel(/^Volume \(m2\)/).fill('1.250');
  await card.getByLabel('Sumber / catatan (opsional)').fill('model 3D');
  await expect(card.locator('.vsum')).toHaveText('1.250');
  await expect(card.locator('.vmode')).toHaveText('Input langsung · model 3D');
  await expect.poll(async () => (await stored(page)).v).toBe(1250);

  await page.reload();
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await page.locator('#tabs').getByRole('tab', { name: 'Volume', exact: true }).click();
  const again = page.locator('details.vcard').first();
  await expect(again.locator('.vmode')).toHaveText('Input langsung · model 3D');
  await expect(again.locator('.vsum')).toHaveText('1.250');
  const row = await stored(page);
  expect(row.bv).toHaveLength(1);

  // Back to the lines: they are shown again and the volume is recomputed from them.
  await again.locator('summary').click();
  await again.getByRole('button', { name: 'Rincian perhitungan' }).click();
  await expect(again.locator('.vsum')).toHaveText('30');

  // Deleting a line leaves the focus on the line that moved up, so a second press is deliberate.
  await again.getByRole('button', { name: 'Tambah baris', exact: true }).click();
  await page.keyboard.type('Kolom');
  await again.locator('tr[data-j="1"]').getByLabel('Jumlah').fill('4');
  await again.getByRole('button', { name: 'Tambah baris', exact: true }).click();
  await again.locator('tr[data-j="2"]').getByLabel('Jumlah').fill('5');
  await expect(again.locator('.vsum')).toHaveText('39');
  await again.locator('tr[data-j="1"]').getByRole('button', { name: 'Hapus baris' }).click();
  await expect(again.locator('.vsum')).toHaveText('35');
  await expect(again.locator('tr[data-j="1"]').getByRole('button', { name: 'Hapus baris' })).toBeFocused();
});

test('stored detail numbers show with a decimal comma, whatever way they were written', async ({ app, cleanPage: page }) => {
  await open(page, app, seeded({ vm: 'r', bv: [{ d: 'Dinding as B', n: 2, p: '3.24', l: '', t: '1.234,5' }] }));
  const card = page.locator('details.vcard').first();
  await card.locator('summary').click();
  const line = card.locator('tr[data-j="0"]');
  await expect(line.getByLabel('Jumlah')).toHaveValue('2');
  await expect(line.getByLabel('Panjang')).toHaveValue('3,24');
  await expect(line.getByLabel('Tinggi/tebal')).toHaveValue('1234,5');
  await expect(line.locator('.bvv')).toHaveText('7.999,56');
});
