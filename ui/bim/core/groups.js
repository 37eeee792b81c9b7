// BOQ groups: elements gathered by storey, category and type, and the sum of a quantity kind over a
// group. Keys rest on names, not instance numbers, so they survive a new import of the model.

import { cleanType, katRank } from './classify.js';
import { qValue } from './kinds.js';

export const WHOLE_BUILDING = 'Seluruh bangunan';
export const NO_STOREY = '(tanpa lantai)';
const MAT_MAX = 120;

const storeyName = (el, byId) => (el.derived ? WHOLE_BUILDING : byId.get(el.storey)?.name ?? NO_STOREY);

/** The group key of an element: storey | [zone · ]category | cleaned type. */
export const groupKey = (el, storey) => [storey, `${el.zone ? `${el.zone} · ` : ''}${el.kat}`, cleanType(el.type)].join(' | ');

const collator = new Intl.Collator('id');

/** The groups of the elements that are counted, sorted for the bill. */
export function buildGroups(elements, storeys) {
  const byId = new Map(storeys.map((s) => [s.id, s]));
  const groups = new Map();
  for (const el of elements) {
    if (el.skip) continue;
    const st = storeyName(el, byId);
    const key = groupKey(el, st);
    let g = groups.get(key);
    if (!g) {
      g = {
        key, storey: st, elev: el.derived ? -1e12 : byId.get(el.storey)?.elev ?? -1e9,
        kat: el.kat, type: cleanType(el.type), mat: '', mats: [], ids: [], derived: !!el.derived,
      };
      for (const f of ['zone', 'fc', 'ahsp']) if (el[f] !== undefined) g[f] = el[f];
      groups.set(key, g);
    }
    g.ids.push(el.id);
    if (el.mat && !g.mats.includes(el.mat)) {
      g.mats.push(el.mat);
      g.mat = g.mats.join(' / ').slice(0, MAT_MAX);
    }
  }
  return [...groups.values()].sort((a, b) => a.elev - b.elev
    || (a.derived && b.derived ? katRank(a.kat) - katRank(b.kat) : 0)
    || collator.compare(a.kat, b.kat) || collator.compare(a.type, b.type));
}

/** Sum of a kind over a group: {v, missing, src} (sources in the order first met). */
export function groupValue(group, byId, kind) {
  let v = 0, missing = 0;
  const src = [];
  for (const id of group.ids) {
    const el = byId instanceof Map ? byId.get(id) : byId[id];
    const q = el ? qValue(el, kind) : null;
    if (!q) {
      missing++;
      continue;
    }
    v += q.v;
    if (!src.includes(q.src)) src.push(q.src);
  }
  return { v, missing, src };
}
