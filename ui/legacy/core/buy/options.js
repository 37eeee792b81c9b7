// The purchase options of a material: the units a site buys it in (bags, truck trips, bars, boxes,
// packs …), each with its content in the material's AHSP unit. The first matching rule gives the
// options; the AHSP unit itself is always the last option.

import { fq, fxd, num } from '../estimate/num.js';
import { curahOf, unz, keramikDus, kayuDim, blockPc, barDia, barKgM } from './tables.js';

/** Portland cement names (a family merged into one line). */
export const SEMEN = /semen portland|^semen \(|unpolished semen|semen pc/;
/** Tie wire names (a family merged into one line). */
export const KAWAT = /kawat (tali )?beton|bendrat/;
const REBAR = /(bjtp|bjts|polos|sirip|ulir|besi beton|baja tulangan|^tulangan|^besi\b)/;
const NOT_REBAR = /strip|siku|plat|pelat|hollow|profil|\bwf\b|cnp|unp|kanal|pipa/;
const WALL_PAINT = /cat (tembok|plafond?|dinding)|cat dasar (tembok|plafond?)/;
const TILE = /keramik|granit|homogen|teralux|ubin warna/;
const NOT_TILE = /plint|nosing|artistik/;
const PAINT_SIZES = [[25, 'pail'], [20, 'pail'], [5, 'galon'], [2.5, 'galon kecil']];

const opt = (o, l, z, t = '') => ({ o, l, z, t });

/** The base option: the AHSP unit (or "satuan AHSP"), content 1. */
export const baseOpt = (unit) => opt('base', String(unit ?? '').trim() || 'satuan AHSP', 1);

// Each rule: (name, unit, settings, choice) → options, or null when it does not apply.
const RULES = [
  (n, u, bo) => {
    if (!SEMEN.test(n) || u !== 'kg') return null;
    const z = bo.sak === 40 ? 40 : 50;
    const other = z === 40 ? 50 : 40;
    return [opt('sakg', 'sak', z, `isi ${z} kg · sesuai pengaturan`), opt(`sak${other}`, 'sak', other, `isi ${other} kg`)];
  },
  (n, u) => (/mortar|semen instan/.test(n) && u === 'kg' ? [opt('sak40', 'sak', 40, 'isi 40 kg'), opt('sak50', 'sak', 50, 'isi 50 kg')] : null),
  (n, u) => (/^(galian|urukan|urugan)/.test(n) && u === 'm3' ? [opt('nob', 'm³', 1, 'dari galian di lokasi, tidak dibeli')] : null),
  (n, u, bo) => (curahOf(n) && u === 'm3' ? [opt('m3', 'm³', 1), opt('rit', 'rit truk', bo.rit, `isi ${fq(bo.rit)} m³`)] : null),
  (n, u, bo) => {
    const c = curahOf(n);
    if (!c || u !== 'kg') return null;
    return [
      opt('m3', 'm³', c.rho, `berat isi lepas ±${c.rho} kg/m³`),
      opt('rit', 'rit truk', bo.rit * c.rho, `isi ${fq(bo.rit)} m³ × berat isi ±${c.rho} kg/m³`),
      opt('kg', 'kg', 1),
    ];
  },
  (n, u) => {
    if (!/bata ringan/.test(n) || u !== 'buah') return null;
    const pc = blockPc(n);
    return [opt('m3', 'm³', pc, `±${pc} buah per m³`), opt('bh', 'buah', 1)];
  },
  (n, u, bo, ch) => {
    if (!REBAR.test(n) || NOT_REBAR.test(n) || u !== 'kg') return null;
    const d = barDia(n, ch.dm);
    const w = bo.lb * barKgM(d);
    return [opt('btg', `batang ${fq(bo.lb)} m`, w, `Ø${d} = ${fxd(w, 2)} kg · panjang sesuai pengaturan`), opt('kg', 'kg', 1)];
  },
  (n, u) => (KAWAT.test(n) && u === 'kg' ? [opt('rol25', 'rol', 25, 'isi 25 kg'), opt('kg', 'kg', 1)] : null),
  (n, u, bo) => {
    if (!WALL_PAINT.test(n) || u !== 'kg') return null;
    const out = [opt('catg', bo.cat <= 5 ? 'galon' : 'pail', bo.cat, `isi ${fq(bo.cat)} kg · sesuai pengaturan`)];
    for (const [size, label] of PAINT_SIZES) if (size !== bo.cat) out.push(opt(`pail${size}`, label, size, `isi ${fq(size)} kg`));
    return out;
  },
  (n, u) => (/^cat |meni|plamur|dempul/.test(n) && u === 'kg' ? [opt('klg1', 'kaleng', 1, 'isi 1 kg'), opt('klg5', 'kaleng', 5, 'isi 5 kg')] : null),
  (n, u) => {
    if (!TILE.test(n) || NOT_TILE.test(n) || (u !== 'buah' && u !== 'm2')) return null;
    const d = keramikDus(n);
    const out = [];
    if (d && u === 'buah') out.push(opt('dus', 'dus', d.pcs, `isi ${d.pcs} buah ≈ ${fxd(d.area, 2)} m², ukuran ${d.key} cm`));
    if (d && u === 'm2') out.push(opt('dus', 'dus', d.area, `≈ ${fxd(d.area, 2)} m² (${d.pcs} buah ${d.key} cm)`));
    out.push(u === 'buah' ? opt('bh', 'buah', 1) : opt('m2', 'm²', 1));
    return out;
  },
  (n, u, bo) => {
    if (!/kayu|kaso|papan|balok|reng/.test(n) || u !== 'm3') return null;
    const d = kayuDim(n);
    const out = [];
    if (d) {
      const z = ((d.a * d.b) / 10000) * bo.lk;
      out.push(opt('btg', `batang ${d.a}/${d.b}`, z, `panjang ${fq(bo.lk)} m = ${fxd(z, 4)} m³ · sesuai pengaturan`));
    }
    out.push(opt('m3', 'm³ (kubik)', 1));
    return out;
  },
  (n, u) => (/pipa (besi|galvanis|baja|gip|hitam)/.test(n) && u.startsWith('m')
    ? [opt('btg6', 'batang', 6, 'panjang 6 m'), opt('btg4', 'batang', 4, 'panjang 4 m')] : null),
  (n, u, bo) => {
    if (!/pipa/.test(n) || u !== 'm') return null;
    const out = [opt('btgp', 'batang', bo.lp, `panjang ${fq(bo.lp)} m · sesuai pengaturan`)];
    for (const x of [4, 6]) if (x !== bo.lp) out.push(opt(`btg${x}`, 'batang', x, `panjang ${x} m`));
    return out;
  },
  (n, u) => (/bata merah|batu bata|bata press|batako|bata beton/.test(n) && u === 'buah'
    ? [opt('bh', 'buah', 1), opt('rb', 'ribu buah', 1000, 'isi 1.000 buah')] : null),
  (n, u) => (/^air\b/.test(n) && ['liter', 'ltr', 'l'].includes(u)
    ? [opt('m3', 'm³', 1000, '1 m³ = 1.000 liter'), opt('tgk', 'tangki', 5000, 'isi 5.000 liter'), opt('l', 'liter', 1)] : null),
  (n, u) => (/kabel/.test(n) && u === 'm' ? [opt('rol50', 'rol', 50, 'isi 50 m'), opt('rol100', 'rol', 100, 'isi 100 m')] : null),
  (n, u) => (/conduit/.test(n) && u === 'm' ? [opt('btg3', 'batang', 2.9, 'panjang 2,9 m')] : null),
  (n, u) => (/hollow/.test(n) && u === 'm' ? [opt('btg4', 'batang', 4, 'panjang 4 m')] : null),
  (n, u) => (/baja ringan/.test(n) && u === 'm' ? [opt('btg6', 'batang', 6, 'panjang 6 m')] : null),
];

/**
 * The purchase options of a basic-price record `e` ({ n, s }) under the settings `bo` (see `BO`) and
 * the line's choice `ch` (its diameter `dm`): the first matching rule's options, then the base.
 */
export function buyOpts(e, bo, ch = {}) {
  const n = String(e?.n ?? '').toLowerCase();
  const u = unz(e?.s);
  let out = [];
  for (const rule of RULES) {
    const hit = rule(n, u, bo, ch);
    if (hit) {
      out = hit;
      break;
    }
  }
  return [...out, baseOpt(e?.s)];
}

/**
 * The effective purchase choice: { opt, opts, own } where `opt` is the stored option, else the
 * first one; an own unit ("_c") with a content above 0 is its own option, without one the base.
 */
export function buyOf(e, bo, ch = {}) {
  const opts = buyOpts(e, bo, ch);
  if (ch.o === '_c') {
    const z = num(ch.z);
    if (z > 0) {
      const u = String(ch.u ?? '').trim() || 'satuan';
      return { opt: opt('_c', u, z, `isi ${fq(z)} ${String(e?.s ?? '').trim()}`.trim()), opts, own: true };
    }
    return { opt: opts[opts.length - 1], opts, own: true };
  }
  return { opt: opts.find((x) => x.o === ch.o) || opts[0], opts, own: false };
}
