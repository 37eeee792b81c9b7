// Revisions, the change order and the cash flow as an estimator works with them: a contract RAB
// frozen as a revision, a volume changed and a row added in the sheet, the change order in the tab
// and printed; payment terms typed in and the cash-flow chart following them.
import { test, expect } from '../fixtures.js';
import { passGate } from '../gate.js';
import { openSeeded, storedEstimate, workingRecord } from '../seeded.js';
import { rp } from '../../../ui/legacy/core/estimate/num.js';
import { lineOf } from '../../../ui/legacy/core/contract/revisions.js';

test.describe.configure({ timeout: 150_000 });

function seeded() {
  return storedEstimate({
    proyek: 'Gudang',
    set: { pembuat: 'CV <Maju>' },
    rab: [
      { id: 'ra', a: '3.6.1.3', v: 10, b: 'b1', u: 'Dinding <b>gudang</b> A' },
      { id: 'rb', a: '3.6.1.3', v: 20, b: 'b1', u: 'Dinding gudang B' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
  });
}

async function open(page, app) {
  await page.setViewportSize({ width: 1440, height: 900 });
  // Printing is recorded: the sections on paper, in order.
  await page.addInitScript(() => {
    window.__printed = [];
    window.print = () => window.__printed.push([...document.querySelectorAll('#lap-print section')].map((s) => s.dataset.sec));
  });
  await openSeeded(page, app, seeded());
}

const tab = (page, name) => page.locator('#tabs').getByRole('tab', { name, exact: true }).click();
const stored = workingRecord;

test('a contract revision, a changed volume and a new row give the change order in the tab and on paper', async ({ app, cleanPage: page }) => {
  await open(page, app);
  await tab(page, 'Revisi & CCO');
  const view = page.locator('#view');
  await expect(view.locator('.rv-empty')).toHaveText('Belum ada revisi. Klik “Simpan RAB saat ini sebagai revisi baru”.');
  await expect(view).toContainText('Belum ada RAB kontrak.');

  await view.getByRole('button', { name: 'Simpan RAB saat ini sebagai revisi baru' }).click();
  const dlg = page.getByRole('dialog');
  await expect(dlg.locator('input')).toHaveValue('RAB awal');
  await dlg.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.locator('.toast')).toContainText('Rev.0 disimpan.');
  await view.getByRole('button', { name: 'Jadikan kontrak' }).click();
  await expect(view.locator('tr.rv-k')).toContainText('Rev.0 (kontrak)');

  // In the sheet: the first wall grows from 10 to 12 m², and a new item is added.
  await tab(page, 'RAB');
  const first = page.locator('tr.it', { hasText: 'Dinding <b>gudang</b> A' });
  await first.locator('.vol').click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('12');
  await page.keyboard.press('Tab');
  await page.locator('tr.sec').first().getByRole('button', { name: '+ Tambah item pekerjaan' }).click();
  const picker = page.getByRole('dialog', { name: 'Pilih item AHSP' });
  await page.keyboard.type('pasangan bata merah 1 batu 1:4');
  await picker.locator('.pick-item', { hasText: '3.6.1.3' }).click();
  const added = page.locator('tr.it').nth(2);
  await added.locator('.vol').click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('3');
  await page.keyboard.press('Tab');
  await expect.poll(async () => (await stored(page)).rab.map((r) => r.v)).toEqual([12, 20, 3]);

  await tab(page, 'Revisi & CCO');
  const rec = await stored(page);
  const hs = rec.revs[0].d[0].hs;
  const cco = view.locator('section[data-sec="cco"]');
  await expect(cco.locator('tr.chg')).toHaveCount(2);
  await expect(cco.locator('tr.chg').first()).toContainText('+2');
  await expect(cco).toContainText('(pekerjaan baru)');
  await expect(cco.locator('.rt-cco tr.tot')).toContainText(rp(lineOf(2, hs) + lineOf(3, hs)));
  await expect(cco).toContainText(`Nilai kontrak awal (sebelum PPN)${rp(lineOf(30, hs))}`);
  await expect(cco.locator('.rwarn')).toContainText('melebihi batas 10% dari harga kontrak awal');
  await expect(cco).toContainText('(.................................)');

  // The comparison: Rev.0 against the current RAB.
  const revc = view.locator('section[data-sec="revc"]');
  await expect(revc).toContainText('Rev.0 – RAB awal');
  await expect(revc.locator('tr.chg')).toHaveCount(2);
  await expect(revc.locator('tr.chg').nth(1)).toContainText('baru');
  // The comparison is a long table: its filter keeps the matching items.
  await revc.getByRole('searchbox').pressSequentially('bata merah');
  const kept = revc.locator('table.rt-revc tbody tr:not(.grp):not(.tot)');
  await expect(kept).toHaveCount(1);
  await expect(kept).toContainText('baru');
  await revc.getByRole('searchbox').fill('');

  // The signatories typed in, then the change order printed alone.
  await view.getByText('Data penandatangan').click();
  await view.getByLabel('Pengawas / konsultan').fill('Ir. <Budi>');
  await view.getByLabel('Pengawas / konsultan').press('Tab');
  await expect(cco.locator('u', { hasText: 'Ir. <Budi>' })).toHaveCount(1);
  await view.getByRole('button', { name: 'Cetak tambah/kurang (CCO)' }).click();
  await passGate(page, 'mencetak');
  await expect.poll(() => page.evaluate(() => window.__printed.length)).toBe(1);
  expect([...new Set(await page.evaluate(() => window.__printed[0]))]).toEqual(['cco']);
});

test('payment terms typed in: the schedule of terms and the cash-flow chart follow', async ({ app, cleanPage: page }) => {
  await open(page, app);
  await tab(page, 'Termin & arus kas');
  const view = page.locator('#view');
  await expect(view).toContainText('uang muka 20% · retensi 5% · pembayaran ±14 hari');
  await expect(view.locator('.rt-ter tbody tr')).toHaveCount(7); // down payment, 4 terms, retention, total
  await expect(view.locator('svg.cash polyline.cs-out')).toHaveCount(1);

  const um = view.getByLabel('Uang muka (%)');
  await um.fill('');
  await um.pressSequentially('12,5');
  await um.press('Tab');
  await expect(view).toContainText('uang muka 12,5%');
  const tl = view.getByLabel('Syarat progres tiap termin (%)');
  await tl.fill('');
  await tl.pressSequentially('30; 60 60 100');
  await tl.press('Tab');
  await expect(view.locator('.rt-ter tbody tr')).toHaveCount(6);
  await expect(view.locator('.rt-ter')).toContainText('progres fisik ≥ 30%');
  await expect(view.locator('.rt-ter')).toContainText('Termin 3');
  await expect(view.locator('svg.cash rect.cs-bar').first()).toBeVisible();
  await expect(view.getByRole('option', { name: /bulan/ })).toBeDisabled();
  await expect(view).not.toContainText('NaN');
  await expect.poll(async () => (await stored(page)).set.ter).toEqual({ um: 12.5, tl: '30; 60 60 100' });
});
