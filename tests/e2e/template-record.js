// A shipped template priced automatically for a location whose index is not 100, as the estimator
// stores it, with its estimate: the browser tests that need a realistic priced project start here.
import { readFileSync } from 'node:fs';
import { loadDB, initDB } from '../../ui/legacy/core/estimate/db.js';
import { createCtx, ahspOf, freshRecord } from '../../ui/legacy/core/estimate/record.js';
import { parts, applyCloud } from '../../ui/legacy/core/estimate/exchange.js';
import { tplData } from '../../ui/legacy/core/estimate/templates.js';
import { calc } from '../../ui/legacy/core/estimate/calc.js';
import { unpriced } from '../../ui/legacy/core/report/unpriced.js';
import { applyAuto, ikkRows } from '../../ui/legacy/core/prices/prices.js';
import { TPL } from '../../ui/legacy/data/tpl.js';
import { IKK } from '../../ui/legacy/data/ikk.js';
import { ACU } from '../../ui/legacy/data/acu.js';

const DB = loadDB(JSON.parse(readFileSync(new URL('../../ui/legacy/ahsp-db.json', import.meta.url), 'utf8')));
// A location whose index is not 100, so that prices are not the reference prices themselves.
const LOC = ikkRows(IKK).find((x) => x.v > 130).n;

/**
 * Template `key` priced automatically for LOC: { text (the stored record), est, open, ctx }.
 * `unprice` takes the prices of that many materials away (those of the first item that has any).
 */
export function templateRecord(key, set = {}, unprice = 0) {
  const ctx = createCtx(DB, freshRecord());
  initDB(ctx);
  let n = 0;
  const data = tplData(parts(ctx), TPL[key], { exists: (k) => !!ahspOf(ctx, k), now: 1e12, rowId: () => `r${String(n++).padStart(7, '0')}` });
  applyCloud(ctx, data);
  Object.assign(ctx.rec.set, { oh: 10, ppn: 11, loc: LOC, ...set });
  applyAuto(ctx, { IKK, ACU }, true);
  const mats = (r) => ahspOf(ctx, r.a).c.filter((x) => x.k.startsWith('M.'));
  const first = ctx.rec.rab.find((r) => mats(r).length);
  for (const c of mats(first).slice(0, unprice)) ctx.rec.hsd.find((e) => e.k === c.k).h = 0;
  ctx.HM = null;
  const est = calc(ctx);
  const open = unpriced(ctx, est);
  const { set: s, hsd, rab, bag, dbv } = ctx.rec;
  return { text: JSON.stringify({ dbv, set: s, hsd, rab, bag }), est, open, ctx };
}
