// Project identity and whole-content operations: the project id, the project list kept beside the
// working record, the file name and text of the project file in JSON form, the confirmation and
// safety version before the content is replaced, and the replacement itself.
//
// Pure: storage, dialogs, commit and redraw are handed in by the caller.

import { applyCloud, checkExchange, readProjectFile } from './exchange.js';

/** Storage key of the project list, and the prefix of stored projects that are not open. */
export const PLIST = 'rab-ahsp-plist';
export const PSTORE = 'rab-ahsp-p-';

export const REPLACE_Q = 'Isi proyek di file ini akan diganti. Versi saat ini disimpan dulu di tab Cadangan & versi. Lanjutkan?';
export const SAFETY_LABEL = 'Otomatis sebelum isi proyek diganti';
export const SAFETY_FAILED = 'Versi cadangan gagal disimpan, sehingga isi proyek tidak diganti.';

/** The project id of a record ("p0" when it has none). */
export function pid(rec) {
  return (rec && rec.pid) || 'p0';
}

/** A new project id: "p" and the time in milliseconds in base 36. */
export function newPid(now) {
  return 'p' + Math.floor(now).toString(36);
}

/** The summary of a project for the project list. */
export function summaryOf(rec, tot, now) {
  const set = rec.set || {};
  return {
    id: pid(rec),
    n: set.proyek || '(tanpa nama)',
    lok: set.lok || '',
    ta: set.ta || '',
    tot: Number(tot) || 0,
    ni: (rec.rab || []).length,
    up: now,
  };
}

/** Reads the project list text; anything unreadable is an empty list. */
export function readPlist(text) {
  try {
    const v = JSON.parse(text);
    return Array.isArray(v) ? v.filter((x) => x && typeof x === 'object') : [];
  } catch {
    return [];
  }
}

/** The list with `s` in place of the entry of the same id, or in front when there is none. */
export function putSummary(list, s) {
  const out = list.slice();
  const at = out.findIndex((x) => x.id === s.id);
  if (at >= 0) out[at] = s;
  else out.unshift(s);
  return out;
}

/**
 * File name of the project file: "Proyek RAB" and the project name, keeping only ASCII letters,
 * digits, underscores, hyphens and blanks, blanks collapsed, plus ".json".
 */
export function exportName(name) {
  const t = ('Proyek RAB ' + (name || '')).replace(/[^A-Za-z0-9_\- ]/g, '').replace(/ +/g, ' ').trim();
  return (t || 'Proyek RAB') + '.json';
}

/**
 * The project file object: `app`, `ver` and `disimpan` in front of the exchange form, and the
 * field-report photos `lf` behind when there are any.
 */
export function projectFile(ex, when, lf) {
  const out = { app: 'rab-ahsp', ver: 1, disimpan: new Date(when).toISOString(), ...ex };
  delete out.lf;
  if (lf && Object.keys(lf).length) out.lf = lf;
  return out;
}

/** The name shown after an import: the project name of the data, else the file name. */
export function importedName(data, fileName) {
  const n = data && data.main && data.main.set && data.main.set.proyek;
  return (typeof n === 'string' && n.trim()) ? n : fileName;
}

/**
 * Confirmation before the content is replaced (kind "reset" or "impor"). With RAB rows it asks
 * and then saves a safety version; a version that cannot be saved stops the replacement, since the
 * question promised it. Without rows nothing is asked and no version is saved.
 *   svc: { rows → number of RAB rows, ask(message, button, { danger }) → promise, saveVersion(kind, label) →
 *          promise (rejects or resolves false on failure), fail(message) }
 * Resolves to true when the replacement may go on.
 */
export async function confirmReplace(kind, svc) {
  if (!(svc.rows > 0)) return true;
  if (!(await svc.ask(REPLACE_Q, 'Ganti isi', { danger: true }))) return false;
  // Without a version store in the page there is nothing to save the version into.
  if (!svc.saveVersion) return true;
  let ok = false;
  let why = '';
  try {
    ok = (await svc.saveVersion(kind, SAFETY_LABEL)) !== false;
  } catch (e) {
    why = e && e.message ? String(e.message) : '';
  }
  if (!ok) svc.fail(why ? `${SAFETY_FAILED} (${why})` : SAFETY_FAILED);
  return ok;
}

/**
 * Replaces the content of the open project by exchange-form data under the project id `id`.
 * The data is checked first; only then are the project list and the stored copy of that id
 * dropped, the record's rows, sections, progress, pictures, revisions, field reports and audit
 * trail emptied and the data put in (`applyCloud`, which also normalises and rebuilds the index).
 *   svc: { storage, before() (pending audit record), after() (commit, summary, redraw) }
 */
export function replaceContent(ctx, id, data, svc = {}) {
  checkExchange(data);
  if (svc.before) svc.before();
  if (svc.storage) {
    svc.storage.setItem(PLIST, '[]');
    svc.storage.removeItem(PSTORE + id);
  }
  const rec = ctx.rec;
  rec.pid = id;
  rec.rab = [];
  rec.bag = [];
  rec.mon = {};
  rec.img = {};
  rec.revs = [];
  rec.log = [];
  rec.aud = { L: [] };
  applyCloud(ctx, data);
  if (svc.after) svc.after();
}

/**
 * Import of a project file in JSON form (text already decoded). The whole file is read and checked
 * before anything changes; a foreign file is refused with "File ini bukan file proyek RAB.", a
 * damaged one with the message that names the damaged field. Then the replacement is confirmed (kind "impor") and the content replaced under the open
 * project's id.
 *   svc: as for confirmReplace, plus replace(data), toast(message)
 * Resolves to true when the project was replaced.
 */
export async function importProject(text, fileName, svc) {
  let data;
  try {
    data = readProjectFile(text);
  } catch (e) {
    svc.fail(e.message);
    return false;
  }
  if (!(await confirmReplace('impor', svc))) return false;
  svc.replace(data);
  svc.toast(`Proyek “${importedName(data, fileName)}” diimpor dan dibuka.`);
  return true;
}
