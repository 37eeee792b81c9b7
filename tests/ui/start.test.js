// The page's first module stays small: index.html fetches exactly its imports ahead, and the shell
// with the rest of the program is not among them (it loads after the first paint).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const UI = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'ui');

/** The modules `file` imports statically, and theirs, as paths under ui/. */
function staticGraph(file, seen = new Set()) {
  const text = readFileSync(join(UI, file), 'utf8');
  for (const m of text.matchAll(/^\s*(?:import|export)\s[^;]*?\bfrom\s+['"]([^'"]+)['"]/gms)) {
    const dep = relative(UI, resolve(dirname(join(UI, file)), m[1]));
    if (!seen.has(dep)) {
      seen.add(dep);
      staticGraph(dep, seen);
    }
  }
  return seen;
}

test('index.html loads start.js first and fetches exactly its imports ahead', () => {
  const html = readFileSync(join(UI, 'index.html'), 'utf8');
  assert.deepEqual([...html.matchAll(/<script type="module" src="([^"]+)"/g)].map((m) => m[1]), ['start.js']);
  const preloaded = [...html.matchAll(/<link rel="modulepreload" href="([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(new Set(preloaded), staticGraph('start.js'));
});

test('the shell and the program behind it are loaded later, not by the first module', () => {
  const first = staticGraph('start.js');
  for (const later of ['shell.js', 'host.js', 'sync.js', 'ribbon.js', 'shell/lifecycle.js']) assert.ok(!first.has(later), later);
  assert.match(readFileSync(join(UI, 'start.js'), 'utf8'), /import\('\.\/shell\.js'\)/);
});

test('the pictures of the first start page are fetched ahead with the first files', async () => {
  const { startHtml } = await import('../../ui/shell/start-page.js');
  const html = readFileSync(join(UI, 'index.html'), 'utf8');
  const pictures = [...startHtml(null, null).matchAll(/<img src="([^"]+)"/g)].map((m) => m[1]);
  const ahead = [...html.matchAll(/<link rel="preload" href="([^"]+)" as="image">/g)].map((m) => m[1]);
  assert.ok(pictures.length > 0);
  assert.deepEqual(new Set(ahead), new Set(pictures));
});
