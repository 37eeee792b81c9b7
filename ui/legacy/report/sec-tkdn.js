// Report section "Perhitungan TKDN": the components by kind with their cost, TKDN % and domestic
// value, the overhead as a domestic service when chosen, the totals, the summary and the notes.
// The tab draws the same rows with an entry for each TKDN %.

import { esc } from '../view/esc.js';
import { rp, fq, fxd, fmtIn } from '../core/estimate/num.js';
import { tkdnCalc, TKD_KINDS } from '../core/tender/tkdn.js';
import { registerSection } from './registry.js';
import { tr, foot } from './table.js';
import { fullTable } from './sec-rev.js';

const pct = (x) => `${fxd(x, 2)}%`;
const COLS = [['Kode', 'c'], ['Uraian komponen'], ['Sat.', 'c'], ['Kebutuhan', 'n'], ['Biaya', 'n'], ['TKDN (%)', 'c'], ['Nilai dalam negeri', 'n']];

export const TKDN_NOTES = [
  'TKDN gabungan = Σ (biaya komponen × TKDN komponen) ÷ Σ biaya komponen (Permenperin No. 16 Tahun 2011).',
  'Bawaan: tenaga kerja WNI dan material alam setempat (pasir, batu, kerikil, tanah, air, kayu) 100%.',
  'Nilai TKDN barang pabrikan (semen, besi, keramik, cat, dan lain-lain) diisi dari sertifikat TKDN produk yang diterbitkan Kementerian Perindustrian.',
  'Perpres 16/2018 jo. 12/2021 Pasal 66: wajib memakai produk dalam negeri bila ada produk yang nilai TKDN + BMP minimal 40%.',
  'Hasil ini perhitungan sendiri (self assessment), bukan sertifikat resmi.',
];

// The TKDN cell: an entry in the tab, the value or "–" on paper.
const cell = (r, edit) => (edit
  ? `<td class="c"><input type="text" inputmode="decimal" class="w6" data-act="tkd-set" data-k="${esc(r.k)}" placeholder="isi" value="${esc(r.p == null ? '' : fmtIn(r.p))}" aria-label="TKDN ${esc(r.k)}"></td>`
  : `<td class="c">${esc(r.p == null ? '–' : fq(r.p))}</td>`);

/** The table's rows as parts { cols, rows [{ key, html(), text, grp }] }. */
export function tkdnParts(t, edit) {
  const rows = [];
  for (const [k, title] of TKD_KINDS) {
    const list = t.rows.filter((r) => r.t === k);
    if (!list.length) continue;
    rows.push({ key: `g${k}`, grp: k, html: () => tr([[title, '', 7]], 'grp') });
    for (const r of list) {
      rows.push({
        key: r.k, grp: k, text: `${r.k} ${r.e?.n ?? ''}`,
        html: () => `<tr data-k="${esc(r.k)}"><td class="c">${esc(r.k)}</td><td>${esc(r.e?.n ?? r.k)}</td><td class="c">${esc(r.e?.s ?? '')}</td>`
          + `<td class="n">${esc(fq(r.q))}</td><td class="n">${esc(rp(r.c))}</td>${cell(r, edit)}<td class="n">${esc(rp(r.d))}</td></tr>`,
      });
    }
    const s = t.kinds[k];
    rows.push({ key: `s${k}`, grp: k, html: () => tr([['Subjumlah', 'r', 4], [rp(s.c), 'n'], [pct(s.p), 'c'], [rp(s.d), 'n']], 'sub') });
  }
  if (t.tkdo) rows.push({ key: 'oh', html: () => tr([['', ''], [`Biaya umum dan keuntungan ${fq(t.oh)}% (penyedia dalam negeri)`, '', 3], [rp(t.ohc), 'n'], ['100', 'c'], [rp(t.ohc), 'n']]) });
  rows.push({ key: 'tot', html: () => tr([['Total', 'r', 4], [rp(t.total), 'n'], [pct(t.comb), 'c'], [rp(t.dom), 'n']], 'tot') });
  return { cols: COLS, rows };
}

/** The summary, the note on missing values and the notes. */
export function tkdnTail(t) {
  const lines = [['TKDN barang (bahan)', t.goods], ['TKDN jasa (tenaga kerja dan peralatan)', t.serv], ['TKDN gabungan barang dan jasa', t.comb]];
  if (t.bmp) lines.push(['Bobot manfaat perusahaan (BMP)', t.bmp], ['TKDN + BMP', t.plus]);
  const sum = `<table class="rt rt-tkds"><tbody>${lines.map(([k, v]) => `<tr><td>${esc(k)}</td><td class="n" data-tkd="${esc(k)}">${esc(pct(v))}</td></tr>`).join('')}</tbody></table>`;
  const miss = t.miss ? `<p class="rwarn nobr">${esc(`${t.miss} komponen belum diisi nilai TKDN-nya dan dihitung 0%.`)}</p>` : '';
  return sum + miss + TKDN_NOTES.map(foot).join('');
}

/** The section on paper. */
export function tkdnBody({ ctx, est }) {
  const t = tkdnCalc(ctx, est);
  return fullTable(tkdnParts(t, false), 'rt-tkdn') + tkdnTail(t);
}

registerSection('tkdn', tkdnBody);
