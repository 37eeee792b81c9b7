// The dialogs of the site calculators (rebar, painted timber, formwork) that open from a row's
// volume card: a list of elements, the fields of the selected one with its sketch and breakdown,
// the running total, and "Simpan ke volume" that writes one detail line per element.

import { S, commit, render } from '../../state.js';
import { ahspOf } from '../../core/estimate/record.js';
import { fq, fxd } from '../../core/estimate/num.js';
import { elName } from '../../core/calculators/common.js';
import { KALK, kalkSave, kalkTotal } from '../../core/calculators/kinds.js';
import { bsCalc, bsGroup } from '../../core/calculators/rebar.js';
import { csCalc } from '../../core/calculators/paint.js';
import { bkCalc } from '../../core/calculators/formwork.js';
import { volHooks, showVolCard } from '../../tabs/volume.js';
import { bsSvg, csSvg, bkSvg } from './kalk-sketch.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { toast } from '../toast.js';
import '../calc-style.js';

const SKETCH = { bs: bsSvg, cs: csSvg, bk: bkSvg };

function intro(kind, a) {
  if (kind === 'bs') {
    const name = String(a && a.n ? a.n : '');
    let d = '';
    if (/<\s?12/.test(name)) d = ' Pekerjaan ini untuk diameter < 12 mm.';
    else if (/≥\s?12/.test(name)) d = ' Pekerjaan ini untuk diameter ≥ 12 mm.';
    return 'Berat besi per meter = 0,0061654 × d² kg (berat jenis baja 7850 kg/m³). Panjang sengkang = keliling di dalam selimut + kait 135° 2 × 6d (min. 75 mm), SNI 2847:2019 Tabel 25.3.2. '
      + 'Tulangan pokok mode SNI = panjang bersih + kait 90° 2 × 12d (Tabel 25.3.1) + sambungan lewatan (bawaan 40d) setiap melewati panjang batang pabrik 12 m. '
      + 'Selimut beton (Tabel 20.6.1.3.1): balok dan kolom 40 mm, pelat 20 mm, elemen berhubungan dengan tanah 40–50 mm, dicor langsung di atas tanah (footplat) 75 mm. '
      + `Ini perkiraan untuk RAB, bukan daftar potong besi (bar bending schedule).${d}`;
  }
  if (kind === 'cs') {
    return 'Luas cat = panjang batang × keliling profil yang dicat. Kusen yang menempel dinding dicat 3 sisi. Kuda-kuda dihitung dari geometrinya; batang tambahan diisi terpisah.';
  }
  return 'Hindari hitungan ganda: tinggi kolom bersih sampai bawah balok, panjang balok bersih di antara kolom, dan bekisting bawah pelat dikurangi lebar balok. Lubang dan bukaan dimasukkan sebagai “Pengurang”.';
}

/** The result of one element as shown in the list and the total. */
const resText = (kind, v) => `${fq(Math.round(v * 100) / 100)} ${KALK[kind].unit}`;

function fieldHTML(el, [k, , label, choices]) {
  if (choices) {
    const opts = choices.map(([v, t]) => `<option value="${esc(v)}"${String(el[k] ?? '') === v ? ' selected' : ''}>${esc(t)}</option>`).join('');
    return `<label>${esc(label)}<select data-k="${esc(k)}">${opts}</select></label>`;
  }
  return `<label>${esc(label)}<input data-k="${esc(k)}" inputmode="decimal" value="${esc(el[k] ?? '')}"></label>`;
}

function formHTML(kind, el) {
  const K = KALK[kind];
  const def = K.types[el.t];
  return `<div class="kalk-form"><label class="wide">Keterangan<input data-k="d" placeholder="${esc(K.ph)}" value="${esc(el.d ?? '')}"></label>
<label>${esc(K.count(el.t))}<input data-k="n" inputmode="decimal" value="${esc(el.n ?? '')}"></label>
${def.f.map((f) => fieldHTML(el, f)).join('')}</div>`;
}

function partsTable(parts) {
  const rows = parts.map((p) => `<tr><td>Ø${esc(fq(p.d))} ${esc(p.lb)}</td><td class="num">${esc(fxd(p.len, 2))}</td><td class="num">${esc(fxd(p.kg, 2))}</td></tr>`).join('');
  return `<table class="rab"><thead><tr><th>Ø</th><th>Panjang (m)</th><th>Berat (kg)</th></tr></thead><tbody>${rows}</tbody></table>`;
}

function groupTable(els) {
  const g = bsGroup(els);
  if (!g.length) return '';
  const rows = g.map((x) => `<tr><td>${esc(x.kind)}</td><td>Ø${esc(fq(x.d))}</td><td class="num">${esc(fxd(x.len, 2))}</td><td class="num">${esc(fxd(x.kg, 2))}</td></tr>`).join('');
  return `<h4>Rincian berat per jenis dan diameter (semua elemen)</h4><table class="rab"><thead><tr><th>Jenis</th><th>Ø</th><th>Panjang (m)</th><th>Berat (kg)</th></tr></thead><tbody>${rows}</tbody></table>`;
}

/** The sketch and the breakdown of the selected element. */
function detailHTML(kind, el, els) {
  const sk = SKETCH[kind](el);
  let info;
  if (kind === 'bs') info = partsTable(bsCalc(el)) + groupTable(els);
  else info = `<p class="note">${esc((kind === 'cs' ? csCalc(el) : bkCalc(el)).ex)}</p>`;
  return `${sk ? `<div class="kalk-sk">${sk}</div>` : ''}${info}`;
}

function listHTML(kind, els, sel) {
  const K = KALK[kind];
  return els.map((el, j) => `<li data-j="${j}"${j === sel ? ' class="sel" aria-current="true"' : ''}><span class="num">${j + 1}.</span>
<span>${esc(elName(K.types, el))}</span><span class="kr">${esc(resText(kind, K.val(el)))}</span>
<button type="button" class="x" data-a="del" aria-label="Hapus elemen ${j + 1}">×</button></li>`).join('');
}

/** Opens calculator `kind` for RAB row `i`. */
export function openKalk(kind, i) {
  const row = S.rec.rab[i];
  const K = KALK[kind];
  if (!row || !K) return;
  const a = ahspOf(S.ctx, row.a);
  const saved = row[kind] && Array.isArray(row[kind].rows) ? row[kind].rows : [];
  const els = saved.length ? saved.map((el) => ({ ...el })) : [K.row(K.first(a && a.n))];
  let sel = 0;
  const title = uid('kalk');
  const { box, close } = modal({
    labelledBy: title,
    cls: 'kalk',
    escape: true,
    html: `<h3 id="${title}">${esc(K.title)} <small class="mut">${esc(row.u || (a && a.n) || '')}</small></h3>
<p class="note">${esc(intro(kind, a))}</p>
<div class="kalk-body"><div><ul class="kalk-list"></ul>
<select class="kalk-add" aria-label="Tambah elemen"><option value="">+ Tambah elemen…</option>${Object.entries(K.types).map(([t, d]) => `<option value="${esc(t)}">${esc(d.label)}</option>`).join('')}</select></div>
<div><div class="kalk-el"></div><div class="kalk-det"></div></div></div>
<p class="kalk-tot" role="status"></p>
<div class="mdl-btns"><button type="button" data-a="no">Batal</button><button type="button" class="pri" data-a="save">Simpan ke volume</button></div>`,
  });
  const $ = (s) => box.querySelector(s);
  const total = () => {
    $('.kalk-tot').textContent = `Total: ${resText(kind, kalkTotal(kind, els))}`;
  };
  const drawList = () => {
    $('.kalk-list').innerHTML = listHTML(kind, els, sel);
    total();
  };
  const drawDetail = () => {
    $('.kalk-det').innerHTML = els[sel] ? detailHTML(kind, els[sel], els) : '';
  };
  const drawAll = () => {
    drawList();
    $('.kalk-el').innerHTML = els[sel] ? `<h4>${sel + 1}. ${esc(K.types[els[sel].t].label)}</h4>${formHTML(kind, els[sel])}` : '<p class="mut">Belum ada elemen.</p>';
    drawDetail();
  };
  drawAll();

  const onField = (e) => {
    const el = e.target;
    if (!el.dataset || !el.dataset.k || !els[sel]) return;
    els[sel][el.dataset.k] = el.value;
    drawList();
    drawDetail();
  };
  box.addEventListener('input', onField);
  box.addEventListener('change', (e) => {
    if (e.target.classList.contains('kalk-add')) {
      const t = e.target.value;
      e.target.value = '';
      if (!K.types[t]) return;
      els.push(K.row(t));
      sel = els.length - 1;
      drawAll();
      $('.kalk-el input[data-k="d"]')?.focus();
    } else if (e.target.tagName === 'SELECT') onField(e);
  });
  box.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-a]');
    const li = e.target.closest('li[data-j]');
    if (b && b.dataset.a === 'del' && li) {
      els.splice(Number(li.dataset.j), 1);
      sel = Math.min(sel, els.length - 1);
      drawAll();
    } else if (li) {
      sel = Number(li.dataset.j);
      drawAll();
    } else if (b && b.dataset.a === 'no') close();
    else if (b && b.dataset.a === 'save') {
      const r = kalkSave(row, kind, els);
      if (r.err) {
        toast(r.err);
        return;
      }
      showVolCard(row.id);
      commit();
      close();
      render();
      toast(K.done(r.v));
    }
  });
}

for (const kind of Object.keys(KALK)) volHooks.calc[kind] = (i) => openKalk(kind, i);

