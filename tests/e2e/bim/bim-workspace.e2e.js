// The BIM workspace's bill: the sample house in groups, a group's lines edited (kind, factor,
// category), the edits kept in the project file, and sending twice updates the RAB's rows instead
// of adding them again; a stored line whose kind does not fit its AHSP unit says so.
import { test, expect } from '../fixtures.js';
import { openSample, groupRow, openGroup, sendToRab, estimatorFrame, saveAndReopen } from './bim-page.js';

const KOLOM = 'Kolom K1 30/30 · Lantai 1';
const bimEntry = async (app, key) => {
  const e = (await app.invoke('project_entries', { prefix: 'bim' })).find((x) => x.key === key);
  return e ? JSON.parse(e.value) : null;
};

test('the sample house in groups: lines edited, kept in the project, sent twice without doubles', async ({ app, cleanPage: page }) => {
  test.setTimeout(180_000);
  const bim = await openSample(page, app);
  const kolom = groupRow(bim, KOLOM);
  await expect(kolom).toContainText('3 item AHSP');
  await expect(kolom.getByRole('checkbox')).toBeChecked();
  await expect(groupRow(bim, 'Kloset duduk · Lantai 1')).toContainText('1 buah');

  // The ratio line's factor: typed with a thousands point it is read whole, text is refused.
  const det = await openGroup(bim, KOLOM);
  const lines = det.getByRole('table', { name: 'Pemetaan AHSP' });
  const ratio = lines.locator('tr[data-li="1"]');
  const factor = ratio.getByLabel('Faktor');
  await expect(factor).toHaveValue('150');
  const volume = async () => (await ratio.locator('td.num').first().textContent()).trim();
  const v150 = await volume();
  await factor.fill('');
  await factor.pressSequentially('1.20');
  await factor.press('Tab');
  await expect(ratio.getByLabel('Faktor')).toHaveValue('120');
  // The table is drawn again, and the focus stays where Tab took it.
  await expect(ratio.getByRole('button', { name: /^Hapus baris/ })).toBeFocused();
  await expect.poll(volume).not.toBe(v150);
  await expect.poll(async () => (await bimEntry(app, 'maps'))?.[`Lantai 1 | Kolom | K1 30/30`]?.[1]?.f).toBe(120);
  const f = ratio.getByLabel('Faktor');
  await f.fill('');
  await f.pressSequentially('abc');
  await f.press('Tab');
  await expect(f).toHaveAttribute('aria-invalid', '');
  expect((await bimEntry(app, 'maps'))['Lantai 1 | Kolom | K1 30/30'][1].f).toBe(120);

  // The concrete line counted from the material volume instead.
  const kind = lines.locator('tr[data-li="0"]').getByLabel('Jenis kuantitas');
  await kind.selectOption('vm_con');
  await expect(lines.locator('tr[data-li="0"]').getByLabel('Jenis kuantitas')).toHaveValue('vm_con');

  // The beam type becomes a ring beam everywhere.
  const balok = await openGroup(bim, 'Balok B1 20/40 · Lantai 1');
  await balok.getByLabel('Kategori').selectOption('Ring balok');
  await expect(page.locator('.toast').last()).toHaveText('Tipe “B1 20/40” diubah menjadi Ring balok.');
  await expect(groupRow(bim, 'Ring balok B1 20/40 · Lantai 1')).toBeVisible();
  await expect.poll(() => bimEntry(app, 'ov')).toEqual({ 'IfcBeam|B1 20/40': 'Ring balok' });

  // Kept in the project file: saved, closed and opened again.
  await saveAndReopen(page, app, 'boq.tarumesa');
  await expect(groupRow(bim, 'Ring balok B1 20/40 · Lantai 1')).toBeVisible();
  const again = await openGroup(bim, KOLOM);
  await expect(again.locator('tr[data-li="1"]').getByLabel('Faktor')).toHaveValue('120');
  await expect(again.locator('tr[data-li="0"]').getByLabel('Jenis kuantitas')).toHaveValue('vm_con');

  // Sent twice: the second send updates the rows the first one added.
  const first = await sendToRab(page, bim);
  const n = Number(first.match(/^RAB: (\d+) baris ditambahkan, 0 diperbarui/)[1]);
  expect(n).toBeGreaterThan(20);
  await expect(groupRow(bim, KOLOM).locator('[data-status]')).toHaveText('✓ di RAB');
  expect(await sendToRab(page, bim)).toBe(`RAB: 0 baris ditambahkan, ${n} diperbarui`);
  const rows = await estimatorFrame(page).evaluate(() => window.TRX.rabRows());
  expect(rows.filter((r) => r.ifk)).toHaveLength(n);

  // A factor changed after the send marks the group for sending again.
  const ratio2 = (await openGroup(bim, 'Ring balok B1 20/40 · Lantai 1')).locator('tr[data-li="1"]').getByLabel('Faktor');
  await ratio2.fill('');
  await ratio2.pressSequentially('0,5');
  await ratio2.press('Tab');
  await expect(groupRow(bim, 'Ring balok B1 20/40 · Lantai 1').locator('[data-status]')).toHaveText('↻ kirim ulang');
});

test('a stored line whose kind does not fit its AHSP unit keeps its kind and says so', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  const bim = await openSample(page, app);
  const key = 'Lantai 1 | Kolom | K1 30/30';
  const lines = [{ id: 'd0', a: '2.2.1.6.6', q: 'area', f: 1, note: '' }];
  await app.invoke('project_put', { entries: [{ ns: 'bim', key: 'maps', value: JSON.stringify({ [key]: lines }) }] });
  await saveAndReopen(page, app, 'cocok.tarumesa');
  const det = await openGroup(bim, KOLOM);
  const row = det.locator('tr[data-li="0"]');
  await expect(row.getByLabel('Jenis kuantitas')).toHaveValue('area');
  await expect(row).toContainText('satuan AHSP m3 tidak cocok');
  await expect(row.getByLabel('Jenis kuantitas').locator('option:checked')).toContainText('(tidak cocok)');
  // Another edit of the group leaves the line's kind as it was.
  await row.getByLabel('Faktor').fill('2');
  await row.getByLabel('Faktor').press('Tab');
  await expect.poll(async () => (await bimEntry(app, 'maps'))[key][0]).toMatchObject({ q: 'area', f: 2 });
});

test('a project from a template: the send offers the rows it would double or leave behind, each with its check box', async ({ app, cleanPage: page }) => {
  test.setTimeout(180_000);
  const bim = await openSample(page, app, 'Rumah 1 lantai');
  const loose = async () => (await estimatorFrame(page).evaluate(() => window.TRX.rabRows())).filter((r) => !r.ifk);
  const before = await loose();
  expect(before.length).toBeGreaterThan(10);

  await bim.getByRole('button', { name: 'Kirim ke RAB' }).click();
  const dlg = page.getByRole('dialog', { name: 'Kirim ke RAB' });
  await expect(dlg.locator('[data-plaus]')).toContainText(/per m² lantai \(luas [\d,.]+ m²\); kisaran wajar Rp [\d.]+ – Rp [\d.]+ per m².*: (⚠ Di (atas|bawah)|✓ Dalam) kisaran wajar\./);
  const same = dlg.locator('[data-list="code"]').getByRole('checkbox');
  const other = dlg.locator('[data-list="sec"]').getByRole('checkbox');
  const nSame = await same.count();
  const nOther = await other.count();
  expect(nSame).toBeGreaterThan(0);
  expect(nOther).toBeGreaterThan(0);
  for (const c of await same.all()) await expect(c).toBeChecked();
  for (const c of await other.all()) await expect(c).not.toBeChecked();
  await dlg.getByRole('button', { name: 'hapus semua' }).click();
  for (const c of await other.all()) await expect(c).toBeChecked();
  await other.first().uncheck();
  const n = Number((await dlg.locator('[data-lines]').textContent()).split(' ')[0]);
  await dlg.getByRole('button', { name: 'Kirim', exact: true }).click();
  const dropped = nSame + nOther - 1;
  await expect(page.locator('.toast', { hasText: /^RAB: / }).last()).toHaveText(`RAB: ${n} baris ditambahkan, 0 diperbarui, ${dropped} dihapus (tidak dobel)`);
  expect(await loose()).toHaveLength(before.length - dropped);

  // A line taken out of a sent group leaves its row behind: the next send offers to delete it.
  const det = await openGroup(bim, KOLOM);
  await det.getByRole('button', { name: /^Hapus baris 2\.2\.1\.3\.3/ }).click();
  await expect(det.getByRole('table', { name: 'Pemetaan AHSP' }).locator('tbody tr')).toHaveCount(2);
  await expect(groupRow(bim, KOLOM).locator('[data-status]')).toHaveText('↻ kirim ulang');
  await bim.getByRole('button', { name: 'Kirim ke RAB' }).click();
  const obsolete = dlg.locator('[data-list="obs"]').getByRole('checkbox');
  await expect(obsolete).toHaveCount(1);
  await expect(obsolete).toBeChecked();
  await dlg.getByRole('button', { name: 'Kirim', exact: true }).click();
  await expect(page.locator('.toast', { hasText: /^RAB: / }).last()).toHaveText(`RAB: 0 baris ditambahkan, ${n - 1} diperbarui, 1 dihapus (tidak dobel)`);
  await expect(groupRow(bim, KOLOM).locator('[data-status]')).toHaveText('✓ di RAB');
});

test('"Pilih AHSP": search as you type, Enter takes the first result keeping a fitting kind, Escape changes nothing', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  const bim = await openSample(page, app);
  const det = await openGroup(bim, KOLOM);
  const lines = det.getByRole('table', { name: 'Pemetaan AHSP' });
  await lines.locator('tr[data-li="2"]').getByRole('button', { name: '2.2.1.3.3', exact: true }).click();
  const picker = page.getByRole('dialog', { name: 'Pilih AHSP' });
  const search = picker.getByLabel('Cari AHSP');
  await expect(search).toHaveAttribute('placeholder', 'Cari uraian atau kode AHSP, mis. beton kolom, bekisting balok, 2.2.1');
  await expect(search).not.toHaveValue('');
  await search.fill('');
  await search.pressSequentially('zzqx');
  await expect(picker).toContainText('Tidak ada hasil. Coba kata lain atau awal kode, mis. "2.2.1".');
  await search.fill('');
  await search.pressSequentially('bekisting balok');
  const first = picker.getByRole('option').first();
  await expect(first).toContainText(/bekisting/i);
  await expect(first).toContainText('✓');
  const code = (await first.locator('b').textContent()).trim();
  await search.press('Enter');
  await expect(picker).toBeHidden();
  const line = lines.locator('tr[data-li="2"]');
  await expect(line.getByRole('button', { name: code, exact: true })).toBeVisible();
  await expect(line.getByLabel('Jenis kuantitas')).toHaveValue('fw_net');

  // A new line: the picker starts from the category; Escape leaves the lines alone.
  await det.getByRole('button', { name: 'Tambah AHSP' }).click();
  await expect(search).toHaveValue('Kolom');
  await search.press('Escape');
  await expect(picker).toBeHidden();
  await expect(lines.locator('tbody tr')).toHaveCount(3);
  await det.getByRole('button', { name: 'Tambah AHSP' }).click();
  await search.fill('');
  await search.pressSequentially('2.2.1.4.5');
  await picker.getByRole('option').filter({ hasText: '2.2.1.4.5' }).first().getByRole('button').click();
  await expect(lines.locator('tbody tr')).toHaveCount(4);
  const added = lines.locator('tr[data-li="3"]');
  await expect(added.getByLabel('Jenis kuantitas')).toHaveValue('vol');
  await expect(added.getByLabel('Faktor')).toHaveValue('1');
  await expect(groupRow(bim, KOLOM)).toContainText('4 item AHSP');
  // "Kembalikan resep awal" drops the saved lines.
  await det.getByRole('button', { name: 'Kembalikan resep awal' }).click();
  await expect(groupRow(bim, KOLOM)).toContainText('3 item AHSP');
  await expect(lines.locator('tr[data-li="2"]').getByRole('button', { name: '2.2.1.3.3', exact: true })).toBeVisible();
  await expect.poll(async () => (await bimEntry(app, 'maps')) || {}).toEqual({});
});

test('rebar of a group: the detail replaces the ratio line, its values are checked as typed, the ratio comes back', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  const bim = await openSample(page, app);
  const name = 'Sloof SLOOF 20/30 cm · Lantai 1';
  // A click on the row makes the group the active one: the property panel shows it.
  await groupRow(bim, name).locator('td').nth(3).click();
  const panel = page.locator('#pbody');
  await expect(panel).toContainText('Grup BOQ');
  await expect(panel).toContainText('Bagian RABPekerjaan Struktur Lantai 1');
  await expect(panel).toContainText(/Volume[\d,.]+ m³/);
  const det = await openGroup(bim, name);
  const codes = () => det.getByRole('table', { name: 'Pemetaan AHSP' }).locator('button.code').allTextContents();
  expect(await codes()).toEqual(['2.2.1.6.6', '2.2.1.1.4', '2.2.1.3.2']);
  await det.getByLabel('Detail tulangan (jumlah, diameter, jarak)').check();
  await expect.poll(codes).toEqual(['2.2.1.6.6', '2.2.1.1.4', '2.2.1.1.3', '2.2.1.3.2']);
  const sum = det.locator('[data-rb-sum]');
  await expect(sum).toContainText(/^Total [\d.,]+ kg \(pokok [\d.,]+ kg, sengkang [\d.,]+ kg\) · setara [\d.,]+ kg\/m³$/);
  const before = await sum.textContent();
  const d = det.getByLabel('D (mm)');
  await d.fill('');
  await d.pressSequentially('10');
  await d.press('Tab');
  await expect(sum).not.toHaveText(before);
  await expect.poll(codes).toEqual(['2.2.1.6.6', '2.2.1.1.3', '2.2.1.1.3', '2.2.1.3.2']);
  const s = det.getByLabel('jarak (mm)');
  await s.fill('0');
  await s.press('Tab');
  await expect(s).toHaveAttribute('aria-invalid', '');
  const stored = async () => JSON.parse((await app.invoke('project_entries', { prefix: 'bim' })).find((x) => x.key === 'rebar')?.value || '{}');
  await expect.poll(async () => (await stored())['Lantai 1 | Sloof | SLOOF 20/30 cm']).toMatchObject({ D: 10, s: 150 });
  await det.getByLabel('Rasio kg/m³ (estimasi)').check();
  await expect.poll(codes).toEqual(['2.2.1.6.6', '2.2.1.1.4', '2.2.1.3.2']);
  await expect.poll(stored).toEqual({});
});
