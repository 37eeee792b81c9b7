// Detailed reinforcement of a BOQ group instead of the ratio estimate: bar counts and lengths per
// element, the cutting list, the purchase summary in 12 m bars, and the group's rebar mapping lines.
// Pure. Counts go through the planning's tolerant rounding so that float noise never adds a bar.

import { floorT, ceilT } from '../../legacy/core/plan/round.js';
import { section } from './kinds.js';

/** kg per metre of a bar of diameter d mm. */
export const wBar = (d) => 0.00617 * d * d;

const LINEAR = new Set(['Kolom', 'Kolom praktis', 'Balok', 'Sloof', 'Ring balok', 'Balok latei']);
const MESH = new Set(['Pelat lantai', 'Pelat atap (dak beton)', 'Pelat dasar', 'Bordes tangga', 'Tangga', 'Dinding beton', 'Pile cap']);
const ANCHOR_D = 40;
const STOCK_M = 12;
const WASTE = 1.05;
export const CUT_FILE = 'daftar-potong-besi.csv';
export const NO_DETAIL = 'Belum ada tulangan detail';

/** "linear", "mesh" or '' for a category. */
export function rebarType(kat) {
  const k = String(kat ?? '');
  if (LINEAR.has(k)) return 'linear';
  if (MESH.has(k) || k.startsWith('Pondasi')) return 'mesh';
  return '';
}

/** The proposed bar layout {n, D, ds, s, c, ly} of a category and its elements. */
export function rebarDefault(kat, els = []) {
  const type = rebarType(kat);
  if (type === 'linear') {
    const c = kat === 'Sloof' ? 50 : kat === 'Kolom praktis' || kat === 'Balok latei' ? 20 : 40;
    const sec = els.map((e) => (e ? section(e) : null)).find(Boolean);
    if (sec && Math.min(sec.b, sec.h) >= 0.25 - 1e-9) return { n: 8, D: 16, ds: 10, s: 150, c, ly: 1 };
    if (kat === 'Kolom praktis' || kat === 'Balok latei') return { n: 4, D: 10, ds: 8, s: 200, c, ly: 1 };
    return { n: 4, D: 12, ds: 8, s: 150, c, ly: 1 };
  }
  if (type !== 'mesh') return null;
  if (kat.startsWith('Pondasi') || kat === 'Pile cap') return { n: 0, D: 13, ds: 0, s: 150, c: 75, ly: kat === 'Pile cap' ? 2 : 1 };
  if (kat === 'Dinding beton') return { n: 0, D: 13, ds: 0, s: 200, c: 40, ly: 2 };
  return { n: 0, D: 10, ds: 0, s: 150, c: 20, ly: /^Pelat (lantai|atap)/.test(kat) ? 2 : 1 };
}

/** The AHSP reinforcement code of a category for a bar diameter. */
export function rebarCode(kat, d) {
  const slab = /^(Pelat|Bordes|Tangga)/.test(String(kat ?? ''));
  const big = d >= 12;
  if (slab) return big ? '2.2.1.1.2' : '2.2.1.1.1';
  return big ? '2.2.1.1.4' : '2.2.1.1.3';
}

/** A bar layout value: a finite number not below 0, else the proposal's. */
const pick = (v, d) => {
  const x = Number(v);
  return v !== '' && v !== null && Number.isFinite(x) && x >= 0 ? x : d;
};

const r2 = (x) => Math.round(x * 100) / 100;

/** Bars at spacing s (mm) over a span w (m): one more than the spaces, at least one. */
const barsOver = (w, s) => Math.max(1, floorT((Math.max(0, w) * 1000) / s) + 1);

/**
 * Rebar of a group's elements: {main, stir, mesh: {d, len, kg}, cut: [{pos, d, len, n, kg}], vol,
 * missing, bars}. Elements that are absent or skipped are passed over.
 */
export function rebarCalc(els, kat, bars = {}) {
  const type = rebarType(kat);
  const def = rebarDefault(kat, els) || { n: 0, D: 0, ds: 0, s: 0, c: 0, ly: 1 };
  const sp = Object.fromEntries(Object.keys(def).map((k) => [k, pick(bars?.[k], def[k])]));
  sp.ly = Math.max(1, Math.floor(sp.ly) || 1);
  const out = {
    main: { d: sp.D, len: 0, kg: 0 }, stir: { d: sp.ds, len: 0, kg: 0 }, mesh: { d: sp.D, len: 0, kg: 0 },
    cut: [], vol: 0, missing: 0, bars: sp,
  };
  const cut = new Map();
  const add = (pos, d, len, n) => {
    if (!(n > 0) || !(len > 0) || !Number.isFinite(n * len)) return;
    const l = r2(len);
    const key = `${pos}|${d}|${l}`;
    const e = cut.get(key) || cut.set(key, { pos, d, len: l, n: 0, kg: 0 }).get(key);
    e.n += n;
  };
  const c = sp.c / 1000;
  for (const el of els) {
    if (!el || el.skip) continue;
    const g = el.g;
    if (g?.V > 0 && Number.isFinite(g.V)) out.vol += g.V;
    if (type === 'linear') {
      const s = section(el);
      if (!s || !Number.isFinite(s.L + s.b + s.h)) {
        out.missing++;
        continue;
      }
      const Lm = s.L + (2 * ANCHOR_D * sp.D) / 1000;
      if (sp.n > 0 && sp.D > 0) {
        out.main.len += sp.n * Lm;
        add('Tulangan pokok', sp.D, Lm, sp.n);
      }
      if (sp.ds > 0 && sp.s > 0) {
        const count = barsOver(s.L, sp.s);
        const len = 2 * (Math.max(0.02, s.b - 2 * c) + Math.max(0.02, s.h - 2 * c)) + (2 * Math.max(6 * sp.ds, 75)) / 1000;
        out.stir.len += count * len;
        add('Sengkang', sp.ds, len, count);
      }
    } else if (type === 'mesh') {
      if (!(g && g.dx > 0 && g.dz > 0 && Number.isFinite(g.dx + g.dz))) {
        out.missing++;
        continue;
      }
      if (!(sp.s > 0 && sp.D > 0)) continue;
      const wall = kat === 'Dinding beton';
      const A = wall ? Math.max(g.dx, g.dz) : g.dx;
      const B = wall ? (Number.isFinite(g.dy) ? g.dy : 0) : g.dz;
      const k = !wall && g.Ab > 0 ? Math.min(1, g.Ab / (g.dx * g.dz)) : 1;
      const hook = (2 * 10 * sp.D) / 1000;
      const N1 = barsOver(B - 2 * c, sp.s), P1 = Math.max(0.1, A - 2 * c) + hook;
      const N2 = barsOver(A - 2 * c, sp.s), P2 = Math.max(0.1, B - 2 * c) + hook;
      out.mesh.len += k * sp.ly * (N1 * P1 + N2 * P2);
      add('Anyaman arah 1', sp.D, P1, ceilT(k * sp.ly * N1));
      add('Anyaman arah 2', sp.D, P2, ceilT(k * sp.ly * N2));
    }
  }
  out.cut = [...cut.values()].map((e) => ({ ...e, kg: e.n * e.len * wBar(e.d) }))
    .sort((a, b) => (a.pos < b.pos ? -1 : a.pos > b.pos ? 1 : 0) || b.d - a.d || b.len - a.len);
  out.main.kg = out.main.len * wBar(sp.D);
  out.stir.kg = out.stir.len * wBar(sp.ds);
  out.mesh.kg = out.mesh.len * wBar(sp.D);
  return out;
}

/** Whether a mapping line is a reinforcement line (ratio or detail). */
export const isRebarLine = (l) => /^2\.2\.1\.1\.[1-4]$/.test(l?.a || '') && (l.q === 'vol' || String(l.q).startsWith('rb_'));

/**
 * The group's lines with its rebar lines replaced: detail lines for a bar layout, else the
 * ratio lines of the first mapping `initial`. New lines stand where the first rebar line stood.
 */
export function rebarLines(lines, kat, bars, initial = []) {
  const at = Math.max(0, lines.findIndex(isRebarLine));
  const rest = lines.filter((l) => !isRebarLine(l));
  let add;
  if (!bars) add = initial.filter(isRebarLine);
  else {
    const sp = rebarCalc([], kat, bars).bars;
    if (rebarType(kat) === 'linear') {
      add = [{ id: 'rbm', a: rebarCode(kat, sp.D), q: 'rb_main', f: 1, note: `tulangan pokok ${sp.n}D${sp.D}` }];
      if (sp.ds > 0) add.push({ id: 'rbs', a: rebarCode(kat, sp.ds), q: 'rb_stir', f: 1, note: `sengkang Ø${sp.ds}-${sp.s}` });
    } else if (rebarType(kat) === 'mesh') {
      add = [{ id: 'rbx', a: rebarCode(kat, sp.D), q: 'rb_mesh', f: 1, note: `D${sp.D}-${sp.s}, ${sp.ly} lapis, dua arah` }];
    } else add = [];
  }
  return [...rest.slice(0, Math.min(at, rest.length)), ...add, ...rest.slice(Math.min(at, rest.length))];
}

/** Purchase per diameter, ascending: {d, len, kg, bars (12 m, 5 % waste), kgBar}. */
export function rebarBuy(cut) {
  const by = new Map();
  for (const e of cut) {
    const t = by.get(e.d) || by.set(e.d, { d: e.d, len: 0, kg: 0 }).get(e.d);
    t.len += e.n * e.len;
    t.kg += e.kg;
  }
  return [...by.values()].sort((a, b) => a.d - b.d)
    .map((t) => ({ ...t, bars: ceilT((t.len * WASTE) / STOCK_M), kgBar: STOCK_M * wBar(t.d) }));
}

const CUT_HEAD = ['Lantai', 'Pekerjaan', 'Tipe', 'Posisi', 'Diameter (mm)', 'Panjang potong (m)', 'Jumlah batang', 'Panjang total (m)', 'Berat (kg)'];
const BUY_TITLE = 'Rekap belanja per diameter (batang 12 m, sisa potong 5%)';
const BUY_HEAD = ['Diameter (mm)', 'Panjang total (m)', 'Berat (kg)', 'Batang 12 m', 'Berat per batang (kg)'];

/**
 * Rows of the cutting list file for the groups with a detail ([{storey, kat, type, cut}]), with the
 * purchase summary; throws NO_DETAIL when there is none.
 */
export function cutRows(groups) {
  const all = groups.filter((g) => g?.cut?.length);
  if (!all.length) throw new Error(NO_DETAIL);
  const rows = [CUT_HEAD];
  for (const g of all) {
    for (const e of g.cut) rows.push([g.storey, g.kat, g.type, e.pos, e.d, e.len, e.n, r2(e.n * e.len), r2(e.kg)]);
  }
  rows.push([], [BUY_TITLE], BUY_HEAD);
  for (const t of rebarBuy(all.flatMap((g) => g.cut))) rows.push([t.d, r2(t.len), r2(t.kg), t.bars, r2(t.kgBar)]);
  return rows;
}
