// Dates of the project calendar. A date is handled as its day number (days since 1970-01-01 of
// the calendar date itself, not of an instant), so a change of daylight-saving time in the
// computer's zone never moves a day; texts are "YYYY-MM-DD".

import { BULAN, tglL } from '../report/report.js';

/** Short month names. */
export const BLN = ['Jan', 'Feb', 'Mar', 'Apr', 'Mei', 'Jun', 'Jul', 'Agu', 'Sep', 'Okt', 'Nov', 'Des'];

/** Full month names. */
export const BLNL = BULAN;

export { tglL };

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;
const DAY = 86400000;

/** Day number of a "YYYY-MM-DD" text, or NaN when it is no calendar date (2026-02-30). */
export function dayNum(iso) {
  const m = ISO.exec(String(iso ?? '').trim());
  if (!m) return NaN;
  const y = Number(m[1]);
  const mo = Number(m[2]);
  const d = Number(m[3]);
  const t = Date.UTC(y, mo - 1, d);
  const back = new Date(t);
  if (back.getUTCFullYear() !== y || back.getUTCMonth() !== mo - 1 || back.getUTCDate() !== d) return NaN;
  return Math.round(t / DAY);
}

const p2 = (x) => String(x).padStart(2, '0');

/** "YYYY-MM-DD" of a day number. */
export function isoOf(n) {
  const d = new Date(n * DAY);
  return `${String(d.getUTCFullYear()).padStart(4, '0')}-${p2(d.getUTCMonth() + 1)}-${p2(d.getUTCDate())}`;
}

/** Day of the week of a day number: 0 Sunday … 6 Saturday. */
export const dow = (n) => (((n + 4) % 7) + 7) % 7;

/** "YYYY-MM-DD" of a local date (a Date), or the text itself when it already is one. */
export function ymd(d) {
  if (d instanceof Date) return Number.isNaN(d.getTime()) ? '' : `${d.getFullYear()}-${p2(d.getMonth() + 1)}-${p2(d.getDate())}`;
  return Number.isFinite(dayNum(d)) ? String(d).trim() : '';
}

/** A date as day, short month and year ("5 Jan 2026"); "" for no date. */
export function tgl(d) {
  const iso = ymd(d);
  if (!iso) return '';
  const [y, m, day] = iso.split('-').map(Number);
  return `${day} ${BLN[m - 1]} ${y}`;
}

/** A date as day, slash and month number ("5/1"), for narrow chart labels. */
export function dm(d) {
  const iso = ymd(d);
  if (!iso) return '';
  const [, m, day] = iso.split('-').map(Number);
  return `${day}/${m}`;
}

/** A date as the date boxes show it: "17/08/2026"; "" for no date. */
export function dmy(d) {
  const iso = ymd(d);
  if (!iso) return '';
  const [y, m, day] = iso.split('-');
  return `${day}/${m}/${y}`;
}

// Month names and their short forms, lower case: "agustus" and "agu" (also "agt", "ags") read 8.
const MONTH = new Map();
BULAN.forEach((n, i) => {
  MONTH.set(n.toLowerCase(), i + 1);
  MONTH.set(BLN[i].toLowerCase(), i + 1);
});
MONTH.set('agt', 8).set('ags', 8).set('okt', 10).set('nop', 11).set('des', 12).set('peb', 2);

/** Message for a date that cannot be read. */
export const BAD_TGL = 'Tanggal tidak terbaca. Tulis hari/bulan/tahun, mis. 17/08/2026 atau 17 Agustus 2026.';

/**
 * Reads a typed date, day first whatever the computer's language: "17/08/2026", "17-8-2026",
 * "17.8.26", "17 Agustus 2026", "17 agu 2026", or "2026-08-17". Gives "YYYY-MM-DD", "" for an
 * empty text, and null for a text that is no calendar date.
 */
export function readTgl(text) {
  const s = String(text ?? '').trim().toLowerCase();
  if (!s) return '';
  let y;
  let m;
  let d;
  let x = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(s);
  if (x) [, y, m, d] = x.map(Number);
  else if ((x = /^(\d{1,2})\s*[/.-]\s*(\d{1,2})\s*[/.-]\s*(\d{2}|\d{4})$/.exec(s))) [, d, m, y] = x.map(Number);
  else if ((x = /^(\d{1,2})\s+([a-z]+)\.?\s+(\d{2}|\d{4})$/.exec(s)) && MONTH.has(x[2])) {
    d = Number(x[1]);
    m = MONTH.get(x[2]);
    y = Number(x[3]);
  } else return null;
  if (y < 100) y += 2000;
  const iso = `${String(y).padStart(4, '0')}-${p2(m)}-${p2(d)}`;
  return Number.isFinite(dayNum(iso)) ? iso : null;
}
