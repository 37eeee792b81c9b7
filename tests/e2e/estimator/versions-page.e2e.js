// Versions and backups on the estimator page in the serve mode: the backup file written through the
// in-page save dialog with the field-report photos, refused when malformed (nothing changes), and
// restored as a further project with its photos back in the photo store; a version downloaded as
// its own file; the notice when another tab writes the working record.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';

test.describe.configure({ timeout: 120_000 });

const PIC = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2w==';
const RECORD = JSON.stringify({
  pid: 'pgudang',
  set: { oh: 10, ppn: 11, proyek: 'Gudang <Desa>', lok: 'Kota Bandung' },
  hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 120000 }],
  rab: [{ id: 'r1', a: '3.6.1.3', v: 12.5, b: 'b1' }],
  bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
  log: [{ id: 'l1', d: '2026-01-05', f: [{ id: 'fk1abcd', c: 'Galian' }] }],
});

// The photo store of the page, read and written as the field reports keep it.
const photo = (page, id, pic) => page.evaluate(async ([key, value]) => {
  const { IDB, openDb } = await import('/sync.js');
  const db = await openDb(IDB.find((d) => d.db === 'tarumesa-foto'));
  try {
    const tx = db.transaction('f', value === undefined ? 'readonly' : 'readwrite');
    const req = value === undefined ? tx.objectStore('f').get(key) : value === null ? tx.objectStore('f').delete(key) : tx.objectStore('f').put(value, key);
    await new Promise((res, rej) => { tx.oncomplete = res; tx.onabort = () => rej(tx.error); });
    return req.result;
  } finally {
    db.close();
  }
}, [id, pic]);

const projectKeys = (page) => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('rab-ahsp-')).sort()
  .map((k) => [k, k === 'rab-ahsp-plist' ? JSON.parse(localStorage.getItem(k)).map((s) => s.id) : localStorage.getItem(k).length]));

async function saveDialog(page, suggested, path) {
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(dlg).toBeVisible({ timeout: 30_000 });
  await expect(dlg.getByLabel('Path berkas')).toHaveValue(suggested);
  await dlg.getByLabel('Path berkas').fill(path);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(dlg).toBeHidden();
  // The host writes the file after the dialog has closed (through a part file and a rename).
  await expect.poll(() => existsSync(path)).toBe(true);
}

test('a backup carries the photos, a malformed one changes nothing, a good one comes back as a further project', async ({ app, cleanPage: page }) => {
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, RECORD);
  await page.goto(`${app.origin}/legacy/index.html?token=${app.token}`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await photo(page, 'fk1abcd', PIC);
  await page.locator('#tabs').getByRole('tab', { name: 'Cadangan & versi' }).click();
  await expect(page.locator('.aman-sum')).toContainText('Cadangan file terakhir: belum pernah');
  await expect(page.locator('.aman-sum')).toHaveClass(/aman-warn/);

  // the backup file, with the photo of the field report
  const today = new Date().toISOString().slice(0, 10);
  const path = join(app.home, 'cadangan.json');
  await page.getByRole('button', { name: 'Cadangkan semua proyek (1 file)' }).click();
  await saveDialog(page, join(app.home, `Cadangan Tarumesa ${today}.json`), path);
  await expect(page.locator('.aman-sum')).not.toHaveClass(/aman-warn/);
  await expect(page.locator('.aman-sum')).not.toContainText('belum pernah');
  const backup = JSON.parse(readFileSync(path, 'utf8'));
  expect([backup.app, backup.proyek.length, backup.proyek[0].meta.id]).toEqual(['rab-ahsp-backup', 1, 'pgudang']);
  expect(backup.proyek[0].data.lf).toEqual({ fk1abcd: PIC });

  // malformed files: a message, and the storage exactly as it was
  const before = await projectKeys(page);
  const input = page.locator('input[data-act="bk-restore"]');
  const bad = structuredClone(backup);
  bad.proyek[0].data.lf.fk1abcd = 'javascript:alert(1)';
  for (const [text, message] of [
    ['{"app":"rab-ahsp-backup",', 'File ini bukan file cadangan Tarumesa.'],
    [JSON.stringify({ ...backup, proyek: [] }), 'File cadangan tidak berisi proyek.'],
    [JSON.stringify(bad), 'File cadangan rusak: foto proyek ke-1 bukan gambar.'],
  ]) {
    await input.setInputFiles({ name: 'cadangan.json', mimeType: 'application/json', buffer: Buffer.from(text) });
    await expect(page.locator('.toast')).toHaveText(message);
    expect(await projectKeys(page)).toEqual(before);
  }

  // the good file: the project is added beside the open one and its photo is back
  await photo(page, 'fk1abcd', null);
  await input.setInputFiles(path);
  const dlg = page.getByRole('dialog', { name: 'Pulihkan dari file cadangan' });
  await expect(dlg.getByRole('checkbox')).toBeChecked();
  await expect(dlg).toContainText('Gudang <Desa>');
  await dlg.getByRole('button', { name: 'Pulihkan yang dipilih' }).click();
  await expect(page.locator('.toast')).toHaveText('1 proyek dipulihkan dan masuk daftar proyek. Proyek yang sedang dibuka (Gudang <Desa>) tidak berubah.');
  await expect(page.locator('#tabs').getByRole('tab', { name: 'Proyek & pengaturan' })).toHaveAttribute('aria-selected', 'true');
  expect(await photo(page, 'fk1abcd')).toBe(PIC);
  const added = await page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-plist')).find((s) => s.id !== 'pgudang'));
  expect(added.n).toBe('Gudang <Desa> (dipulihkan)');
  expect(await page.evaluate((id) => JSON.parse(localStorage.getItem(`rab-ahsp-p-${id}`)).rab.r.length, added.id)).toBe(1);
  expect(await page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).pid)).toBe('pgudang');

  // one version as its own file, named with its UTC time
  await page.locator('#tabs').getByRole('tab', { name: 'Cadangan & versi' }).click();
  await page.getByRole('button', { name: 'Simpan versi sekarang' }).click();
  await expect(page.locator('.toast')).toHaveText('Versi disimpan.');
  const row = page.locator('table.aman-v tbody tr').first();
  await expect(row).toContainText('Disimpan manual');
  const t = await page.evaluate(async () => {
    const { keeper } = await import('/legacy/versions/service.js');
    return (await keeper.list('pgudang'))[0].t;
  });
  const stamp = new Date(t).toISOString().slice(0, 16).replace(/[T:]/g, '-');
  await row.getByRole('button', { name: 'Unduh' }).click();
  const vpath = join(app.home, 'versi.json');
  await saveDialog(page, join(app.home, `Proyek RAB Gudang Desa versi ${stamp}.json`), vpath);
  const vfile = JSON.parse(readFileSync(vpath, 'utf8'));
  expect([vfile.app, vfile.disimpan, vfile.main.set.proyek]).toEqual(['rab-ahsp', new Date(t).toISOString(), 'Gudang <Desa>']);
});

test('a write of the working record from another tab is noticed once', async ({ app, cleanPage: page }) => {
  await page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await page.goto(`${app.origin}/legacy/index.html`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  const other = await page.context().newPage();
  await other.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await other.goto(`${app.origin}/legacy/index.html`);
  await expect(other.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });

  const write = (name) => other.evaluate(async (n) => {
    const { S, commit, saveNow } = await import('/legacy/state.js');
    S.rec.set.proyek = n;
    commit();
    saveNow();
  }, name);
  await write('Diubah di tab lain');
  const notice = page.getByRole('alertdialog', { name: 'Aplikasi ini juga terbuka di tab atau jendela lain.' });
  await expect(notice).toContainText('Data proyek baru saja diubah di sana. Agar perubahan tidak saling menimpa, muat ulang halaman ini dan pakai satu tab saja.');
  await notice.getByRole('button', { name: 'Nanti' }).click();
  await expect(notice).toHaveCount(0);
  await write('Sekali lagi');
  await page.waitForTimeout(500);
  await expect(notice).toHaveCount(0);
  await other.close();
});
