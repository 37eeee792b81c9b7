// Keyboard shortcuts of the shell: taken before the page (and the web view) sees them, in the
// shell and inside the estimator's frame, and left to text fields where they edit text.
import { test, expect } from '../fixtures.js';

const estimator = (page) => page.frameLocator('#legacy');

async function openBlank(page, app) {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
}

test('Ctrl+S with no project does nothing, and the web view does not save the page either', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.keyboard.press('Control+s');
  await page.keyboard.press('Control+Shift+S');
  await page.waitForTimeout(300);
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(page.locator('#toasts')).toBeEmpty();
  const notCancelled = await page.evaluate(() => document.body.dispatchEvent(
    new KeyboardEvent('keydown', { key: 's', ctrlKey: true, bubbles: true, cancelable: true })));
  expect(notCancelled).toBe(false);
  await expect(page.locator('body')).toHaveClass(/no-project/);
});

test('zoom keys in the shell and in the estimator, kept for the next start', async ({ app, cleanPage: page }) => {
  await openBlank(page, app);
  const zoom = page.locator('#status .szoom');
  const frameZoom = () => page.evaluate(() => document.getElementById('legacy').contentDocument.documentElement.style.zoom);
  for (let i = 0; i < 7; i++) await page.keyboard.press('Control+=');
  await expect(zoom).toHaveText('160%');
  expect(await frameZoom()).toBe('1.6');

  // Inside the estimator's frame the same keys reach the shell through the bridge.
  await estimator(page).getByLabel('Nama proyek / pekerjaan').click();
  await page.keyboard.press('Control+-');
  await expect(zoom).toHaveText('150%');
  await page.keyboard.press('Control+0');
  await expect(zoom).toHaveText('100%');
  for (let i = 0; i < 5; i++) await page.keyboard.press('Control+-');
  await expect(zoom).toHaveText('70%');

  await page.reload();
  await expect(page.locator('#status .szoom')).toHaveText('70%');
  await page.locator('#status .szoom').click();
  await expect(page.locator('#status .szoom')).toHaveText('100%');
});

test('undo and redo of the project outside text fields; inside one the keys stay with the field', async ({ app, cleanPage: page }) => {
  await openBlank(page, app);
  const field = page.locator('#pbody').getByLabel('Lokasi');
  await field.fill('Merauke');
  await field.press('Enter');
  await page.locator('#nproj').click(); // out of the field
  const lok = () => page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.project().lok);
  await expect.poll(lok).toBe('Merauke');
  await expect.poll(() => page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.undoState().undo), { timeout: 15_000 }).toBe(true);

  // Typing in a text field: Ctrl+Z is the field's own.
  await field.click();
  await field.pressSequentially('XY');
  await page.keyboard.press('Control+z');
  await expect(page.locator('#toasts')).not.toContainText('diurungkan');
  expect(await lok()).toBe('Merauke');
  await field.press('Escape');

  await page.locator('#nproj').click();
  await page.keyboard.press('Control+z');
  await expect(page.locator('#toasts')).toContainText('Diurungkan: “Lokasi”.');
  await expect.poll(lok).toBeFalsy();
  await page.keyboard.press('Control+y');
  await expect(page.locator('#toasts')).toContainText('Diulangi: “Lokasi”.');
  await expect.poll(lok).toBe('Merauke');
  await page.keyboard.press('Control+y');
  await expect(page.locator('#toasts')).toContainText('Tidak ada perubahan yang bisa diulangi.');
});

test('Escape closes the File page; Ctrl+F1 folds the ribbon; F1 tells that the guide is not here yet', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.getByRole('button', { name: 'File', exact: true }).click();
  await expect(page.locator('#backstage')).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(page.locator('#backstage')).toBeHidden();

  await page.keyboard.press('Control+F1');
  await expect(page.locator('#ribbon')).toBeHidden();
  await expect(page.locator('#rcollapse')).toHaveAttribute('title', 'Tampilkan ribbon (Ctrl+F1)');
  // A tab click while folded shows the ribbon over the work area until a click elsewhere.
  await page.getByRole('button', { name: 'Tampilan', exact: true }).click();
  await expect(page.locator('#ribbon')).toBeVisible();
  await expect(page.locator('#ribbon')).toContainText('Perbesaran');
  await page.locator('#status').click();
  await expect(page.locator('#ribbon')).toBeHidden();
  await page.reload();
  await expect(page.locator('#ribbon')).toBeHidden();
  await page.keyboard.press('Control+F1');
  await expect(page.locator('#ribbon')).toBeVisible();
  await expect(page.locator('#ribbon')).toContainText('Perbesaran', { timeout: 1000 });

  await page.keyboard.press('F1');
  await expect(page.locator('#toasts')).toContainText('Panduan belum tersedia di versi ini.');
});
