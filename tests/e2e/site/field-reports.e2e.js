// Daily field reports as a site supervisor keeps them: a report with weather, workers, materials
// and a real photo that is shrunk before it is stored, the printed section of the period, a photo
// store that refuses the photo, and the merge of reports from another project file (with a table
// of files that must change nothing).
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';
import { openSeeded, wallsRecord, workingRecord } from '../seeded.js';
import { noisePng } from '../photo-file.js';
import { loaded } from '../../ui/legacy/core/mini-db.js';
import { parts } from '../../../ui/legacy/core/estimate/exchange.js';
import { projectFile } from '../../../ui/legacy/core/estimate/identity.js';

test.describe.configure({ timeout: 150_000 });

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const record = workingRecord;
const PHOTO = { name: 'galian.png', mimeType: 'image/png', buffer: noisePng(2400, 1600) };

/** Every picture of the photo store: { id: data URL }. */
function storedPhotos(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('tarumesa-foto', 1);
    req.onupgradeneeded = () => req.result.createObjectStore('f');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction('f', 'readonly');
      const keys = tx.objectStore('f').getAllKeys();
      const vals = tx.objectStore('f').getAll();
      tx.oncomplete = () => {
        db.close();
        resolve(Object.fromEntries(keys.result.map((k, i) => [k, vals.result[i]])));
      };
    };
  }));
}

/** The pixel size of a picture given as a data URL. */
const sizeOf = (page, url) => page.evaluate((u) => new Promise((resolve) => {
  const img = new Image();
  img.onload = () => resolve([img.naturalWidth, img.naturalHeight]);
  img.src = u;
}), url);

/** Fills the dialog's fields that every report here has. */
async function fillReport(dlg, { date, weather, rain, crew, work }) {
  const d = dlg.getByLabel('Tanggal');
  await d.fill('');
  await d.pressSequentially(date);
  await dlg.getByLabel('Cuaca').selectOption(weather);
  if (rain) await dlg.getByLabel('Lama hujan (jam)').pressSequentially(rain);
  for (const [trade, n] of Object.entries(crew)) await dlg.getByLabel(trade, { exact: true }).pressSequentially(n);
  await dlg.getByLabel('Pekerjaan yang dilaksanakan').pressSequentially(work);
}

test('a daily report with a photo: shrunk, stored, shown in the list and in the printed section', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, { ...wallsRecord(50, 120), set: { oh: 10, ppn: 11, proyek: 'Gudang', pws: 'Ir. Sari <Pengawas>' } });
  await tab(page, 'Laporan lapangan');
  const view = page.locator('#view');
  await expect(view).toContainText('Belum ada laporan harian.');

  await view.getByRole('button', { name: 'Tambah laporan harian' }).click();
  const dlg = page.getByRole('dialog', { name: 'Tambah laporan harian' });
  await fillReport(dlg, { date: '05/03/2026', weather: 'Hujan ringan', rain: '1,5', crew: { Pekerja: '6', 'Tukang batu': '2' }, work: 'Pasang <dinding> A' });
  await dlg.getByLabel('Kendala dan catatan').pressSequentially('Hujan siang');

  // An unreadable picture is refused with its message; the real one is shrunk and shown.
  const files = dlg.locator('input[type="file"]');
  await files.setInputFiles({ name: 'rusak.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('bukan gambar') });
  await expect(dlg.getByRole('alert')).toHaveText('File gambar tidak bisa dibaca. Gunakan JPG atau PNG.');
  await files.setInputFiles(PHOTO);
  await expect(dlg.locator('.lh-fi img')).toHaveCount(1);
  await dlg.getByLabel('Keterangan foto').pressSequentially('Galian <utara>');

  // A material line of the RAB, received and used; a line left at 0/0 is dropped.
  await dlg.getByRole('button', { name: '+ Tambah bahan' }).click();
  await dlg.getByRole('button', { name: '+ Tambah bahan' }).click();
  const line = dlg.locator('.lh-ml').first();
  await line.getByLabel('Masuk').pressSequentially('50');
  await line.getByLabel('Terpakai').pressSequentially('20');
  const code = await line.getByLabel('Bahan', { exact: true }).inputValue();
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toContainText('Laporan 5 Maret 2026 disimpan.');

  await expect.poll(async () => (await record(page)).log?.length).toBe(1);
  const rep = (await record(page)).log[0];
  expect(rep).toMatchObject({ d: '2026-03-05', cu: 'Hujan ringan', jh: '1,5', tk: { Pekerja: 6, 'Tukang batu': 2 }, kj: 'Pasang <dinding> A', kd: 'Hujan siang', m: [{ k: code, i: 50, u: 20 }] });
  expect(rep.f).toEqual([{ id: expect.stringMatching(/^f[0-9a-z]+$/), c: 'Galian <utara>' }]);
  expect((await record(page)).set).toMatchObject({ lhb: '2026-03-05' });

  const pic = (await storedPhotos(page))[rep.f[0].id];
  expect(pic).toMatch(/^data:image\/jpeg;base64,/);
  expect(pic.length).toBeLessThan(230000);
  const [w, h] = await sizeOf(page, pic);
  expect(Math.max(w, h)).toBeLessThanOrEqual(1000);
  expect(w / h).toBeCloseTo(1.5, 1);

  // The list and the preview of the printed section.
  const item = view.locator('.lh-rep').first();
  await expect(item.locator('h3')).toHaveText('5 Maret 2026 · Hujan ringan · hujan 1,5 jam · 8 orang');
  await expect(item).toContainText('Pekerjaan: Pasang <dinding> A');
  await expect(item.locator('img')).toHaveAttribute('src', pic);
  const section = view.locator('section.lsec[data-sec="lh"]');
  await expect(section).toContainText('Laporan periode: 27 Februari 2026 s.d. 5 Maret 2026 · 1 hari tercatat · 1 hari hujan (1,5 jam)');
  await expect(section.locator('figure.lh-ph img')).toHaveAttribute('src', pic);
  await expect(section.locator('figure.lh-ph figcaption')).toHaveText('5 Maret 2026 – Galian <utara>');
  await expect(section.locator('.rt-lhtk tr.tot')).toContainText('8');
  await expect(section.locator('.sign3')).toContainText('Ir. Sari <Pengawas>');
  await expect(section.locator('.rt-lhmat')).toContainText('50');

  // The same report in the "Laporan" tab's section list prints once ticked.
  await tab(page, 'Laporan');
  await page.locator('#view').getByLabel(/Laporan lapangan/).first().check();
  await expect(page.locator('#view section.lsec[data-sec="lh"] figure.lh-ph img')).toHaveAttribute('src', pic);
});

test('a photo store that refuses the photo: the report is saved without it and says so', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, wallsRecord(50, 120));
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === 'f') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  await tab(page, 'Laporan lapangan');
  await page.locator('#view').getByRole('button', { name: 'Tambah laporan harian' }).click();
  const dlg = page.getByRole('dialog', { name: 'Tambah laporan harian' });
  await fillReport(dlg, { date: '06/03/2026', weather: 'Cerah', crew: { Pekerja: '3' }, work: 'Plester' });
  await dlg.locator('input[type="file"]').setInputFiles(PHOTO);
  await expect(dlg.locator('.lh-fi img')).toHaveCount(1);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toContainText(/^Laporan 6 Maret 2026 disimpan tanpa 1 foto: foto tidak bisa disimpan \(.*quota.*\)\./);
  await expect.poll(async () => (await record(page)).log?.[0]?.f).toEqual([]);
  expect(await storedPhotos(page)).toEqual({});
});

// The second project file, written by the program's own project-file writer.
const IMG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==';
function otherFile() {
  const ctx = loaded({
    set: { proyek: 'Gudang Seberang' },
    log: [
      { id: 'gb1', d: '2026-03-02', cu: 'Berawan', jh: '', tk: { Pekerja: 4 }, kj: 'Galian <pondasi>', mt: '', al: '', kd: '', f: [{ id: 'fb1', c: 'Galian' }], m: [] },
      { id: 'gb2', d: '2026-03-03', cu: 'Cerah', jh: '', tk: { Mandor: 1 }, kj: 'Urug', mt: '', al: '', kd: '', f: [], m: [] },
    ],
  });
  return JSON.stringify(projectFile(parts(ctx), Date.UTC(2026, 2, 4), { fb1: IMG }));
}
const utf16le = (text) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);

test('merging reports from another project file; files that are not project files change nothing', async ({ app, cleanPage: page }) => {
  const own = { id: 'ga1', d: '2026-03-01', cu: 'Cerah', jh: '', tk: { Pekerja: 2 }, kj: 'Bouwplank', mt: '', al: '', kd: '', f: [], m: [] };
  await openSeeded(page, app, { ...wallsRecord(50, 120), log: [own] });
  await tab(page, 'Laporan lapangan');
  const input = page.locator('#view input[type="file"][data-act="lh-merge"]');
  const toast = page.locator('.toast');
  const state = async () => [await page.evaluate(() => localStorage.getItem('rab-ahsp-v1')), await storedPhotos(page)];

  const before = await state();
  const BAD = [
    ['kosong.json', Buffer.alloc(0), 'File ini bukan file proyek Tarumesa.'],
    ['teks.json', Buffer.from('bukan json'), 'File ini bukan file proyek Tarumesa.'],
    ['cadangan.json', Buffer.from('{"app":"rab-ahsp-backup","ver":1,"proyek":[]}'), 'File ini bukan file proyek Tarumesa.'],
    ['gambar.json', noisePng(4, 4), 'File ini bukan file proyek Tarumesa.'],
    ['daftar.json', Buffer.from('[{"app":"rab-ahsp"}]'), 'File ini bukan file proyek Tarumesa.'],
    ['rusak.json', Buffer.from(JSON.stringify({ app: 'rab-ahsp', log: { L: [{ d: '2026-03-05' }, { id: 'gx', d: '2026-02-30' }, 'teks', null] }, lf: { fx: 'javascript:alert(1)' } })), 'Tidak ada laporan baru di file itu.'],
    ['log-bukan-daftar.json', Buffer.from('{"app":"rab-ahsp","log":{"L":"rusak"}}'), 'Tidak ada laporan baru di file itu.'],
  ];
  for (const [name, buffer, message] of BAD) {
    await input.setInputFiles({ name, mimeType: 'application/json', buffer });
    await expect(toast, name).toHaveText(message);
    expect(await state(), name).toEqual(before);
    await page.evaluate(() => document.querySelectorAll('.toast').forEach((t) => { t.textContent = ''; }));
  }

  // A real project file, saved as UTF-16 with its byte-order mark.
  await input.setInputFiles({ name: 'seberang.json', mimeType: 'application/json', buffer: utf16le(otherFile()) });
  await expect(toast).toHaveText('2 laporan harian dari “Gudang Seberang” digabungkan.');
  await expect.poll(async () => (await record(page)).log.map((r) => r.id)).toEqual(['ga1', 'gb1', 'gb2']);
  expect((await storedPhotos(page)).fb1).toBe(IMG);
  await expect(page.locator('#view .lh-rep[data-id="gb1"] img')).toHaveAttribute('src', IMG);
  await expect(page.locator('#view .lh-rep[data-id="gb1"]')).toContainText('Galian <pondasi>');

  // The same file again adds nothing.
  await page.evaluate(() => document.querySelectorAll('.toast').forEach((t) => { t.textContent = ''; }));
  await input.setInputFiles({ name: 'seberang.json', mimeType: 'application/json', buffer: Buffer.from(otherFile()) });
  await expect(toast).toHaveText('Tidak ada laporan baru di file itu.');
  expect((await record(page)).log).toHaveLength(3);
});

test('in the program: a report with a photo is in the project file and there again after closing and opening it', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#ntree [data-go="lh"]')).toBeVisible({ timeout: 30_000 });
  const path = join(app.home, 'Lapangan.tarumesa');
  await page.getByRole('button', { name: 'Simpan sebagai', exact: true }).click();
  const save = page.getByRole('dialog', { name: 'Simpan berkas' });
  await save.getByLabel('Path berkas').fill(path);
  await save.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(save).toHaveCount(0, { timeout: 20_000 });

  await page.locator('#ntree [data-go="lh"]').click();
  const est = page.frameLocator('#legacy');
  await est.getByRole('button', { name: 'Tambah laporan harian' }).click();
  const dlg = est.getByRole('dialog', { name: 'Tambah laporan harian' });
  await fillReport(dlg, { date: '07/03/2026', weather: 'Hujan lebat', rain: '3', crew: { Mandor: '1' }, work: 'Cor sloof' });
  await dlg.locator('input[type="file"]').setInputFiles(PHOTO);
  await expect(dlg.locator('.lh-fi img')).toHaveCount(1);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(est.locator('.toast')).toContainText('Laporan 7 Maret 2026 disimpan.');

  // The photo reaches the file through the mirrored photo store.
  const inFile = async () => (await app.invoke('project_entries', { prefix: 'legacy.idb.foto' })).map((e) => [JSON.parse(e.key), JSON.parse(e.value)]);
  await expect.poll(async () => (await inFile()).length, { timeout: 15_000 }).toBe(1);
  const [[id, pic]] = await inFile();
  expect(pic).toMatch(/^data:image\/jpeg;base64,/);

  await page.getByRole('button', { name: 'Tutup proyek', exact: true }).click();
  await expect(page.locator('body')).toHaveClass(/no-project/);
  await page.locator('#start .flist li').filter({ hasText: path }).locator('.frow').click();
  await expect(page.locator('#ntree [data-go="lh"]')).toBeVisible({ timeout: 30_000 });
  await page.locator('#ntree [data-go="lh"]').click();
  const item = est.locator('.lh-rep').first();
  await expect(item.locator('h3')).toHaveText('7 Maret 2026 · Hujan lebat · hujan 3 jam · 1 orang');
  await expect(item.locator(`figure[data-foto="${id}"] img`)).toHaveAttribute('src', pic);
  const photos = await page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.photos());
  expect(photos).toEqual([{ d: '2026-03-07', c: '', id, u: pic }]);
  const doc = await page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.docData().log);
  expect(doc).toEqual([{ d: '2026-03-07', cu: 'Hujan lebat', jh: 3, tk: 1, kj: 'Cor sloof', kd: '' }]);

  // A deleted report comes back with its photo when the user undoes the deletion.
  await item.getByRole('button', { name: 'Hapus laporan 7 Maret 2026' }).click();
  await est.getByRole('alertdialog').getByRole('button', { name: 'Hapus' }).click();
  await expect(est.locator('.lh-rep')).toHaveCount(0);
  await expect.poll(() => page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.undoState().undo), { timeout: 15_000 }).toBe(true);
  await page.locator('#nproj').click();
  await page.keyboard.press('Control+z');
  await expect(est.locator(`.lh-rep figure[data-foto="${id}"] img`)).toHaveAttribute('src', pic);
  expect(await inFile()).toEqual([[id, pic]]);
});

test('with a start date: a week as the period, the crew from the schedule, the progress line; editing and deleting reports', async ({ app, cleanPage: page }) => {
  const IMG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==';
  const base = wallsRecord(50, 120);
  const old = { id: 'gold', d: '2026-03-02', cu: 'Cerah', jh: '', tk: { Pekerja: 2 }, kj: 'Bouwplank', mt: '', al: '', kd: '', f: [{ id: 'fold1', c: 'lama' }], m: [] };
  await openSeeded(page, app, { ...base, set: { ...base.set, jd: { v2: 1, tm: '2026-03-02' } }, mon: { 1: { ra: 50 } }, log: [old] });
  await page.evaluate((pic) => new Promise((resolve) => {
    const req = indexedDB.open('tarumesa-foto', 1);
    req.onupgradeneeded = () => req.result.createObjectStore('f');
    req.onsuccess = () => {
      const tx = req.result.transaction('f', 'readwrite');
      tx.objectStore('f').put(pic, 'fold1');
      tx.oncomplete = () => { req.result.close(); resolve(); };
    };
  }), IMG);
  await tab(page, 'Laporan lapangan');
  const view = page.locator('#view');
  await expect(view.locator('.lh-rep[data-id="gold"] img')).toHaveAttribute('src', IMG);

  await view.getByLabel('atau minggu ke-').selectOption('1');
  await expect.poll(async () => (await record(page)).set).toMatchObject({ lha: '2026-03-02', lhb: '2026-03-08' });
  await expect(view.getByLabel('atau minggu ke-')).toHaveValue('1');
  await expect(view.getByRole('heading', { name: 'Pratinjau laporan periode 2 Maret 2026 – 8 Maret 2026' })).toBeVisible();
  await expect(view.locator('section.lsec[data-sec="lh"] .lh-prog')).toHaveText(/^Progres fisik s\.d\. minggu ke-1 \(dari Monitoring progres\): rencana \d+,\d\d%, realisasi \d+,\d\d%, deviasi [+-]?\d+,\d\d%\.$/);

  await view.getByRole('button', { name: 'Tambah laporan harian' }).click();
  const dlg = page.getByRole('dialog', { name: 'Tambah laporan harian' });
  const date = dlg.getByLabel('Tanggal');
  await date.fill('');
  await date.pressSequentially('08/03/2026');
  await dlg.getByRole('button', { name: 'Isi sesuai rencana jadwal tanggal ini' }).click();
  await expect(dlg.getByRole('alert')).toHaveText('Tidak ada pekerjaan terjadwal pada tanggal ini.');
  await date.fill('');
  await date.pressSequentially('03/03/2026');
  await dlg.getByRole('button', { name: 'Isi sesuai rencana jadwal tanggal ini' }).click();
  await expect(dlg.getByLabel('Pekerja', { exact: true })).toHaveValue(/^[1-9]\d*$/);
  await expect(dlg.getByLabel('Pekerjaan yang dilaksanakan')).toHaveValue(/^I\.1 Dinding <b>gudang<\/b> A/);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toContainText('Laporan 3 Maret 2026 disimpan.');
  await expect.poll(async () => (await record(page)).log.length).toBe(2);
  const added = (await record(page)).log.find((r) => r.d === '2026-03-03');
  expect(added.tk.Pekerja).toBeGreaterThan(0);

  // Removing the old report's photo in the dialog takes it out of the report; the picture stays in
  // the store, so undo or an older version still has it.
  await view.locator('.lh-rep[data-id="gold"]').getByRole('button', { name: 'Ubah' }).click();
  const edit = page.getByRole('dialog', { name: 'Ubah laporan harian' });
  await edit.getByRole('button', { name: 'Hapus foto' }).click();
  await edit.getByRole('button', { name: 'Simpan' }).click();
  await expect.poll(async () => (await record(page)).log.find((r) => r.id === 'gold').f).toEqual([]);
  expect(await storedPhotos(page)).toEqual({ fold1: IMG });

  // Deleting a report asks first.
  await view.locator(`.lh-rep[data-id="${added.id}"]`).getByRole('button', { name: 'Hapus laporan 3 Maret 2026' }).click();
  const q = page.getByRole('alertdialog');
  await expect(q).toContainText('Hapus laporan 3 Maret 2026 beserta fotonya?');
  await q.getByRole('button', { name: 'Hapus' }).click();
  await expect.poll(async () => (await record(page)).log.map((r) => r.id)).toEqual(['gold']);
});

test('reports of odd shape in an imported record do not stop the tab or the printed section', async ({ app, cleanPage: page }) => {
  const odd = [
    { id: 'g1', d: '2026-03-02', cu: 7, jh: { x: 1 }, tk: 'lima', kj: ['a'], f: 'foto', m: { k: 'M' } },
    { id: 5, d: '2026-03-03', tk: { Pekerja: '3', Mandor: -1 }, f: [null, { id: 9 }, { id: 'fz', c: { x: 1 } }], m: [null, { k: 'L.01', i: 'x', u: '2' }] },
    { d: 20260304 },
  ];
  await openSeeded(page, app, { ...wallsRecord(50, 120), log: odd, set: { oh: 10, ppn: 11, proyek: 'Gudang', li: ['lh'] } });
  await tab(page, 'Laporan lapangan');
  const view = page.locator('#view');
  await expect(view.locator('.lh-rep')).toHaveCount(2);
  await expect(view.locator('.lh-rep').first().locator('h3')).toHaveText('3 Maret 2026 · 3 orang');
  await expect(view.locator('section.lsec[data-sec="lh"]')).toContainText('2 hari tercatat · 0 hari hujan');
  await expect(view.locator('section.lsec[data-sec="lh"] .lh-miss')).toHaveText('foto belum dimuat');
  await tab(page, 'Laporan');
  await expect(page.locator('#view section.lsec[data-sec="lh"]')).toContainText('Rekap tenaga kerja (orang-hari)');

  // Saved again from the dialog, the report takes the stored shape.
  await tab(page, 'Laporan lapangan');
  await view.locator('.lh-rep[data-id="5"]').getByRole('button', { name: 'Ubah' }).click();
  await page.getByRole('dialog', { name: 'Ubah laporan harian' }).getByRole('button', { name: 'Simpan' }).click();
  await expect.poll(async () => (await record(page)).log.find((r) => r.id === 5)).toMatchObject({
    d: '2026-03-03', cu: 'Cerah', jh: '', tk: { Pekerja: 3 }, f: [{ id: 'fz', c: '' }], m: [{ k: 'L.01', i: '', u: 2 }],
  });
  expect((await record(page)).log).toHaveLength(3);
});
