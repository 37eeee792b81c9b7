// The S-curve of a plan as numbers: weekly weights, the weeks in which the planned cumulative
// weight reaches given thresholds, and the week of the largest weight.

import { weekWeights } from '../report/report.js';

/** Weekly points { x cost, p weight %, c cumulative % } of the plan's weekly costs over `sub`. */
export const curvePts = (plan, sub) => weekWeights(plan.wk, sub);

/** The first week (1..) whose cumulative weight reaches `p` % (within 10⁻⁶), or 0 when none. */
export function reach(pts, p) {
  const i = pts.findIndex((x) => x.c >= p - 1e-6);
  return i + 1;
}

/** The first week with the largest weekly weight: { k, p }; { k: 0, p: 0 } without weeks. */
export function topWeek(pts) {
  let k = 0;
  for (let i = 0; i < pts.length; i++) if (!k || pts[i].p > pts[k - 1].p) k = i + 1;
  return { k, p: k ? pts[k - 1].p : 0 };
}
