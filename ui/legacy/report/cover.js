// The cover page in its four layouts. Sizes are in units of 1/210 of the paper width (the CSS
// variable --u), so the same markup fills any paper; the height beyond A4's 297 units goes to
// the photo.

import { esc } from '../view/esc.js';
import { CVL, layoutOf, themeOf, safeImg, coverUnits } from '../core/report/cover.js';

const filled = (v) => v != null && String(v).trim() !== '';

function photo(img, h) {
  const src = safeImg(img?.foto);
  const style = `height:calc(var(--u) * ${h.toFixed(2)})`;
  return src
    ? `<div class="cv-foto" style="${style}"><img src="${src}" alt="Foto proyek"></div>`
    : `<div class="cv-foto ph" style="${style}"><span>Foto / gambar proyek</span></div>`;
}

function logo(img) {
  const src = safeImg(img?.logo);
  return src ? `<div class="cv-logo"><img src="${src}" alt="Logo"></div>` : '<div class="cv-logo ph"><span>Logo</span></div>';
}

function info(set) {
  const rows = [['Lokasi', set.lok], ['Pemilik / Client', set.client], ['Tahun anggaran', set.ta]]
    .filter(([, v]) => filled(v))
    .map(([k, v]) => `<tr><td>${esc(k)}</td><td>:</td><td>${esc(v)}</td></tr>`).join('');
  return rows ? `<table class="cv-info">${rows}</table>` : '';
}

function foot(set, img, year = true) {
  return `<div class="cv-foot">${logo(img)}<div class="cv-by">DISUSUN OLEH</div>${filled(set.pembuat) ? `<div class="cv-co">${esc(set.pembuat)}</div>` : '<div class="cv-co ph">Nama perusahaan / pembuat RAB</div>'}${year && filled(set.ta) ? `<div class="cv-ta">${esc(set.ta)}</div>` : ''}</div>`;
}

// Placeholders carry the class "ph": shown on screen, never printed.
const name = (set) => (filled(set.proyek) ? `<div class="cv-name">${esc(set.proyek)}</div>` : '<div class="cv-name ph">Nama proyek</div>');

const LAYOUT = {
  klasik: (set, img, extra) => `<div class="cv-frame"><div class="cv-in">
    <div class="cv-k1">DOKUMEN PERENCANAAN</div><div class="cv-t1">RENCANA ANGGARAN BIAYA</div><div class="cv-t2">( R A B )</div>
    <div class="cv-orn"><span></span><i>◆</i><span></span></div>
    <div class="cv-k2">PEKERJAAN</div>${name(set)}
    ${photo(img, 88 + extra)}${info(set)}${foot(set, img)}</div></div>`,
  modern: (set, img, extra) => `<div class="cv-hero">${photo(img, 128 + extra)}<div class="cv-shade"></div>
    <div class="cv-over"><div class="cv-k1">DOKUMEN PERENCANAAN</div><div class="cv-t1">RENCANA ANGGARAN BIAYA</div>${name(set)}</div></div>
    <div class="cv-bar"></div><div class="cv-body">${info(set)}${foot(set, img)}</div>`,
  minimalis: (set, img, extra) => `<div class="cv-line"></div><div class="cv-body">
    <div class="cv-k1">RAB · DOKUMEN PERENCANAAN</div><div class="cv-big">RENCANA<br>ANGGARAN<br>BIAYA</div><div class="cv-rule"></div>
    <div class="cv-k2">PEKERJAAN</div>${name(set)}
    ${photo(img, 84 + extra)}${info(set)}${foot(set, img)}</div>`,
  formal: (set, img, extra) => `<div class="cv-frame"><div class="cv-in">
    ${filled(set.client) ? `<div class="cv-own">${esc(String(set.client).toUpperCase())}</div>` : ''}
    <div class="cv-orn"><span></span><i>◆</i><span></span></div>
    <div class="cv-t1">RENCANA ANGGARAN BIAYA</div><div class="cv-t2">( RAB )</div>
    <div class="cv-k2">PEKERJAAN</div>${name(set)}${filled(set.lok) ? `<div class="cv-lok">${esc(set.lok)}</div>` : ''}
    ${photo(img, 92 + extra)}
    ${filled(set.ta) ? `<div class="cv-k2">TAHUN ANGGARAN</div><div class="cv-year">${esc(set.ta)}</div>` : ''}
    ${foot(set, img, false)}</div></div>`,
};

/**
 * The cover: `layout` (default the stored one, else "klasik"), on paper `paper` {pw, ph} in mm
 * (portrait). `unit` is the CSS length of one unit; by default 1/210 of the paper width.
 */
export function coverHTML(set = {}, img = {}, layout, paper = { pw: 210, ph: 297 }, unit) {
  const key = layoutOf(set, layout);
  const t = themeOf(set);
  const { h, extra } = coverUnits(paper.pw, paper.ph);
  const u = unit || `${(paper.pw / 210).toFixed(4)}mm`;
  return `<div class="cover cv-${key}" data-cvl="${key}" aria-label="${esc(CVL[key])}" style="--u:${u};--cc:${t.c};--ca:${t.a};height:calc(var(--u) * ${h.toFixed(2)})">${LAYOUT[key](set, img, extra)}</div>`;
}
