// A project made from the "r1" template, saved as a project file, replaced by a blank project and
// brought back by importing the file (in UTF-16, as some editors save it).
import { test, expect } from '../fixtures.js';
import { savedFile } from '../save-dialog.js';

const R1 = 'Rumah Tinggal 1 Lantai Tipe 45';

test('template, project file out, blank project, project file in', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  // The estimator page names no icon, so the browser asks for /favicon.ico on its own.
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await page.goto(`${app.origin}/legacy/index.html?token=${app.token}`);
  const block = page.locator('section.isi');
  await expect(block.getByRole('heading', { name: 'Isi proyek' })).toBeVisible({ timeout: 20_000 });

  // a fresh project has no rows: nothing is asked before the template replaces it; all prices
  // are 0, so automatic prices are offered
  await block.getByRole('button', { name: 'Template: Rumah 1 lantai tipe 45' }).click();
  const offer = page.getByRole('alertdialog');
  await expect(offer).toContainText('Harga dasar proyek ini masih kosong, sehingga RAB akan bernilai Rp 0.');
  await offer.getByRole('button', { name: 'Batal' }).click();
  await expect(page.locator('.toast')).toHaveText(`Template “${R1}” dibuat. Volume adalah contoh, sesuaikan dengan gambar kerja Anda.`);
  await expect(page.getByRole('tab', { name: 'RAB' })).toHaveAttribute('aria-selected', 'true');
  // The sheet draws only the rows on screen; as printed it has every row.
  await page.emulateMedia({ media: 'print' });
  await expect(page.locator('tr.sec')).toHaveCount(12);
  await expect(page.locator('tr.it')).toHaveCount(71);
  await expect(page.locator('tr.sec').first()).toContainText('I');
  await expect(page.locator('tr.sec').last().locator('td').first()).toHaveText('XII');
  await page.emulateMedia({ media: 'screen' });
  await expect(page.locator('tr.it').first().getByLabel('Uraian pekerjaan')).toHaveText('Pembersihan lahan dan pengupasan permukaan tanah');
  await expect(page.locator('tr.it').first().getByLabel('Volume')).toHaveText('100');

  // the project file
  await page.getByRole('tab', { name: 'Proyek & pengaturan' }).click();
  const text = (await savedFile(page, app, page.getByRole('button', { name: 'Simpan file proyek', exact: true }),
    'Proyek RAB Rumah Tinggal 1 Lantai Tipe 45.json')).bytes.toString('utf8');
  const saved = JSON.parse(text);
  expect([saved.app, saved.ver, saved.rab.r.length]).toEqual(['rab-ahsp', 1, 71]);

  // a blank project over a project with rows asks first
  await block.getByRole('button', { name: 'Kosongkan (mulai dari nol)' }).click();
  const q = page.getByRole('alertdialog');
  await expect(q).toContainText('Isi proyek di file ini akan diganti.');
  await q.getByRole('button', { name: 'Ganti isi' }).click();
  await expect(page.locator('.toast')).toHaveText('Proyek baru dibuat.');
  await expect(page.locator('#set-proyek')).toHaveValue('Proyek baru');

  // a file that is not a project file changes nothing
  const input = block.locator('input[type=file]');
  await input.setInputFiles({ name: 'catatan.json', mimeType: 'application/json', buffer: Buffer.from('{"app":"lain"}') });
  await expect(page.locator('.toast')).toHaveText('File ini bukan file proyek RAB.');
  await expect(page.locator('#set-proyek')).toHaveValue('Proyek baru');

  // nor does a project file with a wrong type deep inside
  const spoiled = { ...saved, rab: { ...saved.rab, r: [{ ...saved.rab.r[0], bv: [null] }] } };
  await input.setInputFiles({ name: 'rusak.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(spoiled)) });
  await expect(page.locator('.toast')).toHaveText('File proyek ini rusak: isian “rab.r[0].bv[0]” seharusnya objek, ternyata null. Proyek tidak diubah.');
  await expect(page.locator('#set-proyek')).toHaveValue('Proyek baru');

  // the saved file in UTF-16 with its byte-order mark brings the project back
  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
  await input.setInputFiles({ name: 'proyek-utf16.json', mimeType: 'application/json', buffer: utf16 });
  await expect(page.locator('.toast')).toHaveText(`Proyek “${R1}” diimpor dan dibuka.`);
  await expect(page.locator('#set-proyek')).toHaveValue(R1);
  await page.getByRole('tab', { name: 'RAB' }).click();
  await expect(page.locator('.lt-n')).toHaveText('71 dari 71 item');
});
