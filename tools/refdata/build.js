// Converts the reference-data sources into the program's shipped tables.
// Usage: node tools/refdata/build.js [sources folder, default ../shared/data] [output root, default .]

import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join, dirname, resolve } from 'node:path';
import { parseCsv } from './csv.js';
import { buildAhsp, VERSION, DIVISIONS } from './ahsp.js';
import { writeDb, writeReport } from './write-ahsp.js';
import { buildIkk, writeIkk, REFERENCE } from './ikk.js';
import { buildAcu, writeAcu } from './acu.js';
import { buildTpl, writeTpl } from './tpl.js';
import { dbInTerms, acuInTerms } from './terms.js';

export const OUTPUTS = {
  db: 'ui/legacy/ahsp-db.json',
  report: 'tools/refdata/corrections.md',
  ikk: 'ui/legacy/data/ikk.js',
  acu: 'ui/legacy/data/acu.js',
  tpl: 'ui/legacy/data/tpl.js',
};

// The regency whose standard price list gives the reference prices.
const PRICE_REGION = 'Kabupaten Pangandaran';

/** Runs the whole conversion; returns the written files' text by output path. */
export function convert(srcDir) {
  const read = (p) => readFileSync(join(srcDir, p), 'utf8');
  const rows = parseCsv(read('ahsp/ahsp-cipta-karya-2025.csv'));
  const { db, report } = buildAhsp(rows);
  const src = {
    n: 'AHSP Bidang Cipta Karya 2025',
    t: 'Analisa Harga Satuan Pekerjaan Bidang Cipta Karya, edisi 2025 (Lampiran Peraturan Menteri PUPR Nomor 8 Tahun 2023)',
    y: 2025,
    r: 'Permen PUPR No. 8 Tahun 2023',
    na: db.a.length,
    nh: db.h.length,
    nr: db.a.filter((x) => x[8] === 1).length,
  };
  const full = dbInTerms({ v: VERSION, src, h: db.h, d: DIVISIONS, a: db.a });
  const ikkRows = parseCsv(read('ikk/ikk-2024-kabkota.csv'));
  const ikk = buildIkk(ikkRows);
  const surabaya = Number(ikkRows.find((r) => r.nama.trim() === REFERENCE).ikk_2024);
  const region = ikkRows.find((r) => r.nama.trim() === PRICE_REGION);
  const regionIndex = Math.round((Number(region.ikk_2024) / surabaya) * 10000) / 100;
  const ssh = new Map(parseCsv(read('harga/ssh-2023-pangandaran-konstruksi.csv')).map((r) => [r.id_ssh, r]));
  const regionName = PRICE_REGION.replace(/^Kabupaten /, 'Kab. ');
  const acu = acuInTerms(buildAcu(ssh, regionIndex, regionName, full.h));
  return {
    [OUTPUTS.ikk]: writeIkk(ikk, surabaya),
    [OUTPUTS.acu]: writeAcu(acu, regionIndex, regionName),
    [OUTPUTS.tpl]: writeTpl(buildTpl()),
    [OUTPUTS.db]: writeDb(full),
    [OUTPUTS.report]: writeReport(full, report, rows.length),
  };
}

/** Writes every output under `outRoot`. */
export function writeAll(files, outRoot) {
  for (const [path, text] of Object.entries(files)) {
    const p = join(outRoot, path);
    mkdirSync(dirname(p), { recursive: true });
    writeFileSync(p, text);
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const srcDir = resolve(process.argv[2] ?? '../shared/data');
  const outRoot = resolve(process.argv[3] ?? '.');
  writeAll(convert(srcDir), outRoot);
}
