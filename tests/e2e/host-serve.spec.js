// The program's serve mode in a real browser: the start page under the content security policy,
// the checks on /ipc/ requests, and the start page's project actions through the in-page dialog.
import { request as httpRequest } from 'node:http';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect } from './fixtures.js';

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
  expect(response.headers()['content-security-policy']).toContain("default-src 'self'");
  expect(response.headers()['content-security-policy']).toContain("script-src 'self' 'wasm-unsafe-eval'");
  await expect(page.locator('#versi')).toHaveText('2.1.0');
  await expect(page).toHaveTitle('Tarumesa Cipta Karya');
  await expect(page.locator('#daftar-pemulihan')).toContainText('Tidak ada file pemulihan.');
  expect(await page.evaluate(() => window.__TARUMESA__.mode)).toBe('serve');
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
    await page.goto(`${app.origin.replace('127.0.0.1', 'localhost')}/start.css`);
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

test('the token survives a reload and reaches same-origin frames', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('#versi')).toHaveText('2.1.0');
  await page.goto(`${app.origin}/`);
  await expect(page.locator('#versi')).toHaveText('2.1.0');
  const fromFrame = await page.evaluate(async () => {
    const frame = document.createElement('iframe');
    frame.src = '/start.css';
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

test('raw bodies travel as bytes, never as a Blob', async ({ app, cleanPage: page }) => {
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

test('the start page creates, saves, closes and opens a project through the path dialog', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('#versi')).toHaveText('2.1.0');

  await page.getByRole('button', { name: 'Proyek baru' }).click();
  await expect(page.locator('#proyek-aktif')).toContainText('(belum disimpan)');

  // Save under a name: the dialog starts in HOME; the user types the path.
  await page.getByRole('button', { name: 'Simpan sebagai…' }).click();
  const save = page.getByRole('dialog', { name: 'Simpan berkas' });
  await expect(save).toBeVisible();
  const path = join(app.home, 'Rumah <Tipe 36> & Garasi.tarumesa');
  await save.getByLabel('Path berkas').fill(path);
  await save.getByRole('button', { name: 'Simpan' }).click();
  await expect(save).toHaveCount(0);
  await expect(page.locator('#proyek-aktif')).toContainText(path);
  expect(existsSync(path)).toBe(true);

  await page.getByRole('button', { name: 'Tutup proyek' }).click();
  await expect(page.locator('#proyek-aktif')).toHaveText('Belum ada proyek yang dibuka.');
  // The recent list shows the name as text, markup and all.
  await expect(page.locator('#daftar-terakhir')).toContainText('Rumah <Tipe 36> & Garasi.tarumesa');

  // Open it by picking it from the listing; the project filter hides other files.
  await page.getByRole('button', { name: 'Buka proyek…' }).click();
  const open = page.getByRole('dialog', { name: 'Buka berkas' });
  await expect(open.getByRole('button', { name: 'Rumah <Tipe 36> & Garasi.tarumesa' })).toBeVisible();
  await open.getByRole('button', { name: 'Rumah <Tipe 36> & Garasi.tarumesa' }).click();
  await expect(open.getByLabel('Path berkas')).toHaveValue(path);
  await open.getByRole('button', { name: 'Buka' }).click();
  await expect(page.locator('#proyek-aktif')).toContainText(path);
  await expect(page.locator('#proyek-aktif')).not.toContainText('belum disimpan');

  await page.getByRole('button', { name: 'Tutup proyek' }).click();
  await expect(page.locator('#proyek-aktif')).toHaveText('Belum ada proyek yang dibuka.');
});

test('the path dialog: cancel, a folder that does not exist, and the way up', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await page.getByRole('button', { name: 'Buka proyek…' }).click();
  const dialog = page.getByRole('dialog', { name: 'Buka berkas' });
  await expect(dialog.getByLabel('Path berkas')).toHaveValue(`${app.home}/`);
  await dialog.getByLabel('Path berkas').fill('/tidak/ada/');
  await dialog.getByLabel('Path berkas').press('Enter');
  await expect(dialog.getByRole('alert')).toHaveText('Folder tidak ditemukan: /tidak/ada/');
  await dialog.getByRole('button', { name: 'Naik' }).click();
  await expect(dialog.getByRole('button', { name: 'home' })).toBeVisible();
  await dialog.getByRole('button', { name: 'Batal' }).click();
  await expect(dialog).toHaveCount(0);
  await expect(page.locator('#proyek-aktif')).toHaveText('Belum ada proyek yang dibuka.');
  await expect(page.locator('#pesan')).toHaveText('');
});
