import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { dbLabels, ikkLabels } from '../../../../../ui/legacy/core/refdata/labels.js';

const SRC = { n: 'AHSP Bidang Uji 2031', r: 'Permen Uji No. 3 Tahun 2030', y: 2031, na: 12345, nh: 678 };

test('database texts follow the source record; without one they fall back to the version label', () => {
  const L = dbLabels(SRC, 'UJI-r1');
  assert.deepEqual([L.startLine, L.source, L.appLine, L.aboutNote, L.counts, L.title], [
    'RAB berbasis AHSP Bidang Uji 2031 (Permen Uji No. 3 Tahun 2030)',
    'Sumber: AHSP Bidang Uji 2031 – Permen Uji No. 3 Tahun 2030',
    'Tarumesa Cipta Karya – RAB berbasis AHSP Bidang Uji 2031 (Permen Uji No. 3 Tahun 2030)',
    '(AHSP Bidang Uji 2031, Permen Uji No. 3 Tahun 2030)',
    '12.345 analisa atas 678 komponen',
    'Tarumesa Cipta Karya – Aplikasi RAB AHSP 2031',
  ]);
  assert.deepEqual(L.chips, ['Permen Uji No. 3 Tahun 2030', '12.345 analisa AHSP']);
  const none = dbLabels(null, 'UJI-r1');
  assert.deepEqual([none.startLine, none.source, none.aboutNote, none.chips], [
    'RAB berbasis database AHSP UJI-r1', 'Sumber: database AHSP UJI-r1', '', []]);
  assert.equal(dbLabels(undefined, '').startLine, 'RAB berbasis AHSP');
});

test('index texts follow the table edition record', () => {
  const L = ikkLabels({ n: 'IKK Uji', y: 2029, ref: 'Kota Contoh' });
  assert.equal(L.rule, 'Harga di lokasi = harga acuan × IKK lokasi ÷ 100 (IKK Uji 2029, Kota Contoh = 100).');
  assert.equal(L.auto('Kab. Merauke', '139,06'), 'Harga acuan × IKK Uji 2029 Kab. Merauke (139,06) ÷ 100');
});

// Texts about the reference data are built in one place: no other file of the program names an
// edition, a regulation or a count of the data.
test('no page, report or export writes an edition or count of the reference data itself', () => {
  const root = fileURLToPath(new URL('../../../../../ui/', import.meta.url));
  const skip = new Set(['vendor', 'data', 'ahsp-db.json', 'labels.js']);
  const pattern = /SE DJBK|\/SE\/DK\/|SE \d+\/\d{4}|IKK BPS \d{4}|\d\.\d{3} analisa AHSP|AHSP (Bidang )?Cipta Karya \d{4}|Permen PUPR/;
  const found = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      if (skip.has(name)) continue;
      const p = join(dir, name);
      if (statSync(p).isDirectory()) walk(p);
      else if (/\.(js|html)$/.test(name) && pattern.test(readFileSync(p, 'utf8'))) found.push(relative(root, p));
    }
  };
  walk(root);
  assert.deepEqual(found, []);
});
