// The frame every report section shares: its heading, the draft bar, the source line of the
// price analyses, the project header (`kop`) and the body.

import { esc } from '../view/esc.js';
import { secTitle } from '../core/report/report.js';
import { themeOf } from '../core/report/cover.js';
import { valState } from '../core/report/gate.js';
import { dbLabels } from '../core/refdata/labels.js';

/** The project header: the project's identity under a rule in the theme colour. */
export function kop(set = {}) {
  const line = (k, v, bold) => `<tr><td>${esc(k)}</td><td>:</td><td>${bold ? `<b>${esc(v)}</b>` : esc(v)}</td></tr>`;
  const filled = (v) => v != null && String(v).trim() !== '';
  let rows = line('Pekerjaan', filled(set.proyek) ? set.proyek : '-', true);
  if (filled(set.lok)) rows += line('Lokasi', set.lok);
  if (filled(set.client)) rows += line('Pemilik', set.client);
  if (filled(set.ta)) rows += line('Tahun anggaran', set.ta);
  return `<div class="kop"><table>${rows}</table></div>`;
}

/** The draft bar, when the latest validation left critical faults. */
export function draftBar() {
  const st = valState();
  if (!st || !(st.k > 0)) return '';
  return `<div class="dbar">DRAF – BELUM TERVALIDASI: masih ada ${st.k} kesalahan kritis. Jangan dipakai sebagai dokumen final.</div>`;
}

/**
 * The section frame: `id`, the body's markup, the number (0 = none) and the report context.
 */
export function sec(id, body, no, rc) {
  const badge = no ? `<span class="lno">${no}</span>` : '';
  let src = '';
  if (id === 'ahsp' || id === 'hsp') {
    const own = rc.est.used.some((a) => a.u);
    const { db } = rc.ctx;
    src = `<p class="rsrc">${esc(dbLabels(db.src, db.v).source)}${own ? ' (item bertanda [Manual] adalah analisa yang disusun sendiri)' : ''}</p>`;
  }
  return `<section class="lsec" data-sec="${esc(id)}"><h2 class="lhd">${badge}<span class="lt">${esc(secTitle(id))}</span></h2>${draftBar()}${src}${kop(rc.set)}<div class="lbody">${body}</div></section>`;
}

/** The style attribute that gives a report block its theme colours. */
export function themeStyle(set) {
  const t = themeOf(set);
  return `--rc:${t.c};--ra:${t.a}`;
}
