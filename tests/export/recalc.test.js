// The written workbooks recalculated by a real spreadsheet program (LibreOffice, headless): the
// formulas must give the program's own figures, also after a parameter or a price is changed in
// the file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import ExcelJS from 'exceljs';
import { calc, unit, bulat } from '../../ui/legacy/core/estimate/calc.js';
import { xlBook, bqBook } from '../../ui/legacy/core/export/book.js';
import { writeXlsx } from '../../ui/legacy/export/xlsx-write.js';
import { parseCSV } from '../../ui/legacy/core/import/text.js';
import { exportCtx } from '../ui/legacy/core/export/fixture.js';

const soffice = spawnSync('sh', ['-c', 'command -v soffice || command -v libreoffice'], { encoding: 'utf8' }).stdout.trim();

// A profile that recalculates every formula of an .xlsx on load (the default trusts the stored
// results, which would hide a wrong formula).
const PROFILE = `<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
`;

/** Converts every workbook to one CSV per sheet; returns name -> sheet -> rows of cell texts. */
function recalc(dir, names) {
  const profile = join(dir, 'profile');
  mkdirSync(join(profile, 'user'), { recursive: true });
  writeFileSync(join(profile, 'user', 'registrymodifications.xcu'), PROFILE);
  const out = join(dir, 'out');
  const r = spawnSync(soffice, [
    `-env:UserInstallation=file://${profile}`, '--headless', '--norestore',
    '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,false,false,false,-1',
    '--outdir', out, ...names.map((n) => join(dir, `${n}.xlsx`)),
  ], { encoding: 'utf8', timeout: 240_000 });
  assert.equal(r.status, 0, r.stderr);
  return (name, sheet) => parseCSV(readFileSync(join(out, `${name}-${sheet}.csv`), 'utf8'));
}

const valueAt = (rows, label, lc, vc) => {
  const row = rows.find((r) => r[lc] === label);
  assert.ok(row, `no line ${label}`);
  return Number(row[vc]);
};

async function save(dir, name, book, edit) {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(Buffer.from(await writeXlsx(ExcelJS, book)));
  if (edit) edit(wb);
  await wb.xlsx.writeFile(join(dir, `${name}.xlsx`));
}

const NOW = new Date(2026, 2, 5, 9, 7);
const build = (ctx) => xlBook(ctx, calc(ctx), { now: NOW, hd: '#1f4e79', srcOf: () => '' }).book;

test('recalculated workbooks agree with the program, before and after edits in the file', { skip: !soffice && 'LibreOffice tidak terpasang', timeout: 300_000 }, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'tarumesa-recalc-'));
  try {
    const base = exportCtx();
    const book = build(base);
    // the cases: [file, edit of the written file, the same change in the program's record]
    const cases = [
      ['asli', null, () => {}],
      ['buk20', (wb) => { wb.getWorksheet('Parameter').getCell('B6').value = 20; }, (rec) => { rec.set.oh = 20; }],
      ['bulat100', (wb) => { wb.getWorksheet('Parameter').getCell('B8').value = 100; }, (rec) => { rec.set.rhs = 100; }],
      ['ppn12', (wb) => { wb.getWorksheet('Parameter').getCell('B7').value = 12; }, (rec) => { rec.set.ppn = 12; }],
      ['bata', (wb) => {
        const ws = wb.getWorksheet('Harga dasar');
        ws.eachRow((row) => { if (row.getCell(1).value === 'M.0003') row.getCell(4).value = 1250; });
      }, (rec) => { rec.hsd.find((e) => e.k === 'M.0003').h = 1250; }],
    ];
    for (const [name, edit] of cases) await save(dir, name, book, edit);
    // the BQ with prices typed into its yellow cells
    const bq = bqBook(base, calc(base), { now: NOW, hd: '#1f4e79' }).book;
    await save(dir, 'bq', bq, (wb) => {
      const ws = wb.getWorksheet('BQ');
      ws.eachRow((row) => { if (typeof row.getCell(4).value === 'number' && row.number > 5) row.getCell(5).value = 1000; });
    });

    const read = recalc(dir, [...cases.map(([n]) => n), 'bq']);
    for (const [name, , change] of cases) {
      const ctx = exportCtx();
      change(ctx.rec);
      const est = calc(ctx);
      const rekap = read(name, 'Rekap');
      const near = (got, want, what) => assert.ok(Math.abs(got - want) < 1e-6, `${name} ${what}: ${got} ≠ ${want}`);
      near(valueAt(rekap, 'Jumlah', 1, 2), est.sub, 'Jumlah');
      near(valueAt(rekap, 'PPN', 1, 2), est.ppn, 'PPN');
      near(valueAt(rekap, 'Total', 1, 2), est.total, 'Total');
      near(valueAt(rekap, 'Dibulatkan', 1, 2), bulat(est.total), 'Dibulatkan');
      const hsp = read(name, 'HSP');
      for (const a of est.used) near(valueAt(hsp, a.k, 1, 9), unit(ctx, a), `HSP ${a.k}`);
      const rab = read(name, 'RAB');
      for (const g of est.gs) near(valueAt(rab, `Subjumlah ${g.n}`, 1, 6), g.sum, g.n);
      // every item: the program's amount, whole rupiah, volume × unit price as the cells hold them
      const codes = new Set(est.used.map((a) => a.k));
      const items = rab.filter((r) => codes.has(r[2]));
      assert.deepEqual(items.map((r) => Number(r[6])), est.gs.flatMap((g) => g.rows).filter((o) => o.a).map((o) => o.j), name);
      for (const r of items) assert.equal(Number(r[6]), Math.round(Number(r[4]) * Number(r[5])), `${name} ${r[0]}`);
      near(valueAt(read(name, 'Volume'), 'Total volume', 1, 8), 33.3, 'Total volume');
    }
    // BQ: 12,5 + 3 + 33,3 + 2 units at Rp 1.000, tax as a constant 11 %
    const bqRows = read('bq', 'BQ');
    assert.equal(valueAt(bqRows, 'Jumlah', 4, 5), 50800);
    assert.equal(valueAt(bqRows, 'Total', 4, 5), 56388);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
