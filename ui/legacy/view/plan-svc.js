// The schedule as a service of the page: `svc.plan(ctx)` gives the plan of the open project and
// `svc.suggestDur(ctx, i)` the suggested duration of RAB row i. The plan of the open project is
// computed once and kept until the next commit or redraw, so every view of a redraw shares it and
// rows that a long table draws later while scrolling do not compute it again.

import { S, svc, onCommit } from '../state.js';
import { calc } from '../core/estimate/calc.js';
import { plan } from '../core/plan/plan.js';
import { estimate, beforeRender } from './page.js';

let kept = null;
const forget = () => {
  kept = null;
};
onCommit(forget);
beforeRender(forget);

/** The plan of `ctx` (the open project by default); null when the RAB has no items. */
export function planNow(ctx = S.ctx) {
  if (!ctx) return null;
  const own = ctx === S.ctx;
  if (own && kept && kept.rec === ctx.rec) return kept.plan;
  const est = own ? estimate() : calc(ctx);
  const p = est.rows.length ? plan(ctx, est) : null;
  if (own) kept = { rec: ctx.rec, plan: p };
  return p;
}

svc.plan = planNow;
svc.suggestDur = (ctx, i) => {
  const it = planNow(ctx)?.it[i];
  return it ? it.sug : 0;
};
