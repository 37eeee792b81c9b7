// The tender tabs on a priced template: the bill of quantities printed and saved as a workbook
// without prices, the contractor's offer against the HPS, and the TKDN self-assessment.
import ExcelJS from 'exceljs';
import { test, expect } from '../fixtures.js';
import { passGate } from '../gate.js';
import { openSeeded } from '../seeded.js';
import { savedFile } from '../save-dialog.js';
import { templateRecord } from '../template-record.js';
import { fname } from '../../../ui/legacy/core/export/fname.js';
import { rp } from '../../../ui/legacy/core/estimate/num.js';

test.describe.configure({ timeout: 150_000 });
test.use({ viewport: { width: 1440, height: 900 } });

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')));

// Printing is replaced by a record of what was laid out: per section (its pages joined) the table
// rows' cell texts and the text.
async function open(page, app, set = {}) {
  await page.addInitScript(() => {
    window.__printed = [];
    window.print = () => {
      const by = new Map();
      for (const s of document.querySelectorAll('#lap-print section')) {
        const x = by.get(s.dataset.sec) || { id: s.dataset.sec, rows: [], text: '' };
        x.rows.push(...[...s.querySelectorAll('table.rt tbody tr')].map((tr) => [...tr.cells].map((c) => c.textContent.trim())));
        x.text += s.textContent;
        by.set(x.id, x);
      }
      window.__printed.push([...by.values()]);
    };
  });
  const rec = JSON.parse(templateRecord('r1').text);
  Object.assign(rec.set, { proyek: 'Rumah Tipe 36', ...set });
  await openSeeded(page, app, rec, { token: true });
}

const printed = (page) => page.evaluate(() => window.__printed);

test('the bill of quantities prints and saves without prices, its amounts left to formulas', async ({ app, cleanPage: page }) => {
  await open(page, app);
  await tab(page, 'BQ & penawaran');
  const view = page.locator('#view');
  await view.getByRole('button', { name: 'Cetak daftar kuantitas (BQ)' }).click();
  await passGate(page, 'mencetak');
  await expect.poll(async () => (await printed(page)).length).toBe(1);
  const [[bq]] = await printed(page);
  expect(bq.id).toBe('bq');
  const items = bq.rows.filter((r) => r.length === 6);
  expect(items.length).toBeGreaterThan(20);
  for (const r of items) expect([r[4], r[5]]).toEqual(['', '']);
  expect(bq.rows.map((r) => r[0])).toEqual(expect.arrayContaining(['Jumlah', 'PPN 11%', 'Total penawaran']));
  expect(bq.text).toContain('Diisi oleh penyedia/peserta tender.');
  expect(bq.text).toContain('(nama perusahaan)');
  expect(bq.text).not.toMatch(/Rp \d/);

  const name = `${fname('BQ', 'Rumah Tipe 36')}.xlsx`;
  const { path } = await savedFile(page, app, view.getByRole('button', { name: 'Ekspor BQ ke Excel (siap diisi)' }), name, { action: 'ekspor BQ' });
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.readFile(path);
  expect(wb.worksheets.map((w) => w.name)).toEqual(['BQ']);
  const ws = wb.getWorksheet('BQ');
  let priced = 0;
  let items2 = 0;
  ws.eachRow((row, n) => {
    if (n > 5 && typeof row.getCell(1).value === 'number') {
      items2 += 1;
      if (row.getCell(5).value != null) priced += 1;
      expect(row.getCell(6).value.formula).toBe(`ROUND(D${n}*E${n},0)`);
    }
  });
  expect(items2).toBe(items.length);
  expect(priced).toBe(0);
});

test('the offer follows its own overhead and adjustment, and warns when it is above the HPS', async ({ app, cleanPage: page }) => {
  await open(page, app, { pnm: 'CV <Karya>' });
  await tab(page, 'BQ & penawaran');
  const view = page.locator('#view');
  const total = view.locator('[data-fig="Total penawaran"]');
  const hps = await view.locator('[data-fig="HPS"]').innerText();
  // With the RAB's overhead and no adjustment the offer is about the RAB (its own rounding aside).
  await expect(view.locator('[data-hps]')).toContainText(/wajar: 80–100%|melebihi HPS/);
  await expect(view.locator('.lsec[data-sec="pen"]')).toContainText('Penyedia: CV <Karya> · BU&K penawaran 10%');

  await view.getByLabel('Penyesuaian harga dasar (%)').pressSequentially('-3');
  await view.getByLabel('Penyesuaian harga dasar (%)').press('Tab');
  await expect(view.locator('.lsec[data-sec="pen"]')).toContainText('· penyesuaian harga dasar -3%');
  await expect(view.locator('[data-hps]')).toContainText('dari HPS (wajar: 80–100%)');

  await view.getByLabel('BU&K penawaran (%)').pressSequentially('25');
  await view.getByLabel('BU&K penawaran (%)').press('Tab');
  await expect(view.locator('[data-hps]')).toContainText('Total penawaran melebihi HPS (');
  await expect(view.locator('[data-hps]')).toContainText('Penawaran yang melebihi HPS dinyatakan gugur.');
  expect(await view.locator('[data-fig="HPS"]').innerText()).toBe(hps);

  // A typed HPS of twice the offer: under 80 %.
  const doubled = rp(2 * Number((await total.innerText()).replace(/\D/g, ''))).slice(3).replace(/\./g, '');
  await view.getByLabel('Nilai HPS (Rp)').pressSequentially(doubled);
  await expect(view.getByLabel('Nilai HPS (Rp)')).toHaveValue(rp(Number(doubled)).slice(3));
  await view.getByLabel('Nilai HPS (Rp)').press('Tab');
  await expect(view.locator('[data-hps]')).toContainText('Total penawaran 50,00% dari HPS, di bawah 80%.');
  await expect.poll(async () => (await stored(page)).set).toMatchObject({ ohp: 25, pf: -3, hpsv: Number(doubled) });

  await view.getByRole('button', { name: 'Cetak penawaran' }).click();
  await passGate(page, 'mencetak');
  await expect.poll(async () => (await printed(page)).length).toBe(1);
  const [[pen]] = await printed(page);
  expect(pen.id).toBe('pen');
  const line = (label) => pen.rows.find((r) => r[0] === label)?.[1];
  const t = Number(line('Total penawaran').replace(/\D/g, ''));
  expect(Number(line('Dibulatkan').replace(/\D/g, ''))).toBe(Math.floor(t / 1000) * 1000);
  expect(pen.text).toContain('Terbilang:');
  expect(pen.text).toContain('Direktur');
});

test('TKDN: entered values, overhead as a domestic service, BMP, and the return to the defaults', async ({ app, cleanPage: page }) => {
  await open(page, app);
  await tab(page, 'TKDN');
  const view = page.locator('#view');
  const comb = view.locator('[data-tkd="TKDN gabungan barang dan jasa"]');
  await expect(view.locator('.rwarn')).toContainText('komponen belum diisi nilai TKDN-nya dan dihitung 0%.');
  const before = await comb.innerText();
  const pct = (s) => Number(s.replace('%', '').replace(',', '.'));

  const semen = view.locator('input[data-act="tkd-set"][data-k="M.0134"]');
  await expect(semen).toHaveValue('');
  await semen.pressSequentially('150');
  await semen.press('Tab');
  await expect(semen).toHaveValue('100');
  expect(pct(await comb.innerText())).toBeGreaterThan(pct(before));

  const raised = await comb.innerText();
  await view.getByLabel('Hitung BU&K sebagai jasa dalam negeri').check();
  await expect(comb).not.toHaveText(raised);
  expect(pct(await comb.innerText())).toBeGreaterThan(pct(raised));
  await expect.poll(async () => (await stored(page)).set.tkdo).toBe(1);
  await view.getByLabel('BMP (%)').pressSequentially('15');
  await view.getByLabel('BMP (%)').press('Tab');
  const plus = view.locator('[data-tkd="TKDN + BMP"]');
  await expect(plus).toBeVisible();
  expect(pct(await plus.innerText())).toBeCloseTo(pct(await comb.innerText()) + 15, 2);

  await view.getByRole('button', { name: 'Kembalikan nilai bawaan' }).click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Kembalikan' }).click();
  await expect(semen).toHaveValue('');
  await expect.poll(async () => (await stored(page)).set.tkd).toBeUndefined();
});
