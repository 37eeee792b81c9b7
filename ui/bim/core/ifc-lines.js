// Small readers of the attribute records that web-ifc gives for one instance.

/** The plain value of an attribute: text, number or boolean; null when absent. */
export function val(a) {
  if (a === null || a === undefined) return null;
  if (typeof a !== 'object') return a;
  if ('value' in a && a.type !== 5) return a.value;
  if ('_representationValue' in a) return a._representationValue;
  return null;
}

/** The instance number a reference attribute points at (an unflattened reference), or null. */
export const refId = (a) => (a && typeof a === 'object' ? (a.type === 5 ? a.value : a.expressID ?? null) : null);

/** A text attribute, trimmed; '' when absent. */
export const txt = (a) => {
  const v = val(a);
  return v === null ? '' : String(v).trim();
};

/** A number attribute; NaN when absent or not a number. */
export const num = (a) => {
  const v = val(a);
  return typeof v === 'number' ? v : v === null || v === '' ? NaN : Number(v);
};

/** The references of a list attribute (or of a single one) as instance numbers. */
export const refs = (a) => (Array.isArray(a) ? a.map(refId) : a ? [refId(a)] : []).filter((n) => n !== null);

export const line = (api, model, id, flatten = false) => api.GetLine(model, id, flatten);

/**
 * The attributes of an instance by position, without building the library's records (about twice
 * as fast as GetLine): {type, a: [attribute, …]}. Used on the hot paths of relations, quantities and
 * properties, whose attribute positions are the same in IFC2X3 and IFC4.
 */
export function rawLine(api, model, id) {
  const r = api.GetRawLineData(model, id);
  return { type: r.type, a: r.arguments };
}

/** Instance numbers of every instance of a class, as a plain list. */
export function listIds(api, model, cls, sub = false) {
  const v = api.GetLineIDsWithType(model, cls, sub);
  const out = new Array(v.size());
  for (let i = 0; i < out.length; i++) out[i] = v.get(i);
  return out;
}
