// The purchase list under the material requirement of the tab "Kebutuhan material": the project's
// purchase settings, the editable list (waste, purchase unit, own unit, bar diameter per line),
// its total and the reconciliation. Every edit saves and redraws.

import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { rp, rps, fxd, fq, fmtIn } from '../core/estimate/num.js';
import { buyList } from '../core/buy/count.js';
import { RITS, BDM, KDUS, keramikDus, barDia } from '../core/buy/tables.js';
import { boSet, buyEdit, resetNote } from '../core/buy/edits.js';
import { nbTxt, ritTxt } from '../core/buy/texts.js';
import { nameCell, rekonBlock, totalRow } from '../report/sec-buy.js';
import { thead } from '../report/table.js';
import { longTable } from '../view/long-table.js';
import { toast } from '../view/toast.js';
import { matTail, needsOn } from './needs.js';

const SAK = [50, 40];
const CAT = [2.5, 5, 20, 25];
const LB = [12, 11, 10, 6];
const LP = [4, 5.8, 6];

const options = (list, cur) => list.map(([v, label]) => `<option value="${esc(String(v))}"${v === cur ? ' selected' : ''}>${esc(label)}</option>`).join('');

// The sizes of a setting as options; a stored size that is none of them is shown as well.
const sizes = (list, cur, unit) => [...list, ...(list.includes(cur) ? [] : [cur])].map((v) => [v, `${fq(v)} ${unit}`]);

function settings(bo) {
  const sel = (f, label, list) => `<label for="bo-${f}">${esc(label)}</label><select id="bo-${f}" data-act="buy-bo" data-f="${f}">${options(list, bo[f])}</select>`;
  const rits = RITS.map(([v, l]) => [v, l]);
  if (!RITS.some(([v]) => v === bo.rit)) rits.push([bo.rit, `Isi sendiri ${fq(bo.rit)} m³`]);
  const tiles = Object.entries(KDUS).map(([k]) => keramikDus(k)).map((d) => `<tr><td>${esc(d.key)}</td><td class="n">${d.pcs} buah</td><td class="n">${esc(fxd(d.area, 2))} m²</td></tr>`).join('');
  return `<div class="card buy-set"><h3>Pengaturan satuan beli di lokasi proyek</h3><div class="form">
${sel('rit', 'Kendaraan material curah (pasir/batu/tanah)', rits)}
<label for="bo-rit-own">atau isi 1 rit (m³)</label><input id="bo-rit-own" type="text" inputmode="decimal" data-act="buy-bo" data-f="rit" value="${esc(fmtIn(bo.rit))}">
${sel('sak', 'Semen 1 sak', sizes(SAK, bo.sak, 'kg'))}
<label for="bo-lk">Panjang kayu per batang (m)</label><input id="bo-lk" type="text" inputmode="decimal" data-act="buy-bo" data-f="lk" value="${esc(fmtIn(bo.lk))}">
${sel('cat', 'Cat tembok per kemasan', sizes(CAT, bo.cat, 'kg'))}
${sel('lb', 'Besi beton per batang', sizes(LB, bo.lb, 'm'))}
${sel('lp', 'Pipa PVC per batang', sizes(LP, bo.lp, 'm'))}
</div>
<details><summary>Isi keramik / granit per dus menurut ukuran <span class="mut">(umum di pasaran)</span></summary>
<table class="rt rt-dus">${thead([['Ukuran (cm)'], ['Isi per dus', 'n'], ['Luas per dus', 'n']])}<tbody>${tiles}</tbody></table></details>
<p class="note">Satuan beli yang berlaku di daerah Anda (mis. colt, kubik, ikat) dapat diisi per baris dengan pilihan “Lainnya (isi sendiri)…”.</p></div>`;
}

const WASTE_HELP = `<details class="card"><summary>Apa itu susut tambahan?</summary><p>Koefisien material dalam AHSP sudah memuat susut (kehilangan) yang wajar,
jadi susut tambahan biasanya 0. Isi persentase hanya bila kondisi lapangan membuat material lebih banyak terbuang, mis. pemotongan keramik pola diagonal.
Susut tambahan hanya menambah jumlah yang dibeli; nilai RAB tidak berubah.</p></details>`;

function unitSelect(l) {
  const b = l.b;
  const cur = b.own ? '_c' : b.opt.o;
  const opts = b.opts.map((o) => `<option value="${esc(o.o)}"${o.o === cur ? ' selected' : ''}>${esc(o.t ? `${o.l} (${o.t})` : o.l)}</option>`).join('')
    + `<option value="_c"${cur === '_c' ? ' selected' : ''}>Lainnya (isi sendiri)…</option>`;
  const key = esc(l.key);
  let out = `<select data-act="buy-line" data-f="o" data-k="${key}" aria-label="Satuan beli ${esc(l.e.n)}">${opts}</select>`;
  if (b.own) {
    out += `<div class="buy-own"><input type="text" data-act="buy-line" data-f="u" data-k="${key}" placeholder="nama, mis. colt" value="${esc(b.ch.u ?? '')}" aria-label="Nama satuan sendiri">`
      + ` isi <input type="text" inputmode="decimal" class="w6" data-act="buy-line" data-f="z" data-k="${key}" value="${esc(fmtIn(b.ch.z))}" aria-label="Isi satuan sendiri"> ${esc(l.e.s ?? '')}</div>`;
  }
  if (b.opts.some((o) => o.o === 'btg' && o.t.includes('Ø'))) {
    const d = barDia(l.e.n, b.ch.dm);
    out += `<div>Ø <select data-act="buy-line" data-f="dm" data-k="${key}" aria-label="Diameter besi">${BDM.map((x) => `<option value="${x}"${x === d ? ' selected' : ''}>${x} mm</option>`).join('')}</select></div>`;
  }
  return out;
}

function lineRow(l, bo) {
  const b = l.b;
  const key = esc(l.key);
  const first = b.opts[0];
  const special = b.ch.o !== undefined && b.ch.o !== first.o;
  const unit = [esc(b.opt.l)];
  if (special) unit.push(`<div class="bnote">pilihan khusus baris ini <button type="button" class="mini" data-act="buy-reset" data-k="${key}">↺ ikuti pengaturan</button></div>`);
  if (b.opt.t) unit.push(`<div class="bnote">${esc(b.opt.t)}</div>`);
  const rit = ritTxt(b, bo);
  if (rit) unit.push(`<div class="bnote">${esc(rit)}</div>`);
  return `<tr data-key="${key}"><td>${nameCell(l)}</td><td class="n">${esc(`${fxd(l.q, 3)} ${l.e.s ?? ''}`)}</td>`
    + `<td><input type="text" inputmode="decimal" class="w6" data-act="buy-line" data-f="sf" data-k="${key}" placeholder="0" value="${esc(fmtIn(b.ch.sf))}" aria-label="Susut tambahan ${esc(l.e.n)}"></td>`
    + `<td>${unitSelect(l)}</td><td class="n" data-col="nb">${esc(b.nob ? '–' : nbTxt(b))}</td><td>${unit.join('')}</td>`
    + `<td class="n">${esc(b.nob ? '–' : rps(b.hb))}</td><td class="n">${esc(b.nob ? 'tidak dibeli' : rp(b.cost))}</td></tr>`;
}

const COLS = [['Uraian material'], ['Kebutuhan (AHSP)', 'n'], ['Susut tambahan (%)'], ['Satuan beli'], ['Jumlah beli', 'n'], ['Satuan'], ['Harga per satuan beli', 'n'], ['Perkiraan biaya', 'n']];

/** The purchase list of the report context `rc` as the tab shows it. */
export function viewBuy(rc) {
  const L = buyList(rc.ctx, rc.est);
  let out = `<section class="card buy" id="buy"><h2>Daftar belanja material</h2>${settings(L.bo)}${WASTE_HELP}`
    + '<p>Satu baris = satu barang yang dibeli. Material yang sama dari beberapa kode harga dasar (mis. semen M.0005, M.0134, M.0469) sudah digabung; rinciannya tertulis di bawah nama barang.</p>';
  if (!L.lines.length) return `${out}<p class="mut">Belum ada material.</p></section>`;
  const rows = [];
  for (const [g, lines] of L.groups) {
    rows.push({ key: `g:${g}`, grp: g, html: () => `<tr class="grp"><td colspan="8"><b>${esc(g)}</b></td></tr>` });
    for (const l of lines) rows.push({ key: l.key, grp: g, text: `${l.e.n} ${l.mem.map((m) => m.k).join(' ')}`, html: () => lineRow(l, L.bo) });
  }
  rows.push({ key: 'total', html: () => totalRow(L.rk.t, 7) });
  out += longTable({
    id: 'buy', cols: 8, cls: 'rt rt-buy', wrap: 'xsw', head: thead(COLS), rows,
    filter: { label: 'Saring material', placeholder: 'Saring material: nama atau kode' },
    count: (n, all) => `${n} dari ${all} barang`,
    empty: '<tr class="empty"><td colspan="8">Tidak ada material yang cocok dengan saringan.</td></tr>',
  });
  return `${out}${rekonBlock(L.rk)}</section>`;
}

const done = () => {
  commit();
  render();
};

needsOn.change['buy-bo'] = (el) => {
  const n = boSet(S.rec, el.dataset.f, el.value);
  if (n === null) {
    render();
    return;
  }
  if (n > 0) toast(resetNote(n));
  done();
};
needsOn.change['buy-line'] = (el) => {
  buyEdit(S.rec, el.dataset.k, el.dataset.f, el.value);
  done();
};
needsOn.click['buy-reset'] = (el) => {
  buyEdit(S.rec, el.dataset.k, 'reset');
  done();
};
matTail.push(viewBuy);
