// The fixed tables of the purchase list and the readers of names and units that use them:
// purchase settings, truck sizes, bar diameters, lightweight blocks per m³, tiles per box, bulk
// materials with their loose densities, timber sections and bar diameters written in a name.

import { num, roundTo } from '../estimate/num.js';

/** Units are compared in the form of the volume guides ("m³" → "m3", "m'" → "m", "Unit" → ""). */
export { unz } from '../volume/volume-guides.js';

/** Purchase settings and their defaults: truck trip m³, cement bag kg, timber m, paint kg, bar m, PVC pipe m. */
export const BO0 = Object.freeze({ rit: 7, sak: 50, lk: 4, cat: 5, lb: 12, lp: 4 });

/** The purchase settings of the project (`set.bo`), every absent or unusable field by its default. */
export function BO(set = {}) {
  const bo = set.bo && typeof set.bo === 'object' ? set.bo : {};
  const out = {};
  for (const [k, v] of Object.entries(BO0)) out[k] = num(bo[k]) > 0 ? num(bo[k]) : v;
  return out;
}

/** Truck sizes for bulk material: m³ per trip and label. */
export const RITS = [
  [1, 'Pick-up ±1 m³'],
  [4, 'Colt diesel / engkel ±4 m³'],
  [7, 'Dump truk ±7 m³'],
  [10, 'Tronton ±10 m³'],
];

/** Reinforcement diameters offered, mm. */
export const BDM = [6, 8, 10, 12, 13, 16, 19, 22, 25];

/** Weight of one metre of reinforcement bar of diameter `d` mm, kg. */
export const barKgM = (d) => 0.0061654 * d * d;

/** Lightweight (AAC) blocks per m³ by thickness in cm; any other thickness gives 83. */
export const BLPC = [[7.5, 111], [10, 83], [12.5, 66], [15, 55], [20, 41]];

/** Tiles per box by size in cm, smaller side first. */
export const KDUS = {
  '20x20': 25, '20x25': 20, '20x40': 12, '25x25': 16, '25x40': 10, '25x50': 8, '30x30': 11,
  '30x60': 8, '40x40': 6, '50x50': 4, '60x60': 4, '60x120': 2, '80x80': 3,
};

/** Bulk materials: pattern on the lower-cased name, group name, loose density kg/m³; first match wins. */
export const CURAH = [
  [/pasir beton|pasir cor/, 'Pasir beton', 1400],
  [/pasir pasang/, 'Pasir pasang', 1400],
  [/pasir urug|pasir uruk/, 'Pasir urug', 1400],
  [/sirtu/, 'Sirtu', 1600],
  [/kerikil|koral|split|batu pecah|agregat kasar|makadam/, 'Kerikil / batu pecah', 1500],
  [/batu belah|batu kali/, 'Batu belah / batu kali', 1500],
  [/tanah/, 'Tanah urug', 1300],
  [/pasir/, 'Pasir', 1400],
];

/** Names of material dug on site: never a bulk purchase. */
export const DUG = /^(galian|urukan|urugan)/;

/** The bulk group { g, rho } of a material name, or null. */
export function curahOf(name) {
  const s = String(name ?? '').toLowerCase().trim();
  if (DUG.test(s)) return null;
  for (const [re, g, rho] of CURAH) if (re.test(s)) return { g, rho };
  return null;
}

/**
 * The tile size written in a name and its box: { a, b, key, pcs, area } with a ≤ b in cm, or null
 * when no size is written or the size is not in the table.
 */
export function keramikDus(name) {
  const s = String(name ?? '').toLowerCase().replace(/\s+/g, ' ');
  const m = /(\d{2,3}) ?(?:cm )?x ?(\d{2,3})/.exec(s);
  if (!m) return null;
  const a = Math.min(Number(m[1]), Number(m[2]));
  const b = Math.max(Number(m[1]), Number(m[2]));
  const key = `${a}x${b}`;
  const pcs = KDUS[key];
  if (!pcs) return null;
  return { a, b, key, pcs, area: roundTo((pcs * a * b) / 10000, 2) };
}

/** The timber section a/b (cm) written in a name, { a, b }, or null. */
export function kayuDim(name) {
  const m = /(?:^|\D)(\d{1,2}) ?\/ ?(\d{1,2})(?!\d)/.exec(String(name ?? ''));
  return m ? { a: Number(m[1]), b: Number(m[2]) } : null;
}

/** The blocks per m³ of a lightweight block name, by the thickness written after "tebal ". */
export function blockPc(name) {
  const m = /tebal ([\d,]+)/.exec(String(name ?? '').toLowerCase());
  const t = m ? num(m[1]) : 0;
  const hit = BLPC.find(([cm]) => Math.abs(cm - t) < 1e-9);
  return hit ? hit[1] : 83;
}

/** The bar diameter of a line: the chosen one, else the one in the name, else 12 for "≥12", else 10. */
export function barDia(name, dm) {
  if (num(dm) > 0) return num(dm);
  const s = String(name ?? '');
  const m = /(?:\b[dø]|Ø|diameter|dia\.?)\s?(\d{1,2})\b/i.exec(s);
  if (m) return Number(m[1]);
  return /≥ ?12/.test(s) ? 12 : 10;
}
