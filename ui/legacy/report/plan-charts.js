// The schedule's charts as SVG markup: the bar schedule (Gantt), the S-curve and a bar chart of
// weekly values. Every text from the record passes through `esc`; colours come from the page's
// style variables (theme colours `--rc` and `--ra` inside a report).

import { esc } from '../view/esc.js';
import { curvePts } from '../core/plan/curve.js';
import { dm } from '../core/plan/dates.js';

const f1 = (x) => Math.round(x * 10) / 10;

/** The opening tag of a chart of w × h with its class and accessible label. */
export function svgOpen(w, h, cls, label) {
  return `<svg class="chart ${cls}" viewBox="0 0 ${w} ${h}" width="${w}" height="${h}" role="img" aria-label="${esc(label)}" xmlns="http://www.w3.org/2000/svg" font-family="Arial, sans-serif">`;
}

/** A row label cut to 43 characters and "…" when it is longer than 44. */
export const cut44 = (t) => (t.length > 44 ? `${t.slice(0, 43)}…` : t);

/**
 * The bar schedule (`gantt`) of the item plans `items`: a label column and one column per week,
 * a bar per planned item from the start of its first day to the end of its last.
 */
export function gantt(plan, items) {
  const W = plan.W;
  const L = 250;
  const H0 = 26;
  const RH = 20;
  const cw = (760 - L - 6) / W;
  const h = H0 + RH * items.length + 4;
  const every = Math.max(1, Math.ceil(W / 24));
  let s = svgOpen(760, h, 'gantt', 'Diagram batang jadwal');
  for (let k = 1; k <= W; k++) {
    const x = L + (k - 1) * cw;
    if (k % 2 === 0) s += `<rect class="gt-sh" x="${f1(x)}" y="0" width="${f1(cw)}" height="${h}"/>`;
    if ((k - 1) % every === 0) s += `<text class="gt-wk" x="${f1(x + cw / 2)}" y="20" text-anchor="middle" font-size="9">${k}</text>`;
  }
  s += `<text class="gt-hd" x="4" y="17" font-size="11" font-weight="700">Minggu ke-</text>`;
  items.forEach((it, i) => {
    const y = H0 + i * RH;
    s += `<text class="gt-lb" x="4" y="${y + 14}" font-size="10">${esc(cut44(`${it.o.no} ${it.o.u}`))}</text>`;
    s += `<line class="gt-ln" x1="0" x2="760" y1="${y + RH}" y2="${y + RH}"/>`;
    if (it.s > 0) {
      const x1 = L + plan.pos(it.s) * cw;
      const x2 = L + plan.posE(it.e) * cw;
      s += `<rect class="gt-bar" x="${f1(x1)}" y="${y + 5}" width="${f1(Math.max(2, x2 - x1))}" height="10" rx="2"><title>${esc(`${it.o.no} ${it.o.u}: hari ${it.s}–${it.e}`)}</title></rect>`;
    }
  });
  return `${s}</svg>`;
}

/** The bar schedule in blocks of 30 items with an analysis (`ganttChunks`), one per printed page. */
export function ganttChunks(plan) {
  const items = plan.it.filter((it) => it.o.a);
  const out = [];
  for (let i = 0; i < items.length; i += 30) out.push(gantt(plan, items.slice(i, i + 30)));
  return out;
}

/**
 * The S-curve (`kurvaSvg`) of the calculation `est` and `plan`: { pts, svg } with the weekly
 * points { x cost, p weight %, c cumulative % }. `extra` draws more inside the plot (the realised
 * line of progress monitoring) from the chart's geometry { X(k), Y(pct) }.
 */
export function kurvaSvg(est, plan, extra = null) {
  const pts = curvePts(plan, est.sub);
  const W = plan.W;
  const [w, h, ml, mr, mt, mb] = [720, 300, 44, 12, 12, 40];
  const pw = w - ml - mr;
  const ph = h - mt - mb;
  const X = (k) => ml + (k / W) * pw;
  const Y = (pct) => mt + ph - (pct / 100) * ph;
  let s = svgOpen(w, h, 'kurva', 'Kurva S');
  for (const g of [0, 25, 50, 75, 100]) {
    s += `<line class="ch-grid" x1="${ml}" x2="${w - mr}" y1="${f1(Y(g))}" y2="${f1(Y(g))}"/><text class="ch-ax" x="${ml - 4}" y="${f1(Y(g) + 3)}" text-anchor="end" font-size="9">${g}%</text>`;
  }
  const top = Math.max(1, ...pts.map((x) => x.p));
  const every = Math.max(1, Math.ceil(W / 16));
  pts.forEach((x, i) => {
    const k = i + 1;
    const bh = (x.p / top) * 0.45 * ph;
    s += `<rect class="ks-bar" x="${f1(X(k - 1) + 1)}" y="${f1(mt + ph - bh)}" width="${f1(Math.max(1, pw / W - 2))}" height="${f1(bh)}"/>`;
    if ((k - 1) % every === 0) {
      s += `<text class="ch-ax" x="${f1((X(k - 1) + X(k)) / 2)}" y="${mt + ph + 12}" text-anchor="middle" font-size="9">${k}</text>`;
      if (plan.cal) s += `<text class="ch-ax" x="${f1((X(k - 1) + X(k)) / 2)}" y="${mt + ph + 22}" text-anchor="middle" font-size="7">${esc(dm(plan.wlab(k)[0]))}</text>`;
    }
  });
  const line = [`${X(0)},${Y(0)}`, ...pts.map((x, i) => `${f1(X(i + 1))},${f1(Y(x.c))}`)].join(' ');
  s += `<polyline class="ks-line" fill="none" stroke-width="2.2" points="${line}"/>`;
  if (extra) s += extra({ X, Y });
  s += `<text class="ch-cap" x="${ml + pw / 2}" y="${h - 4}" text-anchor="middle" font-size="10">Minggu ke- (garis: bobot kumulatif, batang: bobot per minggu)</text>`;
  return { pts, svg: `${s}</svg>` };
}

/** A bar chart of `values` (`barsSvg`) with the caption `label`, bars labelled 1, 2, … */
export function barsSvg(values, label) {
  const [w, h, ml, mr, mt, mb] = [720, 200, 36, 10, 14, 36];
  const pw = w - ml - mr;
  const ph = h - mt - mb;
  const max = Math.max(1, ...values);
  const step = Math.max(1, Math.ceil(max / 4));
  const n = Math.max(1, values.length);
  const bw = pw / n;
  const Y = (v) => mt + ph - (v / max) * ph;
  let s = svgOpen(w, h, 'bars', label);
  for (let g = 0; g <= max; g += step) {
    s += `<line class="ch-grid" x1="${ml}" x2="${w - mr}" y1="${f1(Y(g))}" y2="${f1(Y(g))}"/><text class="ch-ax" x="${ml - 4}" y="${f1(Y(g) + 3)}" text-anchor="end" font-size="9">${g}</text>`;
  }
  const every = Math.max(1, Math.ceil(values.length / 16));
  values.forEach((v, i) => {
    const x = ml + i * bw;
    s += `<rect class="bc-bar" x="${f1(x + bw * 0.15)}" y="${f1(Y(v))}" width="${f1(Math.max(1, bw * 0.7))}" height="${f1(mt + ph - Y(v))}"><title>${i + 1}: ${v}</title></rect>`;
    if (i % every === 0) s += `<text class="ch-ax" x="${f1(x + bw / 2)}" y="${mt + ph + 12}" text-anchor="middle" font-size="9">${i + 1}</text>`;
  });
  s += `<text class="ch-cap" x="${ml + pw / 2}" y="${h - 6}" text-anchor="middle" font-size="10">${esc(label)}</text>`;
  return `${s}</svg>`;
}
