// The program's window on Windows, under Wine: this test's Chromium plays the browser window on
// the address the program gave its (stand-in) browser, and a later start of the program with a
// project file makes that window open the file. Runs from tools/windows/test.sh, which sets
// TARUMESA_WIN_BUILD, WINE and WINEPREFIX; skipped everywhere else.
import { test, expect } from '../fixtures.js';
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { APP_ID } from '../fixtures.js';

const BUILD = process.env.TARUMESA_WIN_BUILD;
const WINE = process.env.WINE;

const winPath = (p) => 'Z:' + p.replaceAll('/', '\\');
const run = (args) => new Promise((res) => spawn(WINE, args, { stdio: 'ignore' }).once('exit', (code) => res(code)));

test.skip(!BUILD, 'only with the Windows program under Wine (make test-windows)');

test('a second start with a project file opens it in the running window', async ({ cleanPage: page }) => {
  test.setTimeout(120_000);
  const work = mkdtempSync(join(tmpdir(), 'tarumesa-jendela-'));
  const data = join(work, 'data');
  const profile = join(data, APP_ID, 'browser');
  mkdirSync(join(work, 'Proyek Kantor'), { recursive: true });
  mkdirSync(data);
  const appPaths = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe';
  await run(['reg', 'add', appPaths, '/ve', '/d', winPath(join(BUILD, 'tests/host/win/browser-stand-in.exe')), '/f']);
  await run(['reg', 'add', 'HKCU\\Volatile Environment', '/v', 'APPDATA', '/d', winPath(data), '/f']);
  const first = spawn(WINE, [join(BUILD, 'tarumesa.exe')], { stdio: 'ignore' });
  const ended = new Promise((res) => first.once('exit', (code) => res(code)));
  try {
    const record = join(profile, 'stand-in-args.txt');
    await expect.poll(() => existsSync(record), { timeout: 60_000 }).toBe(true);
    const address = readFileSync(record, 'utf8').split('\n').find((l) => l.startsWith('--app=')).slice('--app='.length);
    const url = new URL(address);
    const invoke = async (name, args = {}) => {
      const res = await fetch(`${url.origin}/ipc/${name}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Tarumesa-Token': url.searchParams.get('token') },
        body: JSON.stringify(args),
      });
      if (!res.ok) throw new Error(await res.text());
      return res.json();
    };
    const file = winPath(join(work, 'Proyek Kantor', 'Proyek Sekolah – Tahap 2.tarumesa'));
    await invoke('project_new');
    await invoke('project_save_as', { path: file });
    await invoke('project_close', { discard: false });

    await page.goto(address);
    await expect(page.locator('#start')).toBeVisible();
    expect(await page.evaluate(() => window.__TARUMESA__ && typeof window.__TARUMESA__.dialog.open)).toBe('function');

    // Double-clicking the file while the program runs: the later start hands it over and ends.
    expect(await run([join(BUILD, 'tarumesa.exe'), file])).toBe(0);
    await expect.poll(async () => (await invoke('project_info'))?.path, { timeout: 30_000 }).toBe(file);

    // The user closes the window (the page goes, then the browser): the program ends with it.
    await page.goto('about:blank');
    writeFileSync(join(profile, 'close'), '');
    expect(await ended).toBe(0);
  } finally {
    first.kill();
    rmSync(work, { recursive: true, force: true });
  }
});
