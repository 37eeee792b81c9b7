// Report sections of the site calculators: "Perhitungan pembesian", "Perhitungan bekisting" and
// "Perhitungan luas cat kayu", per RAB row with saved elements.

import { esc } from '../view/esc.js';
import { fq, fxd } from '../core/estimate/num.js';
import { elName, cnt } from '../core/calculators/common.js';
import { bsCalc, bsGroup, wBesi, BST } from '../core/calculators/rebar.js';
import { csCalc, CTY } from '../core/calculators/paint.js';
import { bkCalc, BKT } from '../core/calculators/formwork.js';
import { csSvg } from '../view/forms/kalk-sketch.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';

/** The estimate's rows that hold elements of calculator `kind`. */
const rowsWith = (est, kind) => est.rows.filter((x) => x.r[kind] && Array.isArray(x.r[kind].rows) && x.r[kind].rows.length);

const head = (x, span) => tr([[`${x.no} ${x.u}`, '', span]], 'grp');

export function besiBody({ est }) {
  const rows = rowsWith(est, 'bs');
  if (!rows.length) return '<p class="mut">Belum ada perhitungan pembesian. Buka tab Volume, lalu klik “Hitung pembesian” pada pekerjaan penulangan.</p>';
  let body = '';
  const all = [];
  for (const x of rows) {
    body += head(x, 5);
    for (const el of x.r.bs.rows) {
      all.push(el);
      bsCalc(el).forEach((p, k) => {
        const name = k === 0 ? `${elName(BST, el)} · ${fq(cnt(el))} elemen` : '';
        body += tr([[name], [`Ø${fq(p.d)} ${p.lb}`], [fxd(p.len, 2), 'n'], [fxd(wBesi(p.d), 3), 'n'], [fxd(p.kg, 2), 'n']]);
      });
    }
    body += tr([['Jumlah', 'r', 4], [`${fq(x.r.v)} kg`, 'n']], 'sub');
  }
  let out = tbl([['Elemen'], ['Tulangan'], ['Panjang (m)', 'n'], ['Berat/m (kg)', 'n'], ['Berat (kg)', 'n']], body, 'rt-besi');
  const kinds = bsGroup(all);
  out += '<h3>Rekap per jenis tulangan dan diameter</h3>' + tbl([['Jenis'], ['Diameter', 'c'], ['Panjang total (m)', 'n'], ['Berat (kg)', 'n']],
    kinds.map((g) => tr([[g.kind], [`Ø${fq(g.d)}`, 'c'], [fxd(g.len, 2), 'n'], [fxd(g.kg, 2), 'n']])).join(''), 'rt-besi-j');
  const byD = bsGroup(all, true);
  out += '<h3>Rekap kebutuhan besi per diameter</h3>' + tbl([['Diameter', 'c'], ['Panjang total (m)', 'n'], ['Berat (kg)', 'n'], ['Batang 12 m', 'n']],
    byD.map((g) => tr([[`Ø${fq(g.d)}`, 'c'], [fxd(g.len, 2), 'n'], [fxd(g.kg, 2), 'n'], [String(Math.ceil(Math.round(g.len * 1000) / 12000)), 'n']])).join(''), 'rt-besi-d');
  return out + foot('Berat besi = panjang × 0,0061654 × d² (kg). Jumlah batang dibulatkan ke atas tanpa memperhitungkan sisa potongan.');
}

/** The area table of the painting or formwork calculator. */
function areaBody(est, kind, types, calc, areaLabel) {
  let body = '';
  for (const x of rowsWith(est, kind)) {
    body += head(x, 4);
    for (const el of x.r[kind].rows) {
      const r = calc(el);
      const label = types[el.t] ? types[el.t].label : '';
      const d = String(el.d ?? '').trim();
      body += tr([[d ? `${d} (${label})` : label], [String(el.n ?? ''), 'c'], [r.ex], [fxd(r.v, 2), 'n']]);
    }
    body += tr([['Jumlah', 'r', 3], [`${fq(x.r.v)} m²`, 'n']], 'sub');
  }
  return tbl([['Elemen'], ['Jumlah', 'c'], ['Perhitungan'], [areaLabel, 'n']], body, `rt-${kind}`);
}

export function bekBody({ est }) {
  if (!rowsWith(est, 'bk').length) return '<p class="mut">Belum ada perhitungan bekisting. Buka tab Volume, lalu klik “Hitung bekisting” pada pekerjaan bekisting.</p>';
  return areaBody(est, 'bk', BKT, bkCalc, 'Luas (m²)');
}

const NO_SKETCH = new Set(['gd', 'rg', 'bl']);

export function catBody({ est }) {
  const rows = rowsWith(est, 'cs');
  if (!rows.length) return '<p class="mut">Belum ada perhitungan luas cat kayu. Buka tab Volume, lalu klik “Hitung luas cat kayu” pada pekerjaan pengecatan.</p>';
  const sk = rows.flatMap((x) => x.r.cs.rows).filter((el) => !NO_SKETCH.has(el.t)).slice(0, 8);
  const figs = sk.map((el) => `<figure style="width:46%;margin:0">${csSvg(el)}<figcaption>${esc(elName(CTY, el))}</figcaption></figure>`).join('');
  return areaBody(est, 'cs', CTY, csCalc, 'Luas cat (m²)') + (figs ? `<div class="rt-sk" style="display:flex;flex-wrap:wrap;gap:10px">${figs}</div>` : '');
}

registerSection('besi', besiBody);
registerSection('bek', bekBody);
registerSection('cat', catBody);
