// The tab "Cover": the project's identity, colour, layout, photo and logo, and the cover itself.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { CVT, CVL, layoutOf, themeOf, imgFile, IMG_MAX, safeImg } from '../core/report/cover.js';
import { paperOf } from '../core/report/report.js';
import { setField } from './settings.js';
import { toast } from '../view/toast.js';
import { goTab } from '../view/page.js';
import { coverHTML } from '../report/cover.js';
import { imgEnv } from '../report/img-env.js';
import { printSec } from '../report/printing.js';
import '../report/style.js';

const FORM = [
  ['Nama proyek / pekerjaan', 'proyek', ''],
  ['Lokasi', 'lok', ''],
  ['Pemilik / client', 'client', ''],
  ['Tahun anggaran', 'ta', 'mis. 2026'],
  ['Nama perusahaan / pembuat RAB', 'pembuat', ''],
];

const IMG = {
  foto: { title: 'Foto / gambar proyek', pick: 'Pilih foto', change: 'Ganti foto', del: 'Hapus foto', done: 'Foto proyek dipasang.' },
  logo: { title: 'Logo perusahaan / pembuat RAB', pick: 'Pilih logo', change: 'Ganti logo', del: 'Hapus logo', done: 'Logo dipasang.' },
};

function imgBlock(kind, img) {
  const t = IMG[kind];
  const has = !!safeImg(img[kind]);
  const id = `cv-file-${kind}`;
  return `<h3>${esc(t.title)}</h3><div class="tbar">
<label class="btn" for="${id}"><span>${esc(has ? t.change : t.pick)}</span></label>
<input id="${id}" type="file" accept="image/*" data-act="cv-img" data-kind="${kind}" hidden>
${has ? `<button type="button" data-act="cv-del" data-kind="${kind}">${esc(t.del)}</button>` : ''}</div>`;
}

/** The tab's content. */
export function viewCover() {
  const set = S.rec.set || {};
  const img = S.rec.img || {};
  const cur = layoutOf(set);
  const p = paperOf(set);
  const paper = { pw: p.pw, ph: p.ph };
  const fields = FORM.map(([label, k, hint]) => `<label for="cv-${k}">${esc(label)}</label><input id="cv-${k}" type="text" data-act="cv-set" data-k="${k}" value="${esc(set[k] ?? '')}"${hint ? ` placeholder="${esc(hint)}"` : ''}>`).join('');
  const theme = Object.hasOwn(CVT, set.cvt) ? set.cvt : 'biru';
  const colours = Object.entries(CVT).map(([k, t]) => `<option value="${k}"${k === theme ? ' selected' : ''}>${esc(t.l)}</option>`).join('');
  const layouts = Object.entries(CVL).map(([k, label]) => `<button type="button" data-act="cv-layout" data-cvl="${k}" aria-pressed="${k === cur}">
<span class="cv-mini">${coverHTML(set, img, k, paper, '0.4px')}</span><span>${esc(label)}</span></button>`).join('');
  return `<div class="cv-wrap"><section class="card">
<div class="form">${fields}<label for="cv-cvt">Warna</label><select id="cv-cvt" data-act="cv-theme">${colours}</select></div>
<h3>Template cover</h3><div class="cv-layouts">${layouts}</div>
${imgBlock('foto', img)}<p class="mut sm">Bisa foto lokasi, render 3D, atau screenshot gambar kerja. Gambar otomatis diperkecil. Template Modern paling cocok dengan foto berorientasi mendatar.</p>
${imgBlock('logo', img)}
<div class="tbar"><button type="button" class="pri" data-act="cv-print">Cetak cover</button><button type="button" data-act="cv-lap">Buka Laporan</button></div>
</section><div class="cv-view" style="--cc:${themeOf(set).c}">${coverHTML(set, img, cur, paper, `${(0.82 * 620) / 210}px`)}</div></div>`;
}

async function loadImage(el) {
  const kind = el.dataset.kind;
  const file = el.files && el.files[0];
  el.value = '';
  if (!file || !IMG[kind]) return;
  try {
    await imgFile(file, IMG_MAX[kind], (url) => {
      if (!S.rec.img || typeof S.rec.img !== 'object') S.rec.img = {};
      S.rec.img[kind] = url;
      commit();
      render();
      toast(IMG[kind].done);
    }, imgEnv);
  } catch (e) {
    toast(e.message);
  }
}

registerTab({
  id: 'cov',
  view: viewCover,
  on: {
    click: {
      'cv-layout': (el) => {
        S.rec.set.cvl = layoutOf({}, el.dataset.cvl);
        commit();
        render();
      },
      'cv-del': (el) => {
        if (S.rec.img) delete S.rec.img[el.dataset.kind];
        commit();
        render();
      },
      'cv-print': () => printSec('cover'),
      'cv-lap': () => goTab('lap'),
    },
    change: {
      'cv-set': (el) => {
        if (!setField(S.rec.set, el.dataset.k, el.value)) return;
        commit();
        render();
      },
      'cv-theme': (el) => {
        if (!Object.hasOwn(CVT, el.value)) return;
        S.rec.set.cvt = el.value;
        commit();
        render();
      },
      'cv-img': (el) => loadImage(el),
    },
  },
});
