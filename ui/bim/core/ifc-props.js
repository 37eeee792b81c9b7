// The few properties the reader keeps from a model (exterior, load-bearing, concrete strength, AHSP
// code) and the concrete strength read from text.

import { wordMatch } from './word-match.js';

const FC_MIN = 7;
const FC_MAX = 80;
const inRange = (v) => v >= FC_MIN && v <= FC_MAX;

/** "fc" or "f'c" ending a word. */
const FC = /f'?c/giu;
const hasFcWord = (s) => wordMatch(FC, s, false, true) !== null;
/** "K-300" standing alone; "C25/30" at a word start. */
const K_GRADE = /K[-.]?(\d{3})/gu;
const C_GRADE = /C ?(\d{2}) ?\/ ?\d{2}/gu;

/** Concrete strength in MPa from a text ("fc' 25", "K-300", "C25/30", "Beton 25 MPa"), or 0. */
export function parseFc(text) {
  const s = String(text ?? '');
  const n = (x) => Number(x.replace(',', '.'));
  let m = s.match(/f\s*'?\s*c\s*'?\s*[=:]?\s*(\d{2}(?:[.,]\d+)?)/i);
  if (m) return n(m[1]);
  m = wordMatch(K_GRADE, s, true, true);
  if (m) return Math.round(Number(m[1]) * 0.083 * 10) / 10;
  m = wordMatch(C_GRADE, s, true, false);
  if (m) return Number(m[1]);
  m = s.match(/(\d{2}(?:[.,]\d+)?)\s*MPa/i);
  if (m) return n(m[1]);
  return 0;
}

/** Whether a property (by name) is one the reader keeps. */
export function isSelected(name) {
  const n = String(name ?? '').trim();
  if (n === 'IsExternal' || n === 'LoadBearing') return true;
  return /mutu|grade|strength|concrete|beton|ahsp/i.test(n) || hasFcWord(n);
}

const isTrue = (v, dotted) => v === true || (typeof v === 'string'
  && (v.trim() === 'T' || (dotted && v.trim() === '.T.') || v.trim().toLowerCase() === 'true'));

const AHSP_CODE = /^\d+(\.\d+){2,}$/;
const STEELISH = /baja|steel|stahl|kayu|wood|holz|glass|kaca|alumin/i;
const CONCRETE = /beton|concrete/i;

/**
 * Sets `ext`, `lb`, `fc` and `ahsp` of an element from its selected properties ([name, value]
 * pairs in order), then falls back on its material and type names for the strength.
 */
export function applyProps(el, props) {
  for (const [rawName, v] of props) {
    const name = String(rawName).trim();
    const lower = name.toLowerCase();
    const text = String(v ?? '').trim();
    if (lower === 'isexternal') el.ext = isTrue(v, true);
    else if (lower === 'loadbearing') el.lb = isTrue(v, false);
    else if (lower.includes('ahsp') && AHSP_CODE.test(text)) el.ahsp = text;
    else if (el.fc === undefined && (/mutu|concrete|beton/.test(lower) || hasFcWord(name))) {
      let fc = parseFc(text);
      if (!fc && (lower.includes('mutu') || hasFcWord(name)) && text !== '' && Number.isFinite(Number(text.replace(',', '.')))) {
        fc = Number(text.replace(',', '.'));
      }
      if (inRange(fc)) el.fc = fc;
    } else if (el.fc === undefined && /grade|strength/.test(lower)
      && (/MPa/i.test(text) || hasFcWord(text) || /K-?\d{3}/.test(text) || /C\s?\d{2}\s?\//.test(text))) {
      const fc = parseFc(text);
      if (inRange(fc)) el.fc = fc;
    }
  }
  if (el.fc === undefined) {
    for (const t of [el.mat, el.type]) {
      const fc = parseFc(t);
      if (inRange(fc)) {
        el.fc = fc;
        break;
      }
    }
  }
  if (el.fc !== undefined && STEELISH.test(`${el.mat} ${el.type}`) && !CONCRETE.test(el.mat)) delete el.fc;
  return el;
}
