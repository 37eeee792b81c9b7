// The tab "Proyek & pengaturan": the project's identity and pricing settings, the project file in
// JSON form, and emptying the project.

import { dateBox, dateOf } from '../view/date-box.js';
import { registerTab } from './registry.js';
import { S, svc, commit, render } from '../state.js';
import { freshRecord } from '../core/estimate/record.js';
import { initDB } from '../core/estimate/db.js';
import { parts } from '../core/estimate/exchange.js';
import { exportName, projectFile } from '../core/estimate/identity.js';
import { num, fmtIn } from '../core/estimate/num.js';
import { esc } from '../view/esc.js';
import { promptText } from '../view/dialogs.js';
import { toast } from '../view/toast.js';
import { download } from '../export/download.js';
import { drawHeader } from '../view/page.js';
import { G } from '../core/glossary.js';

/** The form: label, key, hint, kind ('t' text, 'n' number, 'date', 'rhs'). */
export const FIELDS = [
  ['Nama proyek / pekerjaan', 'proyek', '', 't'],
  ['Lokasi', 'lok', '', 't'],
  ['Pemilik / client', 'client', '', 't'],
  ['Tahun anggaran', 'ta', 'mis. 2026', 't'],
  ['Nama perusahaan / pembuat RAB', 'pembuat', '', 't'],
  ['Nama penyusun (untuk tanda tangan)', 'pj', '', 't'],
  ['Jabatan penyusun', 'jab', 'mis. Direktur, Estimator', 't'],
  ['Tempat tanda tangan', 'ttdK', 'mis. Merauke', 't'],
  ['Tanggal tanda tangan', 'ttdT', '', 'date'],
  [`Biaya umum dan keuntungan / ${G.bukPct}`, 'oh', '', 'n'],
  ['PPN (%)', 'ppn', '', 'n'],
  ['Pembulatan harga satuan pekerjaan', 'rhs', '', 'rhs'],
];

/** Unit price rounding options. */
export const RHS = [[0, 'Tidak dibulatkan'], [1, 'Ke Rp 1'], [10, 'Ke Rp 10'], [100, 'Ke Rp 100'], [1000, 'Ke Rp 1.000']];

/** Tabs that show settings and are redrawn when one changes. */
const SHOWS_SETTINGS = new Set(['cov', 'lap', 'rek', 'hsd']);

export const RESET_Q = 'Ketik HAPUS untuk mengosongkan seluruh data proyek yang sedang dibuka (pekerjaan, volume, dan harga dasar). Proyek lain tidak terhapus.';
export const RESET_LABEL = 'Otomatis sebelum data proyek dikosongkan';

/**
 * Blocks other views put at the top of the tab (the project content block):
 * { view() → markup, on: { click: { act: fn }, change: {…} } }.
 */
const blocks = [];
export function addSettingsBlock(block) {
  blocks.push(block);
  for (const [type, acts] of Object.entries(block.on || {})) Object.assign((def.on[type] ||= {}), acts);
}

function field([label, key, hint, kind], set) {
  const id = `set-${key}`;
  const v = set[key];
  let input;
  if (kind === 'rhs') {
    const cur = num(v);
    input = `<select id="${id}" data-act="set" data-k="${key}">${RHS.map(([n, t]) => `<option value="${n}"${n === cur ? ' selected' : ''}>${esc(t)}</option>`).join('')}</select>`;
  } else if (kind === 'date') {
    input = dateBox(`id="${id}" data-act="set" data-k="${key}"`, v);
  } else {
    const val = kind === 'n' ? (v == null || v === '' ? '' : fmtIn(num(v))) : (v ?? '');
    input = `<input id="${id}" type="text" data-act="set" data-k="${key}"${kind === 'n' ? ' inputmode="decimal"' : ''} value="${esc(val)}"${hint ? ` placeholder="${esc(hint)}"` : ''}>`;
  }
  return `<label for="${id}">${esc(label)}</label>${input}`;
}

/** The tab's content. */
export function viewSet() {
  const set = S.rec.set || {};
  return `${blocks.map((b) => b.view()).join('')}
<section class="card"><h2>Data proyek yang sedang dibuka</h2>
<div class="form">${FIELDS.map((f) => field(f, set)).join('')}</div>
<p class="mut sm">Data ini dipakai di cover, kepala setiap halaman laporan, dan tanda tangan rekapitulasi. Logo dan foto proyek diatur di tab Cover.</p>
</section>
<section class="card"><h2>File proyek</h2>
<p>Simpan seluruh data (RAB, volume, jadwal, harga dasar, AHSP manual, cover) ke satu file. Gunakan untuk cadangan, memindahkan data ke komputer lain, atau menyimpan beberapa proyek terpisah.</p>
<div class="tbar"><button type="button" class="pri" data-act="save-file">Simpan file proyek</button></div>
<p class="mut sm">File proyek bisa dibuka lagi lewat “Impor file proyek” di daftar proyek, termasuk di komputer lain.</p>
</section>
<section class="card"><div class="tbar"><button type="button" class="dng" data-act="reset">Kosongkan data proyek ini</button></div></section>`;
}

/** Stores one setting from its form element; a number field given no digit changes nothing. */
export function setField(set, key, value) {
  const f = FIELDS.find((x) => x[1] === key);
  if (!f) return false;
  if (f[3] === 'n' && !/\d/.test(String(value))) return false;
  set[key] = f[3] === 'n' || f[3] === 'rhs' ? num(value) : String(value);
  return true;
}

/** Downloads the open project as a project file in JSON form, with its field-report photos. */
export async function saveFile() {
  const lf = svc.photos ? await svc.photos() : null;
  const file = projectFile(parts(S.ctx), Date.now(), lf);
  await download(exportName(S.rec.set && S.rec.set.proyek), JSON.stringify(file), 'application/json');
}

/**
 * Empties the open project after the user typed HAPUS. A safety version is saved first when the
 * version store is there; when that fails the project is left as it is.
 */
export async function resetProject() {
  const answer = await promptText(RESET_Q, []);
  if (answer == null) return;
  if (answer.toUpperCase() !== 'HAPUS') {
    toast('Dibatalkan. Ketik HAPUS dengan benar untuk mengosongkan data.');
    return;
  }
  let kept = false;
  if (svc.saveVersion) {
    let why = '';
    try {
      kept = (await svc.saveVersion('reset', RESET_LABEL)) !== false;
    } catch (e) {
      why = e && e.message ? ` (${e.message})` : '';
    }
    if (!kept) {
      toast(`Versi cadangan gagal disimpan, sehingga data proyek tidak dikosongkan.${why}`);
      return;
    }
  }
  const pid = S.rec.pid;
  S.ctx.rec = freshRecord();
  S.ctx.rec.pid = pid;
  initDB(S.ctx);
  S.ui.open.clear();
  commit();
  render();
  toast(kept ? 'Data proyek dikosongkan. Data sebelumnya tersimpan di tab Cadangan & versi.' : 'Data proyek dikosongkan.');
}

const def = {
  id: 'set',
  view: viewSet,
  on: {
    click: {
      'save-file': () => saveFile(),
      reset: () => resetProject(),
    },
    change: {
      set: (el) => {
        if (!S.rec.set) S.rec.set = {};
        const value = el.dataset.date ? dateOf(el) : el.value;
        if (value === null || !setField(S.rec.set, el.dataset.k, value)) {
          render();
          return;
        }
        commit();
        drawHeader();
        if (SHOWS_SETTINGS.has(S.tab)) render();
      },
    },
  },
};
registerTab(def);
