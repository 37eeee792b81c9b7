// Saving a file from the estimator alone in the serve mode: the click opens the program's save
// dialog (the page must be opened with the run's token); the file is written where the dialog
// suggests, in the test's home, and the page says "File … disimpan.".
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect } from './fixtures.js';
import { passGate } from './gate.js';

/**
 * Clicks `button`, answers the check before an output when `gate` names its action ({ action,
 * draft }, see gate.js), accepts the suggested `name` and returns the written file's path and bytes.
 */
export async function savedFile(page, app, button, name, gate = null) {
  await button.click();
  if (gate) await passGate(page, gate.action, gate);
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(dlg).toBeVisible({ timeout: 30_000 });
  const path = join(app.home, name);
  await expect(dlg.getByLabel('Path berkas')).toHaveValue(path);
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toHaveText(`File ${name} disimpan.`, { timeout: 20_000 });
  return { path, bytes: readFileSync(path) };
}
