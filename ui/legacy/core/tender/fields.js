// The tender settings as the tabs store them: offer overhead and price adjustment as Indonesian
// numbers, the HPS as a rupiah amount, names as text, TKDN values clamped to 0–100. An emptied
// field removes its setting; text that is no number is refused and changes nothing.

import { numID, rpNum, isNumText } from '../estimate/num.js';

/** Typed text with a typographic minus ("−3") read as an ordinary one. */
const clean = (text) => String(text ?? '').trim().replace(/^[−–]/, '-');

const NUMS = { ohp: numID, pf: numID, bmp: numID, hpsv: rpNum };
const TEXTS = new Set(['pnm', 'pdir']);

/**
 * Stores tender setting `k` of `set` from typed text; returns false when the text was refused.
 */
export function penSet(set, k, text) {
  const t = clean(text);
  if (TEXTS.has(k)) {
    if (t) set[k] = t;
    else delete set[k];
    return true;
  }
  if (k === 'tkdo') {
    if (text === true || text === 1 || text === '1') set.tkdo = 1;
    else delete set.tkdo;
    return true;
  }
  if (!NUMS[k]) return false;
  if (!t) {
    delete set[k];
    return true;
  }
  if (!isNumText(k === 'hpsv' ? t.replace(/^rp\.?\s*/i, '') : t)) return false;
  set[k] = NUMS[k](t);
  return true;
}

/** Stores the TKDN % of a component (clamped to 0–100); empty removes it. False when refused. */
export function tkdSet(set, code, text) {
  const t = clean(text);
  if (!t) {
    if (set.tkd) delete set.tkd[code];
    if (set.tkd && !Object.keys(set.tkd).length) delete set.tkd;
    return true;
  }
  if (!isNumText(t)) return false;
  set.tkd = { ...(set.tkd && typeof set.tkd === 'object' ? set.tkd : {}), [code]: Math.min(100, Math.max(0, numID(t))) };
  return true;
}

/** Removes every TKDN value entered by the user. */
export function tkdReset(set) {
  delete set.tkd;
}
