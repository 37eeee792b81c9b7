// What "Kirim ke RAB" is about to do, before the user agrees: the items of the ticked groups, the
// RAB rows it would make obsolete or double, the estimated value and whether that value per m² of
// floor is plausible for the location. No DOM.

import { groupValue } from '../core/groups.js';
import { sectionOfBag } from '../core/rab-plan.js';
import { GEO, PAIR } from '../core/checks.js';
import { groupSum, isTicked, itemsOf, shownGroups } from './state.js';

/** Plausible cost per m² of floor at the national average (IKK 100): simple houses to buildings. */
export const RANGE = Object.freeze([2500000, 7500000]);
/** Below this floor area (m²) no cost per m² is judged. */
export const MIN_AREA = 20;
const FLOORS = /^(Lantai dasar|Pelat lantai)/;
const TOP_N = 5;

const groupOfIfk = (ifk) => String(ifk).slice(0, Math.max(0, String(ifk).lastIndexOf('::')));
const labelOf = (g) => `${g.kat}${g.type ? ` ${g.type}` : ''} · ${g.storey}`;

/**
 * The send of the ticked groups under the storey filter against the RAB rows `rows` ({id, a, v,
 * ifk, bag, u}): {groups, items, unpriced, again (items that update a row), total (estimated
 * value), obsolete (model rows to delete), sameCode (rows without link of the items' codes),
 * sameSec (other rows without link in the sections the items fill)}.
 */
export function sendPlan(st, rows) {
  const groups = shownGroups(st).filter((g) => isTicked(st, g));
  const { items, unpriced } = itemsOf(st, groups);
  const label = new Map(groups.map((g) => [g.key, labelOf(g)]));
  const sentKeys = new Set(groups.map((g) => g.key));
  const itemKeys = new Set(items.map((i) => i.ifk));
  const codes = new Set(items.map((i) => i.a));
  const secs = new Set(items.map((i) => i.sec));
  const linked = rows.filter((r) => r.ifk);
  const loose = rows.filter((r) => !r.ifk);
  let total = 0;
  for (const i of items) {
    const hs = st.known(i.a)?.hs;
    if (Number.isFinite(hs)) total += i.v * hs;
  }
  return {
    groups,
    items,
    unpriced: unpriced.map((u) => ({ ...u, name: label.get(groupOfIfk(u.ifk)) || u.ifk })),
    again: items.filter((i) => linked.some((r) => r.ifk === i.ifk)).length,
    total,
    obsolete: linked.filter((r) => !itemKeys.has(r.ifk) && (sentKeys.has(groupOfIfk(r.ifk)) || !st.gByKey.has(groupOfIfk(r.ifk)))),
    sameCode: loose.filter((r) => codes.has(r.a)),
    sameSec: loose.filter((r) => !codes.has(r.a) && secs.has(sectionOfBag(r.bag)) && sectionOfBag(r.bag) !== ''),
  };
}

/**
 * The floor area of some groups: the top of their floor slabs without zone, plus the floors of
 * their rooms when the model has no floor slab at all.
 */
export function floorArea(st, groups) {
  const sum = (list, kind) => list.reduce((s, g) => s + groupValue(g, st.byId, kind).v, 0);
  let a = sum(groups.filter((g) => FLOORS.test(g.kat) && !g.zone), 'top');
  if (!st.groups.some((g) => FLOORS.test(g.kat))) a += sum(groups.filter((g) => String(g.kat).startsWith('Ruang')), 'floor');
  return a;
}

/**
 * Whether the plan's value is plausible: {area, perM2, lo, hi, verdict ("above", "below", "within",
 * or "" without floor area), top (the five costliest groups {label, cost, share}), bars (modelled
 * bars, when the model has them), pairs, geo (findings)}.
 */
export function plausibility(st, plan, ikk = 100) {
  const area = floorArea(st, plan.groups);
  const f = (Number.isFinite(ikk) && ikk > 0 ? ikk : 100) / 100;
  const [lo, hi] = RANGE.map((x) => x * f);
  const perM2 = area > MIN_AREA ? plan.total / area : 0;
  let verdict = '';
  if (area > MIN_AREA) verdict = perM2 > hi ? 'above' : perM2 < lo ? 'below' : 'within';
  const costs = plan.groups.map((g) => ({ label: labelOf(g), cost: groupSum(st, g).cost })).filter((x) => x.cost > 0);
  const sum = costs.reduce((s, x) => s + x.cost, 0);
  const top = costs.sort((a, b) => b.cost - a.cost).slice(0, TOP_N).map((x) => ({ ...x, share: sum ? x.cost / sum : 0 }));
  return {
    area, perM2, lo, hi, verdict, top,
    bars: st.elements.filter((e) => !e.skip && e.kat === 'Tulangan').length,
    pairs: st.findings.filter((x) => x.t === PAIR).length,
    geo: st.findings.filter((x) => x.t === GEO).length,
  };
}
