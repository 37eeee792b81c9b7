// Painted area of timber: frames, leaves, trusses from their geometry, purlins, battens from the
// roof area, fascia boards, ceiling frames and other members. Area = member length × painted
// perimeter of the profile.
import { fq } from '../estimate/num.js';
import { fv, cnt, newEl } from './common.js';

const SIDES = [['3', '3 sisi (1 sisi menempel dinding)'], ['4', '4 sisi (keliling penuh)']];
const PROFILE = [['b', '8', 'Lebar profil (cm)'], ['h', '12', 'Tinggi profil (cm)']];

/** Truss types. */
export const KKT = Object.freeze({
  k: 'Papan sederhana (makelar + 2 skoor)',
  h: 'Rangka Howe (n panel)',
  p: 'Rangka Pratt (n panel)',
});

/** Element types: label and fields [key, default, label, choices]. */
export const CTY = Object.freeze({
  kp: {
    label: 'Kusen pintu',
    f: [['W', '0,9', 'Lebar kusen (m)'], ['H', '2,1', 'Tinggi kusen (m)'], ['b', '6', 'Lebar tampak profil (cm)'],
      ['h', '12', 'Tebal profil (cm)'], ['ab', '', 'Ambang bawah (isi 1 jika ada)'], ['sd', '3', 'Sisi dicat', SIDES]],
  },
  kj: {
    label: 'Kusen jendela',
    f: [['W', '1,2', 'Lebar kusen (m)'], ['H', '1,2', 'Tinggi kusen (m)'], ['b', '6', 'Lebar tampak profil (cm)'],
      ['h', '12', 'Tebal profil (cm)'], ['tg', '0', 'Jumlah tiang tengah'], ['sd', '3', 'Sisi dicat', SIDES]],
  },
  dp: {
    label: 'Daun pintu / jendela',
    f: [['W', '0,8', 'Lebar daun (m)'], ['H', '2', 'Tinggi daun (m)'], ['sk', '2', 'Jumlah sisi dicat'], ['td', '3,5', 'Tebal daun (cm), untuk tepi']],
  },
  kk: {
    label: 'Kuda-kuda kayu',
    f: [['tp', 'k', 'Tipe kuda-kuda', Object.entries(KKT)], ['np', '4', 'Jumlah panel (Howe/Pratt, genap)'], ['L', '7', 'Bentang (m)'],
      ['a', '30', 'Kemiringan atap (°)'], ['o', '0,6', 'Tritisan per sisi (m)'], ['b', '8', 'Lebar profil (cm)'], ['h', '12', 'Tinggi profil (cm)'],
      ['bx', '', 'Batang tambahan (m)'], ['ext', '5', 'Tambahan sambungan/klos (%)']],
  },
  gd: { label: 'Gording / nok / balok', f: [['P', '', 'Panjang per batang (m)'], ...PROFILE] },
  rg: {
    label: 'Reng / kaso (dari luas atap)',
    f: [['A', '', 'Luas bidang atap (m²)'], ['s', '30', 'Jarak reng/kaso (cm)'], ['b', '2', 'Lebar profil (cm)'], ['h', '3', 'Tinggi profil (cm)']],
  },
  ls: { label: 'Lisplank / papan list', f: [['P', '', 'Panjang total (m)'], ['h', '20', 'Lebar papan (cm)'], ['b', '3', 'Tebal papan (cm)']] },
  rp: {
    label: 'Rangka plafon kayu',
    f: [['A', '', 'Luas plafon (m²)'], ['sx', '60', 'Jarak rangka arah x (cm)'], ['sy', '60', 'Jarak rangka arah y (cm)'],
      ['b', '5', 'Lebar profil (cm)'], ['h', '7', 'Tinggi profil (cm)']],
  },
  bl: { label: 'Batang lain', f: [['P', '', 'Panjang per batang (m)'], ['b', '5', 'Lebar profil (cm)'], ['h', '7', 'Tinggi profil (cm)']] },
});

/** A new element of a type with its defaults. */
export const csRow = (t) => newEl(CTY, t);

const seg = (x1, y1, x2, y2) => ({ x1, y1, x2, y2, len: Math.hypot(x2 - x1, y2 - y1) });
const member = (n, kind, segs) => ({ n, kind, segs, len: segs.reduce((s, g) => s + g.len, 0) });

/** The panels of a Howe or Pratt truss: the typed number, 4 when empty or 0, at least 2, even. */
export function panels(el) {
  const raw = fv(el, 'np');
  let n = Math.max(2, Math.round(raw > 0 ? raw : 4));
  if (n % 2) n += 1;
  return n;
}

/**
 * Truss geometry (`kkGeo`): span L, pitch α, rise H and the members [{ n name, kind "r" rafters
 * and tie, "v" verticals, "d" diagonals, segs, len }]. Panel sides are decided by joint index.
 */
export function kkGeo(el) {
  const L = Math.max(0, fv(el, 'L'));
  const a = fv(el, 'a') || 30;
  const t = Math.tan((a * Math.PI) / 180);
  const H = (L / 2) * t;
  const o = Math.max(0, fv(el, 'o'));
  const ms = [
    member('Kaki kuda-kuda (2 batang, termasuk tritisan)', 'r', [seg(-o, -o * t, L / 2, H), seg(L / 2, H, L + o, -o * t)]),
    member('Balok tarik', 'r', [seg(0, 0, L, 0)]),
  ];
  const tp = KKT[el.tp] ? el.tp : 'k';
  if (tp === 'k') {
    ms.push(member('Tiang makelar', 'v', [seg(L / 2, 0, L / 2, H)]));
    ms.push(member('Skoor (2 batang)', 'd', [seg(L / 2, 0, L / 4, H / 2), seg(L / 2, 0, (3 * L) / 4, H / 2)]));
  } else {
    const n = panels(el);
    const x = (k) => (k * L) / n;
    const y = (k) => ((Math.min(k, n - k) * L) / n) * t;
    const vs = [];
    for (let k = 1; k < n; k++) vs.push(seg(x(k), 0, x(k), y(k)));
    const ds = [];
    for (let k = 0; k < n; k++) {
      const left = 2 * (k + 1) <= n;
      if (left && k > 0) ds.push(tp === 'h' ? seg(x(k), 0, x(k + 1), y(k + 1)) : seg(x(k), y(k), x(k + 1), 0));
      if (!left && k < n - 1) ds.push(tp === 'h' ? seg(x(k + 1), 0, x(k), y(k)) : seg(x(k + 1), y(k + 1), x(k), 0));
    }
    ms.push(member(`Batang tegak (${vs.length})`, 'v', vs));
    ms.push(member(`Batang diagonal (${ds.length})`, 'd', ds));
  }
  return { L, a, t, H, o, tp, members: ms };
}

const f2 = (x) => fq(Math.round(x * 1000) / 1000);
const profile = (el) => (2 * fv(el, 'b') + 2 * fv(el, 'h')) / 100;
const framePer = (el) => (fv(el, 'sd') === 4 ? profile(el) : (2 * fv(el, 'b') + fv(el, 'h')) / 100);

/** Painted area of an element: { v m², ex explanation } (`csCalc`). */
export function csCalc(el) {
  const n = cnt(el);
  const v = (k) => fv(el, k);
  const byLen = (len, per, ex) => ({ v: Math.max(0, n * len * per), ex });
  switch (el.t) {
    case 'kp': {
      const len = 2 * v('H') + v('W') + (v('ab') > 0 ? v('W') : 0);
      return byLen(len, framePer(el), `${f2(len)} m × keliling cat ${f2(framePer(el))} m`);
    }
    case 'kj': {
      const len = 2 * v('H') + 2 * v('W') + Math.max(0, v('tg')) * v('H');
      return byLen(len, framePer(el), `${f2(len)} m × keliling cat ${f2(framePer(el))} m`);
    }
    case 'dp': {
      const edges = v('td') > 0 ? (2 * (v('W') + v('H')) * v('td')) / 100 : 0;
      const sk = Math.max(1, v('sk'));
      const ex = `${f2(v('W'))} × ${f2(v('H'))} m × ${f2(sk)} sisi${edges > 0 ? ` + tepi keliling ${f2(edges)} m²` : ''}`;
      return { v: Math.max(0, n * (v('W') * v('H') * sk + edges)), ex };
    }
    case 'kk': {
      const g = kkGeo(el);
      const bx = Math.max(0, v('bx'));
      const len = (g.members.reduce((s, m) => s + m.len, 0) + bx) * (1 + v('ext') / 100);
      const names = g.members.map((m) => `${m.n.replace(/\s*\([^)]*\)/g, '')} ${f2(m.len)}`).join(' + ');
      return byLen(len, profile(el), `${names}${bx > 0 ? ` + tambahan ${f2(bx)}` : ''} m`);
    }
    case 'rg': {
      const len = v('s') ? v('A') / (v('s') / 100) : 0;
      return byLen(len, profile(el), `${f2(len)} m (luas atap ÷ jarak)`);
    }
    case 'ls': {
      const per = (2 * v('h') + v('b')) / 100;
      return byLen(v('P'), per, `${f2(v('P'))} m × (2 muka + tepi bawah) ${f2(per)} m`);
    }
    case 'rp': {
      const len = (v('sx') ? v('A') / (v('sx') / 100) : 0) + (v('sy') ? v('A') / (v('sy') / 100) : 0);
      return byLen(len, profile(el), `${f2(len)} m rangka dua arah`);
    }
    case 'gd':
    case 'bl':
      return byLen(v('P'), profile(el), `${f2(v('P'))} m × keliling ${f2(profile(el))} m`);
    default:
      return { v: 0, ex: '' };
  }
}
