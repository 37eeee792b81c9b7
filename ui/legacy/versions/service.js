// Versions in the page: the keeper over the IndexedDB stores, the services other parts of the
// estimator call (`svc.saveVersion` before a reset, a template, an import or a model send;
// `svc.photos` for the project file), automatic versions after commits, the restore offer for a
// damaged working record, and the notice when another window writes the record.

import { S, KEY, svc, afterCommit, commit, render, clearDamaged } from '../state.js';
import { parts } from '../core/estimate/exchange.js';
import { pid, replaceContent } from '../core/estimate/identity.js';
import { createKeeper } from '../core/versions/keeper.js';
import { metaOf } from '../core/versions/meta.js';
import { AUTO_DELAY, versionWhen } from '../core/versions/versions.js';
import { PHOTO_NOT_PICTURE, checkPhotos, isPicture, photoIds } from '../core/versions/backup.js';
import { versionStore, photoStore } from './idb.js';
import { ask, modal } from '../view/dialogs.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';

const photos = photoStore();

/** The open project as the keeper sees it. */
function current() {
  return { pid: pid(S.rec), data: parts(S.ctx), name: S.rec.set?.proyek || '' };
}

export const keeper = createKeeper({
  store: versionStore(),
  current,
  meta: (data) => metaOf(S.ctx.db, data),
});

/** The field-report photos of exchange-form data from the photo store: { id: picture }. */
export async function photosOf(data) {
  const out = {};
  for (const id of photoIds(data)) {
    try {
      const pic = await photos.get(id);
      if (isPicture(pic)) out[id] = pic;
    } catch {
      // a photo that cannot be read stays out of the copy
    }
  }
  return out;
}

/** Puts pictures (id → data URL) into the photo store; anything that is not a picture is refused first. */
export async function putPhotos(lf) {
  const ok = checkPhotos(lf, PHOTO_NOT_PICTURE);
  for (const [id, pic] of Object.entries(ok)) await photos.put(id, pic);
}

svc.saveVersion = (kind, label) => keeper.save(kind, label);
svc.photos = () => photosOf(parts(S.ctx));

// Automatic versions: 4 s after the last commit, at most every 10 minutes. A damaged record that
// has not been answered yet is not the user's project: no version of it is taken.
afterCommit(AUTO_DELAY, () => {
  if (S.damaged || !S.ctx) return;
  keeper.auto().catch(() => {
    // the save status and the next commit report storage trouble; a missed automatic version
    // is taken again after the next change
  });
});

/**
 * Reads the open project's version list in the background shortly after the page started, so
 * that the tab "Cadangan & versi" opens without waiting for the version database.
 */
export function readAhead(ms = 1500) {
  setTimeout(() => {
    if (S.ctx) keeper.list(pid(S.rec)).catch(() => {});
  }, ms);
}

/** Makes a version's data the open project under project id `id`, with its photos. */
export async function putVersion(v, id) {
  replaceContent(S.ctx, id, v.data, {
    storage: globalThis.localStorage,
    after: () => {
      S.ui.open.clear();
    },
  });
  if (v.data.lf) await putPhotos(v.data.lf);
}

/**
 * The damaged working record: offers the newest version of any project. The damaged text stays
 * stored until the user has answered (the state holds every write while `S.damaged` is set);
 * "Pulihkan" puts the version in under its own project id and lets writes go on. Without a
 * version, or on "Batal", the hold stays and the tab "Cadangan & versi" offers the way out.
 * Resolves to true when the version was put in.
 */
export async function offerRestore() {
  if (!S.damaged) return false;
  let v = null;
  try {
    v = await keeper.newest();
  } catch {
    v = null;
  }
  if (!v) return false;
  const q = `Data kerja proyek ini rusak dan tidak bisa dibaca. Pulihkan dari versi tersimpan terakhir (${versionWhen(v.t)}, “${v.n}”)?`;
  if (!(await ask(q, 'Pulihkan', { danger: true }))) return false;
  await putVersion(v, v.pid);
  clearDamaged();
  commit();
  render();
  toast(`Proyek dipulihkan dari versi ${versionWhen(v.t)}.`);
  return true;
}

/** Gives up the damaged working record: the open (empty) project is written over it. */
export function dropDamaged() {
  clearDamaged();
  commit();
  render();
}

const OTHER_Q = 'Data proyek baru saja diubah di sana. Agar perubahan tidak saling menimpa, muat ulang halaman ini dan pakai satu tab saja.';

/** Shows once a dialog when another tab or window of this program writes the working record. */
export function watchOtherWindows(win = window) {
  let shown = false;
  win.addEventListener('storage', (e) => {
    if (shown || e.key !== KEY) return;
    shown = true;
    const { box, close } = modal({
      role: 'alertdialog',
      label: 'Aplikasi ini juga terbuka di tab atau jendela lain.',
      html: `<p><b>${esc('Aplikasi ini juga terbuka di tab atau jendela lain.')}</b></p><p>${esc(OTHER_Q)}</p>
        <div class="mdl-btns"><button type="button" data-a="no">Nanti</button>
        <button type="button" class="pri" data-a="yes">Muat ulang</button></div>`,
    });
    box.addEventListener('click', (ev) => {
      const b = ev.target.closest('button[data-a]');
      if (!b) return;
      close();
      if (b.dataset.a === 'yes') win.location.reload();
    });
  });
}
