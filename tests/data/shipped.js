// The shipped reference database, raw and loaded into the estimator core.
import { readFileSync } from 'node:fs';
import { loadDB, initDB } from '../../ui/legacy/core/estimate/db.js';
import { createCtx, freshRecord } from '../../ui/legacy/core/estimate/record.js';

export const DB_FILE = new URL('../../ui/legacy/ahsp-db.json', import.meta.url);

let raw;
/** The parsed data file (shared, do not change). */
export function rawDb() {
  raw ??= JSON.parse(readFileSync(DB_FILE, 'utf8'));
  return raw;
}

/** A fresh project record loaded over the shipped database. */
export function loadedCtx() {
  const ctx = createCtx(loadDB(rawDb()), freshRecord());
  initDB(ctx);
  return ctx;
}
