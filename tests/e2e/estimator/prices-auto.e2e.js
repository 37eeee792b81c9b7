// The tab "Harga dasar" as a user works in it: choosing the project location, automatic prices
// with a manual price kept and overwritten, the reference prices, and the price list CSV.
import { test, expect } from '../fixtures.js';
import { savedFile } from '../save-dialog.js';
import { IKK_SRC } from '../shipped-data.js';

const IKK_NAME = `${IKK_SRC.n} ${IKK_SRC.y}`;

// The full reference database loads with every page; give a busy machine time.
test.describe.configure({ timeout: 120_000 });

// A small house-like RAB with no prices yet: a brick wall (3.6.1.3) and ready-mixed concrete.
function seeded() {
  return JSON.stringify({
    dbv: 'lama',
    set: { oh: 10, ppn: 11, proyek: 'Rumah tinggal' },
    hsd: [],
    rab: [
      { id: 'rbata', a: '3.6.1.3', v: 10, b: 'b1' },
      { id: 'rbeton', a: '2.2.1.6.3', v: 2, b: 'b2' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }, { id: 'b2', n: 'Pekerjaan Beton' }],
  });
}

async function open(page, app) {
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, seeded());
  await page.goto(`${app.origin}/legacy/index.html?token=${app.token}`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
}

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const notice = (page) => page.locator('.toast');
const priceBox = (page, code) => page.getByRole('textbox', { name: `Harga ${code}`, exact: true });

test('a location, automatic prices and a manual price kept or overwritten; the RAB follows', async ({ app, cleanPage: page }) => {
  await open(page, app);
  await tab(page, 'Harga dasar');
  await expect(page.getByRole('button', { name: 'Terpakai di RAB (8)' })).toHaveAttribute('aria-pressed', 'true');
  await expect(page.getByText('8 dari 8 komponen belum berharga')).toBeVisible();

  const panel = page.locator('details.hsd-auto');
  await expect(panel.locator('summary')).toHaveText('Harga dasar otomatis berdasarkan lokasi · belum dipilih · 0 harga otomatis');
  await panel.locator('summary').click();
  await expect(panel.getByRole('button', { name: 'Terapkan harga otomatis' })).toBeDisabled();
  await panel.getByPlaceholder('mis. Timika, Bontang, Labuan').fill('MERAUKE');
  await expect(panel.locator('#loc-hint')).toHaveText('1 lokasi cocok – tekan Enter untuk memilih yang teratas');
  await panel.getByPlaceholder('mis. Timika, Bontang, Labuan').press('Enter');
  await expect(panel.locator('summary')).toContainText('Kab. Merauke · IKK 139,06');
  await expect(panel).toHaveAttribute('open', '');
  // the project's "Lokasi" is still empty: filling it is offered
  const offer = page.getByRole('alertdialog');
  await expect(offer).toHaveText(/“Lokasi” proyek masih kosong\. Isi dengan “Kab\. Merauke”\?/);
  await offer.getByRole('button', { name: 'Isi Lokasi' }).click();
  await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).set.lok)).toBe('Kab. Merauke');

  await panel.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(notice(page)).toContainText('harga diisi otomatis untuk Kab. Merauke.');
  await expect(priceBox(page, 'M.0134')).toHaveValue('2.100');
  await expect(priceBox(page, 'L.01')).toHaveValue('194.700');
  const semen = page.locator('tr', { has: priceBox(page, 'M.0134') });
  await expect(semen.locator('.badge.auto')).toHaveText(`Harga acuan × ${IKK_NAME} Kab. Merauke (139,06) ÷ 100`);
  await expect(semen).toContainText('otomatis');
  await expect(page.getByText('0 dari 8 komponen belum berharga')).toBeVisible();

  await tab(page, 'RAB');
  await expect(page.locator('tr.it').first()).toContainText('Rp 443.036');

  // A manual price survives the next location unless overwriting is ticked.
  await tab(page, 'Harga dasar');
  await priceBox(page, 'M.0134').fill('2000');
  await priceBox(page, 'M.0134').press('Tab');
  // The panel stays open after a location was chosen.
  await page.locator('details.hsd-auto select[data-act="loc"]').selectOption('Kota Surabaya');
  // "Lokasi" is filled now: no second offer
  await page.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(page.getByRole('alertdialog')).toHaveCount(0);
  await expect(notice(page)).toHaveText(/^\d+ harga diisi otomatis untuk Kota Surabaya\.\n1 harga manual tidak ditimpa\.$/);
  await expect(priceBox(page, 'M.0134')).toHaveValue('2.000');
  await expect(priceBox(page, 'L.01')).toHaveValue('140.000');
  await expect(page.locator('tr', { has: priceBox(page, 'M.0134') }).locator('.badge.est')).toHaveText('Estimasi');

  await page.getByLabel('Timpa juga harga yang saya isi manual').check();
  // "Lokasi" is filled now: no second offer
  await page.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(page.getByRole('alertdialog')).toHaveCount(0);
  await expect(notice(page)).toHaveText(/^\d+ harga diisi otomatis untuk Kota Surabaya\.$/);
  await expect(priceBox(page, 'M.0134')).toHaveValue('1.500');

  await tab(page, 'RAB');
  await expect(page.locator('tr.it').first()).toContainText('Rp 312.781,70');

  // The choice and the prices are stored.
  const rec = () => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')));
  await expect.poll(async () => (await rec()).set.loc).toBe('Kota Surabaya');
  await expect.poll(async () => (await rec()).hsd.find((e) => e.k === 'M.0134')).toMatchObject({ h: 1500, a: 1 });
});

test('reference corrections, own sources, removal of automatic prices and the price list CSV', async ({ app, cleanPage: page }) => {
  await open(page, app);
  await tab(page, 'Harga dasar');
  await page.locator('details.hsd-auto summary').click();
  // A location outside the table with its own index: 1.500 × 105,2 / 100 = 1.578 → 1.600.
  await page.locator('details.hsd-auto select[data-act="loc"]').selectOption('_lain');
  await page.getByRole('textbox', { name: 'IKK lokasi' }).fill('105,2');
  await page.getByRole('textbox', { name: 'IKK lokasi' }).press('Tab');
  await expect(page.locator('details.hsd-auto summary')).toContainText('Lokasi lain · IKK 105,2');
  await page.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(notice(page)).toContainText('harga diisi otomatis untuk lokasi lain.');
  await expect(priceBox(page, 'M.0134')).toHaveValue('1.600');
  await expect(page.locator('tr', { has: priceBox(page, 'M.0134') }).locator('.badge.auto'))
    .toHaveText(`Harga acuan × ${IKK_NAME} lokasi proyek (105,2) ÷ 100`);

  await page.locator('details.hsd-auto select[data-act="loc"]').selectOption('Kota Surabaya');
  // declining the offer leaves "Lokasi" empty
  await page.getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
  await page.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(priceBox(page, 'M.0134')).toHaveValue('1.500');
  expect(await page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).set.lok)).toBeUndefined();

  await page.getByRole('button', { name: /^Lihat \/ ubah harga acuan \(\d+ jenis\)$/ }).click();
  const dlg = page.getByRole('dialog', { name: 'Harga acuan (IKK 100)' });
  const semenRef = page.getByRole('textbox', { name: 'Harga acuan Semen Portland (kg)' });
  // Typed key by key, the grouping runs as the user types, and what is stored is what was typed.
  await semenRef.fill('');
  await semenRef.pressSequentially('150000');
  await expect(semenRef).toHaveValue('150.000');
  await expect(dlg.locator('tr', { has: semenRef }).locator('.loc')).toHaveText('Rp 150.000');
  await semenRef.fill('');
  await semenRef.pressSequentially('1600');
  await expect(semenRef).toHaveValue('1.600');
  await expect(dlg.locator('tr', { has: semenRef }).locator('.loc')).toHaveText('Rp 1.600');
  await dlg.getByRole('button', { name: 'Selesai' }).click();
  await expect(priceBox(page, 'M.0134')).toHaveValue('1.500');
  await page.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(priceBox(page, 'M.0134')).toHaveValue('1.600');

  const semen = page.locator('tr', { has: priceBox(page, 'M.0134') });
  await semen.getByPlaceholder('keterangan sendiri (opsional)').fill('Toko Bangunan Jaya, <b>Mei</b>');
  await semen.getByPlaceholder('keterangan sendiri (opsional)').press('Tab');
  await expect(semen.locator('.badge.own')).toHaveText('Toko Bangunan Jaya, <b>Mei</b>');
  // The redraw leaves the focus in the same row, where Tab took it.
  await expect(page.getByRole('button', { name: 'Hapus M.0134' })).toBeFocused();

  await page.getByRole('button', { name: /^Hapus \d+ harga otomatis$/ }).click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Hapus' }).click();
  await expect(priceBox(page, 'M.0134')).toHaveValue('0');
  await expect(page.getByText('8 dari 8 komponen belum berharga')).toBeVisible();

  const csv = 'kode;uraian;satuan;harga\nM.0134;"Semen Portland ""Tiga Roda""";kg;Rp 1.725\n;tanpa kode;kg;5\nBARU-1;Batu alam, andesit;m2;250.000\n';
  await page.locator('input[data-act="csv-in"]').setInputFiles({ name: 'hspk-2026.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
  await expect(notice(page)).toHaveText('2 harga diimpor.');
  await expect(priceBox(page, 'M.0134')).toHaveValue('1.725');
  await expect(semen.locator('.badge.own')).toHaveText('Toko Bangunan Jaya, <b>Mei</b>');
  await page.getByRole('button', { name: /^Semua database/ }).click();
  await page.getByRole('searchbox', { name: 'Cari upah, bahan, atau alat' }).fill('andesit');
  await expect(page.locator('tr[data-i]')).toHaveCount(1);
  await expect(page.locator('tr[data-i] .badge.own')).toHaveText('Impor daftar harga (CSV): hspk-2026.csv');
  await expect(page.getByText('dengan pencarian “andesit”: 1 komponen tampil.')).toBeVisible();

  const text = (await savedFile(page, app, page.getByRole('button', { name: 'Ekspor daftar harga (CSV)' }), 'harga-dasar.csv')).bytes.toString('utf8');
  expect(text.startsWith('\uFEFFkode,uraian,satuan,harga\n')).toBe(true);
  expect(text).toContain('\nM.0134,"Semen Portland ""Tiga Roda""",kg,1725\n');
  expect(text).toContain('\nBARU-1,"Batu alam, andesit",m2,250000');

  // An entry no analysis uses can be deleted; one in use cannot.
  await page.locator('tr[data-i]').getByRole('button', { name: 'Hapus BARU-1' }).click();
  await expect(page.getByText('Tidak ada komponen yang cocok dengan saringan.')).toBeVisible();
  await page.getByRole('button', { name: '× Hapus saringan' }).click();
  await page.getByRole('searchbox', { name: 'Cari upah, bahan, atau alat' }).fill('M.0134');
  await page.locator('tr[data-i]').getByRole('button', { name: 'Hapus M.0134' }).click();
  await expect(notice(page)).toContainText('M.0134 masih dipakai di AHSP');
});
