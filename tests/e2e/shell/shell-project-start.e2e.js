// Typing at the very start of a project: the estimator is made slow on purpose (its start-up and a
// new project's content are delayed through the page's test hook), and the user types a name the
// moment a name box takes the focus. Whatever path started the project, the box and the file end
// up with what was typed.
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';

const SLOW_MS = 800;
const ROUNDS = 2;

const estimator = (page) => page.frameLocator('#legacy');
const startCard = (page, name) => page.locator('#start').getByRole('button', { name, exact: true }).click();

/** The project name in the file (the estimator's stored record), or null. */
async function storedName(app) {
  const entries = await app.invoke('project_entries', { prefix: 'legacy.ls' });
  const rec = entries.find((e) => e.key === 'rab-ahsp-v1');
  return rec ? JSON.parse(rec.value).set.proyek : null;
}

/**
 * Tries to focus the box again and again and types the moment the focus holds: the first instant
 * a user could type into it. Returns what the box shows afterwards.
 */
async function typeAtOnce(box, text) {
  await expect.poll(
    () => box.evaluate((el) => {
      el.focus();
      return el.ownerDocument.activeElement === el;
    }, null, { timeout: 50 }).catch(() => false),
    { intervals: [5], timeout: 30_000 },
  ).toBe(true);
  await box.press('Control+a');
  await box.pressSequentially(text);
  await box.press('Tab');
  return box.inputValue();
}

// The ways a project starts, each with the name box the user types into first.
const PATHS = [
  { name: '"Proyek kosong", the estimator\'s own name box', start: (page) => startCard(page, 'Proyek kosong'), box: (page) => estimator(page).getByLabel('Nama proyek / pekerjaan') },
  { name: '"Proyek kosong", the property panel', start: (page) => startCard(page, 'Proyek kosong'), box: (page) => page.locator('#pbody').getByLabel('Nama proyek') },
  { name: 'a template', start: (page) => startCard(page, 'Rumah 1 lantai'), box: (page) => page.locator('#pbody').getByLabel('Nama proyek') },
  { name: '"Dari Excel / CSV" (its import dialog closed first)', start: async (page) => {
    await startCard(page, 'Dari Excel / CSV');
    const dialog = estimator(page).getByRole('dialog', { name: 'Impor daftar pekerjaan dari tabel Excel / CSV' });
    await dialog.getByRole('button', { name: 'Tutup', exact: true }).click({ timeout: 30_000 });
    await expect(dialog).toHaveCount(0);
  }, box: (page) => page.locator('#pbody').getByLabel('Nama proyek') },
  { name: 'a recent file', start: (page, saved) => page.locator('#start .flist li').filter({ hasText: saved }).locator('.frow').click(), box: (page) => page.locator('#pbody').getByLabel('Nama proyek') },
  { name: 'the open dialog', start: async (page, saved) => {
    await page.keyboard.press('Control+o');
    const dialog = page.getByRole('dialog', { name: 'Buka berkas' });
    await dialog.getByLabel('Path berkas').fill(saved);
    await dialog.getByRole('button', { name: 'Buka', exact: true }).click();
  }, box: (page) => page.locator('#pbody').getByLabel('Nama proyek') },
];

test('a name typed the moment a box takes input after any start is the name in the box and in the file', async ({ app, cleanPage: page }) => {
  test.setTimeout(360_000);
  await page.addInitScript((ms) => { window.TARUMESA_TEST_SLOW_START = ms; }, SLOW_MS);
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');

  // A saved file for the open paths.
  await startCard(page, 'Proyek kosong');
  await expect(page.locator('#pbody').getByLabel('Nama proyek')).toBeVisible({ timeout: 30_000 });
  const saved = join(app.home, 'Awal.tarumesa');
  await page.getByRole('button', { name: 'Simpan sebagai', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Simpan berkas' });
  await dialog.getByLabel('Path berkas').fill(saved);
  await dialog.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(page.locator('#status .spath')).toHaveText(saved);

  const close = async () => {
    await page.getByRole('button', { name: 'Tutup proyek', exact: true }).click();
    const ask = page.getByRole('dialog', { name: 'Simpan proyek?' });
    const closed = page.locator('body.no-project');
    await expect(ask.or(closed)).toBeVisible();
    if (await ask.isVisible()) await ask.getByRole('button', { name: 'Jangan simpan' }).click();
    await expect(closed).toHaveCount(1);
  };

  for (let round = 1; round <= ROUNDS; round++) {
    for (const [i, path] of PATHS.entries()) {
      await close();
      const typed = `Gedung ${round}-${i} cepat`;
      await path.start(page, saved);
      const shown = await typeAtOnce(path.box(page), typed);
      expect(shown, `${path.name}, round ${round}`).toBe(typed);
      await expect.poll(() => storedName(app), { message: `${path.name}, round ${round}`, timeout: 15_000 }).toBe(typed);
      // Nothing replaces it a moment later either.
      await expect(path.box(page)).toHaveValue(typed);
      await expect(page.locator('#docTitle')).toContainText(typed);
    }
  }
});
