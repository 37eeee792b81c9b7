// Browser-test fixtures: the program in serve mode, and a guard against page errors.
//
// Usage in a browser test (tests/e2e/*.e2e.js):
//
//   import { test, expect } from './fixtures.js';
//
//   test('the start page shows the version', async ({ app, cleanPage: page }) => {
//     await page.goto(app.url);                       // app.url carries this run's token
//     await expect(page.locator('#start')).toContainText('Versi aplikasi 2.1.0.');
//   });
//
// `app` (one per test) starts `build/tarumesa --serve=0` with a fresh temporary XDG_DATA_HOME and
// HOME, and gives:
//   url      the address the program printed, http://127.0.0.1:<port>/?token=<token>
//   origin   http://127.0.0.1:<port>
//   token    the token every /ipc/ request needs (header X-Tarumesa-Token)
//   dataDir  the temporary XDG_DATA_HOME; the program's data folder is `appDir` inside it
//   appDir   dataDir/id.tarumesa.ciptakarya (recent.json, belum-disimpan/)
//   home     the temporary HOME (where the in-page path dialog starts)
//   invoke(name, args)  calls a command from Node (JSON in, parsed JSON or bytes out; throws the
//                       host's message on failure)
//   stop()   ends the program (also done after the test) and removes the folders
// Nothing is built here: `make test` builds first. TARUMESA_BIN overrides the executable.
//
// `cleanPage` is Playwright's `page` with a guard: the test fails when the page (or any of its
// frames) logs a console error, throws an uncaught error, or violates the content security policy.
// The browser's "Failed to load resource" line for a failed command (/ipc/, 4xx with its message)
// is not counted: commands fail as part of normal use.
// For your own page objects call `guardPage(page)` and, at the end, `await guard.check()`.
import { test as base, expect } from '@playwright/test';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const BIN = process.env.TARUMESA_BIN || join(ROOT, 'build', 'tarumesa');
export const APP_ID = 'id.tarumesa.ciptakarya';

/** Starts the serve mode; resolves once it has printed its address. */
export async function startApp({ args = [], env = {}, timeoutMs = 15_000 } = {}) {
  const dataDir = mkdtempSync(join(tmpdir(), 'tarumesa-e2e-'));
  const home = join(dataDir, 'home');
  mkdirSync(home);
  const child = spawn(BIN, ['--serve=0', ...args], {
    env: { ...process.env, XDG_DATA_HOME: dataDir, HOME: home, ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const exited = new Promise((res) => child.once('exit', (code, signal) => res({ code, signal })));

  const url = await new Promise((res, rej) => {
    let out = '';
    const timer = setTimeout(() => rej(new Error(`tarumesa printed no address within ${timeoutMs} ms; stderr: ${stderr}`)), timeoutMs);
    child.stdout.on('data', (d) => {
      out += d;
      const nl = out.indexOf('\n');
      if (nl >= 0) { clearTimeout(timer); res(out.slice(0, nl).trim()); }
    });
    child.once('error', (e) => { clearTimeout(timer); rej(e); });
    exited.then(({ code, signal }) => {
      clearTimeout(timer);
      rej(new Error(`tarumesa ended (${code ?? signal}) before printing its address; stderr: ${stderr}`));
    });
  });
  const parsed = new URL(url);
  const token = parsed.searchParams.get('token');

  let stopped = false;
  async function stop() {
    if (stopped) return;
    stopped = true;
    if (child.exitCode === null && child.signalCode === null) {
      child.kill('SIGTERM');
      const kill = setTimeout(() => child.kill('SIGKILL'), 3000);
      await exited;
      clearTimeout(kill);
    }
    rmSync(dataDir, { recursive: true, force: true });
  }

  async function invoke(name, args = {}) {
    const res = await fetch(`${parsed.origin}/ipc/${name}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Tarumesa-Token': token },
      body: JSON.stringify(args),
    });
    if (!res.ok) throw new Error(await res.text());
    const type = res.headers.get('content-type') || '';
    return type.startsWith('application/octet-stream') ? new Uint8Array(await res.arrayBuffer()) : res.json();
  }

  return { url, origin: parsed.origin, token, dataDir, appDir: join(dataDir, APP_ID), home, invoke, stop, process: child };
}

/** Collects console errors, uncaught page errors and CSP violations of `page` and its frames. */
export async function guardPage(page) {
  const problems = [];
  page.on('console', (msg) => {
    if (msg.type() !== 'error') return;
    // A failed command answers 4xx with its message, which the page shows to the user: the
    // browser's own "Failed to load resource" line for /ipc/ is not a fault of the page.
    const where = msg.location().url || '';
    if (/\/ipc\/[A-Za-z0-9_]+$/.test(new URL(where, 'http://x/').pathname) && msg.text().startsWith('Failed to load resource')) return;
    problems.push(`console: ${msg.text()} (${where})`);
  });
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  await page.exposeBinding('__tarumesaReportViolation', (_src, text) => problems.push(`CSP: ${text}`));
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      window.__tarumesaReportViolation(`${e.violatedDirective} blocked ${e.blockedURI || 'inline'} in ${e.sourceFile || location.href}:${e.lineNumber}`);
    });
  });
  return {
    problems,
    async check() {
      expect(problems, 'the page logged errors or violated the content security policy').toEqual([]);
    },
  };
}

export const test = base.extend({
  app: async ({}, use) => {
    const app = await startApp();
    try {
      await use(app);
    } finally {
      await app.stop();
    }
  },
  cleanPage: async ({ page }, use) => {
    const guard = await guardPage(page);
    await use(page);
    // Let late errors (a failed fetch, a rejected promise) arrive before judging.
    await page.waitForTimeout(100);
    await guard.check();
  },
});

export { expect };
