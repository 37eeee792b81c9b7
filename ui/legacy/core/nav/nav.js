// Moving between the estimator's tabs: the back stack beside the web view's history, the tab order
// with its neighbours, and the feature search over the tabs and the main commands.

import { nz } from '../estimate/search.js';

export const NAV_MAX = 50;
export const NO_BACK = 'Belum ada halaman sebelumnya.';

/**
 * The back stack: up to `max` earlier tabs (the oldest dropped beyond that) and the tab shown last.
 *   track(tab)  a redraw shows `tab` → 'first' (the first one), 'push' (a new visit) or '' (none)
 *   back()      the tab to go back to (taken from the stack), or null when there is none
 *   step(tab)   the browser stepped through its history to `tab` → whether the view must follow
 */
export function createNav(max = NAV_MAX) {
  const stack = [];
  let cur = null;
  let returning = false;
  const push = (tab) => {
    stack.push(tab);
    if (stack.length > max) stack.shift();
  };
  return {
    stack: () => stack.slice(),
    current: () => cur,
    track(tab) {
      if (cur === null) {
        cur = tab;
        return 'first';
      }
      const back = returning;
      returning = false;
      if (tab === cur) return '';
      if (!back) push(cur);
      cur = tab;
      return back ? '' : 'push';
    },
    back() {
      if (!stack.length) return null;
      returning = true;
      return stack.pop();
    },
    step(tab) {
      if (cur === null || tab === cur) return false;
      if (stack.length && stack[stack.length - 1] === tab) stack.pop();
      else push(cur);
      returning = true;
      return true;
    },
  };
}

/** The tab before and after `tab` in tab order (null at the ends). */
export function neighbours(order, tab) {
  const i = order.indexOf(tab);
  return { prev: i > 0 ? order[i - 1] : null, next: i >= 0 && i < order.length - 1 ? order[i + 1] : null };
}

/**
 * The main commands: title, tab, the element to bring into view (a selector) and whether to press
 * it; `auto` opens the automatic-price panel first.
 */
export const CMDS = Object.freeze([
  ['Tambah pekerjaan ke RAB', 'rab', '#addb', true],
  ['Impor RAB dari Excel/CSV', 'rab', '#imrab', true],
  ['Ekspor Excel lengkap (berumus)', 'lap', '#xl', true],
  ['Cetak / simpan PDF laporan', 'lap', '#prn', true],
  ['Unduh laporan (HTML siap cetak)', 'lap', '[data-act="lap-x"][data-x="html"]', true],
  ['Ekspor BQ tanpa harga', 'bq', '#bqx', true],
  ['Impor harga HSPK/SSH dari Excel', 'hsd', '#sshb', true],
  ['Isi harga dasar otomatis per lokasi', 'hsd', '.hsd-auto', false, true],
  ['Simpan versi proyek sekarang', 'aman', '#vnew', true],
  ['Cadangkan semua proyek', 'aman', '#bkall', true],
  ['Pulihkan dari file cadangan', 'aman', 'label:has([data-act="bk-restore"])', false],
  ['Simpan file proyek', 'set', '[data-act="save-file"]', true],
  ['Proyek baru / buka proyek lain', 'set', '', false],
  ['Periksa validasi & kesalahan', 'val', '', false],
  ['Riwayat perhitungan (audit trail)', 'val', '', false],
].map(([title, tab, sel, press, auto = false]) => Object.freeze({ title, tab, sel, press, auto })));

/**
 * Search entries: every tab [{title, sub: group, tab}] followed by the commands whose tab is shown
 * ({title, sub: "Perintah · <tab name>", tab, cmd}).
 *   groups [[group name, [tab ids]]], name(id) → tab name
 */
export function findEntries(groups, name, cmds = CMDS) {
  const shown = new Set(groups.flatMap(([, ids]) => ids));
  const out = [];
  for (const [g, ids] of groups) for (const id of ids) out.push({ title: name(id), sub: g, tab: id });
  for (const c of cmds) {
    if (c.tab && !shown.has(c.tab)) continue;
    out.push({ title: c.title, sub: c.tab ? `Perintah · ${name(c.tab)}` : 'Perintah', tab: c.tab, cmd: c });
  }
  return out;
}

/** The entries matching a query: normalised title and subtitle containing it, or a title word starting with it. */
export function findMatch(entries, query) {
  const q = nz(query);
  if (!q) return entries.slice();
  return entries.filter((e) => nz(e.title + e.sub).includes(q)
    || String(e.title).split(/\s+/).some((w) => nz(w).startsWith(q)));
}
