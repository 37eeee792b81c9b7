// The pipe from the estimator's working storage to the project file, tested with a small stand-in
// estimator (tests/fixtures/stub-estimator) inside a test shell (tests/fixtures/shell-harness),
// against the real host and its SQLite file.
import { execFileSync } from 'node:child_process';
import { test, expect, guardPage } from '../fixtures.js';
import { serveHarness } from '../../fixtures/shell-harness/routes.js';

async function openShell(page, app) {
  await page.goto(await serveHarness(page, app));
  await page.waitForFunction(() => window.harness);
  expect(await page.evaluate(() => window.harness.isDesktop)).toBe(true);
}

const estimator = (page) => page.frame({ url: /\/legacy\/index\.html/ });

async function entries(app, prefix) {
  const list = await app.invoke('project_entries', { prefix });
  return Object.fromEntries(list.map((e) => [`${e.ns} ${e.key}`, e.value]));
}

// Reads the file on disk with SQLite's own shell, apart from the program.
function fileValue(path, ns, key) {
  const q = (s) => `'${s.replaceAll("'", "''")}'`;
  return execFileSync('sqlite3', ['-readonly', path, `SELECT value FROM kv WHERE ns=${q(ns)} AND key=${q(key)}`]).toString().trim();
}

test('an edit in the estimator reaches the project file after the quiet time', async ({ app, cleanPage: page }) => {
  await openShell(page, app);
  const info = await page.evaluate(() => window.harness.newProject());
  const frame = estimator(page);
  await frame.locator('#u0').pressSequentially('Galian tanah pondasi', { delay: 20 });
  await frame.evaluate(() => localStorage.setItem('rab-vt-seen', '["rab"]'));

  await expect.poll(async () => JSON.parse((await entries(app, 'legacy'))['legacy.ls rab-ahsp-v1'] ?? '{}').rows?.[0], { timeout: 5000 })
    .toBe('Galian tanah pondasi');
  expect(JSON.parse(fileValue(info.path, 'legacy.ls', 'rab-ahsp-v1')).rows[0]).toBe('Galian tanah pondasi');
  await expect(page.locator('#status')).toHaveText('Belum disimpan ke file · tersimpan sementara');
  // A device key never goes into the file.
  await page.evaluate(() => window.harness.flush());
  expect(Object.keys(await entries(app, ''))).toEqual(['legacy.ls rab-ahsp-v1']);
});

test('opening B after A leaves nothing of A in the working storage; reopening A brings it back', async ({ app, cleanPage: page }) => {
  await openShell(page, app);
  const a = await page.evaluate(() => window.harness.newProject());
  let frame = estimator(page);
  await frame.locator('#u0').fill('Proyek A');
  await frame.evaluate(async () => {
    await window.stub.putPhoto('fA', { u: 'data:image/png;base64,AAAA', c: 'Foto A' });
    await window.stub.putVersion({ id: 'vA', pid: 'pA', t: 1 });
  });
  await page.evaluate(() => window.harness.flush());

  await page.evaluate(() => window.harness.newProject());
  frame = estimator(page);
  const b = await frame.evaluate(async () => ({
    ls: Object.keys(localStorage).filter((k) => k.startsWith('rab-ahsp-')),
    rec: localStorage.getItem('rab-ahsp-v1'),
    photos: await window.stub.photos(),
    versions: await window.stub.versions(),
  }));
  expect(b).toEqual({ ls: [], rec: null, photos: [], versions: [] });

  await page.evaluate((p) => window.harness.openProject(p), a.path);
  frame = estimator(page);
  await expect(frame.locator('#u0')).toHaveValue('Proyek A');
  expect(await frame.evaluate(() => window.stub.photos())).toEqual([['fA', { u: 'data:image/png;base64,AAAA', c: 'Foto A' }]]);
  expect(await frame.evaluate(() => window.stub.versions())).toEqual([['vA', { id: 'vA', pid: 'pA', t: 1 }]]);
});

test('a failed write shows "Gagal menyimpan" and the next change writes both', async ({ app, page }) => {
  const guard = await guardPage(page);
  await openShell(page, app);
  await page.evaluate(() => window.harness.newProject());
  const frame = estimator(page);
  await page.route('**/ipc/project_put', (route) => route.fulfill({ status: 500, contentType: 'text/plain; charset=utf-8', body: 'disk I/O error' }));
  await frame.locator('#u0').fill('Pasangan bata merah');
  await expect(page.locator('#status')).toHaveText('Gagal menyimpan: disk I/O error', { timeout: 5000 });
  expect(await entries(app, '')).toEqual({});

  await page.unroute('**/ipc/project_put');
  await frame.locator('#u1').fill('Plesteran 1:4');
  await expect.poll(async () => JSON.parse((await entries(app, 'legacy.ls'))['legacy.ls rab-ahsp-v1'] ?? '{}').rows, { timeout: 5000 })
    .toEqual(['Pasangan bata merah', 'Plesteran 1:4']);
  await expect(page.locator('#status')).toHaveText('Belum disimpan ke file · tersimpan sementara');
  // The refused request is the only thing the browser may complain about.
  expect(guard.problems.filter((p) => !/status of 500/.test(p))).toEqual([]);
});

test('an estimator whose storage refuses its record makes the flush fail, though the rest is written', async ({ app, cleanPage: page }) => {
  await openShell(page, app);
  await page.evaluate(() => window.harness.newProject());
  const frame = estimator(page);
  await frame.evaluate(() => window.stub.putPhoto('f1', { u: 'x', c: '' }));
  await frame.evaluate(() => window.stub.refuseStorage(true));
  await frame.locator('#u0').fill('Tidak tersimpan');
  const err = await page.evaluate(() => window.harness.flush().then(() => null, (e) => e.message));
  expect(err).toBe('Data estimator tidak bisa ditulis ke penyimpanan kerja (penyimpanan penuh atau ditolak).');
  expect(Object.keys(await entries(app, ''))).toEqual(['legacy.idb.foto "f1"']);
});

test('database writes, deletions and clears reach the file', async ({ app, cleanPage: page }) => {
  await openShell(page, app);
  await page.evaluate(() => window.harness.newProject());
  const frame = estimator(page);
  await frame.evaluate(async () => {
    await window.stub.putPhoto('f1', { u: 'data:image/jpeg;base64,/9j/', c: 'Bekisting' });
    await window.stub.putPhoto('f2', { u: 'data:image/jpeg;base64,/9k/', c: '' });
    await window.stub.putVersion({ id: 7, pid: 'p1', label: 'Otomatis' });
  });
  await page.evaluate(() => window.harness.flush());
  expect(await entries(app, 'legacy.idb')).toEqual({
    'legacy.idb.foto "f1"': '{"u":"data:image/jpeg;base64,/9j/","c":"Bekisting"}',
    'legacy.idb.foto "f2"': '{"u":"data:image/jpeg;base64,/9k/","c":""}',
    'legacy.idb.ver 7': '{"id":7,"pid":"p1","label":"Otomatis"}',
  });

  await frame.evaluate(() => window.stub.deletePhoto('f1'));
  await page.evaluate(() => window.harness.flush());
  expect(Object.keys(await entries(app, 'legacy.idb.foto'))).toEqual(['legacy.idb.foto "f2"']);

  // Writes through a cursor count as well.
  await frame.evaluate(async () => {
    await window.stub.putVersion({ id: 8, pid: 'p1', label: 'Otomatis' });
    await window.stub.putVersion({ id: 9, pid: 'p2', label: 'Lain' });
    await window.stub.walkVersions('p1', 'Manual', [8]);
  });
  await page.evaluate(() => window.harness.flush());
  expect(await entries(app, 'legacy.idb.ver')).toEqual({
    'legacy.idb.ver 7': '{"id":7,"pid":"p1","label":"Manual"}',
    'legacy.idb.ver 9': '{"id":9,"pid":"p2","label":"Lain"}',
  });

  // Clearing a store or local storage replaces the namespace in full.
  await frame.evaluate(async () => {
    await window.stub.clearPhotos();
    await window.stub.putPhoto('f3', { u: 'x', c: 'baru' });
    localStorage.clear();
    localStorage.setItem('rab-ahsp-plist', '["p1"]');
  });
  await page.evaluate(() => window.harness.flush());
  expect(await entries(app, 'legacy')).toEqual({
    'legacy.idb.foto "f3"': '{"u":"x","c":"baru"}',
    'legacy.idb.ver 7': '{"id":7,"pid":"p1","label":"Manual"}',
    'legacy.idb.ver 9': '{"id":9,"pid":"p2","label":"Lain"}',
    'legacy.ls rab-ahsp-plist': '["p1"]',
    // Flushing first asks the estimator to write its record.
    'legacy.ls rab-ahsp-v1': '{"rows":["",""],"vol":["",""]}',
  });
});

test('the bridge hands keys, wheel, links, row focus, downloads and undo steps to the shell', async ({ app, context, cleanPage: page }) => {
  await context.route('https://contoh.id/**', (route) => route.fulfill({ contentType: 'text/plain', body: 'ok' }));
  await openShell(page, app);
  await page.evaluate(() => window.harness.newProject());
  const frame = estimator(page);
  const seen = () => page.evaluate(() => JSON.parse(JSON.stringify(window.harness.seen)));

  // The desktop look: the estimator's own header and navigation give way to the shell's.
  await expect(frame.locator('html')).toHaveClass(/desktop/);
  await expect(frame.locator('#hdr')).toBeHidden();
  await expect(frame.locator('#nvb')).toBeHidden();

  // Ctrl+S belongs to the shell; other keys (Control alone too) stay with the estimator.
  await frame.locator('#v1').focus();
  await page.keyboard.press('Control+s');
  await page.keyboard.press('7');
  expect(await frame.evaluate(() => window.stub.seenKeys)).toEqual(['Control', '7']);
  expect((await seen()).shortcuts).toEqual(['ctrl+s']);

  // Focus moved to row 1 (row 0 was never focused).
  await frame.locator('#u0').focus();
  await frame.locator('#v0').focus();
  expect((await seen()).focus).toEqual([{ i: 1, u: '', v: 0 }, { i: 0, u: '', v: 0 }]);

  await page.keyboard.down('Control');
  await frame.locator('#u0').hover();
  await page.mouse.wheel(0, -120);
  await page.keyboard.up('Control');
  expect((await seen()).wheel).toEqual([-120]);

  // External links, phone links among them, open in the system's browser (here: a new page).
  const popup = context.waitForEvent('page');
  await frame.locator('#ext').click();
  expect((await popup).url()).toBe('https://contoh.id/panduan');
  // The browser has no handler for phone numbers: note what is handed to it instead.
  const spy = () => { window.__opened = []; window.open = (u) => { window.__opened.push(String(u)); return null; }; };
  await page.evaluate(spy);
  await frame.evaluate(spy);
  await frame.locator('#tel').click();
  await expect.poll(async () => [...await page.evaluate(() => window.__opened), ...await frame.evaluate(() => window.__opened)]
    .map((u) => u.toLowerCase())).toEqual(['tel:+62215550']);
  await expect(page.locator('#toasts')).not.toContainText('Tautan tidak bisa dibuka');
  expect(await frame.evaluate(() => window.open('/legacy/lain.html'))).toBe(null);

  // Downloads: data from the frame (a Blob of that frame) arrives as the shell's own bytes.
  const saved = await frame.evaluate(() => window.TarumesaHost.save('RAB.csv', new Blob(['\uFEFFNo;Uraian'])));
  expect(saved).toBe('RAB.csv');
  expect((await seen()).saved).toEqual([{ name: 'RAB.csv', size: 12, own: true, text: '\uFEFFNo;Uraian' }]);
  expect(await frame.evaluate(() => Object.isFrozen(window.TarumesaHost))).toBe(true);

  // An undo step is recorded 450 ms after the last storage write.
  await expect.poll(async () => (await seen()).undo, { timeout: 3000 }).toBeGreaterThan(0);
});

test('thumbnails that fail or are too small are removed, and frame errors reach the shell log', async ({ app, page }) => {
  const guard = await guardPage(page);
  await openShell(page, app);
  await page.evaluate(() => window.harness.newProject());
  const frame = estimator(page);
  const tiny = 'data:image/gif;base64,R0lGODlhAQABAAAAACH5BAEKAAEALAAAAAABAAEAAAICTAEAOw==';
  await frame.evaluate((src) => {
    for (const [id, s] of [['kecil', src], ['rusak', 'data:image/png;base64,AAAA']]) {
      const img = document.createElement('img');
      img.id = id;
      img.setAttribute('data-vth', '');
      img.src = s;
      document.body.append(img);
    }
    const plain = document.createElement('img');
    plain.id = 'biasa';
    plain.src = src;
    document.body.append(plain);
    Promise.reject(new Error('uji penolakan'));
  }, tiny);
  await expect(frame.locator('#kecil')).toHaveCount(0);
  await expect(frame.locator('#rusak')).toHaveCount(0);
  await expect(frame.locator('#biasa')).toHaveCount(1);
  await expect.poll(() => page.evaluate(() => window.harness.seen.errors)).toEqual(['promise: uji penolakan']);
  expect(guard.problems.filter((p) => !/uji penolakan/.test(p))).toEqual([]);
});

test('opened on its own, the estimator page runs without the shell', async ({ app, cleanPage: page }) => {
  await serveHarness(page, app);
  await page.goto(app.origin + '/legacy/index.html');
  await page.waitForFunction(() => window.TRX);
  expect(await page.evaluate(() => ({
    desktop: document.documentElement.classList.contains('desktop'),
    host: typeof window.TarumesaHost,
  }))).toEqual({ desktop: false, host: 'undefined' });
  await expect(page.locator('#hdr')).toBeVisible();
  await page.locator('#u0').fill('Sendiri');
  await expect.poll(() => page.evaluate(() => localStorage.getItem('rab-ahsp-v1'))).toContain('Sendiri');
});

test('without the page API the pages run on the in-memory double', async ({ app, cleanPage: page }) => {
  await page.route('**/__platform/page-api.js', (route) => route.fulfill({ contentType: 'text/javascript', body: '' }));
  await page.goto(await serveHarness(page, app));
  await page.waitForFunction(() => window.harness);
  expect(await page.evaluate(() => [window.harness.isDesktop, typeof window.__mock])).toEqual([false, 'object']);
  const info = await page.evaluate(() => window.harness.newProject());
  expect(info.path).toBe('belum-disimpan/proyek-1.tarumesa');
  await estimator(page).locator('#u0').fill('Uji tanpa desktop');
  await page.evaluate(() => window.harness.flush());
  const list = await page.evaluate(() => window.harness.host.entries('legacy'));
  expect(list.map((e) => [e.ns, e.key])).toEqual([['legacy.ls', 'rab-ahsp-v1']]);
  expect(JSON.parse(list[0].value).rows[0]).toBe('Uji tanpa desktop');
  // Nothing reached the real host.
  expect(await app.invoke('project_info')).toBe(null);
});
