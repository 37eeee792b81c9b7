// Sketches of calculator elements as SVG: the cross-section of a beam with its bars, the elevation
// of a frame or leaf, a truss with its members, and the formwork faces of each formwork type.
// Every text goes through `esc`.

import { fq } from '../../core/estimate/num.js';
import { fv } from '../../core/calculators/common.js';
import { kkGeo, KKT } from '../../core/calculators/paint.js';
import { esc } from '../esc.js';

const PLAN = '#1f5f9e';
const ACC = '#2e8b57';
const ORANGE = '#e07b00';

const svg = (w, h, body, label) => `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${w} ${h}" width="${w}" height="${h}" role="img" aria-label="${esc(label)}">${body}</svg>`;
const text = (x, y, t, extra = '') => `<text x="${x}" y="${y}" font-size="10" ${extra}>${esc(t)}</text>`;
const line = (x1, y1, x2, y2, c, w = 2) => `<line x1="${x1.toFixed(1)}" y1="${y1.toFixed(1)}" x2="${x2.toFixed(1)}" y2="${y2.toFixed(1)}" stroke="${c}" stroke-width="${w}"/>`;
const rect = (x, y, w, h, extra) => `<rect x="${x.toFixed(1)}" y="${y.toFixed(1)}" width="${Math.max(0, w).toFixed(1)}" height="${Math.max(0, h).toFixed(1)}" ${extra}/>`;
const dot = (x, y, r, c) => `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="${r}" fill="${c}"/>`;

/** A beam or column cross-section: the section scaled to 150 units, cover, bars and the legend. */
export function bsSvg(el) {
  if (el.t !== 'balok') return '';
  const b = Math.max(1, fv(el, 'b'));
  const h = Math.max(1, fv(el, 'h'));
  const c = Math.max(0, fv(el, 'c'));
  const k = 150 / Math.max(b, h);
  const W = b * k;
  const H = h * k;
  const x0 = 20;
  const y0 = 24;
  const cv = Math.min(c * k, W / 2 - 2, H / 2 - 2);
  let out = rect(x0, y0, W, H, `fill="#ddd" stroke="${PLAN}" stroke-width="2"`);
  out += rect(x0 + cv, y0 + cv, W - 2 * cv, H - 2 * cv, `fill="none" stroke="${ACC}" stroke-width="1.5"`);
  const nb = Math.max(0, Math.round(fv(el, 'nb')));
  const top = Math.ceil(nb / 2);
  const row = (n, y) => {
    for (let i = 0; i < n; i++) {
      const x = n === 1 ? x0 + W / 2 : x0 + cv + 4 + ((W - 2 * cv - 8) * i) / (n - 1);
      out += dot(x, y, 3.5, '#333');
    }
  };
  row(top, y0 + cv + 4);
  row(nb - top, y0 + H - cv - 4);
  const n2 = Math.max(0, Math.round(fv(el, 'nb2')));
  for (let i = 0; i < n2; i++) {
    const y = y0 + cv + ((H - 2 * cv) * (i + 1)) / (n2 + 1);
    out += dot(i % 2 ? x0 + W - cv - 4 : x0 + cv + 4, y, 3, '#a33');
  }
  const legend = [`pokok ${nb} Ø${fq(fv(el, 'dp'))}`];
  if (n2 > 0) legend.push(`tambahan ${n2} Ø${fq(fv(el, 'dp2'))}`);
  if (fv(el, 'ds') > 0) legend.push(`sengkang Ø${fq(fv(el, 'ds'))}-${fq(fv(el, 's'))} cm`);
  const title = `${fq(b)} × ${fq(h)} cm`;
  const lx = x0 + W + 16;
  out += text(x0, 14, title, 'font-weight="bold"') + legend.map((t, i) => text(lx, y0 + 12 + i * 14, t)).join('');
  return svg(Math.max(300, lx + 150), Math.max(H, legend.length * 14) + 40, out, title);
}

/** A frame, a leaf or a truss; nothing for the members measured by length. */
export function csSvg(el) {
  if (el.t === 'kk') return trussSvg(el);
  if (!['kp', 'kj', 'dp'].includes(el.t)) return '';
  const Wm = Math.max(0.1, fv(el, 'W'));
  const Hm = Math.max(0.1, fv(el, 'H'));
  const k = 160 / Math.max(Wm, Hm);
  const W = Wm * k;
  const H = Hm * k;
  const x0 = 40;
  const y0 = 16;
  const pb = Math.max(3, Math.min(10, (fv(el, 'b') / 100) * k));
  let out = '';
  if (el.t === 'dp') {
    out += rect(x0, y0, W, H, `fill="#f3e3c8" stroke="${PLAN}" stroke-width="2"`);
    out += rect(x0 + W * 0.15, y0 + H * 0.08, W * 0.7, H * 0.36, `fill="none" stroke="${ACC}"`);
    out += rect(x0 + W * 0.15, y0 + H * 0.54, W * 0.7, H * 0.36, `fill="none" stroke="${ACC}"`);
  } else {
    const open = el.t === 'kp' && !(fv(el, 'ab') > 0);
    const f = `fill="#c9a36b" stroke="${PLAN}"`;
    out += rect(x0, y0, pb, H, f) + rect(x0 + W - pb, y0, pb, H, f) + rect(x0, y0, W, pb, f);
    if (!open) out += rect(x0, y0 + H - pb, W, pb, f);
    const tg = el.t === 'kj' ? Math.max(0, Math.round(fv(el, 'tg'))) : 0;
    for (let i = 1; i <= tg; i++) out += rect(x0 + (W * i) / (tg + 1) - pb / 2, y0, pb, H, f);
  }
  out += text(x0, y0 + H + 14, `L = ${fq(Wm)} m`) + text(4, y0 + H / 2, `T = ${fq(Hm)} m`);
  if (el.t !== 'dp') out += text(x0 + W + 8, y0 + 12, `profil ${fq(fv(el, 'b'))}/${fq(fv(el, 'h'))} cm`);
  return svg(x0 + W + 120, H + 40, out, `${fq(Wm)} × ${fq(Hm)} m`);
}

const TRUSS_COLOUR = { r: PLAN, v: ACC, d: ORANGE };

function trussSvg(el) {
  const g = kkGeo(el);
  const span = g.L + 2 * g.o || 1;
  const k = 300 / span;
  const top = g.H;
  const x = (v) => 10 + (v + g.o) * k;
  const y = (v) => 20 + (top - v) * k;
  let out = '';
  for (const m of g.members) for (const s of m.segs) out += line(x(s.x1), y(s.y1), x(s.x2), y(s.y2), TRUSS_COLOUR[m.kind]);
  const h = (top + g.o * g.t) * k + 60;
  out += text(10, h - 24, `bentang ${fq(g.L)} m · ${fq(g.a)}° · ${KKT[g.tp]}`);
  out += text(10, h - 10, 'biru = kaki dan balok tarik · hijau = batang tegak · oranye = diagonal/skoor');
  return svg(320, h, out, `Kuda-kuda bentang ${fq(g.L)} m`);
}

// Per formwork type: which faces, and the outline drawn [x, y, w, h] with the formwork edges.
const FACES = {
  sl: (el) => (String(el.bw ?? '') === '1' ? '2 sisi + bawah' : '2 sisi (tanpa bawah)'),
  bl: () => '2 sisi + bawah',
  ko: () => '4 sisi',
  kb: () => 'keliling',
  pl: () => 'bawah + tepi',
  kn: () => 'bawah + tepi',
  fp: () => 'keliling tepi',
  dn: () => '2 sisi',
  tg: () => 'bawah pelat + anak tangga',
  pg: () => 'lubang dikurangkan',
};

/** A schematic section of a formwork element with its formwork faces in orange. */
export function bkSvg(el) {
  if (!FACES[el.t]) return '';
  let out = '';
  const conc = 'fill="#ccc" stroke="#777"';
  const o = (x1, y1, x2, y2) => line(x1, y1, x2, y2, ORANGE, 4);
  switch (el.t) {
    case 'sl':
    case 'bl':
      out += rect(90, 20, 60, 80, conc) + o(88, 20, 88, 102) + o(152, 20, 152, 102);
      if (el.t === 'bl' || String(el.bw ?? '') === '1') out += o(88, 102, 152, 102);
      if (el.t === 'bl') out += rect(20, 20, 200, 14, 'fill="#bbb"');
      break;
    case 'ko':
      out += rect(90, 20, 70, 70, conc) + o(88, 18, 162, 18) + o(88, 92, 162, 92) + o(88, 18, 88, 92) + o(162, 18, 162, 92);
      break;
    case 'kb':
      out += `<circle cx="125" cy="60" r="40" fill="#ccc" stroke="${ORANGE}" stroke-width="4"/>`;
      break;
    case 'pl':
    case 'kn':
      out += rect(20, 40, 200, 20, conc) + o(20, 62, 220, 62) + o(18, 40, 18, 62) + o(222, 40, 222, 62);
      break;
    case 'fp':
      out += rect(60, 50, 120, 40, conc) + o(58, 50, 58, 90) + o(182, 50, 182, 90) + rect(110, 10, 20, 40, conc);
      break;
    case 'dn':
      out += rect(110, 10, 20, 100, conc) + o(108, 10, 108, 110) + o(132, 10, 132, 110);
      break;
    case 'tg': {
      let p = 'M20 110';
      for (let i = 0; i < 5; i++) p += ` h30 v-18`;
      out += `<path d="${p} L170 110 Z" fill="#ccc" stroke="#777"/>` + o(20, 112, 170, 112);
      for (let i = 0; i < 5; i++) out += o(50 + i * 30, 110 - i * 18, 50 + i * 30, 92 - i * 18);
      break;
    }
    default:
      out += rect(40, 20, 160, 80, conc) + rect(100, 45, 40, 30, `fill="#fff" stroke="${ORANGE}" stroke-dasharray="4 3" stroke-width="2"`);
  }
  out += text(10, 135, `oranye = permukaan bekisting · ${FACES[el.t](el)}`);
  return svg(260, 145, out, FACES[el.t](el));
}
