// Absolute placement of an IFC object: its chain of local placements composed into one 4×4 matrix
// (column-major, model units, Z up). Used to put the model's ground storey at its own elevation.

import { num, refId } from './ifc-lines.js';

const MAX_CHAIN = 50;

const vec = (api, model, id, fallback) => {
  if (id === null) return fallback;
  const l = api.GetLine(model, id);
  const list = l.Coordinates || l.DirectionRatios || [];
  const v = [0, 0, 0].map((_, i) => (list[i] !== undefined ? num(list[i]) : 0));
  return v.every(Number.isFinite) ? v : fallback;
};

const norm = (v) => {
  const l = Math.hypot(...v) || 1;
  return v.map((x) => x / l);
};
const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];

/** Matrix of one IfcAxis2Placement3D (or 2D: location only). */
function axisMatrix(api, model, id) {
  const a = api.GetLine(model, id);
  const o = vec(api, model, refId(a.Location), [0, 0, 0]);
  const z = norm(vec(api, model, refId(a.Axis), [0, 0, 1]));
  let x = vec(api, model, refId(a.RefDirection), [1, 0, 0]);
  // The x axis is the reference direction made perpendicular to z.
  const d = x[0] * z[0] + x[1] * z[1] + x[2] * z[2];
  x = norm([x[0] - d * z[0], x[1] - d * z[1], x[2] - d * z[2]]);
  const y = cross(z, x);
  return [...x, 0, ...y, 0, ...z, 0, ...o, 1];
}

export function multiply(a, b) {
  const out = new Array(16).fill(0);
  for (let c = 0; c < 4; c++) {
    for (let r = 0; r < 4; r++) {
      let s = 0;
      for (let k = 0; k < 4; k++) s += a[k * 4 + r] * b[c * 4 + k];
      out[c * 4 + r] = s;
    }
  }
  return out;
}

/** The absolute matrix of an object's ObjectPlacement; identity when it has none. */
export function absolutePlacement(api, model, objectId) {
  let m = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
  let pl = refId(api.GetLine(model, objectId).ObjectPlacement);
  for (let i = 0; pl !== null && i < MAX_CHAIN; i++) {
    const l = api.GetLine(model, pl);
    const rel = refId(l.RelativePlacement);
    if (rel !== null) m = multiply(axisMatrix(api, model, rel), m);
    pl = refId(l.PlacementRelTo);
  }
  return m;
}
