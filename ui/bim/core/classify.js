// Element classification: the first category from the IFC class, predefined type, names and
// material (`categoryOf`), the refinement from names and geometry (`refine`), the slab thickness
// above beams, and the user's choices per element type (`applyOverrides`). The word lists live in
// words.js; these are the rules.

import {
  MATERIAL, FIRST, BY_CLASS, COVERING, REFINE, ZONES, KAT_ORDER, CHOICES,
} from './words.js';
import { wordMatch } from './word-match.js';

/** Float noise never moves a value across a threshold. */
const EPS = 1e-9;
const escape = (w) => w.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');

/** A case-insensitive test for any of the match words (notation in words.js). */
export function matcher(words) {
  const anywhere = [], whole = [];
  for (const w of words) {
    const start = w.startsWith('[');
    const end = w.endsWith(']');
    const core = escape(w.slice(start ? 1 : 0, end ? -1 : undefined));
    if (start || end) whole.push({ re: new RegExp(core, 'giu'), start, end });
    else anywhere.push(core);
  }
  const re = anywhere.length ? new RegExp(anywhere.join('|'), 'iu') : null;
  return (text) => {
    const s = String(text ?? '');
    return (re !== null && re.test(s)) || whole.some((w) => wordMatch(w.re, s, w.start, w.end) !== null);
  };
}

const compile = (table) => Object.fromEntries(Object.entries(table).map(([k, v]) => [k, matcher(v)]));
export const isMaterial = compile(MATERIAL);
const F = compile(FIRST);
const R = compile(REFINE);

const WALLS = new Set(['IfcWall', 'IfcWallStandardCase', 'IfcWallElementedCase']);
const isWall = (cls) => WALLS.has(cls);

/** The category of an element from its class, predefined type, names and material. */
export function categoryOf(el) {
  const p = String(el.pdt || '').toUpperCase();
  const t = `${el.name || ''} ${el.type || ''}`.toLowerCase();
  const m = el.mat || '';
  const mt = `${m} ${t}`;
  const cls = el.cls || '';
  if (isWall(cls)) {
    return (isMaterial.concrete(m) && !isMaterial.masonry(mt)) || F.concreteWall(t) ? 'Dinding beton' : 'Dinding';
  }
  switch (cls) {
    case 'IfcSlab':
      if (p === 'ROOF' || F.roof(t)) {
        return isMaterial.concrete(m) && !F.roofTile(mt) ? 'Pelat atap (dak beton)' : 'Atap';
      }
      if (p === 'BASESLAB') return 'Pelat dasar';
      if (p === 'LANDING') return 'Bordes tangga';
      if (isMaterial.finish(m) || F.finishFloor(t)) return 'Penutup lantai';
      if (isMaterial.timber(m)) return 'Lantai kayu';
      return 'Pelat lantai';
    case 'IfcBeam':
      if (isMaterial.steel(mt)) return 'Balok baja';
      if (F.sloof(t)) return 'Sloof';
      if (F.ringBeam(t)) return 'Ring balok';
      if (F.lintel(t)) return 'Balok latei';
      return 'Balok';
    case 'IfcColumn':
      if (isMaterial.steel(mt)) return 'Kolom baja';
      return F.practical(t) ? 'Kolom praktis' : 'Kolom';
    case 'IfcFooting':
      if (p === 'PILE_CAP' || F.pileCap(t)) return 'Pile cap';
      if (isMaterial.stone(m) || F.stoneFooting(t)) return 'Pondasi batu kali';
      return p === 'STRIP_FOOTING' ? 'Pondasi menerus' : 'Pondasi telapak';
    case 'IfcStair':
    case 'IfcStairFlight':
      return isMaterial.timber(m) ? 'Tangga kayu' : 'Tangga';
    case 'IfcCovering':
      return COVERING[p] || 'Pelapis';
    case 'IfcMember':
      return isMaterial.steel(m) ? 'Rangka baja' : 'Rangka / member';
    case 'IfcSanitaryTerminal':
    case 'IfcFlowTerminal':
      return terminal(p, t);
    default:
      return BY_CLASS[cls] || cls.replace(/^Ifc/, '');
  }
}

function terminal(p, t) {
  if (p === 'WCSEAT' || p === 'TOILETPAN' || F.toilet(t)) {
    return F.squat(t) || p === 'TOILETPAN' ? 'Kloset jongkok' : 'Kloset duduk';
  }
  if (p === 'WASHHANDBASIN' || F.basin(t)) return 'Wastafel';
  if (p === 'SINK' || F.sink(t)) return 'Bak cuci piring';
  if (F.drain(t)) return 'Floor drain';
  if (F.light(t)) return 'Titik lampu';
  if (F.outlet(t)) return 'Stop kontak';
  if (F.switch(t)) return 'Saklar';
  return 'Sanitair / terminal';
}

/** Why an element's category is not a known work: set for class fallbacks and nameless proxies. */
function reasonOf(el) {
  if (el.kat === (el.cls || '').replace(/^Ifc/, '') && !BY_CLASS[el.cls]) return `Kelas ${el.cls} belum dikenali`;
  if (el.kat === 'Elemen lain' && !`${el.name || ''}${el.type || ''}`.trim()) return 'Elemen proxy tanpa nama dan tipe';
  return '';
}

/** The type name without a leading family name ("Family:Type" gives "Type"), trimmed. */
export const cleanType = (t) => String(t ?? '').replace(/^[^:]{1,80}:(?=.)/s, '').trim();

/** Position of a category in the work order; 64 when not listed. */
export function katRank(kat) {
  const i = KAT_ORDER.indexOf(kat);
  return i < 0 ? 64 : i;
}

export const categoryChoices = () => CHOICES.slice();

/** The storeys on the ground: the one nearest elevation 0 and every one at most 0.3 m above it. */
export function groundStoreys(storeys) {
  if (!storeys.length) return new Set();
  const sorted = [...storeys].sort((a, b) => a.elev - b.elev);
  let g = sorted[0];
  for (const s of sorted) if (Math.abs(s.elev) < Math.abs(g.elev) - EPS) g = s;
  return new Set(sorted.filter((s) => s.elev <= g.elev + 0.3 + EPS).map((s) => s.id));
}

const STRUCTURAL = new Set(['IfcBeam', 'IfcSlab', 'IfcBuildingElementProxy', 'IfcMember', 'IfcFooting', 'IfcPlate']);

/** One element through the refinement steps (derived elements are left alone by the caller). */
function refineOne(el, ground) {
  if (el.kat0 === undefined) el.kat0 = el.kat;
  else el.kat = el.kat0;
  delete el.zone;
  delete el.why;
  const nm = `${el.name || ''} ${el.type || ''}`.toLowerCase();
  const mt = (el.mat || '').toLowerCase();
  const mv = Object.keys(el.g?.mv || {}).join(' ').toLowerCase();
  const cls = el.cls || '';
  const wall = isWall(cls);
  const structural = STRUCTURAL.has(cls);
  const set = (k) => { el.kat = k; };

  for (const [list, zone] of ZONES) if (R[list](nm)) { el.zone = zone; break; }
  if (R.landscape(nm)) return set('Lansekap');
  if ((cls === 'IfcStair' || cls === 'IfcRamp' || cls === 'IfcRoof') && !el.g && !el.q?.length) {
    el.skip = true;
    return;
  }
  if (cls === 'IfcSpace') {
    const rn = `${nm} ${(el.lname || '').toLowerCase()}`;
    if (R.wetRoom(rn)) set('Ruang KM/WC');
    else if (R.outdoorRoom(rn) || String(el.pdt).toUpperCase() === 'EXTERNAL') set('Ruang luar');
    return;
  }
  if ((structural && R.foundation(nm)) || (wall && R.wallFoundation(nm))) {
    if (R.pad(nm)) return set(R.pileCap(nm) && !R.padWord(nm) ? 'Pile cap' : 'Pondasi telapak');
    return set(R.laid(nm) || R.laid(mt) || R.laid(mv) ? 'Pondasi pasangan' : 'Pondasi menerus');
  }
  if ((structural || wall) && R.drain(nm)) return set('Saluran');
  if (structural && R.sloof(nm)) return set('Sloof');
  if (wall && (R.wallTile(mt) || R.wallTile(nm))) return set('Keramik dinding');
  if (wall) {
    if (R.interior(nm)) el.ext = false;
    else if (R.exterior(nm)) el.ext = true;
  }
  const slab = cls === 'IfcSlab';
  if (slab && R.deck(nm)) el.deck = true;
  if (slab && R.table(nm)) return set('Meja beton');
  if (slab && el.kat === 'Pelat lantai' && R.roofSlab(nm)) return set('Pelat atap (dak beton)');
  if ((cls === 'IfcWindow' || cls === 'IfcBuildingElementProxy') && R.vent(nm)) return set('Roster');
  if (el.kat === 'Atap' && (R.metalRoof(nm) || R.metalRoof(mt))) {
    return set(R.zinc(nm) || R.zinc(mt) ? 'Atap seng' : 'Atap metal');
  }
  if (el.kat === 'Pintu' && R.wetDoor(nm)) return set('Pintu km/wc');
  if (R.fascia(nm) || R.fascia(mt)) return set('Lisplank');
  if (cls === 'IfcBuildingElementProxy' || cls === 'IfcMember') {
    if (R.truss(nm)) return set('Rangka atap (termasuk di atap)');
    if (R.railing(nm)) return set('Railing');
    if (R.column(nm)) return set(R.practical(nm) ? 'Kolom praktis' : 'Kolom');
    if (R.furniture(nm)) return set('Perabot');
    return;
  }
  const dy = el.g?.dy ?? 0;
  if (slab && el.kat === 'Pelat lantai' && !el.zone && ground.has(el.storey)
    && dy > EPS && dy <= 0.13 + EPS && !R.slabWord(nm)) {
    if (R.wetFloor(nm)) set('Lantai dasar km/wc');
    else if (R.terraceFloor(nm)) set('Lantai dasar teras');
    else set('Lantai dasar');
  }
}

/** Slab thickness of each storey: the upper middle of its slab heights between 5 and 50 cm. */
function slabThickness(elements) {
  const by = new Map();
  for (const el of elements) {
    const dy = el.g?.dy;
    if (!/^Pelat (lantai|atap)/.test(el.kat || '') || !(dy > 0.05 + EPS && dy < 0.5 - EPS)) continue;
    if (!by.has(el.storey)) by.set(el.storey, []);
    by.get(el.storey).push(dy);
  }
  const out = new Map();
  for (const [s, list] of by) out.set(s, list.sort((a, b) => a - b)[Math.floor(list.length / 2)]);
  return out;
}

/**
 * Refinement of every non-derived element in place, then the slab thickness `ts` of the beams;
 * returns the same list. Running it again gives the same result (it restarts from `kat0`).
 */
export function refine(elements, storeys) {
  const ground = groundStoreys(storeys);
  for (const el of elements) {
    if (el.derived) continue;
    refineOne(el, ground);
    const why = reasonOf(el);
    if (why) el.why = why;
  }
  const ts = slabThickness(elements);
  const order = [...storeys].sort((a, b) => a.elev - b.elev).map((s) => s.id);
  for (const el of elements) {
    if (el.derived) continue;
    delete el.ts;
    if (el.kat !== 'Balok') continue;
    const i = order.indexOf(el.storey);
    el.ts = ts.get(el.storey) ?? (i >= 0 && i + 1 < order.length ? ts.get(order[i + 1]) : undefined) ?? 0;
  }
  return elements;
}
export const annotate = refine;

/** The key a user's category choice is stored under: class | cleaned type (else name). */
export const ovKey = (el) => `${el.cls}|${cleanType(el.type) || el.name || ''}`;

/** The user's choices win over the automatic categories. */
export function applyOverrides(elements, ov = {}) {
  for (const el of elements) {
    if (el.derived) continue;
    const k = ov[ovKey(el)];
    if (k === undefined) continue;
    el.kat = k;
    if (k !== 'Balok') delete el.ts;
    delete el.why;
  }
  return elements;
}

