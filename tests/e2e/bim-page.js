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
