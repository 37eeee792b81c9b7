// Speed of "Ekspor Excel" on a large project: building the workbook model and writing the file,
// each against the estimate alone (which every redraw computes) measured in the same run.
import ExcelJS from 'exceljs';
import { createCtx, buildHM } from '../../ui/legacy/core/estimate/record.js';
import { calc } from '../../ui/legacy/core/estimate/calc.js';
import { xlBook } from '../../ui/legacy/core/export/book.js';
import { rabCSV } from '../../ui/legacy/core/export/csv.js';
import { writeXlsx } from '../../ui/legacy/export/xlsx-write.js';

let seed = 7;
const rnd = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);

// 600 rows in 20 sections over 300 analyses of 8 components; every third row in detail mode.
function project() {
  const hsd = [];
  for (let i = 1; i <= 400; i++) {
    const k = i <= 10 ? `L.${String(i).padStart(2, '0')}` : i <= 40 ? `E.${i}` : `M.${String(i).padStart(4, '0')}`;
    hsd.push({ k, n: `Komponen ${i} ${['semen', 'pasir', 'besi', 'kayu', 'cat ', 'pipa', 'kabel'][i % 7]}`, s: 'kg', h: Math.round(rnd() * 200000) });
  }
  const ahsp = [];
  for (let i = 0; i < 300; i++) {
    const c = [];
    for (let j = 0; j < 8; j++) c.push({ k: hsd[Math.floor(rnd() * hsd.length)].k, q: Math.round(rnd() * 1000) / 100 });
    ahsp.push({ k: `9.${i}`, n: `Pekerjaan ${i}`, s: 'm2', c });
  }
  const bag = Array.from({ length: 20 }, (_, i) => ({ id: `b${i}`, n: `Kelompok ${i}` }));
  const rab = Array.from({ length: 600 }, (_, i) => {
    const r = { id: `r${i}`, a: `9.${Math.floor(rnd() * 300)}`, b: `b${i % 20}`, v: Math.round(rnd() * 1000) / 10 };
    if (i % 3 === 0) {
      r.vm = 'r';
      r.bv = [{ d: 'A', n: '2', p: '3,5', l: '', t: '1,2', v: '', k: 0 }, { d: 'B', n: '', p: '', l: '', t: '', v: '4', k: 1 }];
      r.v = 2 * 3.5 * 1.2 - 4;
    }
    return r;
  });
  const ctx = createCtx(null, { set: { oh: 10, ppn: 11, rhs: 100, proyek: 'Bench' }, hsd, ahsp, bag, rab });
  buildHM(ctx);
  return ctx;
}

async function time(fn, runs) {
  await fn();
  const t0 = process.hrtime.bigint();
  for (let i = 0; i < runs; i++) await fn();
  return Number(process.hrtime.bigint() - t0) / 1e6 / runs;
}

const ctx = project();
const est = calc(ctx);
const opts = { now: new Date(), hd: '#1f3a5f', srcOf: () => '' };
const base = await time(() => calc(ctx), 20);
const model = await time(() => xlBook(ctx, calc(ctx), opts), 10);
const csv = await time(() => rabCSV(calc(ctx), ctx.rec.set), 20);
const { book } = xlBook(ctx, est, opts);
const cells = book.sheets.reduce((n, s) => n + s.rows.reduce((m, r) => m + r.c.length, 0), 0);
let size = 0;
const write = await time(async () => { size = (await writeXlsx(ExcelJS, book)).length; }, 3);
const heap = process.memoryUsage().heapUsed / 1048576;

console.log(`export: 600 rows, 300 analyses, ${book.sheets.length} sheets, ${cells} cells, file ${(size / 1024).toFixed(0)} KB`);
console.log(`  estimate (baseline)      ${base.toFixed(1)} ms`);
console.log(`  RAB CSV                  ${csv.toFixed(1)} ms  (${(csv / base).toFixed(1)} × estimate)`);
console.log(`  workbook model           ${model.toFixed(1)} ms  (${(model / base).toFixed(1)} × estimate)`);
console.log(`  workbook file (library)  ${write.toFixed(0)} ms  (${(write / base).toFixed(0)} × estimate)`);
console.log(`  heap after writing       ${heap.toFixed(0)} MB`);
