// Opening the BIM module's page on a new empty project in the serve mode.
import { expect } from './fixtures.js';

/** Starts an empty project, opens "Model 3D & BOQ" and returns the module's page. */
export async function openBim(page, app) {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
  await page.locator('#ntree').getByText('Model 3D & BOQ').click();
  return page.locator('#bimHost');
}

/**
 * Imports the IFC file at `path` through "Impor IFC…" and the open dialog, replacing the model
 * that is loaded (when one is).
 */
export async function importFile(page, bim, path, { replace = true } = {}) {
  await bim.getByRole('button', { name: 'Impor IFC…' }).click();
  const dlg = page.getByRole('dialog', { name: 'Buka berkas' });
  await dlg.getByLabel('Path berkas').fill(path);
  await dlg.getByRole('button', { name: 'Buka', exact: true }).click();
  if (replace) await page.getByRole('dialog', { name: 'Ganti model IFC?' }).getByRole('button', { name: 'Ganti model' }).click();
}
