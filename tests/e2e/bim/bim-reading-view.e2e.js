// The 3-D view while a model is read: its meshes are drawn as they arrive (a first model below the
// import card), in place of the model shown, which waits hidden; a reading that fails or is
// cancelled after its geometry brings back the previous view as the user left it (storey filter,
// highlighted group, camera), and a reading that succeeds keeps the new meshes.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { readFileSync } from 'node:fs';
import { test, expect } from '../fixtures.js';
import { openBim, importFile, watchReadings } from './bim-page.js';
import { house } from '../../fixtures/ifc/models.js';

const PROBE = readFileSync(new URL('./v3d-probe.js', import.meta.url), 'utf8');
const pixels = (page) => page.evaluate(`${PROBE}; window.__v3d.pixels()`);
const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
const storedFile = async (app) => {
  const e = (await app.invoke('project_entries', { prefix: 'bim' })).find((x) => x.key === 'model');
  return e && JSON.parse(e.value).file;
};

test('a model is drawn while it is read; a failed or cancelled reading leaves the previous view as it was', async ({ app, cleanPage: page }) => {
  test.setTimeout(180_000);
  const watch = await watchReadings(page);
  const bim = await openBim(page, app);

  // A first model: every mesh is drawn below the card before the reading has ended.
  await watch.hold(true);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  await expect.poll(watch.held, { timeout: 30_000 }).toBe(1);
  const all = await watch.count();
  expect(all).toBeGreaterThan(20);
  await expect(bim.getByLabel('Tampilan 3D model')).toBeVisible();
  await expect.poll(async () => (await pixels(page)).drawn).toBeGreaterThan(5000);
  await expect(bim.locator('[data-count]')).toHaveCount(0);
  await watch.release();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  expect(await watch.count()).toBe(all);

  // The view as the user leaves it: the upper storey alone, one group highlighted with the rest
  // faded and zoomed to.
  const filter = bim.getByLabel('Filter lantai');
  await filter.selectOption({ label: 'Lantai 2' });
  await bim.locator('tr.bg').first().dblclick();
  await expect(bim.locator('tr.bg.act')).toHaveCount(1);
  await frames(page);
  const shown = await watch.count();
  expect(shown).toBeLessThan(all);
  const picture = await pixels(page);

  const revised = join(app.home, 'rumah-revisi.ifc');
  writeFileSync(revised, house({ revised: true }));
  for (const end of ['error', 'cancel']) {
    await importFile(page, bim, revised);
    await expect.poll(watch.held, { timeout: 30_000 }).toBe(1);
    // The new model's meshes, all of them and unfiltered, in place of the model shown, which the
    // page still holds.
    expect(await watch.count(), end).toBeGreaterThan(shown);
    await expect.poll(() => pixels(page)).not.toEqual(picture);
    await expect(bim.locator('[data-count]')).toHaveText('28 elemen');
    if (end === 'error') {
      await watch.release('Geometri elemen #999 rusak.');
      const alert = page.getByRole('dialog', { name: 'Gagal membaca IFC' });
      await expect(alert).toContainText('Geometri elemen #999 rusak.');
      await alert.getByRole('button', { name: 'Tutup' }).click();
    } else {
      const bar = bim.getByRole('status', { name: 'Membaca model IFC' });
      await bar.getByRole('button', { name: 'Batal' }).click();
      await expect(page.locator('.toast').last()).toHaveText('Pembacaan IFC dibatalkan.');
      // The cancelled reading's last message, coming late, changes nothing.
      await watch.release();
    }
    await expect.poll(watch.count, { message: end }).toBe(shown);
    await expect.poll(() => pixels(page), { message: end }).toEqual(picture);
    await expect(filter).toHaveValue(/\d+/);
    await expect(bim.locator('tr.bg.act')).toHaveCount(1);
    expect(await storedFile(app)).toBe('rumah-dua-lantai.ifc');
  }

  // A reading that succeeds keeps its meshes: all of them, the storey filter starting afresh.
  await importFile(page, bim, revised);
  await expect.poll(watch.held, { timeout: 30_000 }).toBe(1);
  const read = await watch.count();
  await watch.release();
  await expect(bim.getByRole('tab', { name: 'Perubahan (4)' })).toBeVisible({ timeout: 30_000 });
  await expect(filter).toHaveValue('');
  expect(await watch.count()).toBe(read);
  await expect.poll(() => storedFile(app)).toBe('rumah-revisi.ifc');
});
