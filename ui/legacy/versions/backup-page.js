// The backup file of all projects in the page: writing it ("Cadangkan semua proyek (1 file)") and
// restoring from it ("Pulihkan dari file cadangan"), with the field-report photos.

import { S, render } from '../state.js';
import { parts } from '../core/estimate/exchange.js';
import { PLIST, PSTORE, pid, putSummary, readPlist, summaryOf } from '../core/estimate/identity.js';
import { rp } from '../core/estimate/num.js';
import {
  BACKUP_KEY, RESTORED, backupFile, backupName, backupRow, readBackup, restoredId,
} from '../core/versions/backup.js';
import { metaOf } from '../core/versions/meta.js';
import { photosOf, putPhotos } from './service.js';
import { importText } from '../view/project-content.js';
import { estimate, goTab } from '../view/page.js';
import { modal, uid } from '../view/dialogs.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { download } from '../export/download.js';

const storage = () => globalThis.localStorage;

/** Time of the last full backup on this device (ms), or 0. */
export function lastBackup() {
  return Number(storage().getItem(BACKUP_KEY)) || 0;
}

/** The projects of the project list, the open one first when the list lacks it, with their data. */
async function projectsToBack() {
  const st = storage();
  const open = summaryOf(S.rec, estimate().total, Date.now());
  const list = readPlist(st.getItem(PLIST));
  if (!list.some((s) => s.id === open.id)) list.unshift(open);
  const out = [];
  for (const meta of list) {
    let data = null;
    if (meta.id === pid(S.rec)) data = parts(S.ctx);
    else {
      try {
        data = JSON.parse(st.getItem(PSTORE + meta.id));
      } catch {
        data = null;
      }
    }
    if (!data || typeof data !== 'object') continue;
    out.push({ meta, data, lf: await photosOf(data) });
  }
  return out;
}

/** Writes the backup file of all projects through the download path and remembers the time. */
export async function backupAll() {
  const now = Date.now();
  const file = backupFile(await projectsToBack(), now);
  const saved = await download(backupName(now), JSON.stringify(file), 'application/json');
  if (!saved) return;
  try {
    storage().setItem(BACKUP_KEY, String(now));
  } catch {
    // the device only forgets when the last backup was made
  }
  render();
}

/** The dialog listing a backup's projects, all ticked. Resolves to the chosen ones, or null. */
function chooseProjects(backup) {
  return new Promise((resolve) => {
    const id = uid('bk');
    let answer = null;
    const rows = backup.map((p, i) => {
      const r = backupRow(p);
      return `<li><label><input type="checkbox" data-i="${i}" checked> <b>${esc(r.n)}</b>${r.lok ? ` · ${esc(r.lok)}` : ''} · ${esc(rp(r.tot))} · ${r.ni} item</label></li>`;
    }).join('');
    const { box, close } = modal({
      role: 'dialog',
      labelledBy: id,
      escape: true,
      html: `<h3 id="${id}">Pulihkan dari file cadangan</h3><ul class="bk-list">${rows}</ul>
        <p class="mut sm">Proyek yang dipilih ditambahkan sebagai proyek baru; proyek yang sudah ada tidak diubah.</p>
        <div class="mdl-btns"><button type="button" data-a="no">Batal</button>
        <button type="button" class="pri" data-a="yes">Pulihkan yang dipilih</button></div>`,
      onClose: () => resolve(answer),
    });
    box.addEventListener('click', (e) => {
      const b = e.target.closest('button[data-a]');
      if (!b) return;
      if (b.dataset.a === 'yes') {
        answer = [...box.querySelectorAll('input[type=checkbox]:checked')].map((c) => backup[Number(c.dataset.i)]);
      }
      close();
    });
  });
}

const isQuota = (e) => e && (e.name === 'QuotaExceededError' || /quota/i.test(String(e.message)));

/**
 * Restores from a backup file's text. A project file in JSON form is imported like any import; a
 * backup adds the chosen projects as further projects of the file, each under a new id, and never
 * changes the open project.
 */
export async function restoreFrom(text, fileName) {
  let read;
  try {
    read = readBackup(text);
  } catch (e) {
    toast(e.message);
    return;
  }
  if (read.project) {
    await importText(text, fileName);
    return;
  }
  const chosen = await chooseProjects(read.backup);
  if (!chosen || !chosen.length) return;
  const st = storage();
  let done = 0;
  for (const p of chosen) {
    const now = Date.now();
    const id = restoredId(now);
    try {
      if (Object.keys(p.lf).length) await putPhotos(p.lf);
      st.setItem(PSTORE + id, JSON.stringify(p.data));
      const row = backupRow(p);
      const set = p.data.main?.set || {};
      const meta = {
        id, n: row.n + RESTORED, lok: row.lok, ta: typeof set.ta === 'string' ? set.ta : '',
        tot: metaOf(S.ctx.db, p.data), ni: row.ni, up: now,
      };
      st.setItem(PLIST, JSON.stringify(putSummary(readPlist(st.getItem(PLIST)), meta)));
      done++;
    } catch (e) {
      st.removeItem(PSTORE + id);
      toast(isQuota(e) ? 'Penyimpanan browser penuh, sebagian proyek tidak dipulihkan.' : `Pemulihan berhenti: ${e && e.message ? e.message : e}`);
      return;
    }
  }
  goTab('set');
  toast(`${done} proyek dipulihkan dan masuk daftar proyek. Proyek yang sedang dibuka (${S.rec.set?.proyek || '(tanpa nama)'}) tidak berubah.`);
}
