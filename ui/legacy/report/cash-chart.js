// The cash-flow chart (`cashSvg`): cumulative spending as a solid line, cumulative receipts as a
// dashed step line and the running cash balance as bars (green, red when below zero).

import { esc } from '../view/esc.js';
import { fxd } from '../core/estimate/num.js';
import { svgOpen } from './plan-charts.js';

const f1 = (x) => Math.round(x * 10) / 10;
const W0 = 720;
const H0 = 260;
const M = { l: 70, r: 12, t: 12, b: 34 };

export const CASH_CAPTION = 'Minggu ke- · garis penuh: pengeluaran kumulatif · garis putus: penerimaan kumulatif · batang: saldo kas (merah = minus)';

/** The chart of a cash flow `res` (from terFlow). */
export function cashSvg(res) {
  const W = Math.max(1, res.W);
  let so = 0;
  let si = 0;
  const co = [];
  const ci = [];
  for (let k = 0; k < W; k++) {
    co.push((so += res.out[k] || 0));
    ci.push((si += res.inn[k] || 0));
  }
  const lo = Math.min(0, ...res.cum);
  const hi = Math.max(1, so, si);
  const pw = W0 - M.l - M.r;
  const ph = H0 - M.t - M.b;
  const cw = pw / W;
  const X = (k) => M.l + k * cw;
  const Y = (v) => M.t + ph - ((v - lo) / (hi - lo)) * ph;
  let s = svgOpen(W0, H0, 'cash', 'Arus kas penyedia');
  for (let i = 0; i <= 4; i++) {
    const v = lo + ((hi - lo) * i) / 4;
    const y = f1(Y(v));
    s += `<line class="cs-grid" x1="${M.l}" x2="${W0 - M.r}" y1="${y}" y2="${y}" stroke="#ddd"/>`;
    s += `<text x="${M.l - 4}" y="${f1(y + 3)}" text-anchor="end" font-size="9">${esc(`${fxd(v / 1e6, 1)} jt`)}</text>`;
  }
  res.cum.forEach((v, k) => {
    const y0 = Y(0);
    const y1 = Y(v);
    s += `<rect class="cs-bar" x="${f1(X(k) + cw * 0.15)}" y="${f1(Math.min(y0, y1))}" width="${f1(cw * 0.7)}" height="${f1(Math.abs(y1 - y0))}" fill="${v >= 0 ? '#1b7f3b' : '#b42318'}" fill-opacity="0.35"/>`;
  });
  s += `<line class="cs-zero" x1="${M.l}" x2="${W0 - M.r}" y1="${f1(Y(0))}" y2="${f1(Y(0))}" stroke="#333" stroke-width="1.5"/>`;
  const spend = [`${M.l},${f1(Y(0))}`, ...co.map((v, k) => `${f1(X(k + 1))},${f1(Y(v))}`)];
  s += `<polyline class="cs-out" points="${spend.join(' ')}" fill="none" stroke="#b42318" stroke-width="1.6"/>`;
  const recv = [`${M.l},${f1(Y(0))}`];
  let prev = 0;
  ci.forEach((v, k) => {
    if (v !== prev) recv.push(`${f1(X(k))},${f1(Y(prev))}`, `${f1(X(k))},${f1(Y(v))}`);
    prev = v;
  });
  recv.push(`${f1(X(W))},${f1(Y(prev))}`);
  s += `<polyline class="cs-in" points="${recv.join(' ')}" fill="none" stroke="#1f3a5f" stroke-width="1.6" stroke-dasharray="5 3"/>`;
  const every = Math.max(1, Math.ceil(W / 16));
  for (let k = 1; k <= W; k += every) s += `<text x="${f1(X(k - 0.5))}" y="${H0 - M.b + 12}" text-anchor="middle" font-size="9">${k}</text>`;
  s += `<text x="${M.l}" y="${H0 - 6}" font-size="9">${esc(CASH_CAPTION)}</text>`;
  return `${s}</svg>`;
}
