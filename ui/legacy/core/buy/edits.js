// The user's edits of the purchase list: the project's purchase settings (`set.bo`) and the
// per-line choices (`rec.buy[key]`). Pure: the caller commits and redraws.

import { numID } from '../estimate/num.js';
import { BO0, BO } from './tables.js';

/** Per-line option codes that follow a setting: changing the setting resets them. */
export const FOLLOWS = {
  sak: (o) => o.startsWith('sak'),
  cat: (o) => o.startsWith('pail') || o === 'catg',
  lp: (o) => o === 'btg4' || o === 'btg6' || o === 'btgp',
  rit: (o) => o === 'rit' || o === 'm3',
};

/** The notice after a settings change reset per-line choices. */
export const resetNote = (n) => `${n} pilihan khusus per baris dikembalikan ke pengaturan baru.`;

const tidy = (rec, key) => {
  if (rec.buy && rec.buy[key] && !Object.keys(rec.buy[key]).length) delete rec.buy[key];
};

/**
 * Stores purchase setting `f` (a key of BO0) from typed text or a number; values not above 0 are
 * ignored. Returns null when nothing was stored, else the number of per-line choices reset.
 */
export function boSet(rec, f, value) {
  if (!Object.hasOwn(BO0, f)) return null;
  const v = numID(value);
  if (!(v > 0)) return null;
  rec.set ||= {};
  const old = BO(rec.set)[f];
  rec.set.bo = { ...(rec.set.bo && typeof rec.set.bo === 'object' ? rec.set.bo : {}), [f]: v };
  let n = 0;
  if (v !== old && FOLLOWS[f]) {
    for (const [key, ch] of Object.entries(rec.buy || {})) {
      if (ch && typeof ch.o === 'string' && FOLLOWS[f](ch.o)) {
        delete ch.o;
        tidy(rec, key);
        n += 1;
      }
    }
  }
  return n;
}

/**
 * One per-line edit: `o` the option (anything but "_c" drops the own unit), `u` the own unit's name,
 * `sf` waste %, `z` own content, `dm` bar diameter (numbers above 0 are kept, others remove the
 * field), `reset` back to the settings (drops `o`, `u`, `z`).
 */
export function buyEdit(rec, key, f, value) {
  rec.buy ||= {};
  const ch = rec.buy[key] && typeof rec.buy[key] === 'object' ? rec.buy[key] : {};
  rec.buy[key] = ch;
  if (f === 'o') {
    ch.o = String(value);
    if (ch.o !== '_c') {
      delete ch.u;
      delete ch.z;
    }
  } else if (f === 'u') {
    const t = String(value ?? '').trim();
    if (t) ch.u = t;
    else delete ch.u;
  } else if (f === 'sf' || f === 'z' || f === 'dm') {
    const v = numID(value);
    if (v > 0) ch[f] = v;
    else delete ch[f];
  } else if (f === 'reset') {
    delete ch.o;
    delete ch.u;
    delete ch.z;
  }
  tidy(rec, key);
}
