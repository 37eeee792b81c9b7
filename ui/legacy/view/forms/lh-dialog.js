// The daily report dialog: date, weather and rain, workers by trade, the work done, materials and
// equipment, materials received and used per RAB material, obstacles and progress photos.
//
// Photos chosen here are shrunk at once but stored only on "Simpan"; "Batal" leaves the photo
// store as it was. When the store refuses a photo the report is saved without it and says so.

import { S, commit, render } from '../../state.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { toast } from '../toast.js';
import { dateBox } from '../date-box.js';
import { estimate } from '../page.js';
import { planNow } from '../plan-svc.js';
import { readFoto, putFoto, getFoto, fotoOf } from '../fotos.js';
import { fmtIn, numID } from '../../core/estimate/num.js';
import { hsdOf } from '../../core/estimate/record.js';
import { readTgl, BAD_TGL } from '../../core/plan/dates.js';
import { tglL } from '../../core/report/report.js';
import { CUACA, TKL0, rabMats, cleanReport, followDate, logId, fotoId } from '../../core/site/field.js';
import { planCrew, crewEmpty } from '../../core/site/crew.js';
import { today } from '../../report/sec-lh.js';

export const NO_PLAN_WORK = 'Tidak ada pekerjaan terjadwal pada tanggal ini.';
export const NO_MATS = 'Isi RAB dulu agar daftar bahan tersedia.';

const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const txt = (v) => (typeof v === 'string' ? v : typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

/** The trades offered: the defaults, the plan's labour names and those already in the report. */
function trades(plan, tk) {
  const out = [...TKL0];
  const add = (n) => {
    if (n && !out.includes(n)) out.push(n);
  };
  if (plan) for (const t of Object.values(plan.res || {})) if (t.t === 'A') add(t.n);
  for (const k of Object.keys(tk)) add(k);
  return out;
}

const tradeField = (name, n) => `<label class="lh-tk">${esc(name)}<input type="text" inputmode="numeric" data-tk="${esc(name)}" value="${esc(n ? String(n) : '')}" placeholder="0"></label>`;

function matOptions(mats, k) {
  const list = mats.some((m) => m.k === k) || !k ? mats : [...mats, { k, n: hsdOf(S.ctx, k)?.n || k, s: hsdOf(S.ctx, k)?.s ?? '' }];
  return list.map((m) => `<option value="${esc(m.k)}" data-s="${esc(m.s)}"${m.k === k ? ' selected' : ''}>${esc(m.n)}${m.s ? ` (${esc(m.s)})` : ''}</option>`).join('');
}

function matLine(mats, l) {
  const unit = (mats.find((m) => m.k === l.k) || hsdOf(S.ctx, l.k) || {}).s ?? '';
  return `<div class="lh-ml"><select aria-label="Bahan">${matOptions(mats, l.k)}</select>`
    + `<input type="text" inputmode="decimal" aria-label="Masuk" placeholder="Masuk" value="${esc(fmtIn(l.i))}">`
    + `<input type="text" inputmode="decimal" aria-label="Terpakai" placeholder="Terpakai" value="${esc(fmtIn(l.u))}">`
    + `<span class="lh-mu">${esc(unit)}</span><button type="button" data-a="mat-del" title="Hapus bahan" aria-label="Hapus bahan">×</button></div>`;
}

const fotoItem = (id, pic, c) => `<div class="lh-fi" data-id="${esc(id)}">${pic ? `<img src="${esc(pic)}" alt="">` : '<span class="lh-miss">foto belum dimuat</span>'}`
  + `<input type="text" data-c placeholder="keterangan foto" aria-label="Keterangan foto" value="${esc(c)}">`
  + '<button type="button" data-a="foto-del" title="Hapus foto" aria-label="Hapus foto">×</button></div>';

/** Opens the dialog for the report `id`, or for a new report when there is none of that id. */
export function openLog(id = null) {
  const log = Array.isArray(S.rec.log) ? S.rec.log : [];
  const old = id ? log.find((r) => isObj(r) && String(r.id) === id) : null;
  const r = old || { d: today(), cu: 'Cerah', jh: '', tk: {}, kj: '', mt: '', al: '', kd: '', f: [], m: [] };
  const tk = isObj(r.tk) ? r.tk : {};
  const plan = planNow(S.ctx);
  const mats = rabMats(S.ctx, estimate());
  const oldFotos = (Array.isArray(r.f) ? r.f : []).filter((f) => isObj(f) && typeof f.id === 'string');
  const added = new Map();
  const title = uid('lh');
  const msg = uid('lhm');
  const cuacas = CUACA.includes(r.cu) || !r.cu ? CUACA : [...CUACA, txt(r.cu)];
  const { box, close } = modal({
    labelledBy: title,
    cls: 'mdl-lh',
    html: `<h3 id="${title}">${old ? 'Ubah laporan harian' : 'Tambah laporan harian'}</h3>
<div class="lh-row"><label>Tanggal${dateBox('name="d"', r.d)}</label>
<label>Cuaca<select name="cu">${cuacas.map((c) => `<option${c === r.cu ? ' selected' : ''}>${esc(c)}</option>`).join('')}</select></label>
<label>Lama hujan (jam)<input type="text" name="jh" inputmode="decimal" placeholder="0" value="${esc(txt(r.jh))}"></label></div>
<fieldset><legend>Tenaga kerja di lapangan (orang)</legend><div class="lh-tks">${trades(plan, tk).map((n) => tradeField(n, tk[n])).join('')}</div>
${plan && plan.cal ? '<button type="button" data-a="plan">Isi sesuai rencana jadwal tanggal ini</button>' : ''}</fieldset>
<label class="lh-wide">Pekerjaan yang dilaksanakan<textarea name="kj" rows="3">${esc(txt(r.kj))}</textarea></label>
<label class="lh-wide">Material masuk<input type="text" name="mt" placeholder="mis. semen 50 sak, besi Ø10 40 batang" value="${esc(txt(r.mt))}"></label>
<label class="lh-wide">Alat di lapangan<input type="text" name="al" placeholder="mis. molen 1 unit" value="${esc(txt(r.al))}"></label>
<fieldset><legend>Bahan masuk dan terpakai hari ini <small>(satuan sama dengan Kebutuhan material)</small></legend>
${mats.length ? `<div class="lh-mls">${(Array.isArray(r.m) ? r.m : []).filter((l) => isObj(l) && l.k).map((l) => matLine(mats, l)).join('')}</div>
<button type="button" data-a="mat-add">+ Tambah bahan</button>` : `<p class="mut">${esc(NO_MATS)}</p>`}</fieldset>
<label class="lh-wide">Kendala dan catatan<textarea name="kd" rows="2">${esc(txt(r.kd))}</textarea></label>
<fieldset><legend>Foto progres</legend><div class="lh-fl">${oldFotos.map((f) => fotoItem(f.id, fotoOf(f.id), txt(f.c))).join('')}</div>
<label class="btn">Tambah foto<input type="file" accept="image/*" multiple data-a="foto-add" hidden></label></fieldset>
<p class="msg" id="${msg}" role="alert"></p>
<div class="mdl-btns"><button type="button" data-a="cancel">Batal</button><button type="button" class="pri" data-a="save">Simpan</button></div>`,
  });
  const $ = (sel) => box.querySelector(sel);
  const say = (m) => {
    $(`#${msg}`).textContent = m;
  };

  // Pictures of the stored photos that were not in the cache yet.
  for (const f of oldFotos) {
    if (fotoOf(f.id)) continue;
    getFoto(f.id).then((pic) => {
      const el = box.querySelector(`.lh-fi[data-id="${CSS.escape(f.id)}"] .lh-miss`);
      if (pic && el) el.outerHTML = `<img src="${esc(pic)}" alt="">`;
    });
  }

  function fillPlan() {
    const iso = readTgl($('[name="d"]').value);
    const c = iso ? planCrew(plan, iso) : { tk: {}, kj: '' };
    if (crewEmpty(c)) {
      say(NO_PLAN_WORK);
      return;
    }
    say('');
    const wrap = $('.lh-tks');
    for (const n of Object.keys(c.tk)) {
      if (![...wrap.querySelectorAll('[data-tk]')].some((el) => el.dataset.tk === n)) wrap.insertAdjacentHTML('beforeend', tradeField(n, 0));
    }
    for (const el of wrap.querySelectorAll('[data-tk]')) el.value = c.tk[el.dataset.tk] ? String(c.tk[el.dataset.tk]) : '';
    if (!$('[name="kj"]').value.trim()) $('[name="kj"]').value = c.kj;
  }

  function addMat() {
    const used = new Set([...box.querySelectorAll('.lh-ml select')].map((s) => s.value));
    const m = mats.find((x) => !used.has(x.k)) || mats[0];
    $('.lh-mls').insertAdjacentHTML('beforeend', matLine(mats, { k: m.k, i: '', u: '' }));
  }

  async function addFotos(input) {
    const files = [...(input.files || [])];
    input.value = '';
    for (const file of files) {
      try {
        const pic = await readFoto(file);
        let fid = fotoId(Date.now());
        while (added.has(fid)) fid = fotoId(Date.now());
        added.set(fid, pic);
        $('.lh-fl').insertAdjacentHTML('beforeend', fotoItem(fid, pic, ''));
      } catch (e) {
        say(e.message);
      }
    }
  }

  /** The report as typed, or null after saying what is wrong. */
  function typed() {
    const d = readTgl($('[name="d"]').value);
    if (!d) {
      say(d === null ? BAD_TGL : 'Isi tanggal laporan.');
      return null;
    }
    const tks = {};
    for (const el of box.querySelectorAll('[data-tk]')) tks[el.dataset.tk] = el.value;
    const m = [...box.querySelectorAll('.lh-ml')].map((el) => {
      const [i, u] = el.querySelectorAll('input');
      const q = (v) => (v.trim() === '' ? '' : numID(v));
      return { k: el.querySelector('select').value, i: q(i.value), u: q(u.value) };
    });
    const f = [...box.querySelectorAll('.lh-fi')].map((el) => ({ id: el.dataset.id, c: el.querySelector('[data-c]').value.trim() }));
    const val = (n) => $(`[name="${n}"]`).value;
    return cleanReport({
      id: old ? old.id : newId(log), d, cu: val('cu'), jh: val('jh').trim(), tk: tks,
      kj: val('kj'), mt: val('mt').trim(), al: val('al').trim(), kd: val('kd'), f, m,
    });
  }

  async function save(btn) {
    const rep = typed();
    if (!rep) return;
    btn.disabled = true;
    let lost = 0;
    let why = '';
    const kept = [];
    for (const f of rep.f) {
      if (added.has(f.id)) {
        try {
          await putFoto(f.id, added.get(f.id));
        } catch (e) {
          lost++;
          why = e && e.message ? e.message : String(e);
          continue;
        }
      }
      kept.push(f);
    }
    rep.f = kept;
    if (!Array.isArray(S.rec.log)) S.rec.log = [];
    if (!S.rec.set) S.rec.set = {};
    followDate(S.rec.set, S.rec.log, rep.d, today());
    const at = S.rec.log.findIndex((x) => isObj(x) && x.id === rep.id);
    if (at >= 0) S.rec.log[at] = rep;
    else S.rec.log.push(rep);
    commit();
    close();
    render();
    toast(lost
      ? `Laporan ${tglL(rep.d)} disimpan tanpa ${lost} foto: foto tidak bisa disimpan (${why}). Tambahkan fotonya lagi nanti.`
      : `Laporan ${tglL(rep.d)} disimpan.`);
  }

  box.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-a]');
    if (!b) return;
    const a = b.dataset.a;
    if (a === 'cancel') close();
    else if (a === 'save') save(b);
    else if (a === 'plan') fillPlan();
    else if (a === 'mat-add') addMat();
    else if (a === 'mat-del') b.closest('.lh-ml').remove();
    else if (a === 'foto-del') {
      const item = b.closest('.lh-fi');
      added.delete(item.dataset.id);
      item.remove();
    }
  });
  box.addEventListener('change', (e) => {
    const el = e.target;
    if (el.matches('[data-a="foto-add"]')) addFotos(el);
    else if (el.matches('.lh-ml select')) el.parentElement.querySelector('.lh-mu').textContent = el.selectedOptions[0]?.dataset.s || '';
  });
  $('[name="d"]').focus();
}

/** A report id not used yet. */
function newId(log) {
  let t = Date.now();
  let id = logId(t);
  while (log.some((x) => isObj(x) && x.id === id)) id = logId(++t);
  return id;
}
