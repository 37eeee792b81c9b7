// Saved versions of a project: complete copies in exchange form, kept in the version database
// "tarumesa-ver" and filed under the project id. This module holds what a version is (kinds and
// their limits, the record, its hash) and which versions pruning drops; storage is elsewhere.
//
// Version record:
//   id     "v" + time in base 36 + 4 random base-36 characters
//   pid    project id          t     time saved (ms)          kind   see KINDS
//   label  "" when none        n     project name             tot    total of the stored data
//   ni     number of RAB rows  size  length of the data's JSON text
//   h      hash of that text   data  the project in exchange form

import { whenText } from '../export/book.js';

/** Kinds of version: display name and how many of each kind a project keeps. */
export const KINDS = Object.freeze({
  auto: Object.freeze({ name: 'Otomatis', max: 25 }),
  manual: Object.freeze({ name: 'Disimpan manual', max: 30 }),
  pre: Object.freeze({ name: 'Sebelum pemulihan', max: 10 }),
  reset: Object.freeze({ name: 'Sebelum dikosongkan', max: 5 }),
  impor: Object.freeze({ name: 'Sebelum impor', max: 10 }),
  bim: Object.freeze({ name: 'bim', max: 20 }),
});

/** Limit of a kind without a limit of its own. */
export const DEFAULT_MAX = 20;

/** Kind of the copies of deleted projects (the waste bin); they are pruned over every project. */
export const BIN = 'hapus';

/** Automatic versions: the quiet time after a commit, and the least time between two of them. */
export const AUTO_DELAY = 4000;
export const AUTO_EVERY = 600000;

export const NO_NAME = '(tanpa nama)';

/** How many versions of `kind` a project keeps. */
export function limitOf(kind) {
  return Object.hasOwn(KINDS, kind) ? KINDS[kind].max : DEFAULT_MAX;
}

/** Display name of a kind (the kind itself when it has none). */
export function kindName(kind) {
  return Object.hasOwn(KINDS, kind) ? KINDS[kind].name : String(kind);
}

/** 32-bit FNV-1a over the UTF-16 code units of `text`, unsigned, in base 36. */
export function hashStr(text) {
  let h = 2166136261;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 16777619);
  }
  return (h >>> 0).toString(36);
}

/** `n` random base-36 characters. */
export function randomChars(n, random = Math.random) {
  let s = '';
  for (let i = 0; i < n; i++) s += Math.floor(random() * 36).toString(36);
  return s;
}

/** A new version id: "v", the time in base 36, 4 random base-36 characters. */
export function versionId(now, random = Math.random) {
  return 'v' + Math.floor(now).toString(36) + randomChars(4, random);
}

/** The project name of exchange-form data, or "" when it has none. */
export function dataName(data) {
  const n = data && data.main && data.main.set && data.main.set.proyek;
  return typeof n === 'string' ? n : '';
}

/**
 * A version record of `data` (exchange form). `text` is its JSON text when the caller already has
 * it; `meta(data)` gives the total; the name is the data's project name unless given.
 */
export function makeVersion({ kind, label = '', data, text = JSON.stringify(data), pid, name, now, random, meta }) {
  const n = name ?? dataName(data);
  return {
    id: versionId(now, random),
    pid,
    t: now,
    kind,
    label: String(label || ''),
    n: n && String(n).trim() ? String(n) : NO_NAME,
    tot: meta ? meta(data) : 0,
    ni: Array.isArray(data?.rab?.r) ? data.rab.r.length : 0,
    size: text.length,
    h: hashStr(text),
    data,
  };
}

/** Newest first (by time, then by id for versions of the same millisecond). */
export function newestFirst(a, b) {
  return b.t - a.t || (a.id < b.id ? 1 : a.id > b.id ? -1 : 0);
}

/**
 * Ids of the versions pruning drops after a version of `kind` for project `pid` was saved: the
 * versions of that kind and project (for the waste bin, of every project) beyond the kind's limit,
 * oldest first to go.
 */
export function toPrune(list, kind, pid) {
  const same = list.filter((v) => v.kind === kind && (kind === BIN || v.pid === pid)).sort(newestFirst);
  return same.slice(limitOf(kind)).map((v) => v.id);
}

/** A version's time as the page shows it: "14 Desember 2026 05.31" (local time). */
export function versionWhen(t) {
  return whenText(new Date(t));
}

/** Size of a version's text: KB, or MB with one decimal above 1,000,000 characters. */
export function sizeText(size) {
  const n = Number(size) || 0;
  if (n > 1000000) return `${(n / 1000000).toFixed(1).replace('.', ',')} MB`;
  return `${Math.max(1, Math.round(n / 1000))} KB`;
}
