// The details of a BOQ group under its row: the category choice, the rebar (ratio or detail with
// its inputs and summary) and the mapping lines with their code, kind, factor, RAB volume, price,
// amount and sources. Every edit is stored at once; the table is drawn again on the next turn, so
// that a field that still has the focus never fires a second change.

import { KINDS, KIND_DIM, dimOfUnit } from '../core/kinds.js';
import { categoryChoices } from '../core/classify.js';
import { IGNORED } from '../core/words.js';
import { RECIPES } from '../core/recipes.js';
import { rebarType } from '../core/rebar.js';
import { SRC_LABEL, uraian } from '../core/rab-plan.js';
import { fq, fxd, rp, rps, fcoef, readFactor } from '../../legacy/core/estimate/num.js';
import { kindValue, mappingOf, rebarOf } from './state.js';
import {
  chooseCategory, dropLine, hasChoice, putCode, readRebar, resetLines, setLine, setRebarDetail, setRebarValue, typeOf,
} from './edits.js';
import { pickAhsp } from './ahsp-picker.js';

const RB_FIELDS = {
  linear: [['n', 'Jumlah batang pokok'], ['D', 'D (mm)'], ['ds', 'Sengkang Ø (mm)'], ['s', 'jarak (mm)'], ['c', 'selimut (mm)']],
  mesh: [['D', 'D (mm)'], ['s', 'jarak (mm)'], ['ly', 'lapis'], ['c', 'selimut (mm)']],
};

function categoryHtml(ws, g) {
  const { st, svc: { esc } } = ws;
  const k = esc(g.key);
  const list = categoryChoices();
  if (!list.includes(g.kat) && g.kat !== IGNORED) list.unshift(g.kat);
  const opts = list.map((c) => `<option${c === g.kat ? ' selected' : ''}>${esc(c)}</option>`).join('')
    + `<option value="${IGNORED}"${g.kat === IGNORED ? ' selected' : ''}>— Abaikan (tidak dihitung) —</option>`;
  return `<div class="row gd-kat"><label>Kategori <select data-act="kat" data-g="${k}">${opts}</select></label>
<span class="sm mut">Berlaku untuk semua elemen tipe “${esc(typeOf(st, g))}” di semua lantai.</span>
${hasChoice(st, g) ? `<button type="button" data-act="katAuto" data-g="${k}">Kembalikan kategori otomatis</button>` : ''}</div>`;
}

function rebarHtml(ws, g) {
  const { st, svc: { esc } } = ws;
  const type = rebarType(g.kat);
  const rb = rebarOf(st, g);
  const k = esc(g.key);
  const name = esc(`rb ${g.key}`);
  const radio = (v, on, text) => `<label><input type="radio" name="${name}" value="${v}" data-act="rbMode" data-g="${k}"${on ? ' checked' : ''}> ${text}</label>`;
  let body = '';
  if (rb) {
    const inputs = RB_FIELDS[type].map(([f, label]) => `<label>${esc(label)} <input data-act="rbv" data-g="${k}" data-f="${f}" size="4" inputmode="decimal" value="${esc(fcoef(rb.bars[f] ?? rb.res.bars[f]))}"></label>`).join('');
    const r = rb.res;
    const total = type === 'linear' ? r.main.kg + r.stir.kg : r.mesh.kg;
    const split = type === 'linear' ? ` (pokok ${fxd(r.main.kg, 2)} kg, sengkang ${fxd(r.stir.kg, 2)} kg)` : '';
    const ratio = r.vol > 0 ? ` · setara ${fxd(total / r.vol, 1)} kg/m³` : '';
    body = `<div class="row">${inputs}</div>
<p class="sm" data-rb-sum>Total ${fxd(total, 2)} kg${split}${ratio}${r.missing ? ` · ${r.missing} elemen tanpa ukuran` : ''}</p>`;
  }
  return `<div class="gd-rb"><div class="row">${radio('ratio', !rb, 'Rasio kg/m³ (estimasi)')}${radio('detail', !!rb, 'Detail tulangan (jumlah, diameter, jarak)')}</div>${body}</div>`;
}

/** The kind options of a line: the kinds of its AHSP unit's dimension, and always its own kind. */
function kindOptions(ws, g, l, a) {
  const { st, svc: { esc } } = ws;
  const dim = a ? dimOfUnit(a.s) : KIND_DIM[l.q];
  const kinds = Object.keys(KINDS).filter((q) => KIND_DIM[q] === dim);
  if (!kinds.includes(l.q)) kinds.unshift(l.q);
  return kinds.map((q) => {
    const x = kindValue(st, g, q);
    const v = x.v > 0 ? `${fq(x.v)} ${KINDS[q]?.unit ?? ''}` : 'tidak tersedia';
    const off = KIND_DIM[q] !== dim ? ' (tidak cocok)' : '';
    return `<option value="${esc(q)}"${q === l.q ? ' selected' : ''}>${esc(KINDS[q]?.label ?? q)}${off} — ${esc(v)}</option>`;
  }).join('');
}

function linesHtml(ws, g, sum) {
  const { svc: { esc } } = ws;
  const k = esc(g.key);
  const rows = sum.lines.map(({ l, x, a }, i) => {
    const at = `data-g="${k}" data-i="${i}"`;
    const fits = !a || KIND_DIM[l.q] === dimOfUnit(a.s);
    const hs = a && Number.isFinite(a.hs) ? a.hs : null;
    const src = x.src.map((s) => SRC_LABEL[s] ?? s).join(' + ');
    return `<tr data-li="${i}">
<td><button type="button" class="code" data-act="pick" ${at} title="Pilih AHSP">${esc(l.a || '(kosong)')}</button></td>
<td>${a ? esc(a.n) : '<span class="chip warn">kode tidak ada di database</span>'}${l.note ? `<div class="sm mut">${esc(l.note)}</div>` : ''}</td>
<td><select data-act="kind" ${at} aria-label="Jenis kuantitas">${kindOptions(ws, g, l, a)}</select>${fits ? '' : `<div class="chip warn">satuan AHSP ${esc(a.s)} tidak cocok</div>`}</td>
<td><input data-act="factor" ${at} size="6" inputmode="decimal" aria-label="Faktor" value="${esc(fcoef(l.f))}"></td>
<td class="num">${fq(x.v)} ${esc(a?.s ?? KINDS[l.q]?.unit ?? '')}${x.missing ? `<div class="sm warnc">${x.missing} elemen tanpa nilai</div>` : ''}</td>
<td class="num">${hs === null ? '' : esc(rps(hs))}</td><td class="num">${hs === null ? '' : esc(rp(x.v * hs))}</td>
<td class="sm">${esc(src)}</td>
<td><button type="button" data-act="del" ${at} aria-label="Hapus baris ${esc(l.a)}">✕</button></td></tr>`;
  }).join('');
  return `<table class="gl" aria-label="Pemetaan AHSP"><thead><tr><th>Kode</th><th>Uraian AHSP</th><th>Jenis kuantitas</th><th>Faktor</th><th>Volume RAB</th><th>Harga satuan</th><th>Jumlah</th><th>Sumber</th><th></th></tr></thead>
<tbody>${rows}</tbody></table>`;
}

/** The details of group `g` (with its bill summary `sum`). */
export function detailsHtml(ws, g, sum) {
  const { st, svc: { esc } } = ws;
  const k = esc(g.key);
  return `<div class="gdet" role="group" aria-label="Rincian ${esc(`${g.kat} ${g.type} · ${g.storey}`)}">
${g.derived ? '' : categoryHtml(ws, g)}
${!g.derived && rebarType(g.kat) ? rebarHtml(ws, g) : ''}
${linesHtml(ws, g, sum)}
<div class="row"><button type="button" data-act="add" data-g="${k}">Tambah AHSP</button>
${RECIPES[g.kat] ? `<button type="button" data-act="reset" data-g="${k}">Kembalikan resep awal</button>` : ''}
<button type="button" data-act="show3d" data-g="${k}">Tunjukkan di 3D</button></div></div>`;
}

/** Stores the touched keys and draws again. */
function done(ws, keys) {
  for (const key of keys) ws.store(key);
  if (keys.length) ws.redraw();
}

/** The search text a picker opens with: three words of the line's shortened AHSP name, else the category. */
function firstQuery(ws, g, l) {
  const a = l ? ws.st.known(l.a) : null;
  if (!a) return g.kat;
  return uraian({ ...l, id: '' }, { ...g, derived: false }, a.n, '').split(/\s+/).filter(Boolean).slice(0, 3).join(' ');
}

export async function detailsClick(ws, el, act) {
  const { st } = ws;
  const g = st.gByKey.get(el.dataset.g);
  if (!g) return;
  const i = el.dataset.i === undefined ? null : Number(el.dataset.i);
  if (act === 'katAuto') {
    const r = chooseCategory(st, g, '');
    moved(ws, g.key, r.key);
    ws.store('ov');
    ws.svc.toast(r.text);
    ws.redraw();
  } else if (act === 'del') done(ws, dropLine(st, g, i));
  else if (act === 'reset') done(ws, resetLines(st, g));
  else if (act === 'show3d') ws.activate(g.key, true);
  else if (act === 'pick' || act === 'add') {
    const l = i === null ? null : mappingOf(st, g)[i] ?? null;
    const info = await pickAhsp(ws, { query: firstQuery(ws, g, l), kind: l?.q ?? null, anchor: el });
    if (info) done(ws, putCode(st, g, i, info));
  }
}

/** The open and active marks follow a group whose key changed with its category. */
function moved(ws, from, to) {
  const { st } = ws;
  if (!to || to === from) return;
  if (st.open.delete(from)) st.open.add(to);
  if (st.active === from) st.active = to;
}

export function detailsChange(ws, el, act) {
  const { st } = ws;
  const g = st.gByKey.get(el.dataset.g);
  if (!g) return;
  const i = Number(el.dataset.i);
  const bad = (on) => el.toggleAttribute('aria-invalid', on);
  if (act === 'kat') {
    const r = chooseCategory(st, g, el.value);
    moved(ws, g.key, r.key);
    ws.store('ov');
    ws.svc.toast(r.text);
    ws.redraw();
  } else if (act === 'rbMode') done(ws, setRebarDetail(st, g, el.value === 'detail'));
  else if (act === 'rbv') {
    const v = readRebar(el.dataset.f, el.value);
    bad(v === null);
    if (v !== null) done(ws, setRebarValue(st, g, el.dataset.f, v));
  } else if (act === 'kind') done(ws, setLine(st, g, i, { q: el.value }));
  else if (act === 'factor') {
    const f = readFactor(el.value);
    bad(f === null);
    if (f !== null) done(ws, setLine(st, g, i, { f }));
  }
}
