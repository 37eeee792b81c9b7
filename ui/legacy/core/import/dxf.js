// Take-off from ASCII DXF drawings (`dxfParse`): per layer the length of lines, polylines (with their
// arcs), arcs and circles, the area of closed shapes, the object counts and the block inserts of
// model space; and the volume-detail lines the user takes from them.

import { fmtIn, roundTo } from '../estimate/num.js';

export const BINARY_DXF = 'File DXF biner belum didukung. Simpan ulang sebagai DXF ASCII.';
export const NO_ENTITIES = 'Bagian ENTITIES tidak ditemukan. Pastikan file berformat DXF.';

/** Drawing units by $INSUNITS: metres per unit and name. */
export const DXU = Object.freeze({ 1: [0.0254, 'inci'], 2: [0.3048, 'kaki'], 4: [0.001, 'mm'], 5: [0.01, 'cm'], 6: [1, 'm'] });

const fin = (v) => {
  const x = parseFloat(v);
  return Number.isFinite(x) ? x : 0;
};

/** The sweep in degrees from start to end angle, in (0, 360], for any angles a file may hold. */
export function sweep(a0, a1) {
  const d = (((a1 - a0) % 360) + 360) % 360;
  return d > 0 ? d : 360;
}

/** Length and signed area term of a polyline with vertices [{x, y, b}]; closed adds the closing segment. */
export function polyMeasure(vs, closed) {
  let len = 0;
  let area = 0;
  const n = vs.length;
  const segs = closed ? n : n - 1;
  for (let i = 0; i < segs; i++) {
    const p = vs[i];
    const q = vs[(i + 1) % n];
    const chord = Math.hypot(q.x - p.x, q.y - p.y);
    area += (p.x * q.y - q.x * p.y) / 2;
    if (p.b && chord > 0) {
      const th = 4 * Math.atan(Math.abs(p.b));
      const r = chord / (2 * Math.sin(th / 2));
      len += r * th;
      area += Math.sign(p.b) * (r * r / 2) * (th - Math.sin(th));
    } else len += chord;
  }
  return { len, area };
}

function layerOf(map, name) {
  let L = map.get(name);
  if (!L) {
    L = { name, len: 0, area: 0, n: 0, closed: 0, blocks: Object.create(null) };
    map.set(name, L);
  }
  return L;
}

const add = (L, key, v) => {
  if (Number.isFinite(v)) L[key] += v;
};

// Reads the code/value pairs: codes that are not whole numbers drop their pair.
function pairs(text) {
  const lines = text.split(/\r\n|\r|\n/);
  const out = [];
  for (let i = 0; i + 1 < lines.length; i += 2) {
    const c = lines[i].trim();
    if (!/^-?\d+$/.test(c)) continue;
    out.push([Number(c), lines[i + 1].trim()]);
  }
  return out;
}

/**
 * Reads a DXF text: {units ($INSUNITS or null), layers [{name, len, area, n, closed, blocks {name:
 * count}}] sorted by name, paper (entities left out as paper space), total (entities read)}, or
 * an error text.
 */
export function dxfParse(text) {
  const t = String(text ?? '');
  if (t.startsWith('AutoCAD Binary DXF')) return BINARY_DXF;
  const P = pairs(t);
  let units = null;
  let start = -1;
  for (let i = 0; i < P.length; i++) {
    const [c, v] = P[i];
    if (c === 9 && v === '$INSUNITS' && units === null) {
      for (let j = i + 1; j < P.length && P[j][0] !== 9 && P[j][0] !== 0; j++) {
        if (P[j][0] === 70) {
          units = Math.trunc(fin(P[j][1]));
          break;
        }
      }
    }
    if (c === 2 && v === 'ENTITIES' && i > 0 && P[i - 1][1] === 'SECTION') {
      start = i + 1;
      break;
    }
  }
  if (start < 0) return NO_ENTITIES;

  const layers = new Map();
  let paper = 0;
  let total = 0;
  let poly = null; // the POLYLINE whose VERTEX entities are being read
  const endPoly = () => {
    if (poly && poly.vs.length >= 2) {
      const m = polyMeasure(poly.vs, poly.closed);
      const L = layerOf(layers, poly.layer);
      add(L, 'len', m.len);
      L.n++;
      if (poly.closed) {
        add(L, 'area', Math.abs(m.area));
        L.closed++;
      }
    }
    poly = null;
  };

  const entity = (type, E) => {
    const get = (code) => {
      const p = E.find((x) => x[0] === code);
      return p ? p[1] : undefined;
    };
    if (type === 'VERTEX') {
      if (poly && !poly.paper) poly.vs.push({ x: fin(get(10)), y: fin(get(20)), b: fin(get(42)) });
      return;
    }
    if (type === 'SEQEND') {
      endPoly();
      return;
    }
    if (poly) endPoly();
    total++;
    const isPaper = get(67) === '1';
    if (isPaper) paper++;
    const layer = get(8) || '0';
    if (type === 'POLYLINE') {
      const f = Math.trunc(fin(get(70)));
      if (!(f & 16) && !(f & 64)) poly = { layer, closed: !!(f & 1), vs: [], paper: isPaper };
      if (isPaper) poly = null;
      return;
    }
    if (isPaper) return;
    if (type === 'LINE') {
      const L = layerOf(layers, layer);
      add(L, 'len', Math.hypot(fin(get(11)) - fin(get(10)), fin(get(21)) - fin(get(20))));
      L.n++;
    } else if (type === 'LWPOLYLINE') {
      const vs = [];
      for (const [c, v] of E) {
        if (c === 10) vs.push({ x: fin(v), y: 0, b: 0 });
        else if (c === 20 && vs.length) vs[vs.length - 1].y = fin(v);
        else if (c === 42 && vs.length) vs[vs.length - 1].b = fin(v);
      }
      if (vs.length >= 2) {
        const closed = !!(Math.trunc(fin(get(70))) & 1);
        const m = polyMeasure(vs, closed);
        const L = layerOf(layers, layer);
        add(L, 'len', m.len);
        L.n++;
        if (closed) {
          add(L, 'area', Math.abs(m.area));
          L.closed++;
        }
      }
    } else if (type === 'ARC') {
      const L = layerOf(layers, layer);
      add(L, 'len', Math.abs(fin(get(40))) * sweep(fin(get(50)), fin(get(51))) * Math.PI / 180);
      L.n++;
    } else if (type === 'CIRCLE') {
      const r = Math.abs(fin(get(40)));
      const L = layerOf(layers, layer);
      add(L, 'len', 2 * Math.PI * r);
      add(L, 'area', Math.PI * r * r);
      L.n++;
      L.closed++;
    } else if (type === 'INSERT') {
      const name = get(2) || '?';
      const L = layerOf(layers, layer);
      L.blocks[name] = (L.blocks[name] || 0) + 1;
    }
  };

  let type = null;
  let E = [];
  for (let i = start; i < P.length; i++) {
    const [c, v] = P[i];
    if (c !== 0) {
      if (type) E.push(P[i]);
      continue;
    }
    if (type) entity(type, E);
    if (v === 'ENDSEC') {
      type = null;
      break;
    }
    type = v;
    E = [];
  }
  if (type) entity(type, E);
  endPoly();
  const list = [...layers.values()].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  return { units, layers: list, paper, total };
}

/** The unit factor and name of a drawing: its own unit when known, else millimetres. */
export function dxfUnit(units) {
  return Object.hasOwn(DXU, units) ? { f: DXU[units][0], name: DXU[units][1], known: true } : { f: 0.001, name: 'mm', known: false };
}

/** What a layer can give: [value key, label]. */
export function dxfTakes(L) {
  return [['len', 'Panjang (m)'], ['area', 'Luas tertutup (m²)'], ['n', 'Jumlah objek'],
    ...Object.keys(L.blocks).map((b) => ['blk:' + b, `Jumlah blok ${b}`])];
}

/** The default take of a layer for a row of unit `unit`: the area for m2 when it has one, else the length. */
export function dxfDefault(L, unit) {
  return L.closed && /^m(2|²)$/i.test(String(unit ?? '').trim()) ? 'area' : 'len';
}

/** The value of a take on a layer, in metres for lengths and areas (`f` metres per drawing unit). */
export function dxfValue(L, take, f) {
  if (take === 'len') return L.len * f;
  if (take === 'area') return L.area * f * f;
  if (take === 'n') return L.n;
  if (take.startsWith('blk:')) return L.blocks[take.slice(4)] || 0;
  return 0;
}

const MEASURE = { len: 'panjang', area: 'luas tertutup', n: 'jumlah objek' };

/**
 * Volume-detail lines from the ticked layers [{L, take, mul}]: counts go to the count (a multiplier
 * other than 1 to the length), other values to the length (a multiplier to the width).
 */
export function dxfLines(picks, f) {
  return picks.map(({ L, take, mul }) => {
    const m = Number.isFinite(mul) && mul !== 0 ? mul : 1;
    const measure = take.startsWith('blk:') ? `jumlah blok ${take.slice(4)}` : MEASURE[take];
    const line = { d: `DXF layer ${L.name} – ${measure}`, n: '', p: '', l: '', t: '', v: '', k: 0 };
    const v = dxfValue(L, take, f);
    if (take === 'n' || take.startsWith('blk:')) {
      line.n = fmtIn(v);
      if (m !== 1) line.p = fmtIn(m);
    } else {
      line.p = fmtIn(roundTo(v, 4));
      if (m !== 1) line.l = fmtIn(m);
    }
    return line;
  });
}
