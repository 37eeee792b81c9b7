// The time schedule: the printed weekly-weight sheet of every item with one S-curve drawn over
// all its pages, as one SVG drawing per page.

import { esc } from '../view/esc.js';
import { fxd } from '../core/estimate/num.js';
import { themeOf } from '../core/report/cover.js';
import { curvePts } from '../core/plan/curve.js';
import { BLN, BLNL } from '../core/plan/dates.js';
import { tsRows, tsPages, curveScale, rowH, weekShares } from '../core/plan/ts-layout.js';

const WIDTH = 1120;
const X_NO = 0;
const X_U = 32;
const X_BO = 332;
const X_WK = 386;
const WK_W = 694;
const FOOT_H = 14;
const LEGEND_H = 20;
const RED = '#c0392b';
const f1 = (x) => Math.round(x * 10) / 10;

const ymdParts = (iso) => iso.split('-').map(Number);

// The header band: column titles, and with a calendar the months over the weeks.
function header(plan, th, cw, H) {
  const W = plan.W;
  let s = `<rect x="0" y="0" width="${X_WK + WK_W}" height="${H}" fill="${th.c}"/>`;
  const title = (x, w, t) => `<text x="${f1(x + w / 2)}" y="${f1(H / 2 + 3)}" text-anchor="middle" font-size="9" font-weight="700" fill="#fff">${t}</text>`;
  s += title(X_NO, 32, 'No') + title(X_U, 300, 'Uraian pekerjaan') + title(X_BO, 54, 'Bobot (%)');
  const wy = plan.cal ? 18 : 0;
  if (plan.cal) {
    let k = 1;
    while (k <= W) {
      const [y, m] = ymdParts(plan.wlab(k)[0]);
      let e = k;
      while (e < W && ymdParts(plan.wlab(e + 1)[0])[1] === m) e++;
      const x = X_WK + (k - 1) * cw;
      const w = (e - k + 1) * cw;
      const label = w > 34 ? `${BLNL[m - 1]} ${y}` : BLN[m - 1];
      s += `<line x1="${f1(x)}" x2="${f1(x)}" y1="0" y2="${wy}" stroke="#fff" stroke-opacity="0.5"/><text x="${f1(x + w / 2)}" y="12" text-anchor="middle" font-size="8" fill="#fff">${esc(label)}</text>`;
      k = e + 1;
    }
    s += `<line x1="${X_WK}" x2="${X_WK + WK_W}" y1="${wy}" y2="${wy}" stroke="#fff" stroke-opacity="0.5"/>`;
  }
  for (let k = 1; k <= W; k++) {
    const x = X_WK + (k - 1) * cw;
    s += `<line x1="${f1(x)}" x2="${f1(x)}" y1="${wy}" y2="${H}" stroke="#fff" stroke-opacity="0.5"/>`;
    s += `<text x="${f1(x + cw / 2)}" y="${wy + 13}" text-anchor="middle" font-size="8" font-weight="700" fill="#fff">${k}</text>`;
    if (plan.cal) {
      const [a, b] = plan.wlab(k);
      const days = `${ymdParts(a)[2]}${cw >= 30 ? `–${ymdParts(b)[2]}` : ''}`;
      s += `<text x="${f1(x + cw / 2)}" y="${wy + 26}" text-anchor="middle" font-size="7" fill="#fff">${days}</text>`;
    }
  }
  return s;
}

function bodyRow(plan, th, cw, r, y, fmt) {
  const h = rowH(r);
  let s = `<line x1="0" x2="${X_WK + WK_W}" y1="${y + h}" y2="${y + h}" stroke="#ccc" stroke-width="0.5"/>`;
  if (r.head) {
    return `${s}<rect x="0" y="${y}" width="${X_WK + WK_W}" height="${h}" fill="${th.c}" fill-opacity="0.08"/><text x="${X_U + 4}" y="${y + 11}" font-size="8.5" font-weight="700">${esc(r.head)}</text>`;
  }
  s += `<text x="${X_NO + 16}" y="${y + 11}" text-anchor="middle" font-size="8">${r.o.k}</text>`;
  r.lines.forEach((l, i) => {
    s += `<text x="${X_U + 4}" y="${y + 11 + 11 * i}" font-size="8">${esc(l)}</text>`;
  });
  s += `<text x="${X_BO + 50}" y="${y + 11}" text-anchor="end" font-size="8">${fxd(r.bo, 2)}</text>`;
  for (const [k, w] of weekShares(plan, r.it, r.bo)) {
    const x = X_WK + (k - 1) * cw;
    s += `<rect x="${f1(x + 0.5)}" y="${y + 1}" width="${f1(Math.max(0.5, cw - 1))}" height="${h - 2}" fill="${th.c}" fill-opacity="0.14"/>`;
    s += `<rect x="${f1(x + 0.5)}" y="${f1(y + h - 3.5)}" width="${f1(Math.max(0.5, cw - 1))}" height="2.5" fill="${th.c}"/>`;
    if (cw >= 28) s += `<text x="${f1(x + cw / 2)}" y="${y + 10}" text-anchor="middle" font-size="7">${fmt(w)}</text>`;
  }
  return s;
}

// The footer rows of the last page and the legend.
function footer(plan, th, cw, pts, real, y, fmt) {
  const lines = [
    ['Bobot rencana per minggu (%)', pts.map((x) => fmt(x.p))],
    ['Bobot rencana kumulatif (%)', pts.map((x) => fmt(x.c))],
    ['Bobot realisasi kumulatif (%)', pts.map((_, i) => (real && i < real.length ? fmt(real[i]) : ''))],
  ];
  if (real) {
    lines.push(['Deviasi (%)', pts.map((x, i) => {
      if (i >= real.length) return '';
      const d = real[i] - x.c;
      return { t: `${d > 0 ? '+' : ''}${fmt(d)}`, bad: d < -0.005 };
    })]);
  }
  let s = '';
  lines.forEach(([label, cells], li) => {
    const yy = y + li * FOOT_H;
    s += `<rect x="0" y="${yy}" width="${X_WK + WK_W}" height="${FOOT_H}" fill="${th.c}" fill-opacity="${li % 2 ? 0.04 : 0.1}"/>`;
    s += `<text x="${X_BO + 50}" y="${yy + 10}" text-anchor="end" font-size="8" font-weight="700">${esc(label)}</text>`;
    cells.forEach((c, i) => {
      const t = typeof c === 'object' ? c.t : c;
      if (!t) return;
      const fill = typeof c === 'object' && c.bad ? ` fill="${RED}"` : '';
      s += `<text x="${f1(X_WK + i * cw + cw / 2)}" y="${yy + 10}" text-anchor="middle" font-size="${cw < 26 ? 6 : 7}"${fill}>${t}</text>`;
    });
  });
  const ly = y + lines.length * FOOT_H + 13;
  s += `<line x1="${X_U}" x2="${X_U + 24}" y1="${ly - 3}" y2="${ly - 3}" stroke="${th.a}" stroke-width="2.6"/><text x="${X_U + 30}" y="${ly}" font-size="8">Kurva S rencana (kumulatif)</text>`;
  let lx = X_U + 180;
  if (real) {
    s += `<line x1="${lx}" x2="${lx + 24}" y1="${ly - 3}" y2="${ly - 3}" stroke="${RED}" stroke-width="2" stroke-dasharray="6 4"/><text x="${lx + 30}" y="${ly}" font-size="8">Realisasi</text>`;
    lx += 100;
  }
  s += `<rect x="${lx}" y="${ly - 8}" width="24" height="9" fill="${th.c}" fill-opacity="0.14"/><rect x="${lx}" y="${ly - 1.5}" width="24" height="2.5" fill="${th.c}"/><text x="${lx + 30}" y="${ly}" font-size="8">Jadwal pelaksanaan pekerjaan (angka = bobot per minggu)</text>`;
  return s;
}

/**
 * The time schedule (`tsSvg`) of the calculation `est` and its `plan`: one SVG per page. `real`
 * is the realised cumulative weight per reported week (or null); `set` the project settings
 * (theme `cvt`, orientation `ori`).
 */
export function tsSvg(est, plan, real = null, set = {}) {
  const th = themeOf(set);
  const W = plan.W;
  const cw = WK_W / W;
  const fmt = (x) => fxd(x, cw < 26 ? 1 : 2);
  const pts = curvePts(plan, est.sub);
  const pages = tsPages(tsRows(est, plan), set.ori);
  const scale = curveScale(pages);
  const H = plan.cal ? 52 : 34;
  const many = pages.length > 1;
  const X = (k) => X_WK + k * cw;
  return pages.map((rows, p) => {
    const last = p === pages.length - 1;
    const bodyH = scale.heights[p];
    const footH = last ? (real ? 4 : 3) * FOOT_H + LEGEND_H : 0;
    const h = H + bodyH + footH + 2;
    const yOf = (pct) => H + scale.at(p)(pct);
    let s = `<svg class="ts" viewBox="0 0 ${WIDTH} ${f1(h)}" width="${WIDTH}" height="${f1(h)}" role="img" aria-label="Time schedule dan kurva S, halaman ${p + 1}" xmlns="http://www.w3.org/2000/svg" font-family="Arial, sans-serif">`;
    s += `<defs><clipPath id="tsclip${p}"><rect x="${X_WK}" y="${H}" width="${WK_W + 1}" height="${f1(bodyH)}"/></clipPath></defs>`;
    s += header(plan, th, cw, H);
    let y = H;
    for (const r of rows) {
      s += bodyRow(plan, th, cw, r, y, fmt);
      y += rowH(r);
    }
    for (const x of [X_U, X_BO, X_WK, X_WK + WK_W]) s += `<line x1="${x}" x2="${x}" y1="${H}" y2="${f1(H + bodyH)}" stroke="#999" stroke-width="0.6"/>`;
    for (let t = 0; t <= 100; t += many ? 10 : 25) {
      const ty = yOf(t);
      if (ty < H - 0.01 || ty > H + bodyH + 0.01) continue;
      s += `<line x1="${X_WK + WK_W}" x2="${X_WK + WK_W + 4}" y1="${f1(ty)}" y2="${f1(ty)}" stroke="#555"/><text x="${X_WK + WK_W + 6}" y="${f1(ty + 3)}" font-size="7">${t}%</text>`;
    }
    const line = [[X(0), yOf(0)], ...pts.map((x, i) => [X(i + 1), yOf(x.c)])];
    s += `<g clip-path="url(#tsclip${p})"><polyline fill="none" stroke="${th.a}" stroke-width="2.6" points="${line.map(([a, b]) => `${f1(a)},${f1(b)}`).join(' ')}"/>`;
    for (const [a, b] of line.slice(1)) s += `<circle cx="${f1(a)}" cy="${f1(b)}" r="2.2" fill="${th.a}"/>`;
    if (real && real.length) {
      const rl = [[X(0), yOf(0)], ...real.map((c, i) => [X(i + 1), yOf(c)])];
      s += `<polyline fill="none" stroke="${RED}" stroke-width="2" stroke-dasharray="6 4" points="${rl.map(([a, b]) => `${f1(a)},${f1(b)}`).join(' ')}"/>`;
    }
    s += '</g>';
    if (last) s += footer(plan, th, cw, pts, real, H + bodyH + 2, fmt);
    return `${s}</svg>`;
  });
}
