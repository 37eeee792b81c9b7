// The shell as a user meets it in the serve mode: a project from a template, edited in the
// estimator, saved under a name through the path dialog, closed, found under the recent files and
// opened again with the same totals; the questions of an untitled project; a recovery file after
// the program was killed.
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect, startApp, guardPage } from '../fixtures.js';
import { rp } from '../../../ui/legacy/core/estimate/num.js';

const estimator = (page) => page.frameLocator('#legacy');

async function openStart(page, app) {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
}

/** Waits until the estimator in the frame has started and reported to the shell. */
async function estimatorReady(page) {
  await expect(page.locator('#ntree [data-go="rab"]')).toBeVisible({ timeout: 30_000 });
}

const saveState = (page) => page.locator('#saveState');
const totalText = (page) => page.locator('#status .stot');

async function typePath(page, dialogName, path) {
  const dialog = page.getByRole('dialog', { name: dialogName });
  await dialog.getByLabel('Path berkas').fill(path);
  await dialog.getByRole('button', { name: dialogName === 'Simpan berkas' ? 'Simpan' : 'Buka', exact: true }).click();
  await expect(dialog).toHaveCount(0);
}

test('a project from a template is edited, saved under a name, closed and opened again with the same totals', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  await openStart(page, app);
  await expect(page.locator('#start')).toContainText('Belum ada file yang pernah dibuka.');
  await page.locator('#start').getByRole('button', { name: 'Rumah 1 lantai' }).click();
  await estimatorReady(page);

  // The template has no prices yet: the estimator offers automatic prices for a location.
  const est = estimator(page);
  await est.getByRole('alertdialog').getByRole('button', { name: 'Isi harga' }).click();
  await est.getByLabel('Lokasi proyek').selectOption({ index: 1 });
  // The project has no "Lokasi" yet: the estimator offers the chosen location's name.
  await est.getByRole('alertdialog').getByRole('button', { name: 'Isi Lokasi' }).click();
  await est.getByRole('button', { name: 'Terapkan harga otomatis' }).click();
  await expect(page.locator('#docTitle')).toContainText('Rumah Tinggal 1 Lantai Tipe 45');
  await expect(page.locator('#docTitle')).toContainText('belum disimpan');

  // An edit in the estimator reaches the file and the status bar.
  await page.locator('#ntree [data-go="rab"]').click();
  const vol = est.getByRole('textbox', { name: 'Volume', exact: true }).first();
  await vol.fill('123,5');
  await vol.press('Tab');
  await expect(saveState(page)).toHaveText('Belum disimpan ke file · tersimpan sementara');
  // The status bar follows the estimator's total once the edit is in.
  const estimated = () => page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.summary().total);
  await expect.poll(async () => (await totalText(page).textContent()) === `Total ${rp(await estimated())}`, { timeout: 15_000 }).toBe(true);
  const total = await totalText(page).textContent();
  expect(total).not.toBe('Total Rp 0');

  // Save as: the suggested name comes from the title; the user types a path.
  await page.getByRole('button', { name: 'Simpan sebagai', exact: true }).click();
  await expect(page.getByRole('dialog', { name: 'Simpan berkas' }).getByLabel('Path berkas'))
    .toHaveValue(join(app.home, 'Rumah Tinggal 1 Lantai Tipe 45.tarumesa'));
  const path = join(app.home, 'Rumah <Tipe 45> & Garasi.tarumesa');
  await typePath(page, 'Simpan berkas', path);
  await expect(page.locator('#toasts')).toContainText('Tersimpan sebagai Rumah <Tipe 45> & Garasi.tarumesa');
  await expect(saveState(page)).toHaveText(/^Tersimpan \d\d\.\d\d$/);
  await expect(page.locator('#status .spath')).toHaveText(path);
  expect(existsSync(path)).toBe(true);
  await expect(page).toHaveTitle('Rumah Tinggal 1 Lantai Tipe 45 — Tarumesa Cipta Karya');

  await page.getByRole('button', { name: 'Tutup proyek', exact: true }).click();
  await expect(page.locator('body')).toHaveClass(/no-project/);
  await expect(page).toHaveTitle('Tarumesa Cipta Karya');
  const recent = page.locator('#start .flist li').filter({ hasText: path });
  await expect(recent).toContainText('Rumah Tinggal 1 Lantai Tipe 45');

  await recent.locator('.frow').click();
  await estimatorReady(page);
  await expect(page.locator('#toasts')).toContainText('Dibuka: Rumah <Tipe 45> & Garasi.tarumesa');
  await expect(totalText(page)).toHaveText(total);
  await page.locator('#ntree [data-go="rab"]').click();
  await expect(est.getByRole('textbox', { name: 'Volume', exact: true }).first()).toHaveText('123,5');
});

test('an untitled project asks before it is closed, and the answers do what they say', async ({ app, cleanPage: page }) => {
  await openStart(page, app);
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await estimatorReady(page);
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan');

  // The name typed in the property panel becomes the title, escaped wherever it is shown.
  const name = 'Gudang <b>Baru</b> & "Lama"';
  const field = page.locator('#pbody').getByLabel('Nama proyek');
  await field.fill(name);
  await field.press('Enter');
  await expect(page.locator('#docTitle')).toHaveText(`${name} — belum disimpan`);
  await expect(page.locator('#nproj')).toContainText(name);
  await expect.poll(async () => (await app.invoke('project_info')).entries).toBeGreaterThan(0);

  const closeBtn = page.getByRole('button', { name: 'Tutup proyek', exact: true });
  const ask = page.getByRole('dialog', { name: 'Simpan proyek?' });
  await closeBtn.click();
  await expect(ask).toContainText(`Proyek ${name} belum pernah disimpan ke file. Simpan sekarang agar bisa dibuka lagi, disalin, atau dikirim?`);
  await expect(ask.locator('b')).toHaveText(name);
  await expect(ask.getByRole('button')).toHaveText(['Batal', 'Jangan simpan', 'Simpan…']);
  await expect(ask.getByRole('button', { name: 'Simpan…' })).toBeFocused();
  await page.keyboard.press('Control+w'); // no shortcut while a dialog is open
  await page.keyboard.press('Escape'); // the first button: "Batal"
  await expect(ask).toHaveCount(0);
  await expect(page.locator('body')).not.toHaveClass(/no-project/);

  // "Simpan…" (Enter) and then cancelling the path dialog keeps the project open.
  await closeBtn.click();
  await expect(ask.getByRole('button', { name: 'Simpan…' })).toBeFocused();
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', { name: 'Simpan berkas' }).getByRole('button', { name: 'Batal' }).click();
  await expect(page.locator('body')).not.toHaveClass(/no-project/);
  const { path } = await app.invoke('project_info');

  await closeBtn.click();
  await ask.getByRole('button', { name: 'Jangan simpan' }).click();
  await expect(page.locator('body')).toHaveClass(/no-project/);
  expect(existsSync(path)).toBe(false);
  await expect(page.locator('#start')).not.toContainText('Proyek yang belum disimpan ke file');
});

test('a project not yet saved to a file is offered again after the program was killed', async ({ app, page }) => {
  await openStart(page, app);
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await estimatorReady(page);
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan');
  const field = page.locator('#pbody').getByLabel('Nama proyek');
  await field.fill('Pos jaga');
  await field.press('Enter');
  await expect.poll(async () => JSON.stringify(await app.invoke('project_entries', { prefix: 'legacy.ls' })), { timeout: 15_000 }).toContain('Pos jaga');
  app.process.kill('SIGKILL');
  await new Promise((r) => app.process.once('exit', r));

  const again = await startApp({ env: { XDG_DATA_HOME: app.dataDir, HOME: app.home } });
  try {
    const page2 = await page.context().newPage();
    const guard = await guardPage(page2);
    await openStart(page2, again);
    const rows = page2.locator('#start .rec li');
    await expect(rows).toHaveCount(1);
    await expect(rows).toContainText('Pos jaga');
    await expect(rows).toContainText('Terakhir diubah');
    await rows.getByRole('button', { name: 'Pulihkan' }).click();
    await estimatorReady(page2);
    await expect(page2.locator('#docTitle')).toHaveText('Pos jaga — belum disimpan');
    await expect(page2.locator('#pbody').getByLabel('Nama proyek')).toHaveValue('Pos jaga');
    await guard.check();
  } finally {
    await again.stop();
  }
});

test('the start page paints its cards before the shell has loaded; a card clicked then starts its project', async ({ app, cleanPage: page }) => {
  // The shell's module arrives late, as on a slow machine.
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route('**/shell.js', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(app.url);
  const card = page.locator('#start').getByRole('button', { name: 'Proyek kosong' });
  await expect(card).toBeVisible();
  await expect(page.locator('#start')).toContainText('Template RAB lainnya');
  expect(await page.evaluate(() => document.body.dataset.ready)).toBeUndefined();
  await card.click();
  release();
  await estimatorReady(page);
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan');
  expect(readdirSync(join(app.appDir, 'belum-disimpan')).filter((f) => f.endsWith('.tarumesa'))).toHaveLength(1);
});

test('Ctrl+N asks for a starting point; two quick clicks on a card start one project', async ({ app, cleanPage: page }) => {
  await openStart(page, app);
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).dblclick();
  await estimatorReady(page);
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan');
  expect(readdirSync(join(app.appDir, 'belum-disimpan')).filter((f) => f.endsWith('.tarumesa'))).toHaveLength(1);

  await page.locator('#nproj').click();
  await page.keyboard.press('Control+n');
  const ask = page.getByRole('dialog', { name: 'Proyek baru' });
  await expect(ask).toContainText('Pilih titik awal. Volume pada template adalah contoh, sesuaikan dengan gambar kerja Anda.');
  await expect(ask.locator('.kcard')).toHaveCount(8);
  await ask.getByRole('button', { name: /Toilet umum \/ MCK 4 bilik/ }).click();
  // The blank project holds entries: closing it first asks whether to save it.
  await page.getByRole('dialog', { name: 'Simpan proyek?' }).getByRole('button', { name: 'Jangan simpan' }).click();
  await estimatorReady(page);
  await estimator(page).getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Toilet Umum / MCK 4 Bilik (±24 m²) — belum disimpan');
  expect(readdirSync(join(app.appDir, 'belum-disimpan')).filter((f) => f.endsWith('.tarumesa'))).toHaveLength(1);
});

test('Ctrl+O opens a project by its typed path; opening it again from the File page only closes that page', async ({ app, cleanPage: page }) => {
  const path = join(app.home, 'Kantor Desa.tarumesa');
  await app.invoke('project_new');
  await app.invoke('project_set_title', { title: 'Kantor Desa' });
  const record = { set: { proyek: 'Kantor Desa', oh: 10, ppn: 11 }, hsd: [], ahsp: [], rab: [], bag: [] };
  await app.invoke('project_put', { entries: [{ ns: 'legacy.ls', key: 'rab-ahsp-v1', value: JSON.stringify(record) }] });
  await app.invoke('project_save_as', { path });
  await app.invoke('project_close', { discard: false });

  await openStart(page, app);
  await page.keyboard.press('Control+o');
  await typePath(page, 'Buka berkas', path);
  await estimatorReady(page);
  await expect(page.locator('#docTitle')).toHaveText('Kantor Desa — Kantor Desa.tarumesa');
  await expect(page.locator('#toasts .toast')).toHaveText(['Dibuka: Kantor Desa.tarumesa']);
  await expect(page.locator('#pbody').getByLabel('Nama proyek')).toHaveValue('Kantor Desa');
  await expect(page.locator('#docTitle')).toHaveText('Kantor Desa — Kantor Desa.tarumesa');

  const opens = [];
  page.on('request', (r) => { if (r.url().endsWith('/ipc/project_open')) opens.push(r.url()); });
  await page.getByRole('button', { name: 'File', exact: true }).click();
  await page.locator('#backstage').getByRole('button', { name: 'Buka', exact: true }).click();
  await page.locator('#backstage .frow').filter({ hasText: path }).click();
  await expect(page.locator('#backstage')).toBeHidden();
  await expect(page.locator('#loading')).toBeHidden();
  await expect(page.locator('body')).not.toHaveClass(/no-project/);
  expect(opens).toEqual([]);
});

test('a write the host refuses shows in the status bar, and closing asks whether to go without it', async ({ app, cleanPage: page }) => {
  await openStart(page, app);
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await estimatorReady(page);
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan');
  await expect(saveState(page)).toHaveText('Belum disimpan ke file · tersimpan sementara');

  await page.route('**/ipc/project_put', (route) => route.fulfill({ status: 400, contentType: 'text/plain; charset=utf-8', body: 'Disk penuh.' }));
  const field = page.locator('#pbody').getByLabel('Lokasi');
  await field.fill('Ambon');
  await field.press('Enter');
  await expect(saveState(page)).toHaveText('Gagal menyimpan: Disk penuh.');
  await expect(page.locator('#status .sst')).toHaveClass(/err/);

  const closeBtn = page.getByRole('button', { name: 'Tutup proyek', exact: true });
  const ask = page.getByRole('dialog', { name: 'Perubahan terakhir belum tersimpan' });
  await closeBtn.click();
  await expect(ask).toContainText('Perubahan terakhir gagal ditulis ke file: Disk penuh.');
  await expect(ask).toContainText('Tetap tutup proyek?');
  await ask.getByRole('button', { name: 'Batal' }).click();
  await expect(page.locator('body')).not.toHaveClass(/no-project/);

  // Once the host takes writes again nothing was lost: the next write carries the change.
  await page.unroute('**/ipc/project_put');
  await page.keyboard.press('Control+s'); // an untitled project: everything is written, then the name is asked
  await page.getByRole('dialog', { name: 'Simpan berkas' }).getByRole('button', { name: 'Batal' }).click();
  await expect.poll(async () => JSON.stringify(await app.invoke('project_entries', { prefix: 'legacy.ls' })), { timeout: 15_000 }).toContain('Ambon');
  await expect(saveState(page)).toHaveText('Belum disimpan ke file · tersimpan sementara');
});

test('a recovery file can be thrown away from the start page after a question', async ({ app, cleanPage: page }) => {
  const { path } = await app.invoke('project_new');
  await app.invoke('project_set_title', { title: 'Garasi <lama>' });
  await app.invoke('project_put', { entries: [{ ns: 'kal', key: 'd', value: '{}' }] });
  await app.invoke('project_close', { discard: false });

  await openStart(page, app);
  const row = page.locator('#start .rec li');
  await expect(row).toContainText('Garasi <lama>');
  await row.getByRole('button', { name: 'Buang' }).click();
  const ask = page.getByRole('dialog', { name: 'Buang proyek ini?' });
  await expect(ask.locator('.mbody')).toHaveText(/^Proyek Garasi <lama> \(diubah .+\) akan dihapus permanen\.$/);
  await ask.getByRole('button', { name: 'Batal' }).click();
  expect(existsSync(path)).toBe(true);
  await row.getByRole('button', { name: 'Buang' }).click();
  await ask.getByRole('button', { name: 'Buang' }).click();
  await expect(page.locator('#start')).not.toContainText('Proyek yang belum disimpan ke file');
  expect(existsSync(path)).toBe(false);
});
