// The schedule as a service of the page: `svc.plan(ctx)` gives the plan of the open project and
// `svc.suggestDur(ctx, i)` the suggested duration of RAB row i. During a redraw the plan is
// computed once for the redraw's estimate and shared by every view that asks.

import { S, svc } from '../state.js';
import { calc } from '../core/estimate/calc.js';
import { plan } from '../core/plan/plan.js';
import { estimate } from './page.js';

const cache = new WeakMap();

/** The plan of `ctx` (the open project by default); null when the RAB has no items. */
export function planNow(ctx = S.ctx) {
  if (!ctx) return null;
  const est = ctx === S.ctx ? estimate() : calc(ctx);
  if (!est.rows.length) return null;
  let p = cache.get(est);
  if (!p) {
    p = plan(ctx, est);
    cache.set(est, p);
  }
  return p;
}

svc.plan = planNow;
svc.suggestDur = (ctx, i) => {
  const it = planNow(ctx)?.it[i];
  return it ? it.sug : 0;
};
