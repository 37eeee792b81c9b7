// Speed of building the printed report: every default section of a large project on the shipped
// database, against the estimate alone (which every section reads) measured in the same run.
import { readFileSync } from 'node:fs';
import { medianMs } from '../lib/timing.js';
import os from 'node:os';
import { loadDB, initDB } from '../../ui/legacy/core/estimate/db.js';
import { createCtx } from '../../ui/legacy/core/estimate/record.js';
import { calc } from '../../ui/legacy/core/estimate/calc.js';
import { lapSel } from '../../ui/legacy/core/report/report.js';
import { reportCtx, lapBody } from '../../ui/legacy/report/body.js';

const db = loadDB(JSON.parse(readFileSync(new URL('../../ui/legacy/ahsp-db.json', import.meta.url), 'utf8')));
const rows = 400;
const codes = db.a.map((a) => a[0] ?? a.k);
const rec = {
  set: { oh: 10, ppn: 11, rhs: 100, proyek: 'Gedung kantor tiga lantai', lok: 'Merauke', ta: '2026' },
  hsd: db.h.map(({ k, n, s }, i) => ({ k, n, s, h: 1000 + (i % 97) * 1250 })),
  bag: Array.from({ length: 12 }, (_, i) => ({ id: `b${i}`, n: `Pekerjaan ${i + 1}` })),
  rab: Array.from({ length: rows }, (_, i) => ({
    id: `r${i}`, a: codes[(i * 7) % codes.length], v: 1 + (i % 37) * 2.5, b: `b${i % 12}`,
    ...(i % 3 ? {} : { vm: 'r', bv: [{ d: 'as A', n: '2', p: '4,5', l: '', t: '3', v: '', k: 0 }, { d: 'pintu', n: '1', p: '0,9', l: '', t: '2,1', v: '', k: 1 }] }),
  })),
};
const ctx = createCtx(db, rec);
initDB(ctx);


let size = 0;
const ids = lapSel(rec.set);
console.log(`load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
const calcMs = medianMs(() => calc(ctx), 20);
const bodyMs = medianMs(() => {
  size = lapBody(reportCtx(ctx), ids).length;
}, 20);
console.log(`report body, ${rows} rows, ${ids.length} sections (${(size / 1024).toFixed(0)} KiB of markup): median ${bodyMs.toFixed(1)} ms; `
  + `estimate alone ${calcMs.toFixed(2)} ms; ratio ${(bodyMs / calcMs).toFixed(1)}x`);
