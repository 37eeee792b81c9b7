// Versions in the desktop shell with a real project file: a manual version travels in the file
// across closing and opening; a version store that refuses writes stops a template from replacing
// the rows; a damaged working record is offered its newest version and stays in the file as it was
// until the user answers.
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';
import { makeVersion } from '../../../ui/legacy/core/versions/versions.js';

test.describe.configure({ timeout: 120_000 });

const estimator = (page) => page.frameLocator('#legacy');
const frameOf = (page) => page.frames().find((f) => f.url().includes('/legacy/index.html'));
const rows = (page) => page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.summary().items);

async function openStart(page, app) {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
}

async function estimatorReady(page) {
  await expect(page.locator('#ntree [data-go="rab"]')).toBeVisible({ timeout: 30_000 });
}

async function typePath(page, dialogName, path) {
  const dialog = page.getByRole('dialog', { name: dialogName });
  await dialog.getByLabel('Path berkas').fill(path);
  await dialog.getByRole('button', { name: dialogName === 'Simpan berkas' ? 'Simpan' : 'Buka', exact: true }).click();
  await expect(dialog).toHaveCount(0, { timeout: 20_000 });
}

/** A project from the "Rumah 1 lantai" template on the start page, its price offer declined. */
async function templateProject(page, app) {
  await openStart(page, app);
  await page.locator('#start').getByRole('button', { name: 'Rumah 1 lantai' }).click();
  await estimatorReady(page);
  await estimator(page).getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
  await expect.poll(() => rows(page)).toBe(71);
}

const entries = (app, prefix) => app.invoke('project_entries', { prefix });

/**
 * A question that destroys or replaces data: "Batal" has the focus, so a stray Enter confirms
 * nothing, and Escape answers no. Leaves the question closed.
 */
async function escapeDangerous(est, button) {
  const dialog = est.getByRole('alertdialog');
  await expect(dialog.getByRole('button', { name: button })).toHaveClass(/danger/);
  await expect(dialog.getByRole('button', { name: 'Batal' })).toBeFocused();
  await dialog.press('Escape');
  await expect(dialog).toHaveCount(0);
}

test('a manual version is kept in the project file and is there again after closing and opening it', async ({ app, cleanPage: page }) => {
  await templateProject(page, app);
  const path = join(app.home, 'Rumah versi.tarumesa');
  await page.getByRole('button', { name: 'Simpan sebagai', exact: true }).click();
  await typePath(page, 'Simpan berkas', path);

  await page.locator('#ntree [data-go="aman"]').click();
  const est = estimator(page);
  await expect(est.getByRole('heading', { name: 'Riwayat versi proyek “Rumah Tinggal 1 Lantai Tipe 45”' })).toBeVisible();
  await est.getByLabel('Nama versi').pressSequentially('Sebelum revisi <harga>');
  await est.getByRole('button', { name: 'Simpan versi sekarang' }).click();
  await expect(est.locator('.toast')).toHaveText('Versi disimpan.');
  const row = est.locator('table.aman-v tbody tr').filter({ hasText: 'Sebelum revisi <harga>' });
  await expect(row).toContainText('Disimpan manual');
  await expect(row).toContainText('71 item');
  await expect.poll(async () => (await entries(app, 'legacy.idb.ver')).map((e) => JSON.parse(e.value).label), { timeout: 15_000 })
    .toContain('Sebelum revisi <harga>');

  await page.getByRole('button', { name: 'Tutup proyek', exact: true }).click();
  await expect(page.locator('body')).toHaveClass(/no-project/);
  await page.locator('#start .flist li').filter({ hasText: path }).locator('.frow').click();
  await estimatorReady(page);
  await page.locator('#ntree [data-go="aman"]').click();
  await expect(est.locator('table.aman-v tbody tr').filter({ hasText: 'Sebelum revisi <harga>' })).toContainText('Disimpan manual');

  // the version brings the rows back after they were emptied
  await page.locator('#ntree [data-go="set"]').click();
  const empty = est.getByRole('button', { name: 'Kosongkan (mulai dari nol)' });
  await empty.click();
  await escapeDangerous(est, 'Ganti isi');
  expect(await rows(page)).toBe(71);
  await empty.click();
  await est.getByRole('alertdialog').getByRole('button', { name: 'Ganti isi' }).click();
  await expect.poll(() => rows(page)).toBe(0);
  await page.locator('#ntree [data-go="aman"]').click();
  await expect(est.locator('table.aman-v tbody tr').filter({ hasText: 'Otomatis sebelum isi proyek diganti' })).toContainText('Sebelum dikosongkan');
  const back = est.locator('table.aman-v tbody tr').filter({ hasText: 'Sebelum revisi <harga>' }).getByRole('button', { name: 'Kembalikan' });
  await back.click();
  await escapeDangerous(est, 'Kembalikan');
  expect(await rows(page)).toBe(0);
  await back.click();
  await est.getByRole('alertdialog').getByRole('button', { name: 'Kembalikan' }).click();
  await expect(est.locator('.toast')).toContainText('Kondisi sebelumnya disimpan sebagai versi “Sebelum pemulihan”.');
  await expect.poll(() => rows(page)).toBe(71);
  const before = est.locator('table.aman-v tbody tr').filter({ hasText: 'Sebelum pemulihan' });
  await expect(before).toContainText('0 item');

  // deleting a version for good asks the same way
  await before.getByRole('button', { name: 'Hapus versi' }).click();
  await escapeDangerous(est, 'Hapus');
  await expect(before).toHaveCount(1);
  await before.getByRole('button', { name: 'Hapus versi' }).click();
  await est.getByRole('alertdialog').getByRole('button', { name: 'Hapus', exact: true }).click();
  await expect(before).toHaveCount(0);
});

test('a version store that refuses writes stops a template replacement and leaves the rows', async ({ app, cleanPage: page }) => {
  await templateProject(page, app);
  await frameOf(page).evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === 'v') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  await page.locator('#ntree [data-go="set"]').click();
  const est = estimator(page);
  await est.getByRole('button', { name: 'Template: Rumah 2 lantai ±90 m²' }).click();
  await est.getByRole('alertdialog').getByRole('button', { name: 'Ganti isi' }).click();
  await expect(est.locator('.toast')).toHaveText(/^Versi cadangan gagal disimpan, sehingga isi proyek tidak diganti\. \(.*quota.*\)$/);
  expect(await rows(page)).toBe(71);
  await expect(page.locator('#docTitle')).toContainText('Rumah Tinggal 1 Lantai Tipe 45');
  // an automatic version may have been taken before the store failed, but no safety version
  expect((await entries(app, 'legacy.idb.ver')).map((e) => JSON.parse(e.value).kind)).not.toContain('reset');
});

test('a damaged working record is offered its newest version and stays in the file until the answer', async ({ app, cleanPage: page }) => {
  const path = join(app.home, 'Rusak.tarumesa');
  const DAMAGED = '{"set":{"proyek":"Pos ronda"},"hsd":[';
  const data = {
    main: { set: { proyek: 'Pos ronda', oh: 10, ppn: 11 } },
    rab: { r: [{ id: 'r1', a: '1.1.1.1', v: 12 }], b: [{ id: 'b1', n: 'Pekerjaan Persiapan' }] },
  };
  const v = makeVersion({ kind: 'manual', label: 'Sore', data, pid: 'p1', now: Date.UTC(2026, 5, 1, 9, 30) });
  await app.invoke('project_new');
  await app.invoke('project_put', {
    entries: [
      { ns: 'legacy.ls', key: 'rab-ahsp-v1', value: DAMAGED },
      { ns: 'legacy.idb.ver', key: JSON.stringify(v.id), value: JSON.stringify(v) },
    ],
  });
  await app.invoke('project_save_as', { path });
  await app.invoke('project_close', { discard: false });

  await openStart(page, app);
  await page.keyboard.press('Control+o');
  await typePath(page, 'Buka berkas', path);
  const offer = estimator(page).getByRole('alertdialog');
  await expect(offer).toContainText(/^Data kerja proyek ini rusak dan tidak bisa dibaca\. Pulihkan dari versi tersimpan terakhir \(1 Juni 2026 \d\d\.30, “Pos ronda”\)\?/, { timeout: 30_000 });

  // nothing overwrites the damaged text while the question is open (the syncer writes within 1 s)
  await page.waitForTimeout(2500);
  const stored = async () => (await entries(app, 'legacy.ls')).find((e) => e.key === 'rab-ahsp-v1').value;
  expect(await stored()).toBe(DAMAGED);

  await expect(offer.getByRole('button', { name: 'Batal' })).toBeFocused();
  await offer.getByRole('button', { name: 'Pulihkan' }).click();
  await expect.poll(async () => {
    try {
      const rec = JSON.parse(await stored());
      return [rec.set.proyek, rec.rab.length, rec.pid];
    } catch {
      return null;
    }
  }, { timeout: 15_000 }).toEqual(['Pos ronda', 1, 'p1']);
  expect(await rows(page)).toBe(1);
});
