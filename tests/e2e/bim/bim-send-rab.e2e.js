// "Kirim ke RAB" on the BIM page: the sample model's lines go into the RAB with their volumes,
// after the "bim" safety version; a version store that refuses writes stops the send.
import { test, expect } from '../fixtures.js';
import { openBim } from './bim-page.js';

const frameOf = (page) => page.frames().find((f) => f.url().includes('/legacy/index.html'));
const rabRows = (page) => frameOf(page).evaluate(() => window.TRX.rabRows());

test('the sample model goes to the RAB after the safety version; a failing version store changes nothing', async ({ app, cleanPage: page }) => {
  const bim = await openBim(page, app);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  const before = await rabRows(page);

  // The version store refuses writes: the dialog's "Kirim" says why and the RAB stays as it was.
  await frameOf(page).evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.restorePut = () => { IDBObjectStore.prototype.put = put; };
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === 'v') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  await bim.getByRole('button', { name: 'Kirim ke RAB' }).click();
  let dlg = page.getByRole('dialog', { name: 'Kirim ke RAB' });
  await expect(dlg.locator('[data-lines]')).toContainText(/^\d+ baris dari \d+ grup model rumah-dua-lantai\.ifc/);
  await dlg.getByRole('button', { name: 'Kirim' }).click();
  const alert = page.getByRole('dialog', { name: 'Gagal mengirim ke RAB' });
  await expect(alert).toContainText('Versi pengaman "bim" tidak bisa disimpan; RAB tidak diubah.');
  await alert.getByRole('button', { name: 'Tutup' }).click();
  expect(await rabRows(page)).toEqual(before);

  await frameOf(page).evaluate(() => window.restorePut());
  await bim.getByRole('button', { name: 'Kirim ke RAB' }).click();
  dlg = page.getByRole('dialog', { name: 'Kirim ke RAB' });
  const n = Number((await dlg.locator('[data-lines]').textContent()).split(' ')[0]);
  expect(n).toBeGreaterThan(20);
  await dlg.getByRole('button', { name: 'Kirim' }).click();
  await expect(page.locator('.toast').last()).toHaveText(`RAB: ${n} baris ditambahkan, 0 diperbarui`);
  const after = await rabRows(page);
  const sent = after.filter((r) => r.ifk);
  expect(sent).toHaveLength(n);
  const lean = sent.find((r) => r.u === 'Lantai kerja');
  expect(lean).toMatchObject({ v: 0.2, bag: 'Pekerjaan Pondasi' });
  const versions = async () => (await app.invoke('project_entries', { prefix: 'legacy.idb.ver' })).map((e) => JSON.parse(e.value));
  await expect.poll(async () => (await versions()).filter((v) => v.kind === 'bim').map((v) => v.label), { timeout: 10_000 })
    .toEqual(['Otomatis sebelum kirim dari model BIM']);

  // The RAB tab shows the new rows with their volumes.
  await page.locator('#ntree [data-go="rab"]').click();
  const est = page.frameLocator('#legacy');
  const row = est.locator('tr', { hasText: 'Lantai kerja' }).first();
  await expect(row).toBeVisible();
  await expect(row).toContainText('0,2');

  // The send is one step: one undo takes all its rows back.
  await expect.poll(() => frameOf(page).evaluate(() => window.TRX.undoState().undo), { timeout: 15_000 }).toBe(true);
  await page.locator('#nproj').click();
  await page.keyboard.press('Control+z');
  await expect.poll(() => rabRows(page)).toEqual(before);
});
