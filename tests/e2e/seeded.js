// Opening the estimator alone on a stored record: the record is put into the working storage before
// the page's first script runs (only when the storage is empty, so a reload keeps the page's own
// writes), and the page is ready once the status says "Tersimpan".
import { expect } from './fixtures.js';

/** A small warehouse project with two brick walls of the given volumes; the first name holds markup. */
export function wallsRecord(volA, volB) {
  return {
    dbv: 'lama',
    set: { oh: 10, ppn: 11, proyek: 'Gudang' },
    hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 }, { k: 'L.02', n: 'Tukang batu', s: 'OH', h: 130000 }],
    rab: [
      { id: 'ra', a: '3.6.1.3', v: volA, b: 'b1', u: 'Dinding <b>gudang</b> A' },
      { id: 'rb', a: '3.6.1.3', v: volB, b: 'b1', u: 'Dinding gudang B' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
  };
}

/** Opens the estimator page of `app` on `record`; `token` lets the page's commands (saving files) through. */
export async function openSeeded(page, app, record, { token = false } = {}) {
  await page.addInitScript((text) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', text);
  }, JSON.stringify(record));
  await page.goto(`${app.origin}/legacy/index.html${token ? `?token=${app.token}` : ''}`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
}
