// Reinforcement weight from element dimensions: beams and columns with stirrups, slabs, footings
// and a manual total length; bar lengths with hooks and lap splices, weights per kind and diameter.
import { fxd } from '../estimate/num.js';
import { fv, cnt, newEl, floorT, ceilT } from './common.js';

const SPLICE = [['sni', 'Sesuai SNI: kait 12d + lewatan'], ['pct', 'Persentase tambahan (%)']];
const SPLICE_FIELDS = [
  ['lm', 'sni', 'Sambungan & kait', SPLICE],
  ['ld', '40', 'Lewatan (× d), mode SNI'],
  ['bp', '12', 'Panjang batang pabrik (m)'],
  ['lap', '10', 'Tambahan (%), mode persentase'],
];

/** Element types: label and fields [key, default, label, choices]. */
export const BST = Object.freeze({
  balok: {
    label: 'Balok / kolom / sloof / ring balk',
    f: [
      ['L', '', 'Panjang per elemen (m)'], ['b', '15', 'Lebar b (cm)'], ['h', '20', 'Tinggi h (cm)'],
      ['c', '4', 'Selimut (cm) · SNI: 4'], ['nb', '4', 'Jumlah tul. pokok'], ['dp', '10', 'Ø pokok (mm)'],
      ['nb2', '', 'Jumlah tul. tambahan'], ['dp2', '', 'Ø tambahan (mm)'], ['ds', '8', 'Ø sengkang (mm)'],
      ['s', '15', 'Jarak sengkang (cm)'], ...SPLICE_FIELDS,
    ],
  },
  pelat: {
    label: 'Pelat lantai / dak / tangga',
    f: [
      ['Lx', '', 'Panjang Lx (m)'], ['Ly', '', 'Lebar Ly (m)'], ['dx', '10', 'Ø arah x (mm)'], ['sx', '15', 'Jarak arah x (cm)'],
      ['dy', '10', 'Ø arah y (mm)'], ['sy', '15', 'Jarak arah y (cm)'], ['ly', '2', 'Jumlah lapis'], ...SPLICE_FIELDS,
    ],
  },
  fp: {
    label: 'Pondasi telapak (footplat)',
    f: [
      ['P', '100', 'Panjang telapak (cm)'], ['Lb', '100', 'Lebar telapak (cm)'], ['tb', '25', 'Tebal (cm)'],
      ['c', '7,5', 'Selimut (cm) · SNI: 7,5'], ['dx', '12', 'Ø arah x (mm)'], ['sx', '15', 'Jarak arah x (cm)'],
      ['dy', '12', 'Ø arah y (mm)'], ['sy', '15', 'Jarak arah y (cm)'], ['ly', '1', 'Jumlah lapis'],
    ],
  },
  manual: {
    label: 'Panjang total (manual)',
    f: [['pj', '', 'Panjang total (m)'], ['dm', '10', 'Diameter (mm)'], ['lap', '0', 'Sambungan/kait (%)']],
  },
});

/** Bar kinds of the totals, in print order. */
export const BAR_KINDS = ['Tulangan pokok', 'Tulangan tambahan', 'Sengkang', 'Pelat arah x', 'Pelat arah y', 'Footplat', 'Manual'];

/** Weight of a bar in kg per metre (d in mm): π/4 × d² × 7850 kg/m³. */
export const wBesi = (d) => 0.0061654 * d * d;

/** A new element of a type with its defaults. */
export const bsRow = (t) => newEl(BST, t);

/** Installed length of a bar of clear length L (m) and diameter d (mm), with hooks and splices. */
export function barLen(el, L, d) {
  if (el.lm !== 'sni') return L * (1 + fv(el, 'lap') / 100);
  const k = (2 * 12 * d) / 1000;
  const ld = fv(el, 'ld') > 0 ? fv(el, 'ld') : 40;
  const ls = (ld * d) / 1000;
  const B = fv(el, 'bp') > 0 ? fv(el, 'bp') : 12;
  const Lb = L + k;
  const ns = Lb > B && B > ls ? ceilT((Lb - B) / (B - ls)) : 0;
  return Lb + ns * ls;
}

/** Bars at spacing s (cm) over a width w (m): one more than the spaces, none over no width. */
const bars = (w, s) => (w > 0 && s > 0 ? floorT((w * 100) / s) + 1 : 0);

const part = (d, len, lb, kind) => ({ d, len: Math.max(0, len), lb, kind, kg: Math.max(0, len) * wBesi(d) });

/** The parts of an element [{ d, len total m, lb label, kind, kg }] (`bsCalc`). */
export function bsCalc(el) {
  const n = cnt(el);
  const v = (k) => fv(el, k);
  const out = [];
  if (el.t === 'balok') {
    const L = v('L');
    if (!(L > 0)) return out;
    if (v('nb') > 0 && v('dp') > 0) out.push(part(v('dp'), n * v('nb') * barLen(el, L, v('dp')), 'pokok', 0));
    if (v('nb2') > 0 && v('dp2') > 0) out.push(part(v('dp2'), n * v('nb2') * barLen(el, L, v('dp2')), 'pokok tambahan', 1));
    if (v('ds') > 0 && v('s') > 0) {
      const count = bars(L, v('s'));
      const c2 = 2 * v('c');
      const one = Math.max(0, (2 * ((v('b') - c2) + (v('h') - c2))) / 100 + (2 * Math.max(6 * v('ds'), 75)) / 1000);
      out.push(part(v('ds'), n * count * one, `sengkang ${count} bh/elemen × ${fxd(one, 3)} m`, 2));
    }
  } else if (el.t === 'pelat') {
    const layers = Math.max(1, v('ly'));
    const Lx = v('Lx');
    const Ly = v('Ly');
    if (v('dx') > 0 && v('sx') > 0 && Lx > 0) out.push(part(v('dx'), n * layers * bars(Ly, v('sx')) * barLen(el, Lx, v('dx')), 'arah x', 3));
    if (v('dy') > 0 && v('sy') > 0 && Ly > 0) out.push(part(v('dy'), n * layers * bars(Lx, v('sy')) * barLen(el, Ly, v('dy')), 'arah y', 4));
  } else if (el.t === 'fp') {
    const layers = Math.max(1, v('ly'));
    const P = v('P') / 100;
    const Lb = v('Lb') / 100;
    const c = v('c') / 100;
    const bend = 2 * Math.max(0, v('tb') / 100 - 2 * c);
    if (v('dx') > 0) out.push(part(v('dx'), n * layers * bars(Lb, v('sx')) * Math.max(0, P - 2 * c + bend), 'footplat arah x', 5));
    if (v('dy') > 0) out.push(part(v('dy'), n * layers * bars(P, v('sy')) * Math.max(0, Lb - 2 * c + bend), 'footplat arah y', 5));
  } else if (el.t === 'manual') {
    if (v('dm') > 0) out.push(part(v('dm'), n * Math.max(0, v('pj')) * (1 + v('lap') / 100), 'manual', 6));
  }
  return out;
}

/** The weight of an element in kg. */
export const bsKg = (el) => bsCalc(el).reduce((s, p) => s + p.kg, 0);

/**
 * Totals by bar kind and diameter over elements (`bsGroup`): [{ kind name, d, len, kg }] in kind
 * order, then by diameter; with `byD` only by diameter.
 */
export function bsGroup(els, byD = false) {
  const m = new Map();
  for (const el of els) {
    for (const p of bsCalc(el)) {
      const key = byD ? `${p.d}` : `${p.kind}|${p.d}`;
      const g = m.get(key) || { kind: byD ? '' : BAR_KINDS[p.kind], k: byD ? 0 : p.kind, d: p.d, len: 0, kg: 0 };
      g.len += p.len;
      g.kg += p.kg;
      m.set(key, g);
    }
  }
  return [...m.values()].sort((a, b) => a.k - b.k || a.d - b.d);
}
