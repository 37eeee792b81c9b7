// Runs every benchmark: the Node ones (bench/**/*.bench.js) and the host's (build/bench/*).
import { readdirSync, statSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { spawnSync } from 'node:child_process';

function collect(dir, test, out) {
  if (!existsSync(dir)) return out;
  for (const name of readdirSync(dir).sort()) {
    const p = join(dir, name);
    const st = statSync(p);
    if (st.isDirectory()) collect(p, test, out);
    else if (test(name, st)) out.push(p);
  }
  return out;
}

let failed = 0;
const run = (cmd, args) => {
  console.log(`\n== ${[cmd, ...args].join(' ')}`);
  const r = spawnSync(cmd, args, { stdio: 'inherit' });
  if (r.status !== 0) failed++;
};
for (const f of collect('bench', (n) => n.endsWith('.bench.js'), [])) run(process.execPath, [f]);
for (const f of collect(join('build', 'bench'), (n, st) => (st.mode & 0o111) && !n.includes('.'), [])) run(f, []);
process.exit(failed ? 1 : 0);
