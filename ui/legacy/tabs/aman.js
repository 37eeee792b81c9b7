// The tab "Cadangan & versi": the save state and the last backup, the backup file of all projects
// and its restore, the open project's versions (save one now, restore, as a new project file,
// download, delete) and the waste bin.

import { registerTab } from './registry.js';
import { S, status, saveNow, render, damagedNote } from '../state.js';
import { exportName, pid, projectFile } from '../core/estimate/identity.js';
import { rp } from '../core/estimate/num.js';
import { dataName, kindName, sizeText, versionWhen } from '../core/versions/versions.js';
import { RESTORED, versionFile, versionFileName } from '../core/versions/backup.js';
import { keeper, putPhotos, offerRestore, dropDamaged } from '../versions/service.js';
import { backupAll, lastBackup, restoreFrom } from '../versions/backup-page.js';
import { replaceOpen } from '../view/project-content.js';
import { saveFile } from './settings.js';
import { ask } from '../view/dialogs.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { readFile } from '../view/files.js';
import { download } from '../export/download.js';

const DAY = 86400000;
const reason = (e) => (e && e.message ? e.message : String(e));

// What the tab shows that must be read first: the versions of the open project and the browser's
// storage use.
const V = { pid: null, key: '', list: null, use: null };

function summaryBox() {
  const last = lastBackup();
  const days = last ? Math.floor((Date.now() - last) / DAY) : 0;
  const warn = !last || days > 7;
  const saved = status.st === 'err'
    ? `<p><b>⚠ Penyimpanan terakhir gagal</b>: ${esc(status.err)}. Segera simpan file cadangan di bawah.</p>`
    : '<p><b>✓ Semua perubahan tersimpan otomatis</b></p><p class="sm">Disimpan ke file proyek sesaat setelah Anda selesai mengedit. Versi otomatis dibuat paling cepat setiap 10 menit bila ada perubahan.</p>';
  const bk = last
    ? esc(versionWhen(last)) + (days > 7 ? ` (${days} hari lalu, sebaiknya buat cadangan baru)` : '')
    : 'belum pernah';
  const mb = (n) => (n / 1048576).toFixed(1).replace('.', ',');
  const use = V.use ? ` · Ruang browser terpakai ${mb(V.use.usage)} MB dari ±${Math.round(V.use.quota / 1048576)} MB` : '';
  return `<section class="card aman-sum${warn || status.st === 'err' ? ' aman-warn' : ''}">${saved}
<p class="sm">Cadangan file terakhir: ${bk}${use}</p></section>`;
}

// While a damaged working record is held: the ways out, none of which loses the damaged text
// without the user's word.
function damagedBlock() {
  if (!S.damaged) return '';
  return `<section class="card aman-warn"><h2>Data kerja rusak</h2>
<p>${esc(damagedNote(S.damaged))}</p>
<div class="tbar">
  <button type="button" class="pri" data-act="dmg-restore">Pulihkan dari versi tersimpan terakhir</button>
  <button type="button" data-act="dmg-dl">Unduh data rusak</button>
  <button type="button" class="dng" data-act="dmg-drop">Buang data rusak dan mulai baru</button>
</div></section>`;
}

function backupBlock() {
  return `<section class="card"><h2>Cadangan &amp; pemulihan</h2>
<div class="tbar">
  <button type="button" class="pri" id="bkall" data-act="bk-all">Cadangkan semua proyek (1 file)</button>
  <button type="button" data-act="bk-one">Simpan file proyek ini saja</button>
  <label class="btn">Pulihkan dari file cadangan<input type="file" accept=".json,application/json" data-act="bk-restore" hidden></label>
</div>
<p class="mut sm">File cadangan memuat semua proyek beserta foto laporan lapangannya dalam satu file JSON. Simpan di tempat lain (flashdisk, surel, penyimpanan awan). Memulihkan dari file cadangan menambahkan proyek di dalamnya sebagai proyek baru; proyek yang sedang dibuka tidak berubah.</p>
</section>`;
}

function versionRow(v) {
  const what = v.label || v.n;
  return `<tr data-id="${esc(v.id)}"><td>${esc(versionWhen(v.t))}</td><td>${esc(kindName(v.kind))}</td>
<td>${esc(what)} <span class="mut sm">(${esc(sizeText(v.size))})</span></td><td class="num">${esc(rp(v.tot))}</td><td class="num">${Number(v.ni) || 0} item</td>
<td class="aman-btns"><button type="button" data-act="v-restore" data-id="${esc(v.id)}">Kembalikan</button>
<button type="button" data-act="v-new" data-id="${esc(v.id)}">Sebagai proyek baru</button>
<button type="button" data-act="v-dl" data-id="${esc(v.id)}">Unduh</button>
<button type="button" class="dng" data-act="v-del" data-id="${esc(v.id)}" aria-label="Hapus versi">×</button></td></tr>`;
}

function versionTable(list) {
  return `<div class="xsw"><table class="aman-v"><thead><tr><th>Waktu</th><th>Jenis</th><th>Keterangan</th><th>Total</th><th>Item</th><th></th></tr></thead>
<tbody>${list.map(versionRow).join('')}</tbody></table></div>`;
}

function historyBlock() {
  const name = S.rec.set?.proyek || '(tanpa nama)';
  let list;
  if (V.list === null || V.pid !== pid(S.rec)) list = '<p class="mut">Memuat versi…</p>';
  else if (!V.list.length) list = '<p class="mut">Belum ada versi tersimpan untuk proyek ini.</p>';
  else list = versionTable(V.list);
  return `<section class="card"><h2>Riwayat versi proyek “${esc(name)}”</h2>
<div class="tbar"><input type="text" id="v-label" aria-label="Nama versi" placeholder="Nama versi (opsional), mis. Sebelum revisi harga">
<button type="button" class="pri" id="vnew" data-act="v-save">Simpan versi sekarang</button></div>
${list}
<p class="mut sm">“Kembalikan” mengganti isi proyek dengan versi itu; kondisi sebelumnya disimpan dulu sebagai versi “Sebelum pemulihan”, jadi pemulihan pun bisa dibatalkan. Disimpan paling banyak 25 versi otomatis dan 30 versi manual per proyek; yang tertua dihapus lebih dulu.</p>
</section>`;
}

// A file holds one project and the program deletes no project from it, so the bin stays empty.
function binBlock() {
  return `<section class="card"><h2>Tempat sampah (proyek yang dihapus)</h2>
<p class="mut">Kosong. Proyek yang dihapus disimpan di sini selama 30 hari dan bisa dipulihkan.</p></section>`;
}

/** The tab's content. */
export function viewAman() {
  return summaryBox() + damagedBlock() + backupBlock() + historyBlock() + binBlock();
}

/** Reads the versions (and the storage use) and redraws when they changed. */
async function refresh() {
  const p = pid(S.rec);
  const list = await keeper.list(p);
  let use = V.use;
  if (!use && globalThis.navigator?.storage?.estimate) {
    try {
      const e = await navigator.storage.estimate();
      if (e && e.quota) use = { usage: e.usage || 0, quota: e.quota };
    } catch {
      use = null;
    }
  }
  const key = [p, list.map((v) => v.id).join(), use ? 1 : 0].join('|');
  if (key === V.key && V.pid === p) return;
  Object.assign(V, { pid: p, key, list, use });
  if (S.tab === 'aman') render();
}

function refreshSoon() {
  refresh().catch((e) => {
    V.pid = pid(S.rec);
    V.list = V.list || [];
    toast(`Daftar versi tidak bisa dibaca: ${reason(e)}`);
  });
}

async function saveManual() {
  const label = document.getElementById('v-label')?.value.trim() || '';
  saveNow();
  try {
    await keeper.save('manual', label);
    toast('Versi disimpan.');
  } catch (e) {
    toast(`Versi gagal disimpan: ${reason(e)}`);
  }
  refreshSoon();
}

async function fullVersion(id) {
  const v = await keeper.get(id);
  if (!v || !v.data) throw new Error('Versi ini tidak ditemukan lagi.');
  return v;
}

async function restore(id) {
  const meta = (V.list || []).find((v) => v.id === id);
  if (!meta) return;
  const when = versionWhen(meta.t);
  if (!(await ask(`Kembalikan proyek ini ke versi ${when}? Kondisi sekarang disimpan dulu sebagai versi cadangan.`, 'Kembalikan', { danger: true }))) return;
  try {
    toast(await keeper.restore(meta, { replace: (data) => replaceOpen(data), putPhotos }));
    // a restored version is what a damaged working record is held for
    if (S.damaged) dropDamaged();
  } catch (e) {
    toast(reason(e));
  }
  render();
  refreshSoon();
}

// On the desktop a file holds one project: a version taken as a new project becomes a project file
// of its own (named with " (dipulihkan)"), which File › Baru and the import turn into a new project.
async function asNew(id) {
  try {
    const v = await fullVersion(id);
    const name = (dataName(v.data) || v.n) + RESTORED;
    const data = structuredClone(v.data);
    data.main = { ...(data.main || {}), set: { ...(data.main?.set || {}), proyek: name } };
    const saved = await download(exportName(name), JSON.stringify(projectFile(data, Date.now(), data.lf)), 'application/json');
    if (saved) toast(`Versi disimpan sebagai file proyek baru ${saved}. Buka lewat File › Baru lalu “Impor file proyek”. Proyek ini tidak berubah.`);
  } catch (e) {
    toast(reason(e));
  }
}

async function downloadVersion(id) {
  try {
    const v = await fullVersion(id);
    await download(versionFileName(dataName(v.data) || v.n, v.t), JSON.stringify(versionFile(v)), 'application/json');
  } catch (e) {
    toast(reason(e));
  }
}

async function remove(id) {
  if (!(await ask('Hapus permanen versi ini?', 'Hapus', { danger: true }))) return;
  try {
    await keeper.remove(id);
  } catch (e) {
    toast(`Versi tidak bisa dihapus: ${reason(e)}`);
  }
  refreshSoon();
}

async function restoreDamaged() {
  if (!(await offerRestore())) toast('Tidak ada versi tersimpan yang dipulihkan.');
}

async function dropAfterAsking() {
  if (await ask('Data kerja yang rusak akan ditimpa oleh proyek yang sedang dibuka dan tidak bisa dikembalikan. Unduh dulu bila masih diperlukan. Lanjutkan?', 'Buang', { danger: true })) dropDamaged();
}

function restoreFile(input) {
  const file = input.files && input.files[0];
  input.value = '';
  if (!file) return;
  readFile(file, (text) => restoreFrom(text, file.name));
}

registerTab({
  id: 'aman',
  view: viewAman,
  after: refreshSoon,
  on: {
    click: {
      'dmg-restore': () => restoreDamaged(),
      'dmg-dl': () => download('Data kerja rusak.txt', S.damaged ? S.damaged.text : '', 'text/plain'),
      'dmg-drop': () => dropAfterAsking(),
      'bk-all': () => backupAll(),
      'bk-one': () => saveFile(),
      'v-save': () => saveManual(),
      'v-restore': (el) => restore(el.dataset.id),
      'v-new': (el) => asNew(el.dataset.id),
      'v-dl': (el) => downloadVersion(el.dataset.id),
      'v-del': (el) => remove(el.dataset.id),
    },
    change: { 'bk-restore': (el) => restoreFile(el) },
  },
});
