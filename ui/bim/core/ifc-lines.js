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
export function refs(a) {
  const out = [];
  if (Array.isArray(a)) {
    for (const r of a) {
      const n = refId(r);
      if (n !== null) out.push(n);
    }
  } else if (a) {
    const n = refId(a);
    if (n !== null) out.push(n);
  }
  return out;
}

export const line = (api, model, id, flatten = false) => api.GetLine(model, id, flatten);

/** Instance numbers of every instance of a class, as a plain list. */
export function listIds(api, model, cls, sub = false) {
  const v = api.GetLineIDsWithType(model, cls, sub);
  const out = new Array(v.size());
  for (let i = 0; i < out.length; i++) out[i] = v.get(i);
  return out;
}

// Positions of the named attributes of each class, by schema: read off the library's own table that
// writes a record back into its list of attributes.
const fieldTables = new Map();

/** {attribute name: position} of the raw attributes of class `code` in schema `schema`. */
function fieldPositions(W, schema, code) {
  if (!fieldTables.has(schema)) fieldTables.set(schema, new Map());
  const table = fieldTables.get(schema);
  let pos = table.get(code);
  if (!pos) {
    pos = {};
    const names = [];
    const probe = new Proxy({}, { get: (_t, name) => { names.push(name); return undefined; } });
    try { W.ToRawLineData[schema]?.[code]?.(probe); } catch { /* the names read so far stand */ }
    names.forEach((name, i) => { if (typeof name === 'string' && !(name in pos)) pos[name] = i; });
    table.set(code, pos);
  }
  return pos;
}

/**
 * Attribute access to an open model, for the rules that read many instances: `get(id, n)` gives
 * attribute n as GetRawLineData gives it, `refs(id, n)` the instance numbers it points at,
 * `field(id, name)` a named attribute (undefined when the class has none) and `fieldRefs(id, name)`
 * the instance numbers it points at, `positions(id)` where the named attributes of its class are,
 * `type(id)` the class code. Our own reader of the file reads single attributes; from the library
 * an instance's attributes are read at once and kept for the next call on the same instance.
 */
export function modelLines(api, W, model) {
  let get, refsOf;
  if (api.attribute) {
    get = (id, n) => api.attribute(model, id, n);
    refsOf = (id, n) => api.references(model, id, n);
  } else {
    let last = null, args = null;
    get = (id, n) => {
      if (id !== last) {
        args = api.GetRawLineData(model, id).arguments;
        last = id;
      }
      return args[n];
    };
    refsOf = (id, n) => refs(get(id, n));
  }
  const schema = api.LookupSchemaId(api.GetModelSchema(model));
  const type = (id) => api.GetLineType(model, id);
  /** {attribute name: position} of the class of an instance; a missing one fails as reading it fails. */
  const positions = (id) => {
    const t = type(id);
    if (!t) get(id, 0);
    return fieldPositions(W, schema, t);
  };
  return {
    get,
    refs: refsOf,
    type,
    positions,
    field(id, name) {
      const n = positions(id)[name];
      return n === undefined ? undefined : get(id, n);
    },
    fieldRefs(id, name) {
      const n = positions(id)[name];
      return n === undefined ? [] : refsOf(id, n);
    },
  };
}
