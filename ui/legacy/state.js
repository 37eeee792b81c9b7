// The estimator's state and its commit cycle.
//
// S.ctx is the estimator context of the core (record.js): S.ctx.rec the one open project record,
// S.ctx.db the loaded reference database; S.rec is a short way to the record. Every change goes
// the same way: a handler changes S.rec in place, calls commit(), then render(). commit() restarts
// the timers that follow an edit: the record is written to the working storage 500 ms after the
// last commit (saveNow), and every timer added with afterCommit() (audit trail, automatic
// versions, project list, …) runs its own delay after the last commit. Nothing computed is kept
// here: every redraw recomputes the estimate from S.rec.

import { recordFault } from './core/estimate/shape.js';
import { LS_RECORD } from '../sync.js';

export const KEY = LS_RECORD;

export const S = {
  /** The core's context { rec, db, HM, hooks, … }; null until the page has started. */
  ctx: null,
  get rec() {
    return this.ctx ? this.ctx.rec : null;
  },
  /**
   * The stored record could not be used at start: { text (the stored text, kept untouched), why }.
   * While it is set nothing is written over that text; null when the stored record was sound.
   */
  damaged: null,
  /** Current tab. */
  tab: 'set',
  /** View state kept while the page lives, never stored. */
  ui: {
    ahspQ: '',
    ahspDiv: '',
    hsdQ: '',
    hsdOnly: false,
    scope: '',
    autoOpen: false,
    /** Row ids whose volume cards are open. */
    open: new Set(),
    /** Row id whose volume card the volume tab brings into view. */
    focus: null,
  },
};

/**
 * Services that later modules install:
 *   saveVersion(kind, label) → promise of the saved version; rejects (or resolves false) when the
 *                              version could not be saved (the version store);
 *   newAhsp(cb)                opens the editor for a new user analysis; cb(code) once it is saved;
 *   suggestDur(ctx, i)         suggested duration in days of RAB row i (the schedule);
 *   plan(ctx)                  the plan of the project (core/plan/README.md) or null without RAB items;
 *   photos()                   promise of the field-report photos { id: data URL } for the project file;
 *   docExt(ctx)                the parts of TRX.docData that other modules own: { monL, mon(rowId), ter,
 *                              krev, revs, log, logo } (core/plan/doc-data.js);
 *   find()                     opens the feature search; cmds() its command list (the navigation).
 */
export const svc = { saveVersion: null, newAhsp: null, suggestDur: null, plan: null, photos: null, docExt: null, find: null, cmds: null };

/** Save status: 'ok' | 'busy' | 'err', time of the last good write, error text. */
export const status = { st: 'ok', t: 0, err: '' };

const statusListeners = new Set();
const commitHooks = [];
const timers = [];
let saveTimer = 0;
let warned = false;
let drawer = null;
let storage = null;

/** The storage the record is written to (the page's local storage unless a test gives another). */
export function useStorage(st) {
  storage = st;
}

function store() {
  return storage || globalThis.localStorage;
}

/** The stored text of the record, or null when there is none or the storage refuses to be read. */
export function storedRaw() {
  try {
    return store().getItem(KEY);
  } catch {
    return null;
  }
}

/** Installs the page's redraw function. */
export function setRenderer(fn) {
  drawer = fn;
}

/** The redraw cycle: rebuilds the current tab from the record. */
export function render() {
  if (drawer) drawer();
}

/** Called with the status whenever it changes. */
export function onStatus(fn) {
  statusListeners.add(fn);
  return () => statusListeners.delete(fn);
}

function setStatus(st, err = '') {
  status.st = st;
  status.err = err;
  if (st === 'ok') status.t = Date.now();
  for (const fn of statusListeners) fn(status);
}

/**
 * Marks the status as saved (at start, after the record was loaded as stored), or as failing while
 * a damaged stored record is held; a write that failed at start keeps its failure shown.
 */
export function markSaved() {
  if (S.damaged) setStatus('err', DAMAGED_HELD);
  else if (status.st !== 'err') setStatus('ok');
}

/**
 * Adds work to every commit, run synchronously before the timers restart (the version lock
 * snapshot uses this).
 */
export function onCommit(fn) {
  commitHooks.push(fn);
}

/**
 * Adds a timer to the commit cycle: `fn` runs `ms` after the last commit; every commit restarts
 * it. This is where the audit trail (2 s), automatic versions (4 s) and the project list (800 ms)
 * hook in.
 */
export function afterCommit(ms, fn) {
  timers.push({ ms, fn, h: 0 });
}

/** Commit after an edit. */
export function commit() {
  for (const fn of commitHooks) fn(S.ctx);
  setStatus('busy');
  clearTimeout(saveTimer);
  saveTimer = setTimeout(() => {
    saveTimer = 0;
    saveNow();
  }, 500);
  for (const t of timers) {
    clearTimeout(t.h);
    t.h = setTimeout(() => {
      t.h = 0;
      t.fn();
    }, t.ms);
  }
}

/** True while a write of the record is waiting for its timer. */
export function pending() {
  return saveTimer !== 0;
}

/**
 * The record as stored: its analyses reduced to the user's own (the database analyses are
 * rebuilt from the reference database on load).
 */
export function storedText(rec) {
  return JSON.stringify({ ...rec, ahsp: (rec.ahsp || []).filter((a) => a.u) });
}

/** Hooks for the first failure notice; the page sets it to its toast. */
let notice = () => {};
export function setNotice(fn) {
  notice = fn;
}

/** The reason shown while a damaged stored record waits to be restored or given up. */
export const DAMAGED_HELD = 'data proyek tersimpan rusak dan belum dipulihkan';

/** The sentence the page shows while a damaged stored record is held. */
export function damagedNote(d) {
  return `Data proyek yang tersimpan rusak (${d.why}), jadi proyek dibuka kosong. Data lama tetap disimpan apa adanya `
    + 'dan tidak ditimpa; perubahan baru belum disimpan sampai data itu dipulihkan.';
}

/**
 * Gives up the hold on a damaged stored record (after it was restored from a version, or the user
 * chose to start anew): from now on commits write the open record again.
 */
export function clearDamaged() {
  S.damaged = null;
}

/**
 * Writes the record now and reads it back to check it arrived. Returns true on success; on
 * failure the status holds the reason. While a damaged stored record is held nothing is written.
 */
export function saveNow() {
  clearTimeout(saveTimer);
  saveTimer = 0;
  if (!S.rec) return false;
  if (S.damaged) {
    setStatus('err', DAMAGED_HELD);
    return false;
  }
  let err = '';
  let quota = false;
  try {
    const text = storedText(S.rec);
    store().setItem(KEY, text);
    const back = store().getItem(KEY);
    if (back == null || back.length !== text.length) err = 'verifikasi gagal';
  } catch (e) {
    quota = e && (e.name === 'QuotaExceededError' || /quota/i.test(String(e.message)));
    err = quota ? 'penyimpanan browser penuh' : 'browser menolak penyimpanan';
  }
  if (!err) {
    setStatus('ok');
    return true;
  }
  setStatus('err', err);
  if (!warned) {
    warned = true;
    notice(quota
      ? 'Penyimpanan browser penuh. Simpan file cadangan sekarang, lalu hapus proyek atau foto yang tidak dipakai.'
      : 'Data gagal disimpan di browser. Simpan file cadangan sekarang.');
  }
  return false;
}

/**
 * Reads the stored record. Returns { rec, damaged }: rec is null when nothing usable is stored
 * (missing, or without basic prices); damaged is null, or { text, why } when the text is not JSON
 * or holds a field of the wrong type (the record is then not used and its text is kept).
 */
export function readStored() {
  let text = null;
  try {
    text = store().getItem(KEY);
  } catch {
    return { rec: null, damaged: null };
  }
  if (text == null) return { rec: null, damaged: null };
  let rec;
  try {
    rec = JSON.parse(text);
  } catch {
    return { rec: null, damaged: { text, why: 'isinya bukan JSON yang utuh' } };
  }
  if (!rec || typeof rec !== 'object' || Array.isArray(rec) || !Array.isArray(rec.hsd)) return { rec: null, damaged: null };
  const why = recordFault(rec);
  if (why) return { rec: null, damaged: { text, why } };
  return { rec, damaged: null };
}

/**
 * Writes a pending record at once when the page is hidden or left, and asks the browser to
 * confirm leaving while the last write failed.
 */
export function flushOnHide(win = window) {
  const flush = () => {
    if (pending()) saveNow();
  };
  win.document.addEventListener('visibilitychange', () => {
    if (win.document.visibilityState === 'hidden') flush();
  });
  win.addEventListener('pagehide', flush);
  win.addEventListener('beforeunload', (e) => {
    flush();
    if (status.st === 'err') {
      e.preventDefault();
      e.returnValue = '';
    }
  });
}
