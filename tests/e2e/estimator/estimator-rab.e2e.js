// The estimator page as a user works in it: the RAB sheet, the picker, settings, the commit cycle
// and emptying the project. Runs against the program's serve mode.
import { test, expect } from '../fixtures.js';
import { savedFile } from '../save-dialog.js';
import { openSeeded, storedEstimate, workingRecord } from '../seeded.js';
import { DB_SRC } from '../shipped-data.js';

const seeded = (extra = {}) => storedEstimate({ proyek: 'Rumah Pak Budi', bag: [{ id: 'b1', n: 'Pekerjaan Persiapan' }], ...extra });

/** Opens the estimator on `record`, its commands (saving files) let through. */
const openWith = (page, app, record) => openSeeded(page, app, record, { token: true });

async function tab(page, name) {
  await page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
}

test('a section, a picked analysis and a volume give unit price, amount, tax, total and words; a reload keeps them', async ({ app, cleanPage: page }) => {
  await openWith(page, app, seeded());
  await tab(page, 'RAB');

  await page.getByRole('button', { name: 'Tambah pekerjaan', exact: true }).click();
  const prompt = page.getByRole('dialog', { name: 'Nama pekerjaan (kelompok), mis. Pekerjaan Persiapan' });
  await expect(prompt.getByRole('combobox')).toBeFocused();
  await prompt.getByRole('combobox').fill('  Pekerjaan Dinding ');
  await prompt.getByRole('combobox').press('Enter');
  const wall = page.locator('tr.sec', { has: page.locator('input[value="Pekerjaan Dinding"]') });
  await expect(wall).toContainText('0 pekerjaan');

  await wall.getByRole('button', { name: '+ Tambah item pekerjaan' }).click();
  const picker = page.getByRole('dialog', { name: 'Pilih item AHSP' });
  await expect(picker.getByPlaceholder('Cari: pengecoran kolom 20 mpa')).toBeFocused();
  await page.keyboard.type('pasangan bata merah 1 batu 1:4');
  await expect(picker.locator('.pick-foot')).toContainText('item cocok');
  await picker.locator('.pick-item', { hasText: '3.6.1.3' }).click();
  await expect(picker).toBeHidden();

  const row = page.locator('tr.it');
  await expect(row).toHaveCount(1);
  await expect(row.locator('button.code')).toContainText('3.6.1.3');
  await expect(row).toContainText('m2');
  await row.locator('.vol').fill('2,5');
  await row.locator('.vol').press('Tab');

  // base 245.728 × 1,1 = 270.300,80 (shown with its sen); × 2,5 = 675.752; PPN 11 % = 74.332,72,
  // carried as Rp 74.333; total 750.085
  await expect(row.locator('td.num').nth(1)).toHaveText('Rp 270.300,80');
  await expect(row.locator('td.num').nth(2)).toHaveText('Rp 675.752');
  await expect(row.locator('.vol')).toHaveText('2,5');
  const tot = page.locator('.tot');
  await expect(tot.locator('.t-sub')).toHaveText('Rp 675.752');
  await expect(tot).toContainText('PPN 11%');
  await expect(tot.locator('.t-ppn')).toHaveText('Rp 74.333');
  await expect(tot.locator('.t-total')).toHaveText('Rp 750.085');
  await expect(tot.locator('.t-round')).toHaveText('Rp 750.000');
  await expect(tot.locator('.words')).toHaveText('Tujuh ratus lima puluh ribu rupiah');
  // The empty first section has no numeral; the wall section is I.
  await expect(page.locator('tr.sec').first().locator('td').first()).toHaveText('–');
  await expect(wall.locator('td').first()).toHaveText('I');
  await expect(page.locator('#hero')).toContainText('dibulatkan Rp 750.000');

  await expect(page.locator('#svs')).toContainText('Tersimpan');
  const stored = await workingRecord(page);
  expect(stored.rab).toHaveLength(1);
  expect(stored.rab[0]).toMatchObject({ a: '3.6.1.3', v: 2.5 });
  expect(stored.ahsp).toEqual([]);
  expect(stored.recent[0]).toBe('3.6.1.3');

  await page.reload();
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await tab(page, 'RAB');
  await expect(page.locator('tr.it button.code')).toContainText('3.6.1.3');
  await expect(page.locator('.tot .t-total')).toHaveText('Rp 750.085');
  await expect(page.locator('tr.sec').nth(1).locator('input.sn')).toHaveValue('Pekerjaan Dinding');

  // The picker now offers the analysis among the recently picked ones.
  await page.locator('tr.sec').first().getByRole('button', { name: '+ Tambah item pekerjaan' }).click();
  await expect(picker.locator('.pick-foot')).toHaveText(/^Terakhir dipakai\. Ketik kata kunci untuk mencari di [\d.]+ item AHSP\.$/);
  await expect(picker.locator('.pick-item')).toHaveCount(1);
  await page.keyboard.type('zzzqqq');
  await expect(picker).toContainText('Tidak ada yang cocok. Coba kata kunci lebih pendek.');
  await page.keyboard.press('Escape');
  await expect(picker).toBeHidden();
  await expect(page.locator('tr.it')).toHaveCount(1);
});

test('emptying the project asks for HAPUS, accepts it in lower case and keeps the project id', async ({ app, cleanPage: page }) => {
  await openWith(page, app, seeded({
    pid: 'pkeep',
    rab: [{ id: 'r1', a: '3.6.1.3', v: 3, b: 'b1' }],
  }));
  await expect(page.locator('#hero')).toContainText('Rumah Pak Budi');
  const question = 'Ketik HAPUS untuk mengosongkan seluruh data proyek yang sedang dibuka (pekerjaan, volume, dan harga dasar). Proyek lain tidak terhapus.';

  // Cancel: nothing happens.
  await page.getByRole('button', { name: 'Kosongkan data proyek ini' }).click();
  await page.getByRole('dialog', { name: question }).getByRole('button', { name: 'Batal' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
  // A wrong word: refused with a notice.
  await page.getByRole('button', { name: 'Kosongkan data proyek ini' }).click();
  await page.getByRole('dialog', { name: question }).getByRole('combobox').fill('hapus semua');
  await page.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Dibatalkan.' })).toHaveText('Dibatalkan. Ketik HAPUS dengan benar untuk mengosongkan data.');
  expect((await workingRecord(page)).rab).toHaveLength(1);

  await page.getByRole('button', { name: 'Kosongkan data proyek ini' }).click();
  await page.getByRole('dialog', { name: question }).getByRole('combobox').fill('hapus');
  await page.getByRole('button', { name: 'Simpan', exact: true }).click();
  // The data before is kept as a version of kind "reset", and the notice says where.
  await expect(page.getByRole('status').filter({ hasText: 'dikosongkan' })).toHaveText('Data proyek dikosongkan. Data sebelumnya tersimpan di tab Cadangan & versi.');
  expect(await page.evaluate(async () => {
    const { keeper } = await import('./versions/service.js');
    return (await keeper.list('pkeep')).filter((v) => v.kind !== 'auto').map((v) => [v.kind, v.label, v.ni]);
  })).toEqual([['reset', 'Otomatis sebelum data proyek dikosongkan', 1]]);
  await expect(page.locator('#hero')).toContainText('Proyek contoh');
  await tab(page, 'RAB');
  await expect(page.locator('tr.it')).toHaveCount(0);
  await expect(page.locator('tr.sec input.sn')).toHaveValue('Pekerjaan Persiapan');
  await expect(page.locator('#svs')).toContainText('Tersimpan');
  const rec = await workingRecord(page);
  expect(rec.pid).toBe('pkeep');
  expect(rec.rab).toEqual([]);
  expect(rec.hsd.every((e) => e.h === 0)).toBe(true);
});

test('a safety version that cannot be saved stops emptying the project', async ({ app, cleanPage: page }) => {
  await openWith(page, app, seeded({ rab: [{ id: 'r1', a: '3.6.1.3', v: 3, b: 'b1' }] }));
  await page.evaluate(async () => {
    const { svc } = await import('./state.js');
    svc.saveVersion = async () => {
      throw new Error('disk penuh');
    };
  });
  await page.getByRole('button', { name: 'Kosongkan data proyek ini' }).click();
  await page.getByRole('dialog').getByRole('combobox').fill('HAPUS');
  await page.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Versi cadangan' }))
    .toHaveText('Versi cadangan gagal disimpan, sehingga data proyek tidak dikosongkan. (disk penuh)');
  await expect(page.locator('#hero .hn')).toHaveText('Rumah Pak Budi');
  expect((await workingRecord(page)).rab).toHaveLength(1);

  // With a working version store the notice says where the old data is.
  await page.evaluate(async () => {
    const { svc } = await import('./state.js');
    svc.saveVersion = async (kind, label) => {
      window.__version = { kind, label };
      return { id: 'v1' };
    };
  });
  await page.getByRole('button', { name: 'Kosongkan data proyek ini' }).click();
  await page.getByRole('dialog').getByRole('combobox').fill('HAPUS');
  await page.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(page.getByRole('status').filter({ hasText: 'dikosongkan' }))
    .toHaveText('Data proyek dikosongkan. Data sebelumnya tersimpan di tab Cadangan & versi.');
  expect(await page.evaluate(() => window.__version)).toEqual({ kind: 'reset', label: 'Otomatis sebelum data proyek dikosongkan' });
});

test('sections: rename, move, delete with confirmation; rows move within and across sections', async ({ app, cleanPage: page }) => {
  await openWith(page, app, seeded({
    bag: [{ id: 'b1', n: 'Pekerjaan Persiapan' }, { id: 'b2', n: 'Pekerjaan Tanah' }],
    rab: [
      { id: 'r1', a: '3.6.1.3', v: 1, b: 'b1', u: 'satu' },
      { id: 'r2', a: '3.6.1.3', v: 2, b: 'b1', u: 'dua' },
      { id: 'r3', a: '3.6.1.3', v: 3, b: 'b2', u: 'tiga' },
    ],
  }));
  await tab(page, 'RAB');
  const descs = () => page.locator('tr.it .ru').allTextContents();
  const first = page.locator('tr.it').first();

  await first.getByRole('button', { name: 'Naikkan' }).click();
  expect(await descs()).toEqual(['satu', 'dua', 'tiga']);
  await page.locator('tr.it').nth(1).getByRole('button', { name: 'Turunkan' }).click();
  expect(await descs()).toEqual(['satu', 'dua', 'tiga']);
  await first.getByRole('button', { name: 'Turunkan' }).click();
  expect(await descs()).toEqual(['dua', 'satu', 'tiga']);
  await expect(page.locator('tr.it td.num').first()).toHaveText('1');

  // Another section: the row goes last there.
  await page.locator('tr.it').first().locator('button.bsel').click();
  const move = page.getByRole('dialog', { name: 'Pindah ke kelompok' });
  await expect(move.getByRole('button', { name: 'Pekerjaan Persiapan' })).toBeFocused();
  await move.getByRole('button', { name: 'Pekerjaan Tanah' }).click();
  await expect(move).toBeHidden();
  expect(await descs()).toEqual(['satu', 'tiga', 'dua']);

  // An emptied name box gives the old name back; a name with spaces is stored trimmed.
  const name = page.locator('tr.sec').nth(1).locator('input.sn');
  await name.fill('');
  await name.press('Tab');
  await expect(page.locator('tr.sec').nth(1).locator('input.sn')).toHaveValue('Pekerjaan Tanah');
  await page.locator('tr.sec').nth(1).locator('input.sn').fill('  Pekerjaan Galian  ');
  await page.locator('tr.sec').nth(1).locator('input.sn').press('Tab');
  await expect(page.locator('tr.sec').nth(1).locator('input.sn')).toHaveValue('Pekerjaan Galian');

  await expect(page.locator('tr.sec').first().getByRole('button', { name: 'Naikkan bagian' })).toBeDisabled();
  await page.locator('tr.sec').nth(1).getByRole('button', { name: 'Naikkan bagian' }).click();
  expect(await descs()).toEqual(['tiga', 'dua', 'satu']);
  await expect(page.locator('tr.sub').first()).toContainText('Subjumlah Pekerjaan Galian');

  // Deleting a section with rows asks first; "Batal" keeps it.
  await page.locator('tr.sec').first().getByRole('button', { name: 'Hapus bagian' }).click();
  const confirm = page.getByRole('alertdialog');
  await expect(confirm).toHaveText(/Hapus bagian “Pekerjaan Galian” beserta 2 pekerjaan di dalamnya\?/);
  // The safe answer has the focus; Escape cancels.
  await expect(confirm.getByRole('button', { name: 'Batal' })).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(confirm).toBeHidden();
  expect(await descs()).toEqual(['tiga', 'dua', 'satu']);
  for (let k = 0; k < 2; k++) {
    await page.locator('tr.sec').first().getByRole('button', { name: 'Hapus bagian' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Hapus' }).click();
  }
  await expect(page.locator('tr.it')).toHaveCount(0);
  await expect(page.locator('tr.sec input.sn')).toHaveValue('Pekerjaan Persiapan');
  await expect(page.locator('tr.empty')).toHaveText('Belum ada item di pekerjaan ini. Klik “+ Tambah item pekerjaan”.');
});

test('record text with markup shows as text, never as elements', async ({ app, cleanPage: page }) => {
  const evil = '<img src=x onerror="document.title=\'xss\'">';
  await openWith(page, app, seeded({
    set: { oh: 10, ppn: 11, proyek: evil, lok: evil },
    bag: [{ id: 'b1', n: evil }],
    rab: [{ id: 'r1', a: '3.6.1.3', v: 1, b: 'b1', sg: evil }],
  }));
  await tab(page, 'RAB');
  const box = page.locator('tr.it .ru');
  await box.fill(`Dinding ${evil}\n  lantai 1`);
  await box.press('Tab');
  await expect(page.locator('tr.it .ru')).toHaveText(`Dinding ${evil} lantai 1`);
  // Tab goes on to the next cell to type in, the volume.
  await expect(page.locator('tr.it .vol')).toBeFocused();
  await expect.poll(async () => (await workingRecord(page)).rab[0].u).toBe(`Dinding ${evil} lantai 1`);
  await expect(page.locator('tr.sgh')).toHaveText(evil);
  await expect(page.locator('tr.sec input.sn')).toHaveValue(evil);
  await expect(page.locator('#hero .hn')).toHaveText(evil);
  await tab(page, 'Proyek & pengaturan');
  await expect(page.locator('#set-proyek')).toHaveValue(evil);
  expect(await page.locator('img').count()).toBe(0);
  expect(await page.title()).not.toBe('xss');
});

test('settings are stored on change; typing does not redraw the form', async ({ app, cleanPage: page }) => {
  await openWith(page, app, seeded({ rab: [{ id: 'r1', a: '3.6.1.3', v: 1, b: 'b1' }] }));
  await page.locator('#set-proyek').fill('Gedung Serbaguna');
  await page.locator('#set-proyek').press('Tab');
  await expect(page.locator('#set-lok')).toBeFocused();
  await expect(page.locator('#hero .hn')).toHaveText('Gedung Serbaguna');
  await page.locator('#set-ppn').fill('12,5');
  await page.locator('#set-ppn').press('Tab');
  // A separator alone is no number: BU & K keeps its 10 %.
  await page.locator('#set-oh').fill('');
  await page.locator('#set-oh').pressSequentially(',');
  await page.locator('#set-oh').press('Tab');
  await expect(page.locator('#set-oh')).toHaveValue('10');
  await page.locator('#set-rhs').selectOption('1000');
  await expect(page.locator('#svs')).toContainText('Tersimpan');
  const rec = await workingRecord(page);
  expect(rec.set).toMatchObject({ proyek: 'Gedung Serbaguna', ppn: 12.5, rhs: 1000, oh: 10 });

  // The project file in JSON form, named after the project.
  const saved = await savedFile(page, app, page.getByRole('button', { name: 'Simpan file proyek' }), 'Proyek RAB Gedung Serbaguna.json');
  const file = JSON.parse(saved.bytes.toString('utf8'));
  expect(file).toMatchObject({ app: 'rab-ahsp', ver: 1 });
  expect(file.main.set.proyek).toBe('Gedung Serbaguna');
  expect(file.rab.r).toHaveLength(1);
  // 270.300,8 rounded to Rp 1.000 -> 270.000; PPN 12,5 % -> 33.750
  await tab(page, 'RAB');
  await expect(page.locator('tr.it td.num').nth(1)).toHaveText('Rp 270.000');
  await expect(page.locator('.tot')).toContainText('PPN 12,5%');
  await expect(page.locator('.tot .t-ppn')).toHaveText('Rp 33.750');
});

test('the commit cycle writes once after a burst of edits and writes at once when the page is hidden', async ({ app, cleanPage: page }) => {
  await page.addInitScript(() => {
    window.__writes = 0;
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (k === 'rab-ahsp-v1') window.__writes += 1;
      return set.call(this, k, v);
    };
  });
  await openWith(page, app, seeded({ rab: [{ id: 'r1', a: '3.6.1.3', v: 1, b: 'b1' }] }));
  await tab(page, 'RAB');
  const before = await page.evaluate(() => window.__writes);
  // Five edits in quick succession (typed and left, as fast as a script can).
  await page.evaluate(() => {
    for (const v of ['2', '3', '4', '5', '6']) {
      const el = document.querySelector('tr.it .vol');
      el.focus();
      el.textContent = v;
      el.blur();
    }
  });
  await expect(page.locator('#svs')).toHaveText(/Tersimpan/);
  expect(await page.evaluate(() => window.__writes)).toBe(before + 1);
  expect((await workingRecord(page)).rab[0].v).toBe(6);

  // A pending write runs at once when the page is hidden.
  await page.locator('tr.it .vol').fill('7');
  await page.locator('tr.it .vol').press('Tab');
  const v = await page.evaluate(() => {
    window.dispatchEvent(new Event('pagehide'));
    return JSON.parse(localStorage.getItem('rab-ahsp-v1')).rab[0].v;
  });
  expect(v).toBe(7);
});

test('a refused write shows the failure and a notice once', async ({ app, cleanPage: page }) => {
  await openWith(page, app, seeded({ rab: [{ id: 'r1', a: '3.6.1.3', v: 1, b: 'b1' }] }));
  await tab(page, 'RAB');
  await page.evaluate(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException('quota', 'QuotaExceededError');
    };
  });
  await page.locator('tr.it .vol').fill('9');
  await page.locator('tr.it .vol').press('Tab');
  await expect(page.locator('#svs')).toHaveText('⚠ Gagal menyimpan: penyimpanan browser penuh');
  await expect(page.getByRole('status').filter({ hasText: 'Penyimpanan browser penuh.' }))
    .toHaveText('Penyimpanan browser penuh. Simpan file cadangan sekarang, lalu hapus proyek atau foto yang tidak dipakai.');
});

test('every shown tab draws without errors', async ({ app, cleanPage: page }) => {
  await openWith(page, app, seeded({ rab: [{ id: 'r1', a: '3.6.1.3', v: 1, b: 'b1' }] }));
  await expect(page).toHaveTitle(`Tarumesa Cipta Karya – Aplikasi RAB AHSP ${DB_SRC.y}`);
  const names = await page.locator('#tabs [role=tab]').allTextContents();
  expect(names.slice(0, 1)).toEqual(['Proyek & pengaturan']);
  expect(names).toContain('RAB');
  for (const name of names) {
    await tab(page, name);
    await expect(page.locator('#tabs [role=tab][aria-selected=true]')).toHaveText(name);
    await expect(page.locator('#view')).not.toBeEmpty();
  }
});
