// The real estimator page inside the test shell: what a user types reaches the project file, and
// a project opened later finds its own data in the estimator.
import { test, expect } from '../fixtures.js';
import { serveHarness } from '../../fixtures/shell-harness/routes.js';

async function openShell(page, app) {
  await page.goto(await serveHarness(page, app, { stub: false }));
  await page.waitForFunction(() => window.harness);
}

// The estimator's frame, once it has loaded its record (its own save status says so).
async function estimator(page) {
  const frame = page.frame({ url: /\/legacy\/index\.html/ });
  await expect(frame.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  return frame;
}

async function typeName(frame, text) {
  const name = frame.getByLabel('Nama proyek / pekerjaan');
  await name.fill(text);
  await name.press('Tab');
}

async function storedRecord(app) {
  const list = await app.invoke('project_entries', { prefix: 'legacy.ls' });
  const e = list.find((x) => x.key === 'rab-ahsp-v1');
  return e ? JSON.parse(e.value) : null;
}

// Each test starts the full estimator (its reference database included) up to three times.
test.describe.configure({ timeout: 120_000 });

// The estimator does not announce itself yet; the frame's load is enough to start typing.
const NO_READY = { waitReady: false };

test('a project name typed in the estimator reaches the file and comes back when the project is reopened', async ({ app, cleanPage: page }) => {
  await openShell(page, app);
  const a = await page.evaluate((o) => window.harness.newProject(o), NO_READY);
  let frame = await estimator(page);
  await expect(frame.locator('#hdr')).toBeHidden();
  await typeName(frame, 'Rumah Pak Budi');
  await expect.poll(async () => (await storedRecord(app))?.set?.proyek, { timeout: 10_000 }).toBe('Rumah Pak Budi');

  await page.evaluate((o) => window.harness.newProject(o), NO_READY);
  frame = await estimator(page);
  await expect(frame.getByLabel('Nama proyek / pekerjaan')).not.toHaveValue('Rumah Pak Budi');
  expect(await frame.evaluate(() => localStorage.getItem('rab-ahsp-v1'))).not.toContain('Rumah Pak Budi');

  await page.evaluate(([p, o]) => window.harness.openProject(p, o), [a.path, NO_READY]);
  frame = await estimator(page);
  await expect(frame.getByLabel('Nama proyek / pekerjaan')).toHaveValue('Rumah Pak Budi');
});

test('the estimator\'s own downloads go to the shell', async ({ app, cleanPage: page }) => {
  await openShell(page, app);
  await page.evaluate((o) => window.harness.newProject(o), NO_READY);
  const frame = await estimator(page);
  await frame.getByLabel('Nama proyek / pekerjaan').fill('Gudang');
  await frame.getByRole('button', { name: 'Simpan file proyek' }).click();
  await expect.poll(() => page.evaluate(() => window.harness.seen.saved.length)).toBe(1);
  const saved = await page.evaluate(() => window.harness.seen.saved[0]);
  expect(saved.own).toBe(true);
  expect(saved.name).toMatch(/\.json$/);
  expect(saved.text).toContain('Gudang');
});
