// A damaged stored record: the estimator still starts, says what is wrong, and never writes over
// the damaged text.
import { test, expect } from '../fixtures.js';

const CASES = [
  ['text that is not JSON', '{"set":{"oh":10},"hsd":[{"k":"L.01"', /bukan JSON yang utuh/],
  ['detail lines that hold null', JSON.stringify({
    set: { oh: 10, ppn: 11, proyek: 'Gudang' }, hsd: [{ k: 'L.01', h: 1 }], rab: [{ id: 'r1', a: '3.6.1.3', v: 2, bv: [null] }],
  }), /isian “rab\[0\]\.bv\[0\]” seharusnya objek, ternyata null/],
  ['a version lock whose components are not a list', JSON.stringify({
    set: { oh: 10, lock: { v: 'x', a: { '3.6.1.3': { n: 'x', c: 5 } } } }, hsd: [{ k: 'L.01', h: 1 }],
  }), /isian “set\.lock\.a\.3\.6\.1\.3\.c” seharusnya daftar/],
];

for (const [name, text, why] of CASES) {
  test(`a stored record with ${name} does not stop the page and stays as it was`, async ({ app, cleanPage: page }) => {
    await page.addInitScript((t) => {
      if (!sessionStorage.getItem('seeded')) {
        localStorage.setItem('rab-ahsp-v1', t);
        sessionStorage.setItem('seeded', '1');
      }
    }, text);
    await page.goto(`${app.origin}/legacy/index.html`);
    const note = page.getByRole('alert');
    await expect(note).toContainText('Data proyek yang tersimpan rusak', { timeout: 30_000 });
    await expect(note).toContainText(why);
    await expect(page.locator('#svs')).toContainText('Gagal menyimpan: data proyek tersimpan rusak dan belum dipulihkan');

    // The page works on an empty project, but no edit reaches the damaged text.
    await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
    await page.getByRole('button', { name: 'Tambah pekerjaan', exact: true }).click();
    const prompt = page.getByRole('dialog', { name: 'Nama pekerjaan (kelompok), mis. Pekerjaan Persiapan' });
    await prompt.getByRole('combobox').fill('Pekerjaan Atap');
    await prompt.getByRole('combobox').press('Enter');
    await expect(page.locator('input[value="Pekerjaan Atap"]')).toBeVisible();
    await page.waitForTimeout(800);
    expect(await page.evaluate(() => localStorage.getItem('rab-ahsp-v1'))).toBe(text);

    // A reload still finds the damaged text and says so again.
    await page.reload();
    await expect(page.getByRole('alert')).toContainText(why, { timeout: 30_000 });
    expect(await page.evaluate(() => localStorage.getItem('rab-ahsp-v1'))).toBe(text);
    expect(await page.evaluate(async () => (await import('./state.js')).S.damaged.text)).toBe(text);
  });
}

// A storage that is full, or refuses writes, when the page starts: the page starts on the stored
// record and says so, as for any failed save.
const RECORD = JSON.stringify({
  dbv: 'lama', set: { oh: 10, ppn: 11, proyek: 'Gudang' }, hsd: [{ k: 'L.01', h: 100000 }], rab: [], bag: [{ id: 'b1', n: 'Persiapan' }],
});
const FULL = [
  ['full', 'QuotaExceededError', 'penyimpanan browser penuh',
    'Penyimpanan browser penuh. Simpan file cadangan sekarang, lalu hapus proyek atau foto yang tidak dipakai.'],
  ['refusing', 'SecurityError', 'browser menolak penyimpanan', 'Data gagal disimpan di browser. Simpan file cadangan sekarang.'],
];
for (const [name, error, status, notice] of FULL) {
  test(`a ${name} storage at start-up gives the storage message and the page starts`, async ({ app, cleanPage: page }) => {
    await page.addInitScript(([text, errorName]) => {
      localStorage.setItem('rab-ahsp-v1', text);
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function setItem(k, v) {
        if (k === 'rab-ahsp-v1') throw new DOMException('storage', errorName);
        return set.call(this, k, v);
      };
    }, [RECORD, error]);
    await page.goto(`${app.origin}/legacy/index.html`);
    await expect(page.locator('#svs')).toHaveText(`⚠ Gagal menyimpan: ${status}`, { timeout: 30_000 });
    await expect(page.locator('.toast')).toHaveText(notice);
    await expect(page.locator('#hero')).toContainText('Gudang');
    await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
    await expect(page.getByRole('button', { name: 'Tambah pekerjaan', exact: true })).toBeVisible();
  });
}
