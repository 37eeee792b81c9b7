// Units of an IFC model: the scale of each declared unit into SI, and the project's units.
// `api` is the web-ifc library object and `W` its class constants, passed in so that the rules run
// in the worker and in Node alike.

import { val, line } from './ifc-lines.js';

const PREFIX = {
  EXA: 1e18, PETA: 1e15, TERA: 1e12, GIGA: 1e9, MEGA: 1e6, KILO: 1e3, HECTO: 100, DECA: 10,
  DECI: 0.1, CENTI: 0.01, MILLI: 0.001, MICRO: 1e-6, NANO: 1e-9, PICO: 1e-12,
};
const MAX_DEPTH = 5;

/** Label of a unit: prefix and name (MILLIMETRE), or a conversion-based unit's own name. */
export function unitLabel(u) {
  if (!u) return '';
  if (u.ConversionFactor) return String(val(u.Name) ?? '');
  return `${val(u.Prefix) ?? ''}${val(u.Name) ?? ''}`;
}

/** SI scale of a flattened unit record, or null when it has none (nesting up to 5 levels). */
export function unitScale(u, depth = 0) {
  if (!u || typeof u !== 'object' || depth >= MAX_DEPTH) return null;
  if (u.ConversionFactor) {
    const f = u.ConversionFactor;
    const v = Number(val(f.ValueComponent));
    if (!Number.isFinite(v)) return null;
    const inner = unitScale(f.UnitComponent, depth + 1);
    return v * (inner ?? 1);
  }
  const name = val(u.Name);
  if (!name) return null;
  const p = PREFIX[val(u.Prefix)] ?? 1;
  if (name === 'METRE') return p;
  if (name === 'SQUARE_METRE') return p * p;
  if (name === 'CUBIC_METRE') return p * p * p;
  if (name === 'GRAM') return p * 0.001;
  return p;
}

const KEY = { LENGTHUNIT: 'len', AREAUNIT: 'area', VOLUMEUNIT: 'vol', MASSUNIT: 'mass' };

/** {units: {len, area, vol, mass, names}, project} of the model's first IfcProject. */
export function readUnits(api, W, model) {
  const ids = api.GetLineIDsWithType(model, W.IFCPROJECT);
  if (!ids.size()) return { units: { len: 1, area: 1, vol: 1, mass: 1, names: {} }, project: '' };
  const p = api.GetLine(model, ids.get(0), true);
  const s = { len: 1, area: null, vol: null, mass: 0.001, names: {} };
  for (const u of p.UnitsInContext?.Units || []) {
    const key = KEY[val(u?.UnitType)];
    const scale = unitScale(u);
    if (!key || scale === null) continue;
    s[key] = scale;
    s.names[key] = unitLabel(u);
  }
  if (s.area === null) s.area = s.len * s.len;
  if (s.vol === null) s.vol = s.len ** 3;
  return { units: s, project: String(val(p.LongName) || val(p.Name) || '') };
}

/** Scale of a quantity's own unit (by instance number), cached per reading; null when none. */
export function quantityUnitScale(api, model, id, cache) {
  if (!cache.has(id)) {
    let s = null;
    try { s = unitScale(line(api, model, id, true)); } catch { s = null; }
    cache.set(id, s);
  }
  return cache.get(id);
}
