// Merging the daily reports of another project file into the open project. The file's text is
// checked and its reports cleaned here; nothing is changed until the caller appends the result.

import { num } from '../estimate/num.js';
import { dayNum } from '../plan/dates.js';
import { isPicture, isPhotoId, photoIds } from '../versions/backup.js';

export const NOT_TARUMESA = 'File ini bukan file proyek Tarumesa.';

const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const txt = (v) => (typeof v === 'string' ? v : typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

function cleanLine(l) {
  if (!isObj(l) || typeof l.k !== 'string' || !l.k) return null;
  const q = (v) => (v === '' || v == null ? '' : num(v));
  return { k: l.k, i: q(l.i), u: q(l.u) };
}

/**
 * A report from a file in the stored shape, or null when it cannot be one (no text id, no calendar
 * date). Fields of the wrong type become empty; photos without a usable id are dropped.
 */
export function cleanEntry(x) {
  if (!isObj(x) || typeof x.id !== 'string' || !x.id || !Number.isFinite(dayNum(x.d))) return null;
  const tk = {};
  if (isObj(x.tk)) {
    for (const [k, v] of Object.entries(x.tk)) {
      const n = Math.round(Number(v));
      if (k.trim() && Number.isFinite(n) && n > 0) tk[k] = n;
    }
  }
  const f = (Array.isArray(x.f) ? x.f : [])
    .filter((p) => isObj(p) && isPhotoId(p.id))
    .map((p) => ({ id: p.id, c: txt(p.c) }));
  const m = (Array.isArray(x.m) ? x.m : []).map(cleanLine).filter(Boolean);
  return { id: x.id, d: x.d.trim(), cu: txt(x.cu), jh: txt(x.jh), tk, kj: txt(x.kj), mt: txt(x.mt), al: txt(x.al), kd: txt(x.kd), f, m };
}

/**
 * Reads project-file text and picks the reports whose ids are not in `log` yet (nor earlier in
 * the file). Photos whose data in the file's photo map is not an image data URL are dropped from
 * their report. A photo whose id the open project already uses is given a fresh id from `newId()`
 * (so that no picture of the open project is overwritten), or dropped when the file has no picture
 * for it. `photos` lists [id, data URL] to store. Throws with the Indonesian message for a file
 * that is not a project file.
 */
export function mergeLog(log, text, fileName, newId) {
  let x;
  try {
    x = JSON.parse(String(text ?? '').replace(/^\uFEFF/, ''));
  } catch {
    throw new Error(NOT_TARUMESA);
  }
  if (!isObj(x) || x.app !== 'rab-ahsp') throw new Error(NOT_TARUMESA);
  const seen = new Set((log || []).map((r) => r?.id));
  const taken = new Set(photoIds({ log: { L: log || [] } }));
  const lf = isObj(x.lf) ? x.lf : {};
  const src = isObj(x.log) && Array.isArray(x.log.L) ? x.log.L : [];
  const add = [];
  const photos = [];
  const renamed = new Map();
  for (const raw of src) {
    const r = cleanEntry(raw);
    if (!r || seen.has(r.id)) continue;
    seen.add(r.id);
    const f = [];
    for (const p of r.f) {
      const has = Object.prototype.hasOwnProperty.call(lf, p.id);
      if (has && !isPicture(lf[p.id])) continue;
      if (!taken.has(p.id)) {
        if (has && !photos.some(([id]) => id === p.id)) photos.push([p.id, lf[p.id]]);
        f.push(p);
        continue;
      }
      if (!has || !newId) continue;
      if (!renamed.has(p.id)) {
        let id = newId();
        while (taken.has(id)) id = newId();
        taken.add(id);
        renamed.set(p.id, id);
        photos.push([id, lf[p.id]]);
      }
      f.push({ ...p, id: renamed.get(p.id) });
    }
    r.f = f;
    add.push(r);
  }
  const nm = isObj(x.main) && isObj(x.main.set) && typeof x.main.set.proyek === 'string' ? x.main.set.proyek.trim() : '';
  return { add, photos, name: nm || String(fileName || '') };
}

/** The notice after a merge of `n` reports from the project `name`. */
export function mergeMsg(n, name) {
  return n ? `${n} laporan harian dari “${name}” digabungkan.` : 'Tidak ada laporan baru di file itu.';
}
