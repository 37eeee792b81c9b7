// The panel "Analisa biaya sewa alat per jam" under the equipment requirement: the hourly rental
// rate of one piece of equipment, and the button that writes it as the equipment's basic price.

import { S, commit, render } from '../state.js';
import { buildHM } from '../core/estimate/record.js';
import { calc } from '../core/estimate/calc.js';
import { rp, rps, fmtIn, fmtRp, fcoef } from '../core/estimate/num.js';
import { setSa } from '../core/prices/prices.js';
import { sewaIn, sewaPut, sewaCalc, sewaOk, sewaList, sewaPick, RUPIAH, SEWA_SRC } from '../core/safety/sewa.js';
import { alatTail, needsOn } from '../tabs/needs.js';
import { esc } from './esc.js';
import { toast } from './toast.js';
import './calc-style.js';

const FIELDS = [
  ['B', 'Harga alat (B), Rp'], ['A', 'Umur ekonomis (A), tahun'], ['W', 'Jam kerja per tahun (W)'],
  ['C', 'Nilai sisa, % dari B'], ['i', 'Suku bunga, % per tahun'], ['Pw', 'Tenaga mesin (Pw), HP'],
  ['Ms', 'Harga bahan bakar, Rp/liter'], ['Mp', 'Harga minyak pelumas, Rp/liter'],
  ['U1', 'Upah operator, Rp/jam'], ['U2', 'Upah pembantu operator, Rp/jam'],
  ['fh', 'Faktor bahan bakar, % (12–15)'], ['fi', 'Faktor pelumas, % (2,5–3)'],
  ['fj', 'Faktor bengkel, % (6,25–8,75)'], ['fk', 'Faktor perbaikan, % (12,5–17,5)'],
];

/** A cost per hour, or "-" when it is no finite number (a life of 0). */
const cost = (x) => (Number.isFinite(x) ? rps(Math.round(x * 100) / 100) : '-');

function lines(r) {
  const d = Number.isFinite(r.D) ? fcoef(r.D) : '-';
  return [
    ['Pengembalian modal (E)', `(B − C) × D ÷ W, D = i(1+i)^A ÷ ((1+i)^A − 1) = ${d}`, r.E],
    ['Asuransi (F)', '0,002 × B ÷ W', r.F],
    ['Biaya pasti (G)', 'E + F', r.G, 1],
    ['Bahan bakar (H)', 'faktor × Pw × harga BBM', r.H],
    ['Pelumas (I)', 'faktor × Pw × harga pelumas', r.I],
    ['Bengkel (J)', 'faktor × B ÷ W', r.J],
    ['Perawatan dan perbaikan (K)', 'faktor × B ÷ W', r.K],
    ['Operator (L)', '1 orang × upah', r.L],
    ['Pembantu operator (M)', '1 orang × upah', r.M],
    ['Biaya operasi (P)', 'H + I + J + K + L + M', r.P, 1],
    ['Biaya sewa alat per jam (S)', 'G + P', r.S, 1],
  ];
}

/** The computed part: the cost table and the button (redrawn while the user types). */
function outHTML(e, r) {
  const rows = lines(r).map(([u, f, v, b]) => `<tr${b ? ' class="sub"' : ''}><td>${esc(u)}</td><td>${esc(f)}</td><td class="num">${esc(cost(v))}</td></tr>`).join('');
  const ok = sewaOk(r);
  const S1 = ok ? Math.round(r.S) : 0;
  return `<table class="rab"><thead><tr><th>Uraian</th><th>Rumus</th><th>Biaya per jam</th></tr></thead><tbody>${rows}</tbody></table>
<div class="sewa-pick"><button type="button" class="pri" data-act="sewa-use"${ok ? '' : ' disabled'}>Pakai ${esc(ok ? rp(S1) : '-')} sebagai harga ${esc(e.n)}</button>
<span class="mut">Harga saat ini: ${esc(rps(Number(e.h) || 0))} per ${esc(e.s || '-')}</span></div>`;
}

function usedCodes(est) {
  const set = new Set();
  for (const a of est.used) for (const c of a.c || []) set.add(c.k);
  return set;
}

function current(rc) {
  const list = sewaList(rc.ctx, usedCodes(rc.est));
  const k = sewaPick(list, rc.ctx.rec.set && rc.ctx.rec.set.sewaK);
  return { list, k, e: list.find((x) => x.k === k) };
}

/** The panel (`viewSewa`); nothing without equipment priced by the hour. */
export function viewSewa(rc) {
  const { list, k, e } = current(rc);
  if (!e) return '';
  const used = usedCodes(rc.est);
  const opts = list.map((x) => `<option value="${esc(x.k)}"${x.k === k ? ' selected' : ''}>${esc(`${x.k} ${x.n}${used.has(x.k) ? ' (dipakai)' : ''}`)}</option>`).join('');
  const inp = sewaIn(rc.ctx.rec, k);
  const fields = FIELDS.map(([f, label]) => {
    const rpf = RUPIAH.has(f);
    return `<label>${esc(label)}<input data-act="sewa-f" data-f="${f}" inputmode="decimal"${rpf ? ' data-rpf' : ''} placeholder="0" value="${esc(rpf ? (inp[f] ? fmtRp(inp[f]) : '') : fmtIn(inp[f]))}"></label>`;
  }).join('');
  return `<section class="card sewa-panel noprint"><h3>Analisa biaya sewa alat per jam</h3>
<label>Alat <select data-act="sewa-k" aria-label="Alat">${opts}</select></label>
<div class="kalk-form">${fields}</div>
<div class="sewa-out">${outHTML(e, sewaCalc(inp))}</div>
<p class="note">Rumus mengikuti pedoman analisis biaya alat pada AHSP Kementerian PUPR. Faktor-faktor diisi sesuai rentang di pedoman dan kondisi alat. Isi harga alat (B) terlebih dahulu.</p></section>`;
}

const rcNow = () => ({ ctx: S.ctx, est: calc(S.ctx) });

alatTail.push(viewSewa);
needsOn.change['sewa-k'] = (el) => {
  (S.rec.set ||= {}).sewaK = el.value;
  commit();
  render();
};
needsOn.input['sewa-f'] = (el) => {
  const { k, e } = current(rcNow());
  if (!e) return;
  sewaPut(S.rec, k, el.dataset.f, el.value);
  commit();
  const out = el.closest('.sewa-panel').querySelector('.sewa-out');
  out.innerHTML = outHTML(e, sewaCalc(sewaIn(S.rec, k)));
};
needsOn.click['sewa-use'] = () => {
  const { k, e } = current(rcNow());
  if (!e) return;
  const r = sewaCalc(sewaIn(S.rec, k));
  if (!sewaOk(r)) return;
  e.h = Math.round(r.S);
  delete e.a;
  setSa(S.ctx, k, SEWA_SRC);
  buildHM(S.ctx);
  commit();
  render();
  toast(`Harga sewa ${e.n} diperbarui.`);
};
