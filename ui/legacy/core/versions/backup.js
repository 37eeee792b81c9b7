// Files that carry versions and projects out of the program and back: the backup file of all
// projects, the single version file, and the check of a backup file read from outside. Everything
// from outside is checked in full before the caller changes anything.
//
// Backup file: { app: "rab-ahsp-backup", ver: 1, dibuat: ISO time,
//                proyek: [{ meta: project summary, data: exchange form (+ lf: photo id → picture) }] }

import { readProjectFile } from '../estimate/exchange.js';
import { exchangeFault } from '../estimate/shape.js';
import { exportName, newPid, projectFile } from '../estimate/identity.js';
import { randomChars } from './versions.js';

export const BACKUP_APP = 'rab-ahsp-backup';
export const NOT_BACKUP = 'File ini bukan file cadangan Tarumesa.';
export const EMPTY_BACKUP = 'File cadangan tidak berisi proyek.';
export const BACKUP_KEY = 'rab-ahsp-bk';
export const RESTORED = ' (dipulihkan)';
export const PHOTO_NOT_PICTURE = 'File ini berisi foto yang bukan gambar, sehingga tidak dibuka.';

const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const utcDate = (t) => new Date(t).toISOString().slice(0, 10);

/** A picture as the photo store keeps it: a base64 data URL of an image type. */
export function isPicture(v) {
  return typeof v === 'string' && /^data:image\/[a-z0-9.+-]+;base64,[a-z0-9+/=\s]*$/i.test(v);
}

// Photo ids are made by the field reports ("f" + base 36); anything else is not theirs.
const PHOTO_ID = /^[A-Za-z0-9_-]{1,64}$/;

/** Whether a text is a photo id the field reports could have made. */
export const isPhotoId = (id) => typeof id === 'string' && PHOTO_ID.test(id);

/** The ids of the field-report photos that exchange-form data refers to. */
export function photoIds(data) {
  const ids = [];
  for (const r of data?.log?.L || []) {
    for (const f of (r && Array.isArray(r.f) ? r.f : [])) if (f && typeof f.id === 'string') ids.push(f.id);
  }
  return ids;
}

/**
 * The photos `lf` (id → picture) as they may go into the photo store; throws with `message` when
 * one of them is not a picture or has an id the field reports would not make.
 */
export function checkPhotos(lf, message) {
  if (lf == null) return {};
  if (!isObj(lf)) throw new Error(message);
  for (const [id, v] of Object.entries(lf)) if (!PHOTO_ID.test(id) || !isPicture(v)) throw new Error(message);
  return lf;
}

/** Name of the backup file: "Cadangan Tarumesa " + the UTC date + ".json". */
export function backupName(now) {
  return `Cadangan Tarumesa ${utcDate(now)}.json`;
}

/** The backup file object of `projects` [{ meta, data, lf }]. */
export function backupFile(projects, now) {
  return {
    app: BACKUP_APP,
    ver: 1,
    dibuat: new Date(now).toISOString(),
    proyek: projects.map(({ meta, data, lf }) => {
      const d = { ...data };
      delete d.lf;
      if (lf && Object.keys(lf).length) d.lf = lf;
      return { meta, data: d };
    }),
  };
}

/**
 * Reads a file chosen for "Pulihkan dari file cadangan". Resolves nothing, changes nothing:
 * returns { project: data } for a project file in JSON form, or { backup: [{ meta, data, lf }] }
 * for a backup; throws an Error with the message to show for anything else.
 */
export function readBackup(text) {
  let x;
  try {
    x = JSON.parse(String(text ?? '').replace(/^\uFEFF/, ''));
  } catch {
    throw new Error(NOT_BACKUP);
  }
  if (isObj(x) && x.app === 'rab-ahsp') return { project: readProjectFile(text) };
  if (!isObj(x) || x.app !== BACKUP_APP) throw new Error(NOT_BACKUP);
  if (!Array.isArray(x.proyek) || !x.proyek.length) throw new Error(EMPTY_BACKUP);
  const backup = x.proyek.map((p, i) => {
    const bad = `File cadangan rusak: proyek ke-${i + 1} tidak bisa dibaca`;
    if (!isObj(p) || !isObj(p.data) || (p.meta != null && !isObj(p.meta))) throw new Error(`${bad}.`);
    const fault = exchangeFault(p.data);
    if (fault) throw new Error(`${bad} (${fault}).`);
    const lf = checkPhotos(p.data.lf, `File cadangan rusak: foto proyek ke-${i + 1} bukan gambar.`);
    const data = { ...p.data };
    delete data.lf;
    return { meta: p.meta || {}, data, lf };
  });
  return { backup };
}

/** The id a project restored from a backup gets: a new project id and 3 random characters. */
export function restoredId(now, random = Math.random) {
  return newPid(now) + randomChars(3, random);
}

/** Name, location, total and item count of a project in a backup, as the restore dialog lists it. */
export function backupRow({ meta, data }) {
  const set = data.main?.set || {};
  const pick = (v) => (typeof v === 'string' ? v : '');
  return {
    n: pick(meta.n) || pick(set.proyek) || '(tanpa nama)',
    lok: pick(meta.lok) || pick(set.lok),
    tot: Number(meta.tot) || 0,
    ni: Array.isArray(data.rab?.r) ? data.rab.r.length : Number(meta.ni) || 0,
  };
}

/**
 * File name of one version: the project file's name without ".json", " versi ", the version's
 * UTC time as YYYY-MM-DD-HH-MM, ".json".
 */
export function versionFileName(name, t) {
  const iso = new Date(t).toISOString();
  const stamp = `${iso.slice(0, 10)}-${iso.slice(11, 13)}-${iso.slice(14, 16)}`;
  return `${exportName(name).replace(/\.json$/, '')} versi ${stamp}.json`;
}

/** The project file in JSON form of version `v`, saved at the version's time. */
export function versionFile(v) {
  return projectFile(v.data, v.t, v.data.lf);
}
