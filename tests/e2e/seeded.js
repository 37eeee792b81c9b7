// Opening the estimator alone on a stored record: the record is put into the working storage before
// the page's first script runs (only when the storage is empty, so a reload keeps the page's own
// writes), and the page is ready once the status says "Tersimpan".
import { expect } from './fixtures.js';

/**
 * Basic prices of the components of analysis 3.6.1.3 (brick wall, one brick thick, 1SP:4PP, m²),
 * whose unit price they make Rp 270.300,8.
 */
export const WALL_PRICES = {
  'L.01': 100000, 'L.02': 120000, 'L.03': 130000, 'L.04': 150000,
  'M.0036': 800, 'M.0134': 1500, 'M.0034': 250000,
};

/**
 * A stored estimate of project `proyek` with 10 % overhead and profit and 11 % VAT, the basic
 * prices `prices` by code, its rows and sections; any other member of the record in `rest`. It is
 * stored under an older database label, so that loading carries the prices over by code.
 */
export function storedEstimate({ proyek, set = {}, prices = WALL_PRICES, rab = [], bag, ...rest }) {
  return {
    dbv: 'lama',
    set: { oh: 10, ppn: 11, proyek, ...set },
    hsd: Object.entries(prices).map(([k, h]) => ({ k, n: k, s: '-', h })),
    rab,
    bag,
    ...rest,
  };
}

/** The record the page keeps in its working storage. */
export const workingRecord = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')));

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
