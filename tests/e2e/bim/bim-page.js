// Opening the BIM module's page in the serve mode: on a new empty project, or from the start page's
// "Dari model IFC (BIM)", and choosing a file in the program's open dialog.
import { join } from 'node:path';
import { expect } from '../fixtures.js';

/** Starts a project (empty, or from the start page's card `start`), opens "Model 3D & BOQ" and returns the module's page. */
export async function openBim(page, app, start = 'Proyek kosong') {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: start, exact: true }).click();
  await expect(page.locator('#docTitle')).toContainText('belum disimpan', { timeout: 30_000 });
  await page.locator('#ntree').getByText('Model 3D & BOQ').click();
  return page.locator('#bimHost');
}

/** Types `path` into the open dialog and opens it. */
export async function chooseFile(page, path) {
  const dlg = page.getByRole('dialog', { name: 'Buka berkas' });
  await dlg.getByLabel('Path berkas').fill(path);
  await dlg.getByRole('button', { name: 'Buka', exact: true }).click();
}

/**
 * Clicks "Dari model IFC (BIM)" on the start page and waits for the open dialog of the model;
 * returns the module's page and the guide bar of the flow.
 */
export async function startFromModel(page, app) {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Dari model IFC (BIM)' }).click();
  await expect(page.getByRole('dialog', { name: 'Buka berkas' })).toBeVisible({ timeout: 30_000 });
  return { bim: page.locator('#bimHost'), bar: page.getByRole('region', { name: 'Dari model IFC ke RAB' }) };
}

/**
 * Imports the IFC file at `path` through "Impor IFC…" and the open dialog, replacing the model
 * that is loaded (when one is).
 */
export async function importFile(page, bim, path, { replace = true } = {}) {
  await bim.getByRole('button', { name: 'Impor IFC…' }).click();
  await chooseFile(page, path);
  if (replace) await page.getByRole('dialog', { name: 'Ganti model IFC?' }).getByRole('button', { name: 'Ganti model' }).click();
}

/** The estimator's frame, where `TRX` lives. */
export const estimatorFrame = (page) => page.frames().find((f) => f.url().includes('/legacy/index.html'));

/** Imports the sample house into a new project (see `openBim`) and waits until its 28 elements are read. */
export async function openSample(page, app, start) {
  const bim = await openBim(page, app, start);
  await bim.getByRole('button', { name: 'Coba dengan model contoh' }).click();
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  return bim;
}

/** The BOQ row of a group, by its name "<work> <type> · <storey>". */
export const groupRow = (bim, name) => bim.locator('tr.bg').filter({ has: bim.page().getByRole('checkbox', { name: `Centang ${name}`, exact: true }) });

/** Opens a group's details and returns them. */
export async function openGroup(bim, name) {
  await bim.getByRole('button', { name: `Rincian ${name}`, exact: true }).click();
  return bim.getByRole('group', { name: `Rincian ${name}`, exact: true });
}

/** Sends to the RAB through the dialog and returns the text of the send's own toast. */
export async function sendToRab(page, bim) {
  await page.locator('.toast').evaluateAll((els) => els.forEach((el) => { el.dataset.seen = '1'; }));
  await bim.getByRole('button', { name: 'Kirim ke RAB' }).click();
  const dlg = page.getByRole('dialog', { name: 'Kirim ke RAB' });
  await dlg.getByRole('button', { name: 'Kirim', exact: true }).click();
  const toast = page.locator('.toast:not([data-seen])', { hasText: /^RAB: / }).last();
  await expect(toast).toBeVisible({ timeout: 15_000 });
  return toast.textContent();
}

/** Saves the project as `name` in the test's home, closes it, opens it again and returns to the BIM page. */
export async function saveAndReopen(page, app, name) {
  const file = join(app.home, name);
  await page.getByRole('button', { name: 'Simpan sebagai', exact: true }).click();
  const dlg = page.getByRole('dialog', { name: 'Simpan berkas' });
  await dlg.getByLabel('Path berkas').fill(file);
  await dlg.getByRole('button', { name: 'Simpan', exact: true }).click();
  await expect(page.locator('#toasts')).toContainText(`Tersimpan sebagai ${name}`);
  await page.getByRole('button', { name: 'Tutup proyek', exact: true }).click();
  await expect(page.locator('body')).toHaveClass(/no-project/);
  await page.locator('#start .flist li').filter({ hasText: file }).locator('.frow').click();
  await page.locator('#ntree').getByText('Model 3D & BOQ').click();
  const bim = page.locator('#bimHost');
  await expect(bim.locator('[data-count]')).toHaveText('28 elemen', { timeout: 30_000 });
  return bim;
}

/** Holds every request for the reader's WebAssembly module back by `ms`, so that readings take a while. */
export const slowWasm = (page, ms) => page.route('**/vendor/web-ifc/web-ifc.wasm', async (route) => {
  await new Promise((r) => setTimeout(r, ms));
  await route.continue();
});

/**
 * Watches the page's readings and its 3-D view: `window.__bimViewer` is the view the page made,
 * and while `window.__reads.hold` is true the reader's last message (`meta`, after every mesh)
 * waits in `window.__reads.held` as {deliver(), fail(msg)}, so that a test sees a reading whose
 * geometry has all arrived and ends it with success or with an error. Call before the page loads.
 */
export async function watchReadings(page) {
  await page.route('**/bim/viewer/viewer.js', async (route) => {
    const res = await route.fetch();
    const body = (await res.text()).replace('export async function createViewer(',
      'export async function createViewer(...a) { const v = await makeViewer(...a); window.__bimViewer = v; return v; }\nasync function makeViewer(');
    await route.fulfill({ response: res, body });
  });
  await page.addInitScript(() => {
    const Real = window.Worker;
    window.__reads = { hold: false, held: [] };
    window.Worker = class extends Real {
      set onmessage(fn) {
        super.onmessage = (e) => {
          if (e.data?.t === 'meta' && window.__reads.hold) window.__reads.held.push({ deliver: () => fn(e), fail: (msg) => fn({ data: { t: 'error', msg } }) });
          else fn(e);
        };
      }
    };
  });
  return {
    /** The number of elements the page's view draws (-1 before it has one). */
    count: () => page.evaluate(() => window.__bimViewer?.count() ?? -1),
    /** Whether readings from now on hold their last message. */
    hold: (on) => page.evaluate((x) => { window.__reads.hold = x; }, on),
    /** The number of readings holding their last message. */
    held: () => page.evaluate(() => window.__reads.held.length),
    /** Ends the reading that holds its last message: with it, or with the error `msg`. */
    release: (msg) => page.evaluate((m) => {
      const r = window.__reads.held.shift();
      if (m) r.fail(m);
      else r.deliver();
    }, msg ?? null),
  };
}
