// Quantity kinds and the value of one kind for one element: from the model's base quantities first,
// else from the element's attributes, else from its geometry. Pure.

import { QTO_NAMES, VM_WORDS } from './words.js';
import { matcher, isMaterial } from './classify.js';

/** Float noise never moves a value across a threshold. */
const EPS = 1e-9;
export const STEEL_DENSITY = 7850;

export const KINDS = {
  vol: { label: 'Volume', unit: 'm³', dim: 'V' },
  area: { label: 'Luas', unit: 'm²', dim: 'A' },
  side2: { label: 'Luas kedua sisi', unit: 'm²', dim: 'A' },
  fw_side: { label: 'Bekisting sisi tegak (estimasi)', unit: 'm²', dim: 'A' },
  fw_sb: { label: 'Bekisting sisi + bawah (estimasi)', unit: 'm²', dim: 'A' },
  bot: { label: 'Luas bawah', unit: 'm²', dim: 'A' },
  top: { label: 'Luas atas', unit: 'm²', dim: 'A' },
  len: { label: 'Panjang', unit: "m'", dim: 'L' },
  fw_net: { label: 'Bekisting bersih (rumus penampang)', unit: 'm²', dim: 'A' },
  frame: { label: 'Keliling kusen (pintu 2t+l, jendela 2(t+l))', unit: "m'", dim: 'L' },
  side_in: { label: 'Luas cat interior', unit: 'm²', dim: 'A' },
  side_ex: { label: 'Luas cat eksterior', unit: 'm²', dim: 'A' },
  floor: { label: 'Luas lantai ruang', unit: 'm²', dim: 'A' },
  ceil: { label: 'Luas plafon ruang', unit: 'm²', dim: 'A' },
  perim: { label: 'Keliling ruang', unit: "m'", dim: 'L' },
  vm_mas: { label: 'Volume pasangan (bata/batu) dari material model', unit: 'm³', dim: 'V' },
  vm_con: { label: 'Volume beton dari material model', unit: 'm³', dim: 'V' },
  vm_sand: { label: 'Volume pasir dari material model', unit: 'm³', dim: 'V' },
  rb_main: { label: 'Tulangan pokok (detail)', unit: 'kg', dim: 'W' },
  rb_stir: { label: 'Sengkang (detail)', unit: 'kg', dim: 'W' },
  rb_mesh: { label: 'Tulangan anyaman (detail)', unit: 'kg', dim: 'W' },
  cnt: { label: 'Jumlah', unit: 'bh', dim: 'C' },
  wt: { label: 'Berat', unit: 'kg', dim: 'W' },
};
export const KIND_DIM = Object.fromEntries(Object.entries(KINDS).map(([k, d]) => [k, d.dim]));
export const DEFAULT_KIND = { V: 'vol', A: 'area', L: 'len', W: 'wt', C: 'cnt' };

/** Dimension letter of an AHSP unit text ("m3", "M2", "m'", "kg", "bh" …). */
export function dimOfUnit(unit) {
  const u = String(unit ?? '').toLowerCase().replace(/[\s'’‘`]/g, '').replace(/³/g, '3').replace(/²/g, '2');
  if (u === 'm3' || u.startsWith('kubik')) return 'V';
  if (u === 'm2' || u.startsWith('meterpersegi')) return 'A';
  if (['m', 'm1', 'meter', 'mlari'].includes(u)) return 'L';
  if (u === 'kg' || u === 'ton') return 'W';
  return 'C';
}

const patternTest = (p) => {
  const n = p.slice(1).toLowerCase();
  if (p[0] === '=') return (s) => s === n;
  if (p[0] === '^') return (s) => s.startsWith(n);
  return (s) => s.includes(n);
};
const LISTS = Object.fromEntries(Object.entries(QTO_NAMES).map(([k, groups]) => [k, groups.map((g) => g.map(patternTest))]));

/** The base quantity an element has under a name list and kind letter, or null (its value may be 0). */
export function pickQ(el, letter, list) {
  const q = (el.q || []).filter((e) => e.k === letter);
  for (const group of LISTS[list]) {
    const hit = q.find((e) => group.some((t) => t(String(e.n).trim().toLowerCase())));
    if (hit) return hit;
  }
  return null;
}

const val = (v, src) => ({ v, src });
const pos = (v) => v > EPS;
/** A base quantity when it is above 0. */
const qto = (el, letter, list) => {
  const e = pickQ(el, letter, list);
  return e && pos(e.v) ? val(e.v, 'qto') : null;
};
/** A geometric value when the element has metrics and it is above 0. */
const geo = (v) => (Number.isFinite(v) && pos(v) ? val(v, 'geo') : null);

/** One side of a wall from its geometry. */
export function wallArea(g) {
  if (!g) return 0;
  const t = Math.min(g.dx, g.dz);
  const L = Math.max(g.dx, g.dz);
  if (g.V > 0 && t >= 0.05 - EPS && t <= 0.45 + EPS && L > 3 * t + EPS && g.dy > 0) {
    const a = g.V / t;
    if (a <= 1.05 * (g.As / 2) + EPS) return a;
  }
  return g.As / 2;
}

const isWall = (el) => /^IfcWall/.test(el.cls || '');
const isOpening = (el) => el.cls === 'IfcDoor' || el.cls === 'IfcWindow';
const isVertical = (el) => el.cls === 'IfcColumn' || el.cls === 'IfcPile';

/** Length, width and height {L, b, h} of a bar-like element from its geometry, or null. */
export function section(el) {
  const g = el.g;
  if (!g || !(g.dx > 0 && g.dy > 0 && g.dz > 0)) return null;
  if (isVertical(el)) {
    const L = g.dy;
    let b = Math.min(g.dx, g.dz), h = Math.max(g.dx, g.dz);
    if (g.V > 0 && b * h * L > 1.2 * g.V) {
      const f = Math.sqrt(g.V / (b * h * L));
      b *= f;
      h *= f;
    }
    return { L, b, h };
  }
  const h = g.dy;
  const q = pickQ(el, 'L', 'barLength');
  const L = q ? q.v : Math.max(g.dx, g.dz);
  let b = Math.min(g.dx, g.dz);
  if (g.V > 0 && L > 0 && h > 0) b = Math.min(b, Math.max(0.05, g.V / (L * h)));
  return { L, b, h };
}

const VM = Object.fromEntries(Object.entries(VM_WORDS).map(([k, w]) => [k, matcher(w)]));

/** The value {v, src} of one quantity kind for one element, or null. */
export function qValue(el, kind) {
  const g = el.g;
  switch (kind) {
    case 'cnt': return val(1, 'count');
    case 'vol': return qto(el, 'V', 'volume') || geo(g?.V);
    case 'area':
      if (isWall(el)) return qto(el, 'A', 'wallArea') || (g ? geo(wallArea(g)) : null);
      if (isOpening(el)) return qto(el, 'A', 'openingArea') || (el.ow > 0 && el.oh > 0 ? val(el.ow * el.oh, 'attr') : null);
      return qto(el, 'A', 'flatArea') || geo(g?.At);
    case 'side2': {
      if (!isWall(el)) return geo(g?.As);
      const e = pickQ(el, 'A', 'wallArea');
      if (e) return val(2 * e.v, 'qto');
      return g ? geo(2 * wallArea(g)) : null;
    }
    case 'fw_side': return geo(g?.As);
    case 'fw_sb': return g ? geo(g.As + g.Ab) : null;
    case 'bot': return geo(g?.Ab);
    case 'top': return geo(g?.At);
    case 'len': {
      const e = pickQ(el, 'L', 'length');
      if (e) return pos(e.v) ? val(e.v, 'qto') : null;
      if (el.bl > 0) return val(el.bl, 'attr');
      if (!g) return null;
      if (/Pipe|Duct|FlowSegment|CableCarrier/.test(el.cls || '')) return geo(Math.max(g.dx, g.dy, g.dz));
      return geo(isVertical(el) ? g.dy : Math.max(g.dx, g.dz));
    }
    case 'vm_mas':
    case 'vm_con':
    case 'vm_sand': {
      const test = VM[kind];
      if (g?.mv) {
        const v = Object.entries(g.mv).filter(([n]) => test(n)).reduce((s, [, x]) => s + x, 0);
        return geo(v);
      }
      const mat = el.mat || '';
      return test(mat) && !mat.includes(' / ') ? qValue(el, 'vol') : null;
    }
    case 'fw_net': {
      const s = section(el);
      const kat = el.kat || '';
      let v;
      if (!s) v = g?.As;
      else if (kat.startsWith('Kolom')) v = 2 * (s.b + s.h) * s.L;
      else if (kat === 'Sloof') v = 2 * s.h * s.L;
      else if (kat === 'Balok' || kat === 'Ring balok' || kat === 'Balok latei') v = (s.b + 2 * Math.max(0, s.h - (el.ts || 0))) * s.L;
      else v = g?.As;
      return geo(v);
    }
    case 'frame': {
      if (!isOpening(el)) return null;
      const w = el.ow > 0 ? el.ow : g ? Math.max(g.dx, g.dz) : 0;
      const h = el.oh > 0 ? el.oh : g ? g.dy : 0;
      if (!(w > 0 && h > 0)) return null;
      return val(el.cls === 'IfcDoor' ? 2 * h + w : 2 * (h + w), el.ow > 0 ? 'attr' : 'geo');
    }
    case 'side_in':
    case 'side_ex': {
      if (!isWall(el)) return null;
      const a = qValue(el, 'area');
      if (!a) return null;
      if (el.ext === true) return val(a.v, a.src);
      return kind === 'side_in' ? val(2 * a.v, a.src) : null;
    }
    case 'floor':
    case 'ceil': {
      if (el.cls !== 'IfcSpace') return null;
      const q = qto(el, 'A', kind === 'floor' ? 'roomFloor' : 'roomCeiling');
      if (q) return q;
      return g ? geo(g.Ab > 0 ? g.Ab : g.At) : null;
    }
    case 'perim':
      if (el.cls !== 'IfcSpace') return null;
      return qto(el, 'L', 'roomPerimeter') || (g && g.dy > 0 ? geo(g.As / g.dy) : null);
    case 'wt': {
      const e = pickQ(el, 'W', 'weight');
      if (e) return pos(e.v) ? val(e.v, 'qto') : null;
      if (el.cls === 'IfcReinforcingBar' && el.nd > 0 && el.bl > 0) {
        return val((STEEL_DENSITY * Math.PI) / 4 * el.nd * el.nd * el.bl, 'attr');
      }
      const steel = el.cls === 'IfcReinforcingBar' || el.cls === 'IfcReinforcingMesh' || isMaterial.steel(el.mat);
      return steel && g?.V > 0 ? val(g.V * STEEL_DENSITY, 'geo') : null;
    }
    default: return null;
  }
}
