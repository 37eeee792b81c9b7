// Moving around the estimator by keyboard and by its navigation: the feature search (Ctrl+K, F3,
// also from the desktop shell), the back stack with Alt+←, "← Kembali" and the browser's own back,
// the navigation bar and the links at the foot of every tab.
import { test, expect } from '../fixtures.js';
import { openSeeded, wallsRecord } from '../seeded.js';

test.describe.configure({ timeout: 120_000 });

const view = (page) => page.locator('#view');

test('Ctrl+K finds "Jadwal & Kurva S" from "kurva" and opens it; Back returns through the visited tabs', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, wallsRecord(10, 20));
  await expect(view(page)).toHaveAttribute('data-tab', 'set');
  const nvb = page.getByRole('navigation', { name: 'Navigasi cepat' });
  await expect(nvb.getByRole('button', { name: 'Kembali ke halaman sebelumnya (Alt + ←)' })).toBeDisabled();

  await page.keyboard.press('Control+k');
  const find = page.getByRole('dialog', { name: 'Cari fitur' });
  await expect(find).toBeVisible();
  await find.getByRole('combobox').pressSequentially('kurva');
  await expect(find.getByRole('option')).toHaveCount(1);
  await expect(find.getByRole('option')).toContainText('Jadwal & Kurva S');
  await page.keyboard.press('Enter');
  await expect(find).toBeHidden();
  await expect(view(page)).toHaveAttribute('data-tab', 'jad');
  await expect(page).toHaveURL(/#jad$/);

  // a query without any match, then Escape closes the search
  await page.keyboard.press('F3');
  await find.getByRole('combobox').pressSequentially('belanja');
  await expect(find).toContainText('Tidak ditemukan.');
  await page.keyboard.press('Escape');
  await expect(find).toBeHidden();

  // the bar's select, the next-tab arrow and the tab foot add visits
  await nvb.getByLabel('Pilih tab').selectOption({ label: 'RAB' });
  await expect(view(page)).toHaveAttribute('data-tab', 'rab');
  await nvb.getByRole('button', { name: /^Tab berikutnya/ }).click();
  await expect(view(page)).toHaveAttribute('data-tab', 'ahsp');
  await view(page).getByRole('navigation', { name: 'Pindah tab' }).getByRole('button', { name: /›$/ }).click();
  const afterAhsp = await view(page).getAttribute('data-tab');
  expect(afterAhsp).not.toBe('ahsp');

  // Alt+← goes back one tab at a time; it does nothing while a dialog is open
  await page.keyboard.press('Alt+ArrowLeft');
  await expect(view(page)).toHaveAttribute('data-tab', 'ahsp');
  await page.keyboard.press('Control+k');
  await page.keyboard.press('Alt+ArrowLeft');
  await expect(view(page)).toHaveAttribute('data-tab', 'ahsp');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Alt+ArrowLeft');
  await expect(view(page)).toHaveAttribute('data-tab', 'rab');
  await nvb.getByRole('button', { name: 'Kembali ke halaman sebelumnya (Alt + ←)' }).click();
  await expect(view(page)).toHaveAttribute('data-tab', 'jad');
  // the browser's own back follows the same history
  await page.goBack();
  await expect(view(page)).toHaveAttribute('data-tab', 'set');
  await expect(nvb.getByRole('button', { name: 'Kembali ke halaman sebelumnya (Alt + ←)' })).toBeDisabled();
  await page.keyboard.press('Alt+ArrowLeft');
  await expect(page.locator('.toast')).toHaveText('Belum ada halaman sebelumnya.');
});

test('a command found in the search runs: its tab opens and its button is pressed', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, wallsRecord(10, 20));
  await page.keyboard.press('Control+k');
  const find = page.getByRole('dialog', { name: 'Cari fitur' });
  await find.getByRole('combobox').pressSequentially('otomatis');
  await find.getByRole('option', { name: /Isi harga dasar otomatis per lokasi/ }).click();
  await expect(view(page)).toHaveAttribute('data-tab', 'hsd');
  await expect(page.locator('details.hsd-auto')).toHaveAttribute('open', '');
  await page.keyboard.press('Control+k');
  await find.getByRole('combobox').pressSequentially('tambah pek');
  await expect(find.getByRole('option').first()).toContainText('Perintah · RAB');
  await page.keyboard.press('Enter');
  await expect(page.getByRole('dialog', { name: 'Nama pekerjaan (kelompok), mis. Pekerjaan Persiapan' })).toBeVisible();
  await expect(view(page)).toHaveAttribute('data-tab', 'rab');
});

test('inside the desktop shell Ctrl+K and F3 open the estimator\'s search, a command runs from it, and Alt+← goes back from the ribbon', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
  await page.waitForFunction(() => !!document.getElementById('legacy')?.contentWindow?.TRX);
  const fr = page.frameLocator('#legacy');
  const find = fr.getByRole('dialog', { name: 'Cari fitur' });
  await page.keyboard.press('F3');
  await expect(find).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(find).toBeHidden();
  await page.getByRole('toolbar', { name: 'Ribbon' }).getByRole('button', { name: 'Cari fitur', exact: true }).click();
  await expect(find).toBeVisible();
  await find.getByRole('combobox').pressSequentially('impor rab');
  await page.keyboard.press('Enter');
  await expect(fr.getByRole('dialog', { name: 'Impor daftar pekerjaan dari tabel Excel / CSV' })).toBeVisible();
  expect(await page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.cmds().map((c) => c.title))).toContain('Impor RAB dari Excel/CSV');
  await page.keyboard.press('Escape');
  await expect(fr.getByRole('dialog', { name: 'Impor daftar pekerjaan dari tabel Excel / CSV' })).toBeHidden();
  // Alt+← with the focus on the shell's ribbon goes back in the estimator as it does inside it
  const tabNow = () => page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.tab());
  const first = await tabNow();
  await page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.go('hsd'));
  await expect.poll(tabNow).toBe('hsd');
  await page.getByRole('toolbar', { name: 'Ribbon' }).getByRole('button', { name: 'Cari fitur', exact: true }).focus();
  await page.keyboard.press('Alt+ArrowLeft');
  await expect.poll(tabNow).toBe(first);
});
