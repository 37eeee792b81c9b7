// The editor of the user's own analyses ("AHSP manual"): a modal dialog that edits a user
// analysis, copies a database analysis, or starts a new one. Components come from the basic
// prices or are created on the spot as custom components.

import { S, commit, render } from '../../state.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { num, rpNum, rps, fq, fcoef } from '../../core/estimate/num.js';
import { hsdOf, typ, isKost, addKost, buildHM, KINDS } from '../../core/estimate/record.js';
import { divs } from '../../core/estimate/db.js';
import { draftFor, addComp, compBase, saveDraft, findComps } from '../../core/estimate/user-ahsp.js';
import { compAmt, sen } from '../../core/estimate/calc.js';
import { G } from '../../core/glossary.js';

const UNITS = ['m3', 'm2', "m'", 'kg', 'bh', 'unit', 'titik', 'ls'];

const kindName = (code) => KINDS[typ(S.ctx, code)].sheet;
const priceOf = (code) => Number(hsdOf(S.ctx, code)?.h) || 0;

/**
 * Opens the editor. `src`: a user analysis (edited), another analysis (copied) or null (new).
 * `done(code)` is called after a save; without it the page is redrawn.
 */
export function openAhspEditor(src, done) {
  const draft = draftFor(src, S.rec.ahsp);
  const ids = { head: uid('ae'), units: uid('aeu'), divs: uid('aed'), msg: uid('aem') };
  const title = draft.mode === 'edit' ? 'Edit AHSP manual' : 'Buat AHSP manual';
  const sub = draft.mode === 'copy' ? ` <span class="sub">disalin dari ${esc(draft.from)}, ubah sesuai kebutuhan</span>` : '';
  const { box, close } = modal({
    label: 'AHSP manual',
    cls: 'mdl-wide ae',
    html: `<h3 id="${ids.head}">${title}${sub}</h3>
      <div class="grid4">
        <label>Kode<input type="text" name="k" value="${esc(draft.k)}"></label>
        <label>Uraian pekerjaan<input type="text" name="n" placeholder="mis. Pemasangan 1 m2 ..." value="${esc(draft.n)}"></label>
        <label>Satuan<input type="text" name="s" list="${ids.units}" placeholder="m3, m2, m', bh" value="${esc(draft.s)}"></label>
        <label>Divisi / bagian<input type="text" name="d" list="${ids.divs}" placeholder="mis. Pekerjaan Persiapan" value="${esc(draft.d)}"></label>
      </div>
      <datalist id="${ids.units}">${UNITS.map((u) => `<option value="${esc(u)}"></option>`).join('')}</datalist>
      <datalist id="${ids.divs}">${divs(S.ctx).map((d) => `<option value="${esc(d)}"></option>`).join('')}</datalist>
      <div class="ae-comps"></div>
      <p class="ae-tot"></p>
      <h4>Tambah komponen dari daftar harga dasar</h4>
      <input type="search" class="ae-find" placeholder="Cari upah, bahan, atau alat (mis. semen, tukang, molen)" aria-label="Tambah komponen dari daftar harga dasar">
      <div class="ae-hits" role="listbox" aria-label="Hasil pencarian komponen"></div>
      <h4>Atau buat komponen baru</h4>
      <div class="grid5 ae-new">
        <label>Jenis<select name="nk"><option value="A">Upah</option><option value="B" selected>Bahan</option><option value="C">Alat</option></select></label>
        <label>Uraian<input type="text" name="nn"></label>
        <label>Satuan<input type="text" name="ns"></label>
        <label>Harga (Rp)<input type="text" name="nh" inputmode="decimal" data-rpf></label>
        <label>Koefisien<input type="text" name="nq" inputmode="decimal"></label>
        <button type="button" data-a="new">Tambah</button>
      </div>
      <p class="msg" id="${ids.msg}" role="alert"></p>
      <div class="mdl-btns"><button type="button" data-a="cancel">Batal</button>
        <button type="button" class="pri" data-a="save">Simpan AHSP</button></div>`,
  });
  const $ = (sel) => box.querySelector(sel);
  const field = (name) => box.querySelector(`[name="${name}"]`);
  const say = (m) => { $(`#${ids.msg}`).textContent = m; };
  const oh = () => num(S.rec.set?.oh);

  function drawTotal() {
    const b = compBase(draft.c, priceOf);
    const e = sen((b * oh()) / 100);
    $('.ae-tot').textContent = `Jumlah ${rps(b)} + ${G.buk} ${fq(oh())}% = ${rps(sen(b + e))}`;
  }

  function drawComps() {
    const el = $('.ae-comps');
    if (!draft.c.length) {
      el.innerHTML = '<p class="empty">Belum ada komponen. Tambahkan dari daftar harga dasar atau buat komponen baru di bawah.</p>';
      drawTotal();
      return;
    }
    el.innerHTML = `<table class="tb-ae"><thead><tr><th>Jenis</th><th>Kode</th><th>Komponen</th><th>Sat.</th><th>Koefisien</th><th>Harga</th><th>Jumlah</th><th><span class="sr">Hapus</span></th></tr></thead><tbody>${
      draft.c.map((c, i) => {
        const h = hsdOf(S.ctx, c.k);
        const p = priceOf(c.k);
        return `<tr><td>${esc(kindName(c.k))}</td><td>${esc(c.k)}</td><td>${esc(c.n || (h && h.n) || '(tidak ada di harga dasar)')}</td>
          <td>${esc(h ? h.s : '')}</td>
          <td><input type="text" inputmode="decimal" class="num" data-q="${i}" value="${esc(fcoef(c.q))}" aria-label="Koefisien ${esc(c.k)}"></td>
          <td class="r">${p > 0 ? rps(p) : 'belum berharga'}</td><td class="r" data-j="${i}">${rps(compAmt(c.q, p))}</td>
          <td><button type="button" class="x" data-del="${i}" aria-label="Hapus komponen ${esc(c.k)}">×</button></td></tr>`;
      }).join('')}</tbody></table>`;
    drawTotal();
  }

  function focusCoef(i) {
    const inp = box.querySelector(`[data-q="${i}"]`);
    if (inp) { inp.focus(); inp.select(); }
  }

  function drawHits() {
    const q = $('.ae-find').value;
    const el = $('.ae-hits');
    if (!q.trim()) { el.innerHTML = ''; return; }
    const hits = findComps(S.rec.hsd, q);
    el.innerHTML = hits.length
      ? hits.map((h) => `<button type="button" role="option" class="hit" data-add="${esc(h.k)}">
          <span class="hn">${esc(h.n)}</span> <span class="hc">${esc(h.k)} · ${esc(kindName(h.k))}${isKost(h.k) ? ' · kustom' : ''}</span>
          <span class="hp">${Number(h.h) > 0 ? rps(h.h) : 'belum berharga'} per ${esc(h.s)}</span></button>`).join('')
      : '<p class="empty">Tidak ditemukan. Buat komponen baru di bawah.</p>';
  }

  function add(code, q) {
    const r = addComp(draft, code, q);
    if (r.err) { say(r.err); return; }
    say('');
    drawComps();
    focusCoef(r.i);
  }

  function addNew() {
    const name = field('nn').value.trim();
    const unit = field('ns').value.trim();
    if (!name || !unit) { say('Isi uraian dan satuan komponen baru.'); return; }
    const q = num(field('nq').value);
    const code = addKost(S.ctx, field('nk').value, name, unit, rpNum(field('nh').value));
    commit();
    for (const n of ['nn', 'ns', 'nh', 'nq']) field(n).value = '';
    add(code, q);
  }

  function save() {
    for (const n of ['k', 'n', 's', 'd']) draft[n] = field(n).value;
    const r = saveDraft(S.rec, draft);
    if (r.err) { say(r.err); return; }
    buildHM(S.ctx);
    commit();
    close();
    if (done) done(r.code);
    else render();
  }

  box.addEventListener('input', (e) => {
    const t = e.target;
    if (t.dataset.q != null) {
      const i = Number(t.dataset.q);
      draft.c[i].q = num(t.value);
      box.querySelector(`[data-j="${i}"]`).textContent = rps(compAmt(draft.c[i].q, priceOf(draft.c[i].k)));
      drawTotal();
    } else if (t.classList.contains('ae-find')) drawHits();
  });
  box.addEventListener('click', (e) => {
    const b = e.target.closest('button');
    if (!b) return;
    if (b.dataset.add) {
      $('.ae-find').value = '';
      drawHits();
      add(b.dataset.add, 0);
    } else if (b.dataset.del != null) {
      draft.c.splice(Number(b.dataset.del), 1);
      drawComps();
    } else if (b.dataset.a === 'new') addNew();
    else if (b.dataset.a === 'cancel') close();
    else if (b.dataset.a === 'save') save();
  });
  drawComps();
  field('n').focus();
}
