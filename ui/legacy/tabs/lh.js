// The tab "Laporan lapangan": the daily reports with their photos, the report period, the preview
// of the printed section, and the merge of reports from another project file. Also hands the
// newest reports to the document data.

import { registerTab } from './registry.js';
import { S, svc, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { ask } from '../view/dialogs.js';
import { dateBox, dateOf } from '../view/date-box.js';
import { decodeText } from '../core/import/text.js';
import { afterRender } from '../view/page.js';
import { planNow } from '../view/plan-svc.js';
import { openLog } from '../view/forms/lh-dialog.js';
import { fotoOf, putFoto, ensureFotos } from '../view/fotos.js';
import { fq, num } from '../core/estimate/num.js';
import { hsdOf } from '../core/estimate/record.js';
import { tglL } from '../core/report/report.js';
import { tgl } from '../core/plan/dates.js';
import { logList, persons, fotoId } from '../core/site/field.js';
import { logDoc } from '../core/site/log-doc.js';
import { mergeLog, mergeMsg } from '../core/site/merge.js';
import { photoIds } from '../core/versions/backup.js';
import { reportCtx, docOpen } from '../report/body.js';
import { sec } from '../report/frame.js';
import { printSec, planOf } from '../report/printing.js';
import { lhBody, periodOf, NOT_LOADED } from '../report/sec-lh.js';
import '../report/style.js';

const prevExt = svc.docExt;
svc.docExt = (c) => ({ ...(prevExt ? prevExt(c) : {}), log: logDoc(c.rec.log) });

export const EMPTY = 'Belum ada laporan harian. Klik “Tambah laporan harian” setiap hari kerja: cuaca, jumlah tenaga, pekerjaan yang dikerjakan, material masuk, kendala, dan foto progres.';
export const FOTO_NOTE = 'Foto diperkecil otomatis (maks. ±1000 piksel) dan disimpan di file proyek. Simpan file proyek untuk memindahkan laporan beserta fotonya ke perangkat lain.';

const fotoIdsOf = (rec) => photoIds({ log: { L: logList(rec) } });

// The photos of the reports are read from the store after the tab or the report is drawn; the
// view is drawn again once they are in.
afterRender(() => {
  if (!S.ctx || (S.tab !== 'lh' && S.tab !== 'lap')) return;
  ensureFotos(fotoIdsOf(S.rec), () => {
    if (S.tab === 'lh' || S.tab === 'lap') render();
  });
});

function period(plan) {
  const { a, b } = periodOf(S.rec);
  let weeks = '';
  if (plan && plan.cal) {
    let opts = '<option value="">-</option>';
    const set = S.rec.set || {};
    for (let k = 1; k <= plan.W; k++) {
      const [f, l] = plan.wlab(k);
      opts += `<option value="${k}"${set.lha === f && set.lhb === l ? ' selected' : ''}>${k} (${esc(tgl(f))})</option>`;
    }
    weeks = ` <label for="lh-wk">atau minggu ke-</label><select id="lh-wk" data-act="lh-week">${opts}</select>`;
  }
  return `<div class="tbar lh-per"><b>Periode laporan</b> <span class="mut">(dipakai untuk cetak dan tab Laporan)</span>
<label for="lh-a">Dari</label>${dateBox('id="lh-a" data-act="lh-per" data-k="lha"', a)}
<label for="lh-b">sampai</label>${dateBox('id="lh-b" data-act="lh-per" data-k="lhb"', b)}${weeks}</div>`;
}

function matsOf(r) {
  return (Array.isArray(r.m) ? r.m : []).filter((l) => l && l.k).map((l) => {
    const e = hsdOf(S.ctx, l.k);
    const i = num(l.i);
    const u = num(l.u);
    return `${e?.n || l.k}${i > 0 ? ` masuk ${fq(i)}` : ''}${u > 0 ? ` terpakai ${fq(u)}` : ''}${e?.s ? ` ${e.s}` : ''}`;
  }).join('; ');
}

const para = (label, text) => (String(text ?? '').trim() ? `<p><b>${esc(label)}</b> ${esc(String(text)).replace(/\r?\n/g, '<br>')}</p>` : '');

function report(r) {
  const jh = num(r.jh);
  const cu = typeof r.cu === 'string' && r.cu.trim() ? ` · ${r.cu}` : '';
  const line = `${tglL(r.d)}${cu}${jh > 0 ? ` · hujan ${fq(jh)} jam` : ''} · ${persons(r)} orang`;
  const thumbs = (Array.isArray(r.f) ? r.f : []).filter((f) => f && typeof f.id === 'string').map((f) => {
    const pic = fotoOf(f.id);
    const c = typeof f.c === 'string' ? f.c : '';
    return `<figure class="lh-th" data-foto="${esc(f.id)}">${pic ? `<img src="${esc(pic)}" alt="${esc(c || 'foto progres')}">` : `<span class="lh-miss">${esc(NOT_LOADED)}</span>`}${c ? `<figcaption>${esc(c)}</figcaption>` : ''}</figure>`;
  }).join('');
  return `<article class="card lh-rep" data-id="${esc(r.id)}"><h3>${esc(line)}</h3>${para('Pekerjaan:', r.kj)}${para('Bahan:', matsOf(r))}${para('Kendala:', r.kd)}`
    + `${thumbs ? `<div class="lh-ths">${thumbs}</div>` : ''}<div class="tbar"><button type="button" data-act="lh-day">Cetak hari ini</button>`
    + `<button type="button" data-act="lh-edit">Ubah</button><button type="button" data-act="lh-del" title="Hapus laporan ${esc(tglL(r.d))}" aria-label="Hapus laporan ${esc(tglL(r.d))}">×</button></div></article>`;
}

/** The tab's content. */
export function viewLh() {
  const plan = planNow(S.ctx);
  const log = logList(S.rec);
  const list = [...log].sort((x, y) => (x.d < y.d ? 1 : x.d > y.d ? -1 : 0));
  const head = `<section class="card"><h2>Laporan lapangan</h2><div class="tbar">
<button type="button" class="pri" data-act="lh-add">Tambah laporan harian</button>
<button type="button" data-act="lh-print">Cetak laporan periode ini</button>
<label class="btn">Gabungkan laporan dari file proyek<input type="file" accept=".json,application/json" data-act="lh-merge" hidden></label></div>
${period(plan)}<p class="mut">${esc(FOTO_NOTE)}</p></section>`;
  const reps = list.length ? list.map(report).join('') : `<section class="card"><p>${esc(EMPTY)}</p></section>`;
  let preview = '';
  if (list.length && (S.rec.rab || []).length) {
    const rc = reportCtx(S.ctx, planOf(S.ctx));
    const { a, b } = periodOf(S.rec);
    preview = `<section class="card"><h2>${esc(`Pratinjau laporan periode ${tglL(a)} – ${tglL(b)}`)}</h2>${docOpen(rc)}${sec('lh', lhBody(rc), 0, rc)}</div></section>`;
  }
  return head + reps + preview;
}

const setOf = () => S.rec.set || (S.rec.set = {});

/** Prints the section once the photos of the reports are read. */
async function printLh() {
  await ensureFotos(fotoIdsOf(S.rec));
  printSec('lh');
}

async function onDelete(el) {
  const id = el.closest('[data-id]').dataset.id;
  const r = logList(S.rec).find((x) => String(x.id) === id);
  if (!r || !(await ask(`Hapus laporan ${tglL(r.d)} beserta fotonya?`, 'Hapus', { danger: true }))) return;
  // The report's photos stay in the photo store: undo and older versions still show them.
  S.rec.log = S.rec.log.filter((x) => x !== r);
  commit();
  render();
}

/** Merges the reports of a project file chosen in the file input. */
async function onMerge(input) {
  const file = input.files && input.files[0];
  input.value = '';
  if (!file) return;
  let text;
  try {
    text = decodeText(await file.arrayBuffer());
  } catch (e) {
    toast(`File tidak bisa dibaca: ${e && e.message ? e.message : e}`);
    return;
  }
  let got;
  try {
    got = mergeLog(Array.isArray(S.rec.log) ? S.rec.log : [], text, file.name, () => fotoId(Date.now()));
  } catch (e) {
    toast(e.message);
    return;
  }
  let lost = 0;
  const failed = new Set();
  for (const [id, pic] of got.photos) {
    try {
      await putFoto(id, pic);
    } catch {
      failed.add(id);
    }
  }
  for (const r of got.add) {
    const before = r.f.length;
    r.f = r.f.filter((f) => !failed.has(f.id));
    lost += before - r.f.length;
  }
  if (got.add.length) {
    if (!Array.isArray(S.rec.log)) S.rec.log = [];
    S.rec.log.push(...got.add);
    commit();
    render();
  }
  toast(mergeMsg(got.add.length, got.name) + (lost ? ` ${lost} foto tidak bisa disimpan, jadi laporannya digabungkan tanpa foto itu.` : ''));
}

registerTab({
  id: 'lh',
  view: viewLh,
  on: {
    click: {
      'lh-add': () => openLog(null),
      'lh-edit': (el) => openLog(el.closest('[data-id]').dataset.id),
      'lh-del': (el) => onDelete(el),
      'lh-print': () => printLh(),
      'lh-day': (el) => {
        const r = logList(S.rec).find((x) => String(x.id) === el.closest('[data-id]').dataset.id);
        if (!r) return;
        const set = setOf();
        set.lha = r.d;
        set.lhb = r.d;
        commit();
        printLh();
      },
    },
    change: {
      'lh-per': (el) => {
        const iso = dateOf(el);
        const set = setOf();
        if (iso) set[el.dataset.k] = iso;
        else if (iso === '') delete set[el.dataset.k];
        if (iso !== null) commit();
        render();
      },
      'lh-week': (el) => {
        const p = planNow(S.ctx);
        const k = Number(el.value);
        if (!p || !p.cal || !(k >= 1 && k <= p.W)) return;
        const [a, b] = p.wlab(k);
        const set = setOf();
        set.lha = a;
        set.lhb = b;
        commit();
        render();
      },
      'lh-merge': (el) => onMerge(el),
    },
  },
});
