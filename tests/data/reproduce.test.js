import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { spawnSync } from 'node:child_process';
import { OUTPUTS } from '../../tools/refdata/build.js';

const ROOT = new URL('../../', import.meta.url).pathname;
const SOURCES = join(ROOT, '../shared/data');

test('the converter reproduces the shipped reference data byte for byte', { skip: !existsSync(SOURCES) && 'sumber data referensi tidak ada' }, () => {
  const out = mkdtempSync(join(tmpdir(), 'refdata-'));
  try {
    const r = spawnSync(process.execPath, [join(ROOT, 'tools/refdata/build.js'), SOURCES, out], { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    for (const path of Object.values(OUTPUTS)) {
      assert.ok(readFileSync(join(out, path)).equals(readFileSync(join(ROOT, path))), `${path} differs: run make data`);
    }
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
});
