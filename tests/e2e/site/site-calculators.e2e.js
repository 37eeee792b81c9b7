// The site calculators from a row's volume card: typed dimensions become detail lines and the
// row's volume, lines typed by hand stay, and everything is there again after a reload.
import { test, expect } from '../fixtures.js';
import { openSeeded } from '../seeded.js';

test.describe.configure({ timeout: 120_000 });

const HAND = { d: 'Besi stek diukur di lapangan', n: '', p: '', l: '', t: '', v: '5', k: 0 };

function record() {
  return {
    dbv: 'lama',
    set: { oh: 10, ppn: 11, proyek: 'Rumah <i>Pak</i> Budi' },
    hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 }],
    ahsp: [{ k: 'CATK', n: 'Pengecatan kayu dengan cat minyak', s: 'm2', d: '', u: 1, c: [{ k: 'L.01', q: 0.1 }] }],
    rab: [
      { id: 'rbesi', a: '2.2.1.1.3', v: 5, vm: 'r', bv: [HAND], b: 'b1', u: 'Pembesian balok <b>B1</b>' },
      { id: 'rbek', a: '2.2.1.3.2', v: 0, b: 'b1', u: 'Bekisting sloof' },
      { id: 'rcat', a: 'CATK', v: 0, b: 'b1', u: 'Cat kayu kuda-kuda' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Struktur' }],
  };
}

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).rab);

async function volumeCard(page, n) {
  await page.locator('#tabs').getByRole('tab', { name: 'Volume', exact: true }).click();
  const card = page.locator('details.vcard').nth(n);
  if (!(await card.evaluate((d) => d.open))) await card.locator('summary').click();
  return card;
}

test('the rebar calculator on a beam row writes its lines and the volume; hand lines stay; a reload keeps it', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, record());
  let card = await volumeCard(page, 0);
  await card.locator('.vbody > .tbar').getByRole('button', { name: 'Hitung pembesian' }).click();
  const dlg = page.getByRole('dialog', { name: /Hitung kebutuhan pembesian/ });
  await expect(dlg).toContainText('Pembesian balok <b>B1</b>');
  await expect(dlg).toContainText('Pekerjaan ini untuk diameter < 12 mm.');
  await dlg.getByLabel('Keterangan').pressSequentially('Balok B1 <lantai 1>');
  await dlg.getByLabel('Panjang per elemen (m)').pressSequentially('6');
  // 4 bars of 6,24 m Ø10 and 41 stirrups of 0,53 m Ø8.
  await expect(dlg.locator('.kalk-det table').first()).toContainText('sengkang 41 bh/elemen × 0,530 m');
  await expect(dlg.locator('.kalk-tot')).toHaveText('Total: 23,96 kg');
  await expect(dlg.locator('.kalk-sk svg')).toContainText('15 × 20 cm');
  // A second element typed key by key with a decimal comma: a 2,3 m beam with stirrups at 10 cm.
  await dlg.getByLabel('Tambah elemen').selectOption({ label: 'Balok / kolom / sloof / ring balk' });
  await dlg.getByLabel('Panjang per elemen (m)').pressSequentially('2,3');
  await dlg.getByLabel('Jarak sengkang (cm)').fill('');
  await dlg.getByLabel('Jarak sengkang (cm)').pressSequentially('10');
  await expect(dlg.locator('.kalk-det table').first()).toContainText('sengkang 24 bh/elemen');
  await dlg.getByRole('button', { name: 'Simpan ke volume' }).click();
  await expect(page.locator('.toast')).toHaveText(/^Pembesian [\d.,]+ kg dimasukkan ke volume\.$/);

  const lines = card.locator('tbody tr[data-j]');
  await expect(lines).toHaveCount(3);
  await expect(lines.nth(0).getByLabel('Keterangan / lokasi')).toHaveValue(HAND.d);
  await expect(lines.nth(1).getByLabel('Keterangan / lokasi')).toHaveValue('Balok B1 <lantai 1> (pembesian)');
  await expect(lines.nth(1).getByLabel('Vol. langsung')).toHaveValue('23,96');
  await expect(card.locator('.vbody > .tbar').getByRole('button', { name: 'Hitung pembesian (2)' })).toBeVisible();
  await expect.poll(async () => (await stored(page))[0].bs?.rows?.length).toBe(2);
  const rows = await stored(page);
  expect(rows[0].bv.map((l) => l.src ?? '')).toEqual(['', 'bs', 'bs']);
  const total = Math.round(rows[0].bv.reduce((s, l) => s + Number(String(l.v).replace(',', '.')), 0) * 10000) / 10000;
  expect(rows[0].v).toBe(total);

  // After a reload the lines and the elements are there; saving again replaces the calculator's lines only.
  await page.reload();
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  card = await volumeCard(page, 0);
  await card.locator('.vbody > .tbar').getByRole('button', { name: 'Hitung pembesian (2)' }).click();
  await expect(dlg.locator('.kalk-list li')).toHaveCount(2);
  await dlg.locator('.kalk-list li').nth(1).getByRole('button', { name: 'Hapus elemen 2' }).click();
  await expect(dlg.locator('.kalk-tot')).toHaveText('Total: 23,96 kg');
  await dlg.getByRole('button', { name: 'Simpan ke volume' }).click();
  await expect(page.locator('.toast')).toHaveText('Pembesian 23,96 kg dimasukkan ke volume.');
  await expect(card.locator('tbody tr[data-j]')).toHaveCount(2);
  await expect(card.locator('.vsum')).toHaveText('28,96');
});

test('the formwork calculator counts an opening, refuses openings larger than the faces', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, record());
  const card = await volumeCard(page, 1);
  await card.locator('.vbody > .tbar').getByRole('button', { name: 'Hitung bekisting' }).click();
  const dlg = page.getByRole('dialog', { name: /Hitung luas bekisting/ });
  // The first element follows the analysis: a ground beam.
  await expect(dlg.locator('.kalk-el h4')).toHaveText('1. Sloof');
  await dlg.getByLabel('Panjang total (m)').pressSequentially('10');
  await expect(dlg.locator('.kalk-tot')).toHaveText('Total: 4 m²');
  await dlg.getByLabel('Tambah elemen').selectOption({ label: 'Pengurang (lubang/bukaan)' });
  await dlg.getByLabel('Luas lubang per buah (m²)').pressSequentially('5');
  await expect(dlg.locator('.kalk-tot')).toHaveText('Total: -1 m²');
  await dlg.getByRole('button', { name: 'Simpan ke volume' }).click();
  await expect(page.locator('.toast')).toContainText('Luas pengurang lebih besar dari luas bekisting.');
  await dlg.getByLabel('Luas lubang per buah (m²)').fill('1,5');
  await expect(dlg.locator('.kalk-tot')).toHaveText('Total: 2,5 m²');
  await dlg.getByRole('button', { name: 'Simpan ke volume' }).click();
  await expect(page.locator('.toast')).toHaveText('Bekisting 2,5 m² dimasukkan ke volume.');
  await expect(card.locator('.vsum')).toHaveText('2,5');
  await expect(card.locator('tbody tr[data-j]')).toHaveCount(2);
});

test('the painting calculator draws a Howe truss from its panels and writes its area', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, record());
  const card = await volumeCard(page, 2);
  await card.locator('.vbody > .tbar').getByRole('button', { name: 'Hitung luas cat kayu' }).click();
  const dlg = page.getByRole('dialog', { name: /Hitung luas pengecatan kayu/ });
  // A door frame 0,9 × 2,1 m, 6/12, three sides, no sill: 5,1 m × 0,24 m.
  await expect(dlg.locator('.kalk-tot')).toHaveText('Total: 1,22 m²');
  await dlg.getByLabel('Tambah elemen').selectOption({ label: 'Kuda-kuda kayu' });
  await dlg.getByLabel('Keterangan').pressSequentially('KK <1>');
  await dlg.getByLabel('Tipe kuda-kuda').selectOption('h');
  await dlg.getByLabel('Jumlah panel (Howe/Pratt, genap)').fill('');
  await dlg.getByLabel('Jumlah panel (Howe/Pratt, genap)').pressSequentially('5');
  // Five panels are built as six: five verticals.
  await expect(dlg.locator('.kalk-det')).toContainText('Batang tegak');
  await expect(dlg.locator('.kalk-sk svg')).toContainText('bentang 7 m · 30° · Rangka Howe (n panel)');
  await expect(dlg.locator('.kalk-sk svg line[stroke="#2e8b57"]')).toHaveCount(5);
  await dlg.getByRole('button', { name: 'Simpan ke volume' }).click();
  await expect(page.locator('.toast')).toHaveText(/^Luas cat [\d,]+ m² dimasukkan ke volume\.$/);
  await expect(card.locator('tbody tr[data-j]').nth(1).getByLabel('Keterangan / lokasi')).toHaveValue('KK <1> (luas cat)');
});
