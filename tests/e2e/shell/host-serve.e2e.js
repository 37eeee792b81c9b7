// The program's serve mode in a real browser: the start page under the content security policy,
// the checks on /ipc/ requests, raw bodies, and projects saved and opened through the in-page
// path dialog.
import { request as httpRequest } from 'node:http';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { brotliDecompressSync } from 'node:zlib';
import { test, expect } from '../fixtures.js';

// A raw HTTP request, so that Host and Origin can be set freely.
function rawPost(app, path, headers, body = '{}') {
  const { hostname, port } = new URL(app.origin);
  return new Promise((resolve, reject) => {
    const req = httpRequest({ hostname, port, path, method: 'POST', headers }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (d) => { text += d; });
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], text }));
    });
    req.on('error', reject);
    req.end(body);
  });
}

test('the start page loads under the content security policy without errors', async ({ app, cleanPage: page }) => {
  const response = await page.goto(app.url);
  const csp = response.headers()['content-security-policy'];
  for (const directive of ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "object-src 'none'", "base-uri 'none'"]) {
    expect(csp).toContain(directive);
  }
  await expect(page).toHaveTitle(/Tarumesa Cipta Karya/);
  expect(await page.evaluate(() => window.__TARUMESA__.mode)).toBe('serve');
});

test('inline scripts are blocked and reported as violations', async ({ app, page }) => {
  await page.goto(app.url);
  const outcome = await page.evaluate(async () => {
    window.__inline = false;
    const violation = new Promise((r) => document.addEventListener('securitypolicyviolation', (e) => r(e.effectiveDirective), { once: true }));
    const s = document.createElement('script');
    s.textContent = 'window.__inline = true';
    document.head.append(s);
    return { directive: await violation, ran: window.__inline };
  });
  expect(outcome).toEqual({ directive: 'script-src-elem', ran: false });
});

test.describe('requests to /ipc/', () => {
  const cases = [
    { name: 'without a token', headers: (a) => ({}), status: 403, text: 'Token akses tidak valid.' },
    { name: 'with a wrong token', headers: (a) => ({ 'X-Tarumesa-Token': a.token.replace(/.$/, (c) => (c === '0' ? '1' : '0')) }), status: 403, text: 'Token akses tidak valid.' },
    { name: 'with a shorter token', headers: (a) => ({ 'X-Tarumesa-Token': a.token.slice(0, -1) }), status: 403, text: 'Token akses tidak valid.' },
    { name: 'with a foreign Host', headers: (a) => ({ 'X-Tarumesa-Token': a.token, Host: `rebound.example:${new URL(a.origin).port}` }), status: 403, text: 'Host tidak diizinkan.' },
    { name: 'with the right Host on another port', headers: (a) => ({ 'X-Tarumesa-Token': a.token, Host: '127.0.0.1:1' }), status: 403, text: 'Host tidak diizinkan.' },
    { name: 'from another origin', headers: (a) => ({ 'X-Tarumesa-Token': a.token, Origin: 'http://elsewhere.example' }), status: 403, text: 'Asal permintaan tidak diizinkan.' },
    { name: 'from a loopback page on another port', headers: (a) => ({ 'X-Tarumesa-Token': a.token, Origin: 'http://127.0.0.1:1' }), status: 403, text: 'Asal permintaan tidak diizinkan.' },
    { name: 'with token, own Host and own origin', headers: (a) => ({ 'X-Tarumesa-Token': a.token, Origin: a.origin }), status: 200 },
    { name: 'with token under the name localhost', headers: (a) => ({ 'X-Tarumesa-Token': a.token, Host: `localhost:${new URL(a.origin).port}`, Origin: `http://localhost:${new URL(a.origin).port}` }), status: 200 },
  ];
  for (const c of cases) {
    test(c.name, async ({ app }) => {
      const res = await rawPost(app, '/ipc/app_startup', { 'Content-Type': 'application/json', ...c.headers(app) });
      expect(res.status).toBe(c.status);
      if (c.text) {
        expect(res.type).toBe('text/plain; charset=utf-8');
        expect(res.text).toBe(c.text);
      } else {
        expect(JSON.parse(res.text).version).toBe('2.1.0');
      }
    });
  }

  test('a page of another origin cannot call a command', async ({ app, page }) => {
    // Any other local origin: the custom token header forces a preflight that the host never grants.
    await page.goto(`${app.origin.replace('127.0.0.1', 'localhost')}/shell.css`);
    const outcome = await page.evaluate(async ({ origin, token }) => {
      try {
        const r = await fetch(`${origin}/ipc/app_startup`, {
          method: 'POST', headers: { 'Content-Type': 'application/json', 'X-Tarumesa-Token': token }, body: '{}',
        });
        return `status ${r.status}`;
      } catch (e) {
        return 'blocked';
      }
    }, { origin: app.origin, token: app.token });
    expect(outcome).toBe('blocked');
  });

  test('a failed command answers 400 with the Indonesian text', async ({ app }) => {
    const res = await rawPost(app, '/ipc/project_entries', { 'Content-Type': 'application/json', 'X-Tarumesa-Token': app.token }, '{"prefix":""}');
    expect(res).toMatchObject({ status: 400, type: 'text/plain; charset=utf-8', text: 'Belum ada file proyek yang dibuka.' });
  });
});

test('pages are refused under a foreign Host and outside the front end', async ({ app }) => {
  const { port } = new URL(app.origin);
  for (const [path, host, status] of [
    ['/', `rebound.example:${port}`, 403],
    ['/../../etc/passwd', `127.0.0.1:${port}`, 404],
    ['/%2e%2e/%2e%2e/etc/passwd', `127.0.0.1:${port}`, 404],
    ['/tidak-ada.html', `127.0.0.1:${port}`, 404],
  ]) {
    const status_ = await new Promise((resolve, reject) => {
      httpRequest({ hostname: '127.0.0.1', port, path, headers: { Host: host } }, (res) => { res.resume(); resolve(res.statusCode); })
        .on('error', reject).end();
    });
    expect(status_, `${path} with Host ${host}`).toBe(status);
  }
});

// A raw GET that keeps the body as it travelled, undecoded.
function rawGet(app, path, headers) {
  const { hostname, port } = new URL(app.origin);
  return new Promise((resolve, reject) => {
    httpRequest({ hostname, port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (d) => chunks.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

test('files travel as packed Brotli to clients that take it, plain to the others', async ({ app, page }) => {
  const source = (rel) => readFileSync(new URL(`../../../ui/${rel}`, import.meta.url));
  for (const [accept, packed] of [['br', true], ['gzip, deflate, br;q=0.5', true], ['gzip, deflate', false], ['br;q=0', false], ['', false]]) {
    for (const rel of ['legacy/ahsp-db.json', 'legacy/style.css']) {
      const r = await rawGet(app, `/${rel}`, accept ? { 'Accept-Encoding': accept } : {});
      expect(r.status).toBe(200);
      // Exactly one encoding or none: the server never compresses a second time.
      expect(r.headers['content-encoding'], `${rel} with "${accept}"`).toBe(packed ? 'br' : undefined);
      expect(Number(r.headers['content-length'])).toBe(r.body.length);
      expect((packed ? brotliDecompressSync(r.body) : r.body).equals(source(rel)), `${rel} with "${accept}"`).toBe(true);
    }
  }
  // Pages get the page API's tag, so they go out plain, and uncompressed by the server.
  const index = await rawGet(app, '/', { 'Accept-Encoding': 'gzip, deflate, br' });
  expect(index.headers['content-encoding']).toBeUndefined();
  expect(index.body.toString()).toContain('/__platform/page-api.js');
  // The browser itself reads the database whole.
  await page.goto(app.url);
  const size = await page.evaluate(async () => (await (await fetch('/legacy/ahsp-db.json')).text()).length);
  expect(size).toBe(source('legacy/ahsp-db.json').toString().length);
});

test('the token survives a reload and reaches same-origin frames', async ({ app, page }) => {
  await page.goto(app.url);
  await page.goto(`${app.origin}/`);
  expect(await page.evaluate(async () => (await window.__TARUMESA__.invoke('app_startup')).version)).toBe('2.1.0');
  const fromFrame = await page.evaluate(async () => {
    const frame = document.createElement('iframe');
    frame.src = '/shell.css';
    document.body.append(frame);
    await new Promise((r) => frame.addEventListener('load', r, { once: true }));
    const doc = frame.contentDocument;
    const s = doc.createElement('script');
    s.src = '/__platform/page-api.js';
    doc.head.append(s);
    await new Promise((r) => s.addEventListener('load', r, { once: true }));
    const state = await frame.contentWindow.__TARUMESA__.invoke('app_startup');
    return state.version;
  });
  expect(fromFrame).toBe('2.1.0');
});

test('raw bodies travel as bytes, never as a Blob', async ({ app, page }) => {
  await page.goto(app.url);
  const target = join(app.home, 'keluaran data.bin');
  const sizes = await page.evaluate(async (path) => {
    const api = window.__TARUMESA__;
    const out = [];
    const big = new Uint8Array(1 << 20).map((_, i) => (i * 7) & 255);
    for (const body of [new Uint8Array(0), new Uint8Array([42]), big, new Blob([new Uint8Array([1, 2, 3])]), big.subarray(10, 20)]) {
      await api.invokeRaw('export_write', body, { 'x-path': encodeURIComponent(path) });
      const back = await api.invoke('read_file_bytes', { path });
      const sent = body instanceof Blob ? new Uint8Array(await body.arrayBuffer()) : body;
      out.push([back.length, back.every((b, i) => b === sent[i])]);
    }
    return out;
  }, target);
  expect(sizes).toEqual([[0, true], [1, true], [1 << 20, true], [3, true], [10, true]]);
  expect(existsSync(target)).toBe(true);
});

// The tests below exercise the page API and its dialog on whatever page the program starts with;
// the start page itself is judged by the first test.

// Starts a dialog of the page API without waiting for it; `result()` gives its answer later.
async function startDialog(page, kind, options) {
  await page.evaluate(({ kind, options }) => {
    window.__dialogResult = window.__TARUMESA__.dialog[kind](options);
  }, { kind, options });
  return { result: () => page.evaluate(() => window.__dialogResult) };
}

const PROJECT_FILTER = [{ name: 'Proyek Tarumesa', extensions: ['tarumesa'] }];

test('a project is saved and opened again through the in-page path dialog', async ({ app, page }) => {
  await page.goto(app.url);
  const invoke = (name, args) => page.evaluate(([n, a]) => window.__TARUMESA__.invoke(n, a), [name, args]);
  expect((await invoke('project_new', {})).untitled).toBe(true);

  // Save: the dialog starts in HOME with the suggested name; the user types the path.
  const save = await startDialog(page, 'save', { defaultPath: 'Proyek.tarumesa', filters: PROJECT_FILTER });
  const saveDialog = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(saveDialog.getByLabel('Path berkas')).toHaveValue(join(app.home, 'Proyek.tarumesa'));
  const path = join(app.home, 'Rumah <Tipe 36> & Garasi.tarumesa');
  await saveDialog.getByLabel('Path berkas').fill(path);
  await saveDialog.getByRole('button', { name: 'Simpan' }).click();
  await expect(saveDialog).toHaveCount(0);
  expect(await save.result()).toBe(path);
  expect((await invoke('project_save_as', { path })).untitled).toBe(false);
  expect(await invoke('project_close', { discard: false })).toBe(null);
  writeFileSync(join(app.home, 'catatan.txt'), 'bukan proyek');
  mkdirSync(join(app.home, 'arsip'));

  // Open: the listing shows folders and project files only; the name is shown as text.
  const open = await startDialog(page, 'open', { filters: PROJECT_FILTER });
  const openDialog = page.getByRole('dialog', { name: 'Buka berkas' });
  const listing = openDialog.getByRole('list', { name: 'Isi folder' });
  await expect(listing.getByRole('button')).toHaveText(['arsip', 'Rumah <Tipe 36> & Garasi.tarumesa']);
  await listing.getByRole('button', { name: 'Rumah <Tipe 36> & Garasi.tarumesa' }).click();
  await expect(openDialog.getByLabel('Path berkas')).toHaveValue(path);
  await openDialog.getByRole('button', { name: 'Buka' }).click();
  expect(await open.result()).toBe(path);
  const info = await invoke('project_open', { path });
  expect(info).toMatchObject({ path, untitled: false });
});

test('the path dialog: cancel, a folder that does not exist, the way up and all files', async ({ app, page }) => {
  await page.goto(app.url);
  writeFileSync(join(app.home, 'catatan.txt'), 'x');
  const open = await startDialog(page, 'open', { filters: PROJECT_FILTER });
  const dialog = page.getByRole('dialog', { name: 'Buka berkas' });
  await expect(dialog.getByLabel('Path berkas')).toHaveValue(`${app.home}/`);
  await expect(dialog.getByRole('list', { name: 'Isi folder' }).getByRole('button')).toHaveCount(0);
  await dialog.getByLabel('Jenis berkas').selectOption({ label: 'Semua berkas' });
  await expect(dialog.getByRole('list', { name: 'Isi folder' }).getByRole('button')).toHaveText(['catatan.txt']);

  await dialog.getByLabel('Path berkas').fill('/tidak/ada/');
  await dialog.getByLabel('Path berkas').press('Enter');
  await expect(dialog.getByRole('alert')).toHaveText('Folder tidak ditemukan: /tidak/ada/');
  await dialog.getByRole('button', { name: 'Naik' }).click();
  await expect(dialog.getByLabel('Path berkas')).toHaveValue(`${dirname(app.home)}/`);
  await expect(dialog.getByRole('button', { name: 'home' })).toBeVisible();
  await dialog.getByRole('button', { name: 'Batal' }).click();
  await expect(dialog).toHaveCount(0);
  expect(await open.result()).toBe(null);

  // A path typed while the folder is still being read is not overwritten by the listing.
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route('**/ipc/folder_list', async (route) => { await held; await route.continue(); });
  const early = await startDialog(page, 'save', { defaultPath: 'x.tarumesa' });
  const box = page.getByRole('dialog', { name: 'Simpan berkas' }).getByLabel('Path berkas');
  await box.pressSequentially('/tmp/cepat.tarumesa');
  release();
  await expect(page.getByRole('dialog', { name: 'Simpan berkas' }).getByRole('list', { name: 'Isi folder' }).getByRole('button')).not.toHaveCount(0);
  await expect(box).toHaveValue('/tmp/cepat.tarumesa');
  await box.press('Enter');
  expect(await early.result()).toBe('/tmp/cepat.tarumesa');
  await page.unroute('**/ipc/folder_list');

  // The box selected to be typed over when the listing arrives: what is typed replaces the path
  // the listing wrote (it was appended to it, "…/home//tmp/…").
  let releaseOver;
  const heldOver = new Promise((r) => { releaseOver = r; });
  await page.route('**/ipc/folder_list', async (route) => { await heldOver; await route.continue(); });
  const over = await startDialog(page, 'open', {});
  const overBox = page.getByRole('dialog', { name: 'Buka berkas' }).getByLabel('Path berkas');
  await overBox.press('Control+a');
  releaseOver();
  await expect(overBox).toHaveValue(`${app.home}/`);
  await page.keyboard.insertText('/tmp/lain.ifc');
  await expect(overBox).toHaveValue('/tmp/lain.ifc');
  await overBox.press('Enter');
  expect(await over.result()).toBe('/tmp/lain.ifc');
  await page.unroute('**/ipc/folder_list');

  // A bare name is a file of the folder shown.
  const bare = await startDialog(page, 'open', {});
  const bareDialog = page.getByRole('dialog', { name: 'Buka berkas' });
  await expect(bareDialog.getByRole('list', { name: 'Isi folder' }).getByRole('button')).toHaveText(['catatan.txt']);
  await bareDialog.getByLabel('Path berkas').fill('catatan.txt');
  await bareDialog.getByLabel('Path berkas').press('Enter');
  expect(await bare.result()).toBe(join(app.home, 'catatan.txt'));

  // Escape cancels as well.
  const again = await startDialog(page, 'save', { defaultPath: 'x.tarumesa' });
  await expect(page.getByRole('dialog', { name: 'Simpan berkas' })).toBeVisible();
  await page.keyboard.press('Escape');
  expect(await again.result()).toBe(null);
});
