// Report sections of the prices: basic prices, unit prices per analysis, and the analyses.

import { esc } from '../view/esc.js';
import { rp, rps, fq, num } from '../core/estimate/num.js';
import { priceParts, compAmt, sen } from '../core/estimate/calc.js';
import { hsdOf, typ, cname0 } from '../core/estimate/record.js';
import { ROM } from '../core/estimate/words.js';
import { hsSrc, isAutoP } from '../core/prices/prices.js';
import { natCmp } from '../core/report/report.js';
import { REF } from '../view/price-ref.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';
import { G } from '../core/glossary.js';

const KIND = [['A', 'UPAH TENAGA KERJA', 'Tenaga kerja'], ['B', 'BAHAN', 'Bahan'], ['C', 'PERALATAN', 'Peralatan']];
const pct = (x) => String(num(x)).replace('.', ',');
const stepText = (step) => rp(step).slice(3);

export function hsdBody({ ctx, est }) {
  const codes = new Set();
  for (const a of est.used) for (const c of a.c || []) codes.add(c.k);
  const set = ctx.rec.set || {};
  let body = '';
  let auto = false;
  KIND.forEach(([kind, title], i) => {
    const list = [...codes].filter((k) => typ(ctx, k) === kind).sort(natCmp);
    if (!list.length) return;
    body += tr([[ROM(i + 1), 'c'], [title, '', 5]], 'grp');
    list.forEach((k, j) => {
      const e = hsdOf(ctx, k);
      if (e && isAutoP(ctx, REF, e)) auto = true;
      body += e
        ? tr([[String(j + 1), 'c'], [k, 'c'], [e.n], [e.s, 'c'], [rps(e.h), 'n'], [hsSrc(ctx, REF, e)]])
        : tr([[String(j + 1), 'c'], [k, 'c'], ['(tidak ada di harga dasar)'], ['', 'c'], [rp(0), 'n'], ['']]);
    });
  });
  let note = 'Harga satuan dasar upah, bahan, dan alat yang dipakai dalam analisa harga satuan pekerjaan.';
  if (set.hsrc && String(set.hsrc).trim()) note += ` Sumber harga: ${String(set.hsrc).trim()}.`;
  if (auto) note += ' Harga “acuan × IKK” adalah perkiraan dari harga acuan dikalikan Indeks Kemahalan Konstruksi (BPS) lokasi proyek.';
  return tbl([['No', 'c'], ['Kode', 'c'], ['Uraian'], ['Sat.', 'c'], ['Harga satuan', 'n'], ['Sumber / keterangan']], body, 'rt-hsd') + foot(note);
}

export function hspBody({ ctx, est }) {
  const set = ctx.rec.set || {};
  const oh = num(set.oh);
  const body = est.used.map((a, i) => {
    const p = priceParts(ctx, a);
    return tr([[String(i + 1), 'c'], [a.k, 'c'], [`${a.n}${a.u ? ' [Manual]' : ''}`], [a.s, 'c'], ...[p.A, p.B, p.C, p.D, p.E, p.hs].map((x) => [rps(x), 'n'])]);
  }).join('');
  const step = num(set.rhs);
  const note = `Tenaga kerja, bahan, dan peralatan per 1 satuan pekerjaan, sebelum ${G.bukFull}. Harga satuan = Jumlah + ${G.buk}${step > 0 ? `, dibulatkan ke Rp ${stepText(step)}` : ''}.`;
  return tbl([['No', 'c'], ['Kode analisa', 'c'], ['Uraian pekerjaan'], ['Sat.', 'c'], ['Tenaga kerja', 'n'], ['Bahan', 'n'], ['Peralatan', 'n'], ['Jumlah', 'n'], [`${G.buk} ${pct(oh)}%`, 'n'], ['Harga satuan', 'n']], body, 'rt-hsp') + foot(note);
}

function ahspBlock(ctx, a, oh, step) {
  let body = '';
  const p = priceParts(ctx, a);
  for (const [kind, , name] of KIND) {
    body += tr([[`${kind}. ${name}`, 'b', 6]], 'grp');
    for (const c of (a.c || []).filter((x) => typ(ctx, x.k) === kind)) {
      const h = sen(hsdOf(ctx, c.k)?.h);
      const q = Number(c.q) || 0;
      body += tr([[cname0(ctx, c)], [c.k, 'c'], [hsdOf(ctx, c.k)?.s ?? '', 'c'], [fq(q), 'n'], [rps(h), 'n'], [rps(compAmt(q, h)), 'n']]);
    }
    body += tr([[`Jumlah harga ${name.toLowerCase()}`, 'r', 5], [rps(p[kind]), 'n']], 'sub');
  }
  body += tr([['D. Jumlah harga tenaga kerja, bahan, dan peralatan (A+B+C)', '', 5], [rps(p.D), 'n']], 'tot');
  body += tr([[`E. Biaya umum dan keuntungan ${pct(oh)}% × D`, '', 5], [rps(p.E), 'n']], 'tot');
  body += tr([['F. Harga satuan pekerjaan (D+E)', '', 5], [rps(p.F), 'n']], 'tot');
  if (step > 0) body += tr([[`Dibulatkan (ke Rp ${stepText(step)})`, '', 5], [rps(p.hs), 'n']], 'tot');
  const title = `<h3 class="ah">${esc(`${a.k} ${a.n}`)} <span class="mut">${esc(`(per ${a.s})${a.u ? ' [Manual]' : ''}`)}</span></h3>`;
  return `<div class="ablk">${title}${tbl([['Uraian'], ['Kode', 'c'], ['Sat.', 'c'], ['Koefisien', 'n'], ['Harga satuan', 'n'], ['Jumlah harga', 'n']], body, 'rt-ahsp')}</div>`;
}

export function ahspBody({ ctx, est }) {
  const set = ctx.rec.set || {};
  const oh = num(set.oh);
  const step = num(set.rhs);
  return est.used.map((a) => ahspBlock(ctx, a, oh, step)).join('');
}

registerSection('hsd', hsdBody);
registerSection('hsp', hspBody);
registerSection('ahsp', ahspBody);
