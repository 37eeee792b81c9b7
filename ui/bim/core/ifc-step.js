// The model's lines read by our own STEP reader instead of the IFC library, behind the same calls
// the extraction rules make of the library (GetLineIDsWithType, GetLine, GetRawLineData,
// GetLineType, GetNameFromTypeCode, GetModelSchema, LookupSchemaId), and two of its own:
// `attribute` and `references`, a single attribute of an instance read without the others. The
// library keeps the geometry; the rules read everything else from here, which spares one call into
// the library per instance. Records are built by the library's own schema classes, so a rule sees
// exactly what the library would have given.

import { stepIndex, stepArgs, attributeReader, StepError, STEP_MSG } from './step-file.js';

/** Flattened records resolve references this many levels deep (a reference cycle stops there). */
const FLATTEN_DEPTH = 16;

/**
 * A stand-in for `api` on the open model `model` whose lines are read from `bytes` (the file the
 * model was opened from; `index` its stepIndex when already made). `W` is the library's module
 * (schema classes and inheritance tables).
 */
export function stepModel(api, W, model, bytes, index = stepIndex(bytes)) {
  const schemaName = api.GetModelSchema(model);
  const schema = api.LookupSchemaId(schemaName);
  const build = W.FromRawLineData[schema];
  const subtypes = W.InheritanceDef[schema];

  const codes = new Map();
  const typecode = (name) => {
    let c = codes.get(name);
    if (c === undefined) codes.set(name, (c = api.GetTypeCodeFromName(name)));
    return c;
  };
  // Class code of every kind of line in the index; the lines of a class are looked up when asked.
  const kindCode = index.names.map(typecode);
  // The instance numbers of the lines of each kind, in file order, made when first asked for: one
  // array, sorted by kind (a counting sort), with where each kind's run begins.
  let byKind = null, from = null;
  const sortByKind = () => {
    from = new Int32Array(kindCode.length + 1);
    for (let k = 0; k < index.count; k++) from[index.kinds[k] + 1]++;
    for (let kind = 0; kind < kindCode.length; kind++) from[kind + 1] += from[kind];
    const at = from.slice(0, kindCode.length);
    byKind = new Uint32Array(index.count);
    for (let k = 0; k < index.count; k++) byKind[at[index.kinds[k]]++] = index.ids[k];
  };
  /** Instance numbers of the lines of the classes `codes`, class by class in that order. */
  const linesOf = (codes) => {
    if (!byKind) sortByKind();
    const out = [];
    for (const c of codes) {
      kindCode.forEach((kc, kind) => {
        if (kc === c) for (let i = from[kind]; i < from[kind + 1]; i++) out.push(byKind[i]);
      });
    }
    return out;
  };
  const byCode = new Map();
  const attrs = attributeReader(bytes, index, typecode);
  const classNames = new Map();
  const pos = (id) => {
    const k = index.at(id);
    if (k < 0) throw new StepError(STEP_MSG.missing(id));
    return k;
  };

  const self = {
    GetModelSchema: () => schemaName,
    LookupSchemaId: (name) => api.LookupSchemaId(name),
    /** Attribute n of an instance as GetRawLineData would give it, the others left unread. */
    attribute: (_m, id, n) => attrs.get(pos(id), n),
    /** The instance numbers attribute n of an instance points at (itself or its list's items). */
    references: (_m, id, n) => attrs.refs(pos(id), n),
    GetNameFromTypeCode(code) {
      if (!classNames.has(code)) classNames.set(code, api.GetNameFromTypeCode(code));
      return classNames.get(code);
    },
    GetLineType(_m, id) {
      const k = index.at(id);
      return k < 0 ? 0 : kindCode[index.kinds[k]];
    },
    /** Instance numbers of a class (and its subclasses when asked), as the library's vector. */
    GetLineIDsWithType(_m, code, sub = false) {
      const key = sub ? -code - 1 : code;
      if (!byCode.has(key)) {
        // The library lists the lines class by class: the class asked for, then its subclasses.
        byCode.set(key, linesOf([code, ...(sub && subtypes[code] ? subtypes[code] : [])]));
      }
      const out = byCode.get(key);
      return { size: () => out.length, get: (i) => out[i] };
    },
    GetRawLineData(_m, id) {
      const k = pos(id);
      return { ID: id, type: kindCode[index.kinds[k]], arguments: stepArgs(bytes, index, k, typecode) };
    },
    /** The record of an instance; with `flatten`, references become the records they point at. */
    GetLine(m, id, flatten = false, depth = 0) {
      const raw = self.GetRawLineData(m, id);
      const make = build[raw.type];
      if (!make) throw new StepError(STEP_MSG.badLine(id, `kelas ${index.names[index.kinds[pos(id)]]} tidak dikenal`));
      const line = make(raw.arguments);
      line.expressID = id;
      if (flatten && depth < FLATTEN_DEPTH) {
        for (const key of Object.keys(line)) {
          const v = line[key];
          if (v && v.type === 5 && v.value) line[key] = self.GetLine(m, v.value, true, depth + 1);
          else if (Array.isArray(v) && v[0]?.type === 5) line[key] = v.map((r) => (r.value ? self.GetLine(m, r.value, true, depth + 1) : r));
        }
      }
      return line;
    },
  };
  return self;
}
