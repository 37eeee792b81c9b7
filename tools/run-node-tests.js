// Runs every `*.test.js` under tests/ (except the browser tests in tests/e2e) with node's test runner.
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { spawnSync } from 'node:child_process';

function collect(dir, out) {
  for (const name of readdirSync(dir).sort()) {
    const p = join(dir, name);
    if (statSync(p).isDirectory()) {
      if (p !== join('tests', 'e2e') && name !== 'fixtures') collect(p, out);
    } else if (name.endsWith('.test.js')) out.push(p);
  }
  return out;
}

const files = collect('tests', []);
if (!files.length) {
  console.error('tidak ada berkas uji');
  process.exit(1);
}
const r = spawnSync(process.execPath, ['--test', ...files], { stdio: 'inherit' });
process.exit(r.status ?? 1);
