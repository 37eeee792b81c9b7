// Texts the shell shows: money, times, file names, and the file name suggested for a project.

import { rp } from '../legacy/core/estimate/num.js';
import { esc } from '../legacy/view/esc.js';

export { rp, esc };

const pad2 = (n) => String(n).padStart(2, '0');

/** Day, short month, year, hour and minute in the Indonesian way; "–" for 0. */
export function when(ms) {
  if (!ms) return '–';
  return new Date(ms).toLocaleString('id-ID', {
    day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit',
  });
}

/** The local date "YYYY-MM-DD". */
export function isoDate(d) {
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

/** The last part of a path (either kind of slash). */
export function baseName(path) {
  return String(path ?? '').split(/[\\/]/).pop();
}

/** The folder of a path, without the trailing slash. */
export function dirName(path) {
  const s = String(path ?? '');
  const i = Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\'));
  return i > 0 ? s.slice(0, i) : i === 0 ? s.slice(0, 1) : '';
}

// Characters a file name cannot hold, and control characters.
// eslint-disable-next-line no-control-regex
const NOT_IN_NAMES = /[\\/:*?"<>|\u0000-\u001f\u007f]+/g;

/** The file name suggested when a project is saved under a name. */
export function suggestName(title) {
  const t = String(title ?? '').replace(NOT_IN_NAMES, ' ').replace(/ +/g, ' ').trim();
  return (t || 'Proyek Tarumesa').slice(0, 80) + '.tarumesa';
}
