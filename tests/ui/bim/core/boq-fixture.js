// The sample house as the workspace's exports read it: groups, first mappings, line values and an
// AHSP look-up where every code is known (unit m3) at Rp 100.000 except those listed as missing.
import { buildGroups, groupValue } from '../../../../ui/bim/core/groups.js';
import { initialMapping } from '../../../../ui/bim/core/recipes.js';
import { rabPlan } from '../../../../ui/bim/core/rab-plan.js';
import { sampleHouse } from './sample.js';

/** {elements, storeys, groups, ctx} of the sample house; `missing` codes are not in the database. */
export async function houseCtx({ missing = [], rebar = () => null } = {}) {
  const { elements, storeys } = await sampleHouse();
  const byId = new Map(elements.map((e) => [e.id, e]));
  const groups = buildGroups(elements, storeys);
  const known = (code) => (missing.includes(code) ? null : { n: `Analisa ${code}`, s: 'm3', hs: 100000 });
  const maps = new Map(groups.map((g) => [g.key, initialMapping(g, g.ids.map((id) => byId.get(id)), known)]));
  const ctx = {
    byId, groups, plan: rabPlan(groups, storeys), rebar,
    lines: (g) => maps.get(g.key),
    info: known,
    value: (g, l) => {
      const x = groupValue(g, byId, l.q);
      return { q: x.v, v: Math.round(x.v * l.f * 1000) / 1000, missing: x.missing, src: x.src };
    },
  };
  return { elements, storeys, groups, ctx, maps };
}
