// Everything of an IFC model but its geometry: storeys, the spatial chain, types, materials, base
// quantities, selected properties and the element records. `api` is the web-ifc library object,
// `W` its class constants and `model` an open model handle; nothing here touches the page.

import { val, txt, num, refs, refId, listIds, modelLines } from './ifc-lines.js';
import { readUnits, quantityUnitScale } from './ifc-units.js';
import { isSelected, applyProps } from './ifc-props.js';
import { categoryOf } from './classify.js';

export { listIds };

const SKIP_CLASSES = new Set([
  'IfcSite', 'IfcBuilding', 'IfcBuildingStorey', 'IfcOpeningElement', 'IfcOpeningStandardCase',
  'IfcAnnotation', 'IfcVirtualElement', 'IfcGrid', 'IfcDistributionPort', 'IfcPort', 'IfcSpatialZone',
  'IfcExternalSpatialElement', 'IfcProxy', 'IfcFacility', 'IfcBridge', 'IfcRoad', 'IfcRailway',
  'IfcAlignment', 'IfcReferent', 'IfcFacilityPart', 'IfcSpatialElement',
]);

/** Whether products of an IFC class become element records. */
export function keepsClass(cls) {
  if (cls === 'IfcSpace') return true;
  if (SKIP_CLASSES.has(cls)) return false;
  return !/^Ifc(Structural|Geographic|LinearPositioning)/.test(cls) && !cls.includes('Spatial');
}

/** A type name without the element number some exporters append (":128676"). */
export const typeText = (t) => String(t ?? '').replace(/:\d{3,}\s*$/, '').trim();

const className = (api, model, id) => api.GetNameFromTypeCode(api.GetLineType(model, id));
const GENERIC_PDT = new Set(['', 'NOTDEFINED', 'USERDEFINED']);
const NO_PROPS = new Map();
const STOREY_STEPS = 12;
const MATERIAL_DEPTH = 6;
const COMPLEX_DEPTH = 4;

/** Storey records {id, name, elev} sorted by elevation. */
function readStoreys(api, W, model, L, len) {
  return listIds(api, model, W.IFCBUILDINGSTOREY).map((id) => {
    const e = num(L.field(id, 'Elevation'));
    return { id, name: txt(L.field(id, 'Name')) || txt(L.field(id, 'LongName')) || `Lantai #${id}`, elev: Number.isFinite(e) ? e * len : 0 };
  }).sort((a, b) => a.elev - b.elev);
}

/** Parent of every aggregated object, children of every aggregate, container of every element. */
function readSpatial(api, W, model, L) {
  const parent = new Map(), children = new Map(), container = new Map();
  // Relations: RelatedObjects / RelatingObject at positions 4 and 5 (5 and 4 for containment).
  for (const id of listIds(api, model, W.IFCRELAGGREGATES)) {
    const p = refId(L.get(id, 4));
    for (const c of L.refs(id, 5)) {
      parent.set(c, p);
      if (!children.has(p)) children.set(p, []);
      children.get(p).push(c);
    }
  }
  for (const id of listIds(api, model, W.IFCRELCONTAINEDINSPATIALSTRUCTURE)) {
    const s = refId(L.get(id, 5));
    for (const e of L.refs(id, 4)) container.set(e, s);
  }
  return { parent, children, container };
}

/** The storey holding an instance, following containment and aggregation for at most 12 steps. */
export function storeyOf(id, storeyIds, { parent, container }) {
  let cur = id;
  for (let step = 0; step <= STOREY_STEPS && cur !== undefined && cur !== null; step++) {
    if (storeyIds.has(cur)) return cur;
    cur = container.has(cur) ? container.get(cur) : parent.get(cur);
  }
  return null;
}

/** Material names by instance, resolved through usages, layer sets, lists, profiles, constituents. */
function materialNamer(W, L) {
  const cache = new Map();
  const field = (id, f) => txt(L.field(id, f));
  const ref = (id, f) => refId(L.field(id, f));
  const name = (id, depth = 0) => {
    if (id === null || id === undefined || depth >= MATERIAL_DEPTH) return '';
    if (cache.has(id)) return cache.get(id);
    let n;
    switch (L.type(id)) {
      case W.IFCMATERIAL: n = field(id, 'Name'); break;
      case W.IFCMATERIALLAYERSETUSAGE: n = name(ref(id, 'ForLayerSet'), depth + 1); break;
      case W.IFCMATERIALLAYERSET: {
        let best = null, bestT = -Infinity;
        for (const lid of L.fieldRefs(id, 'MaterialLayers')) {
          const t = num(L.field(lid, 'LayerThickness'));
          const th = Number.isFinite(t) ? t : 0;
          if (th > bestT) { bestT = th; best = lid; }
        }
        n = best !== null ? name(best, depth + 1) : field(id, 'LayerSetName');
        break;
      }
      case W.IFCMATERIALLAYER: n = name(ref(id, 'Material'), depth + 1); break;
      case W.IFCMATERIALLIST: n = L.fieldRefs(id, 'Materials').map((m) => name(m, depth + 1)).filter(Boolean).join(' / '); break;
      case W.IFCMATERIALPROFILESETUSAGE: n = name(ref(id, 'ForProfileSet'), depth + 1); break;
      case W.IFCMATERIALPROFILESET: {
        const first = L.fieldRefs(id, 'MaterialProfiles')[0];
        n = (first !== undefined && name(ref(first, 'Material'), depth + 1)) || field(id, 'Name');
        break;
      }
      case W.IFCMATERIALCONSTITUENTSET: {
        const first = L.fieldRefs(id, 'MaterialConstituents')[0];
        n = (first !== undefined && name(ref(first, 'Material'), depth + 1)) || field(id, 'Name');
        break;
      }
      default: n = field(id, 'Name');
    }
    cache.set(id, n);
    return n;
  };
  return name;
}

/** Quantity class → [attribute of its value, kind, default scale]. */
const Q_KINDS = (W, u) => new Map([
  [W.IFCQUANTITYVOLUME, ['VolumeValue', 'V', u.vol]],
  [W.IFCQUANTITYAREA, ['AreaValue', 'A', u.area]],
  [W.IFCQUANTITYLENGTH, ['LengthValue', 'L', u.len]],
  [W.IFCQUANTITYCOUNT, ['CountValue', 'C', 1]],
  [W.IFCQUANTITYWEIGHT, ['WeightValue', 'W', u.mass]],
]);

/** The entries of one quantity set, SI values; complex quantities nested up to 4 levels. */
function quantityEntries(api, W, model, L, qsetId, kinds, unitCache) {
  // IfcElementQuantity: Name 2, Quantities 5; a quantity: Name 0, Unit 2, its value 3; a complex
  // quantity: HasQuantities 2.
  const set = txt(L.get(qsetId, 2));
  const out = [];
  const read = (ids, depth) => {
    for (const id of ids) {
      const type = L.type(id);
      if (type === W.IFCPHYSICALCOMPLEXQUANTITY) {
        if (depth + 1 < COMPLEX_DEPTH) read(L.refs(id, 2), depth + 1);
        continue;
      }
      const kind = kinds.get(type);
      if (!kind) continue;
      const v = num(L.get(id, 3));
      if (!Number.isFinite(v)) continue;
      const unit = refId(L.get(id, 2));
      const own = unit !== null ? quantityUnitScale(api, model, unit, unitCache) : null;
      out.push({ n: txt(L.get(id, 0)), k: kind[1], v: v * (own ?? kind[2]), set });
    }
  };
  read(L.refs(qsetId, 5), 0);
  return out;
}

/** Selected [name, value] pairs of one property set; [] when none or on failure. */
function selectedProps(W, L, psetId) {
  try {
    // IfcPropertySet: HasProperties 4; IfcPropertySingleValue: Name 0, NominalValue 2.
    if (L.type(psetId) !== W.IFCPROPERTYSET) return [];
    const out = [];
    for (const pid of L.refs(psetId, 4)) {
      if (L.type(pid) !== W.IFCPROPERTYSINGLEVALUE) continue;
      const n = txt(L.get(pid, 0));
      if (!isSelected(n)) continue;
      const v = val(L.get(pid, 2));
      if (v === null || v === '') continue;
      out.push([n, v]);
    }
    return out;
  } catch {
    return [];
  }
}

/** Type object of every typed instance: {tid, name, pdt}, read once per type. */
function readTypes(api, W, model, L) {
  const typeOf = new Map(), infos = new Map();
  for (const id of listIds(api, model, W.IFCRELDEFINESBYTYPE)) typeRelation(L, id, typeOf, infos);
  return typeOf;
}

function typeRelation(L, id, typeOf, infos) {
  const tid = refId(L.get(id, 5));
  if (tid === null) return;
  if (!infos.has(tid)) {
    // A type that cannot be read has no name and no predefined type.
    let info = { tid, name: '', pdt: '' };
    try {
      info = { tid, name: txt(L.field(tid, 'Name')), pdt: txt(L.field(tid, 'PredefinedType')) };
    } catch { /* left empty */ }
    infos.set(tid, info);
  }
  const info = infos.get(tid);
  for (const o of L.refs(id, 4)) typeOf.set(o, info);
}

/** Material name of every instance that has one. */
function readMaterials(api, W, model, L) {
  const matName = materialNamer(W, L);
  const matOf = new Map();
  for (const id of listIds(api, model, W.IFCRELASSOCIATESMATERIAL)) materialRelation(L, id, matName, matOf);
  return matOf;
}

function materialRelation(L, id, matName, matOf) {
  const n = matName(refId(L.get(id, 5)));
  if (!n) return;
  for (const o of L.refs(id, 4)) matOf.set(o, n);
}

/** Base quantities (`qOf`) and selected properties (`propsOf`) of every instance that has some. */
function readPropertyRelations(api, W, model, L, units) {
  const r = { W, L, qOf: new Map(), propsOf: new Map(), kinds: Q_KINDS(W, units), unitCache: new Map(), api, model };
  for (const id of listIds(api, model, W.IFCRELDEFINESBYPROPERTIES)) propertyRelation(r, id);
  return r;
}

function propertyRelation(r, id) {
  const { W, L } = r;
  const objs = L.refs(id, 4);
  for (const def of L.refs(id, 5)) {
    const t = L.type(def);
    if (t === W.IFCELEMENTQUANTITY) {
      const entries = quantityEntries(r.api, W, r.model, L, def, r.kinds, r.unitCache);
      if (!entries.length) continue;
      for (const o of objs) {
        if (!r.qOf.has(o)) r.qOf.set(o, []);
        const list = r.qOf.get(o);
        for (const e of entries) list.push(e);
      }
    } else if (t === W.IFCPROPERTYSET) {
      const props = selectedProps(W, L, def);
      if (!props.length) continue;
      for (const o of objs) {
        if (!r.propsOf.has(o)) r.propsOf.set(o, new Map());
        const m = r.propsOf.get(o);
        for (const [n, v] of props) if (!m.has(n)) m.set(n, v);
      }
    }
  }
}

/** Selected properties of a type object, from its property sets, read once per type. */
function typeProperties(W, L) {
  const typeProps = new Map();
  return (tid) => {
    if (!typeProps.has(tid)) {
      const m = new Map();
      try {
        for (const ps of L.fieldRefs(tid, 'HasPropertySets')) {
          for (const [n, v] of selectedProps(W, L, ps)) if (!m.has(n)) m.set(n, v);
        }
      } catch { /* a type whose property sets cannot be read simply has none */ }
      typeProps.set(tid, m);
    }
    return typeProps.get(tid);
  };
}

/** The element record of product `id` of class `cls`; `x` holds what the relations gave. */
function elementRecord(x, id, cls) {
  const { L } = x;
  const at = L.positions(id);
  const f = (name) => (at[name] === undefined ? undefined : L.get(id, at[name]));
  const size = (a) => {
    const v = num(a);
    return Number.isFinite(v) && v > 0 ? v * x.len : 0;
  };
  const ty = x.typeOf.get(id);
  let pdt = txt(f('PredefinedType'));
  if (GENERIC_PDT.has(pdt) && ty && !GENERIC_PDT.has(ty.pdt)) pdt = ty.pdt;
  const el = {
    id, gid: txt(f('GlobalId')), cls, name: txt(f('Name')), type: typeText(ty?.name || txt(f('ObjectType'))),
    pdt: GENERIC_PDT.has(pdt) ? '' : pdt, storey: storeyOf(id, x.storeyIds, x.spatial),
    mat: x.matOf.get(id) || (ty && x.matOf.get(ty.tid)) || '', q: x.qOf.get(id) || [],
  };
  if (cls === 'IfcDoor' || cls === 'IfcWindow') {
    el.ow = size(f('OverallWidth'));
    el.oh = size(f('OverallHeight'));
  }
  if (cls === 'IfcSpace') el.lname = txt(f('LongName'));
  if (cls === 'IfcReinforcingBar') {
    el.nd = size(f('NominalDiameter'));
    el.bl = size(f('BarLength'));
  }
  // The type's properties, then the element's own, which replace those of the same name.
  const typeP = ty ? x.propsOfType(ty.tid) : null;
  const ownP = x.propsOf.get(id);
  let props = typeP?.size ? typeP : ownP || NO_PROPS;
  if (typeP?.size && ownP) {
    props = new Map(typeP);
    for (const [n, v] of ownP) props.set(n, v);
  }
  applyProps(el, props);
  el.kat = categoryOf(el);
  return el;
}

/**
 * The reader result {schema, project, units, storeys, elements}. `progress(fraction, text)` is
 * called at four points.
 */
export function extractModel(api, W, model, progress = () => {}) {
  const { units, project } = readUnits(api, W, model);
  const L = modelLines(api, W, model);
  const storeys = readStoreys(api, W, model, L, units.len);
  progress(0.05, 'Membaca struktur bangunan…');

  const spatial = readSpatial(api, W, model, L);
  const typeOf = readTypes(api, W, model, L);
  const matOf = readMaterials(api, W, model, L);
  progress(0.1, 'Membaca base quantities…');

  const { qOf, propsOf } = readPropertyRelations(api, W, model, L, units);
  const x = {
    L, len: units.len, storeyIds: new Set(storeys.map((s) => s.id)), spatial, typeOf, matOf, qOf, propsOf,
    propsOfType: typeProperties(W, L),
  };
  progress(0.2, 'Membaca elemen…');

  const elements = [];
  const kept = new Set();
  const keeps = new Map();
  for (const id of listIds(api, model, W.IFCPRODUCT, true)) {
    const cls = className(api, model, id);
    if (!keeps.has(cls)) keeps.set(cls, keepsClass(cls));
    if (!keeps.get(cls)) continue;
    elements.push(elementRecord(x, id, cls));
    kept.add(id);
  }
  for (const el of elements) {
    const parts = (spatial.children.get(el.id) || []).filter((c) => kept.has(c)).length;
    if (parts) {
      el.skip = true;
      el.parts = parts;
    }
  }
  progress(0.3, 'Data elemen selesai dibaca.');
  return { schema: api.GetModelSchema(model), project, units, storeys, elements };
}

/** Representation item → surface style name, from the styled items of the model. */
export function styleMap(api, W, model) {
  const out = new Map();
  const styleName = (id, depth) => {
    if (depth >= 5) return '';
    const s = api.GetLine(model, id);
    if (s.type === W.IFCSURFACESTYLE) return txt(s.Name);
    if (s.type === W.IFCPRESENTATIONSTYLEASSIGNMENT) {
      for (const c of refs(s.Styles)) {
        const n = styleName(c, depth + 1);
        if (n) return n;
      }
    }
    return '';
  };
  for (const id of listIds(api, model, W.IFCSTYLEDITEM)) {
    try {
      const si = api.GetLine(model, id);
      const item = refId(si.Item);
      if (item === null || out.has(item)) continue;
      for (const s of refs(si.Styles)) {
        const n = styleName(s, 0);
        if (n) {
          out.set(item, n);
          break;
        }
      }
    } catch { /* one unreadable styled item is left out */ }
  }
  return out;
}
