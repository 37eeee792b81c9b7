// IFCZIP archives in the BIM module: the IFC inside a good archive is read; a broken archive says
// why and leaves the model in place.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect } from '../fixtures.js';
import { openBim, importFile } from './bim-page.js';
import { house } from '../../fixtures/ifc/models.js';
import { zip } from '../../fixtures/ifc/zip.js';

test('an IFCZIP opens; a broken one gives its message and keeps the model', async ({ app, cleanPage: page }) => {
  const bim = await openBim(page, app);

  const good = join(app.home, 'rumah.ifczip');
  writeFileSync(good, zip([{ name: 'baca.txt', data: 'catatan' }, { name: 'Rumah.IFC', data: house() }]));
  await importFile(page, bim, good, { replace: false });
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });

  const bad = join(app.home, 'rusak.ifczip');
  writeFileSync(bad, zip([{ name: 'a.ifc', data: house(), csize: 1e8 }]));
  await importFile(page, bim, bad);
  const alert = page.getByRole('dialog', { name: 'IFCZIP tidak bisa dibuka' });
  await expect(alert).toContainText('Arsip ZIP rusak');
  await alert.getByRole('button', { name: 'Tutup' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen');
  await expect(bim.locator('.bim-sum b')).toHaveText('rumah.ifczip');
});
