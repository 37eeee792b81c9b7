// Speed of the planner, which runs on every redraw of the schedule, recap, requirement and report
// views: the plan of a 500-row and a 5,000-row project (ideal mode with a work area, so the
// levelling run is included; contract mode shown for information), each against `calc` of the
// same project, and the Gantt and S-curve drawings of the 500-row plan.
import { readFileSync } from 'node:fs';
import { medianMs, cpuMsPerCall } from '../lib/timing.js';
import os from 'node:os';
import { loadDB, initDB } from '../../ui/legacy/core/estimate/db.js';
import { createCtx, freshRecord, buildHM } from '../../ui/legacy/core/estimate/record.js';
import { calc } from '../../ui/legacy/core/estimate/calc.js';
import { plan } from '../../ui/legacy/core/plan/plan.js';
import { TPL } from '../../ui/legacy/data/tpl.js';
import { gantt, kurvaSvg } from '../../ui/legacy/report/plan-charts.js';

const db = loadDB(JSON.parse(readFileSync(new URL('../../ui/legacy/ahsp-db.json', import.meta.url), 'utf8')));

let seed = 4242;
const rnd = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);

// A project of `n` rows: the two-storey house template repeated block after block, its sections
// numbered per block, with a start date and holidays so the calendar is part of the work.
function project(n) {
  const ctx = createCtx(db, freshRecord());
  initDB(ctx);
  for (const e of ctx.rec.hsd) e.h = Math.round(rnd() * 300000) + 1000;
  const tpl = TPL.r2 || Object.values(TPL)[0];
  ctx.rec.bag = [];
  ctx.rec.rab = [];
  for (let block = 1; ctx.rec.rab.length < n; block++) {
    for (const [name, items] of tpl.bag) {
      const id = `b${ctx.rec.bag.length}`;
      ctx.rec.bag.push({ id, n: `${name} blok ${block}` });
      for (const [a, v, u] of items) {
        if (ctx.rec.rab.length >= n) break;
        ctx.rec.rab.push({ id: `r${ctx.rec.rab.length}`, a, v, u, b: id });
      }
    }
  }
  ctx.rec.set.jd = { v2: 1, ls: tpl.ls * Math.ceil(n / 70), tm: '2026-01-05', lb: '2026-03-20, 2026-03-21, 2026-05-01' };
  buildHM(ctx);
  return ctx;
}



console.log(`load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
for (const [n, goal, runs] of [[500, 10, 60], [5000, 80, 15]]) {
  const ctx = project(n);
  const est = calc(ctx);
  for (let i = 0; i < 3; i++) plan(ctx, est);
  const calcMs = medianMs(() => calc(ctx), runs);
  const ms = medianMs(() => plan(ctx, est), runs);
  const p = plan(ctx, est);
  const cpu = cpuMsPerCall(() => plan(ctx, est), runs);
  console.log(`plan, ${n} rows (${p.T} work days, ${p.W} weeks, site capacity ${p.cs}): median ${ms.toFixed(2)} ms, CPU ${cpu.toFixed(2)} ms per call, `
    + `against calc ${calcMs.toFixed(2)} ms (${(ms / calcMs).toFixed(1)}x; goal <= ${goal} ms) ${ms <= goal ? 'ok' : 'MISSED'}`);
  ctx.rec.set.jd = { ...ctx.rec.set.jd, mode: 'kontrak', kt: Math.round(p.kal * 0.8) };
  const kms = medianMs(() => plan(ctx, est), Math.max(5, Math.floor(runs / 3)));
  console.log(`  contract mode, ${Math.round(p.kal * 0.8)} calendar days: median ${kms.toFixed(2)} ms (for information)`);
  if (n === 500) {
    const items = p.it.filter((it) => it.o.a);
    const dms = medianMs(() => gantt(p, items).length + kurvaSvg(est, p).svg.length, runs);
    console.log(`Gantt + S-curve, ${items.length} items: median ${dms.toFixed(2)} ms (goal <= 50 ms) ${dms <= 50 ? 'ok' : 'MISSED'}`);
  }
}
