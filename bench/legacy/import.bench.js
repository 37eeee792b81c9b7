// Speed of the imports on the shipped database: building the word index, reading and matching a
// work list of 2,000 items, reading a CSV of 20,000 rows, and the take-off of a drawing of 200,000
// entities. Prints milliseconds and the machine's load.
import { readFileSync } from 'node:fs';
import os from 'node:os';
import { loadDB, initDB } from '../../ui/legacy/core/estimate/db.js';
import { createCtx, freshRecord } from '../../ui/legacy/core/estimate/record.js';
import { ahspIdx, tplItems } from '../../ui/legacy/core/import/match.js';
import { readWorkList, headerGuess, colGuess, WL_COLS } from '../../ui/legacy/core/import/worklist.js';
import { readBytes } from '../../ui/legacy/core/import/sheets.js';
import { dxfParse } from '../../ui/legacy/core/import/dxf.js';
import { TPL } from '../../ui/legacy/data/tpl.js';

const raw = JSON.parse(readFileSync(new URL('../../ui/legacy/ahsp-db.json', import.meta.url), 'utf8'));
const ctx = createCtx(loadDB(raw), freshRecord());
initDB(ctx);
const items = tplItems(TPL);

const time = (label, fn, runs = 5) => {
  const ms = [];
  let out;
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    out = fn(i);
    ms.push(performance.now() - t);
  }
  ms.sort((a, b) => a - b);
  console.log(`${label}: median ${ms[ms.length >> 1].toFixed(1)} ms, best ${ms[0].toFixed(1)} ms`);
  return out;
};

// A work list from the template descriptions, with group rows and total rows between them.
const descs = items.map(([, d]) => d);
const rows = [['No', 'Uraian Pekerjaan', 'Sat', 'Volume']];
for (let i = 0; rows.length < 2200; i++) {
  if (i % 25 === 0) rows.push([`${i / 25 + 1}.`, `PEKERJAAN KELOMPOK ${i / 25 + 1}`]);
  rows.push([i + 1, descs[i % descs.length], ['m3', 'm2', 'm', 'kg', 'bh'][i % 5], 1 + (i % 17)]);
  if (i % 25 === 24) rows.push(['', 'JUMLAH', '', 99]);
}

time(`word index of ${ctx.rec.ahsp.length} analyses (built anew)`, () => ahspIdx(ctx.rec.ahsp.slice(), items));
const X = ahspIdx(ctx.rec.ahsp, items);
time('word index again, unchanged', () => ahspIdx(ctx.rec.ahsp, items), 20);
const hdr = headerGuess(rows);
const cols = { hdr, ...colGuess(rows, hdr, WL_COLS), thr: 0.4 };
const got = time(`work list of ${rows.length} rows read and matched`, () => readWorkList(rows, cols, X));
console.log(`  ${got.length} items, ${got.filter((x) => x.a).length} with an analysis`);

const csv = new TextEncoder().encode(Array.from({ length: 20000 }, (_, i) => `${i};${descs[i % descs.length]};m2;${i % 50},5`).join('\n'));
let done = 0;
const t0 = performance.now();
for (let i = 0; i < 3; i++) done += (await readBytes('csv', csv)).sheets[0].rows.length;
console.log(`CSV of 20,000 rows (${(csv.length / 1048576).toFixed(1)} MB) read: mean ${((performance.now() - t0) / 3).toFixed(1)} ms (${done / 3} rows)`);

const parts = ['0', 'SECTION', '2', 'ENTITIES'];
for (let i = 0; i < 200000; i++) {
  if (i % 2) parts.push('0', 'LINE', '8', `L${i % 40}`, '10', String(i), '20', '0', '11', String(i + 3), '21', '4');
  else parts.push('0', 'ARC', '8', `A${i % 10}`, '40', '2', '50', String(i * 7), '51', String(i * 13));
}
parts.push('0', 'ENDSEC', '0', 'EOF');
const dxf = parts.join('\n');
const r = time(`DXF of 200,000 entities (${(dxf.length / 1048576).toFixed(1)} MB)`, () => dxfParse(dxf), 3);
console.log(`  ${r.layers.length} layers`);
console.log(`load average ${os.loadavg().map((x) => x.toFixed(2)).join(' ')} on ${os.cpus().length} cores`);
