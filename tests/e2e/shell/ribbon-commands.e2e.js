// Every ribbon command that presses a button of the estimator: it reaches its button and does its
// work, or it is disabled and its tooltip says why.
import { test, expect } from '../fixtures.js';
import { passGate } from '../gate.js';
import { RIBBON, RIBBON_TABS, itemsOf } from '../../../ui/ribbon.js';

const NOT_AVAILABLE = 'Perintah ini belum tersedia pada kondisi proyek saat ini.';

// What pressing each estimator button visibly does; `undo` puts the page back.
const EFFECTS = {
  '#addb': {
    seen: (page) => page.frameLocator('#legacy').getByRole('dialog', { name: 'Nama pekerjaan (kelompok), mis. Pekerjaan Persiapan' }),
    undo: (page) => page.keyboard.press('Escape'),
  },
  '#prn': {
    gate: 'mencetak laporan',
    seen: (page) => page.locator('#printed'),
    undo: () => {},
  },
  '#xl': {
    gate: 'ekspor Excel',
    seen: (page) => page.getByRole('dialog', { name: 'Simpan berkas' }),
    undo: (page) => page.getByRole('dialog', { name: 'Simpan berkas' }).getByRole('button', { name: 'Batal' }).click(),
  },
  '#bqx': {
    gate: 'ekspor BQ',
    seen: (page) => page.getByRole('dialog', { name: 'Simpan berkas' }),
    undo: (page) => page.getByRole('dialog', { name: 'Simpan berkas' }).getByRole('button', { name: 'Batal' }).click(),
  },
  '#vnew': {
    seen: (page) => page.frameLocator('#legacy').locator('table.aman-v tbody tr').filter({ hasText: 'Disimpan manual' }),
    undo: () => {},
  },
  '#imrab': {
    seen: (page) => page.frameLocator('#legacy').getByRole('dialog', { name: 'Impor daftar pekerjaan dari tabel Excel / CSV' }),
    undo: (page) => page.frameLocator('#legacy').getByRole('dialog').getByRole('button', { name: 'Tutup' }).click(),
  },
  '#sshb': {
    seen: (page) => page.frameLocator('#legacy').getByRole('dialog', { name: 'Impor daftar harga HSPK / SSH dari Excel' }),
    undo: (page) => page.frameLocator('#legacy').getByRole('dialog').getByRole('button', { name: 'Tutup' }).click(),
  },
  '#bkall': {
    seen: (page) => page.getByRole('dialog', { name: 'Simpan berkas' }),
    undo: (page) => page.getByRole('dialog', { name: 'Simpan berkas' }).getByRole('button', { name: 'Batal' }).click(),
  },
};

test('ribbon commands that press an estimator button run, or are disabled with their reason', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
  // Printing is replaced by a mark the test can see, once the estimator's page is the one for this project.
  await page.waitForFunction(() => !!document.getElementById('legacy')?.contentWindow?.TRX);
  await page.evaluate(() => {
    const w = document.getElementById('legacy').contentWindow;
    w.print = () => {
      const m = document.createElement('i');
      m.id = 'printed';
      m.textContent = 'dicetak';
      document.body.append(m);
      // A browser tells the page when its print is over; the next print waits for that.
      w.dispatchEvent(new Event('afterprint'));
    };
  });

  const ribbon = page.getByRole('toolbar', { name: 'Ribbon' });
  let ran = 0;
  for (const [id, label] of RIBBON_TABS) {
    const items = itemsOf(RIBBON[id]).filter((it) => it.cmd.kind === 'run' || it.cmd.planned?.kind === 'run');
    if (!items.length) continue;
    await page.locator(`[data-rtab="${id}"]`).click();
    for (const item of items) {
      const button = ribbon.getByRole('button', { name: item.label, exact: true });
      const what = `${label} › ${item.label}`;
      if (await button.isDisabled()) {
        expect(await button.getAttribute('title'), what).toMatch(/^.+ belum tersedia di versi ini\.$/);
        expect(EFFECTS[item.cmd.sel], `${what} has its button in the estimator`).toBeUndefined();
        continue;
      }
      const effect = EFFECTS[item.cmd.sel];
      expect(effect, `${what}: an enabled command with a known effect`).toBeDefined();
      await button.click();
      // The empty project is a draft ("Belum ada item pekerjaan di RAB."): its output goes on as one.
      if (effect.gate) await passGate(page.frameLocator('#legacy'), effect.gate, { draft: true });
      await expect(effect.seen(page), what).toBeVisible({ timeout: 20_000 });
      await expect(page.locator('#toasts')).not.toContainText(NOT_AVAILABLE);
      await effect.undo(page);
      await page.evaluate(() => document.getElementById('printed')?.remove());
      ran++;
    }
  }
  // "Tambah pekerjaan", "Cetak / simpan PDF" and "Ekspor Excel berumus", each on two ribbon tabs;
  // the two imports; "Simpan versi sekarang", "Cadangkan semua proyek" and "Ekspor BQ tanpa harga"
  expect(ran).toBe(11);
});
