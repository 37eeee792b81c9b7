// Formwork area from element dimensions: ground beams, beams, square and round columns, slabs,
// canopies, footings, walls, stairs, and openings that subtract their area.
import { fq } from '../estimate/num.js';
import { fv, cnt, newEl } from './common.js';

/** Element types: label and fields [key, default, label, choices]. */
export const BKT = Object.freeze({
  sl: {
    label: 'Sloof',
    f: [['L', '', 'Panjang total (m)'], ['h', '20', 'Tinggi sloof (cm)'], ['b', '15', 'Lebar sloof (cm)'],
      ['bw', '', 'Bekisting bawah', [['', 'Tidak (di atas lantai kerja)'], ['1', 'Ya']]]],
  },
  bl: {
    label: 'Balok / ring balk (2 sisi + bawah)',
    f: [['L', '', 'Panjang total (m)'], ['b', '15', 'Lebar balok (cm)'], ['h', '25', 'Tinggi balok (cm)'], ['tp', '0', 'Tebal pelat menempel (cm)']],
  },
  ko: { label: 'Kolom persegi (4 sisi)', f: [['L', '', 'Tinggi per kolom (m)'], ['b', '15', 'Lebar b (cm)'], ['h', '15', 'Lebar h (cm)']] },
  kb: { label: 'Kolom bulat', f: [['L', '', 'Tinggi per kolom (m)'], ['dk', '30', 'Diameter kolom (cm)']] },
  pl: {
    label: 'Pelat lantai / dak (bawah + tepi)',
    f: [['Lx', '', 'Panjang (m)'], ['Ly', '', 'Lebar (m)'], ['tb', '12', 'Tebal pelat (cm)'], ['kl', '', 'Panjang tepi (m), kosong = keliling']],
  },
  kn: { label: 'Kanopi / luifel beton', f: [['L', '', 'Panjang (m)'], ['W', '', 'Lebar / tonjolan (m)'], ['tb', '10', 'Tebal (cm)']] },
  fp: { label: 'Pondasi telapak / footplat (keliling)', f: [['p', '100', 'Panjang (cm)'], ['l', '100', 'Lebar (cm)'], ['tb', '25', 'Tebal (cm)']] },
  dn: { label: 'Dinding beton (2 sisi)', f: [['L', '', 'Panjang (m)'], ['H', '', 'Tinggi (m)']] },
  tg: {
    label: 'Tangga (bawah pelat + anak tangga)',
    f: [['lb', '1', 'Lebar tangga (m)'], ['pm', '', 'Panjang miring pelat (m)'], ['na', '', 'Jumlah anak tangga'],
      ['op', '18', 'Tinggi optrede (cm)'], ['at', '25', 'Lebar antrede (cm)'], ['ts', '12', 'Tebal pelat tangga (cm)'],
      ['ss', '2', 'Sisi samping terbuka', [['0', '0 (diapit dinding)'], ['1', '1 sisi'], ['2', '2 sisi']]]],
  },
  pg: { label: 'Pengurang (lubang/bukaan)', f: [['A', '', 'Luas lubang per buah (m²)']] },
});

/** A new element of a type with its defaults. */
export const bkRow = (t) => newEl(BKT, t);

/** The first element of a formwork calculation, by the analysis name. */
export function bkFirst(name) {
  const s = String(name ?? '').toLowerCase();
  const hit = [[/sloof/, 'sl'], [/kolom/, 'ko'], [/balok/, 'bl'], [/plat|pelat/, 'pl'], [/telapak|[fp]ondasi/, 'fp'], [/dinding|shearwall/, 'dn'], [/tangga/, 'tg']]
    .find(([re]) => re.test(s));
  return hit ? hit[1] : 'bl';
}

const q = (x) => fq(Math.round(x * 1000) / 1000);

/**
 * Formwork area of an element: { v m², ex explanation } (`bkCalc`). A face is never negative; an
 * opening subtracts (a negative `v`).
 */
export function bkCalc(el) {
  const n = cnt(el);
  const v = (k) => fv(el, k);
  const face = (a, ex) => ({ v: Math.max(0, n * a), ex });
  switch (el.t) {
    case 'sl': {
      const bw = String(el.bw ?? '') === '1';
      return face((v('L') * (bw ? 2 * v('h') + v('b') : 2 * v('h'))) / 100, `${q(v('L'))} m × (${bw ? `2 × ${q(v('h'))} + ${q(v('b'))}` : `2 × ${q(v('h'))}`}) cm`);
    }
    case 'bl': {
      const hh = Math.max(0, v('h') - v('tp'));
      return face((v('L') * (2 * hh + v('b'))) / 100, `${q(v('L'))} m × (2 × ${q(hh)} + ${q(v('b'))}) cm`);
    }
    case 'ko':
      return face((v('L') * 2 * (v('b') + v('h'))) / 100, `${q(v('L'))} m × 2 × (${q(v('b'))} + ${q(v('h'))}) cm`);
    case 'kb':
      return face((v('L') * Math.PI * v('dk')) / 100, `${q(v('L'))} m × π × ${q(v('dk'))} cm`);
    case 'pl': {
      const edge = v('kl') > 0 ? v('kl') : 2 * (v('Lx') + v('Ly'));
      return face(v('Lx') * v('Ly') + (edge * v('tb')) / 100, `${q(v('Lx'))} × ${q(v('Ly'))} m + tepi ${q(edge)} m × ${q(v('tb'))} cm`);
    }
    case 'kn':
      return face(v('L') * v('W') + ((v('L') + 2 * v('W')) * v('tb')) / 100, `${q(v('L'))} × ${q(v('W'))} m + tepi ${q(v('L') + 2 * v('W'))} m × ${q(v('tb'))} cm`);
    case 'fp':
      return face(((2 * (v('p') + v('l'))) / 100) * (v('tb') / 100), `keliling ${q((2 * (v('p') + v('l'))) / 100)} m × ${q(v('tb'))} cm`);
    case 'dn':
      return face(2 * v('L') * v('H'), `2 sisi × ${q(v('L'))} × ${q(v('H'))} m`);
    case 'tg': {
      const ss = v('ss');
      const sides = ss > 0 ? ss * ((v('pm') * v('ts')) / 100 + (v('na') * v('at') * v('op')) / 20000) : 0;
      return face(v('lb') * v('pm') + (v('na') * v('lb') * v('op')) / 100 + sides,
        `${q(v('lb'))} × ${q(v('pm'))} m + ${q(v('na'))} anak tangga × ${q(v('op'))} cm${sides > 0 ? ` + samping ${q(sides)} m²` : ''}`);
    }
    case 'pg':
      return { v: -n * Math.max(0, v('A')), ex: `${q(n)} × ${q(Math.max(0, v('A')))} m² (dikurangkan)` };
    default:
      return { v: 0, ex: '' };
  }
}
