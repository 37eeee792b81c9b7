// The content of the open project as a whole: the block "Isi proyek" (templates, a blank project,
// import of a project file in JSON form), the actions behind it that the desktop shell also calls
// (`templates`, `newProject`), and the project list entry refreshed after every commit.

import { S, svc, commit, afterCommit } from '../state.js';
import { ask } from './dialogs.js';
import { toast } from './toast.js';
import { readFile } from './files.js';
import { goTab } from './page.js';
import { slowStart } from '../start.js';
import { putPhotos } from '../versions/service.js';
import { checkPhotos, PHOTO_NOT_PICTURE } from '../core/versions/backup.js';
import { readProjectFile } from '../core/estimate/exchange.js';
import { addSettingsBlock } from '../tabs/settings.js';
import { parts } from '../core/estimate/exchange.js';
import { calc } from '../core/estimate/calc.js';
import { ahspOf, newRowId } from '../core/estimate/record.js';
import { newProj, templates as tplList } from '../core/estimate/templates.js';
import {
  pid, confirmReplace, replaceContent, importProject, summaryOf, readPlist, putSummary, PLIST,
} from '../core/estimate/identity.js';
import { audFlush } from '../check/audit-svc.js';

let TPL = null;

/** The template table, loaded with the page's data on first use. */
async function tplTable() {
  if (!TPL) ({ TPL } = await import('../data/tpl.js'));
  return TPL;
}

const storage = () => globalThis.localStorage;

/** Services of the confirmation before a replacement. */
function confirmSvc() {
  return {
    rows: (S.rec.rab || []).length,
    ask,
    saveVersion: svc.saveVersion,
    fail: toast,
  };
}

/** Makes exchange-form data the open project, under the open project's id unless another is given. */
export function replaceOpen(data, id = pid(S.rec)) {
  replaceContent(S.ctx, id, data, {
    storage: storage(),
    before: audFlush,
    after: () => {
      S.ui.open.clear();
      commit();
    },
  });
}

/**
 * Replaces the content with a template ("r1", …) or an empty project ("blank"); `placed` runs
 * right after the replacement, before any question that follows it.
 */
export async function newProject(key, placed) {
  const taken = new Set();
  await slowStart();
  return newProj(key, {
    TPL: await tplTable(),
    exchange: () => parts(S.ctx),
    exists: (code) => !!ahspOf(S.ctx, code),
    now: () => Date.now(),
    rowId: () => {
      const id = newRowId(S.ctx, taken);
      taken.add(id);
      return id;
    },
    confirmReplace: (kind) => confirmReplace(kind, confirmSvc()),
    replace: (data) => {
      replaceOpen(data);
      if (placed) placed();
    },
    go: goTab,
    ask,
    openAuto: () => {
      S.ui.autoOpen = true;
      goTab('hsd');
    },
    toast,
  });
}

/** The templates as [key, name], in table order. */
export async function templates() {
  return tplList(await tplTable());
}

/**
 * Imports the text of a project file in JSON form: checked, confirmed, a safety version, then the
 * replacement with the file's field-report photos. Resolves to true when the project was replaced.
 */
export async function importText(text, fileName) {
  try {
    checkPhotos(readProjectFile(text).lf, PHOTO_NOT_PICTURE);
  } catch (e) {
    // a file that is not a project file is refused below with its own message
    if (e.message === PHOTO_NOT_PICTURE) {
      toast(PHOTO_NOT_PICTURE);
      return false;
    }
  }
  return importProject(text, fileName, {
    ...confirmSvc(),
    replace: (data) => {
      replaceOpen(data);
      if (data.lf) putPhotos(data.lf).catch((e) => toast(`Foto laporan lapangan tidak tersimpan: ${e && e.message ? e.message : e}`));
      goTab(S.tab);
    },
    toast,
  });
}

/** Imports a project file chosen in a file input. */
function importFrom(input) {
  const file = input.files && input.files[0];
  input.value = '';
  if (!file) return;
  readFile(file, (text) => importText(text, file.name));
}

function view() {
  return `<section class="card isi"><h2>Isi proyek</h2>
<div class="tbar">
  <button type="button" data-act="proj-new" data-key="r1">Template: Rumah 1 lantai tipe 45</button>
  <button type="button" data-act="proj-new" data-key="r2">Template: Rumah 2 lantai ±90 m²</button>
  <button type="button" data-act="proj-new" data-key="blank">Kosongkan (mulai dari nol)</button>
  <label class="btn">Impor file proyek versi HTML (.json)<input type="file" accept=".json,application/json" data-act="proj-imp" hidden></label>
</div>
<p class="mut sm">Di aplikasi desktop, satu file <b>.tarumesa</b> berisi satu proyek. Template dan impor mengganti isi proyek di file ini; versi sebelumnya disimpan di tab Cadangan &amp; versi. Untuk proyek lain gunakan <b>File › Baru</b> atau <b>File › Buka</b>.</p>
</section>`;
}

addSettingsBlock({
  view,
  on: {
    click: { 'proj-new': (el) => newProject(el.dataset.key).catch((e) => toast(String(e && e.message ? e.message : e))) },
    change: { 'proj-imp': (el) => importFrom(el) },
  },
});

/** The open project's entry in the project list, 800 ms after the last commit. */
export function refreshSummary() {
  if (!S.ctx) return;
  let tot = 0;
  try {
    tot = calc(S.ctx).total;
  } catch {
    tot = 0;
  }
  const st = storage();
  const list = putSummary(readPlist(st.getItem(PLIST)), summaryOf(S.rec, tot, Date.now()));
  try {
    st.setItem(PLIST, JSON.stringify(list));
  } catch {
    // A full storage already shows the save status; the list is only a summary.
  }
}

afterCommit(800, refreshSummary);
