// The small reference database of the core tests, and a loaded context over it.
import { readFileSync } from 'node:fs';
import { loadDB, initDB } from '../../../../ui/legacy/core/estimate/db.js';
import { createCtx } from '../../../../ui/legacy/core/estimate/record.js';

const FILE = new URL('../../../fixtures/ahsp-mini.json', import.meta.url);

/** A fresh copy of the raw fixture database (tests may change it to make another version). */
export function miniRaw() {
  return JSON.parse(readFileSync(FILE, 'utf8'));
}

/** A context over the fixture database with `rec` loaded (the fresh record by default). */
export function loaded(rec, raw = miniRaw(), hooks = {}) {
  const ctx = createCtx(loadDB(raw), rec, hooks);
  initDB(ctx);
  return ctx;
}

/** Sets basic prices by code. */
export function price(ctx, prices) {
  for (const e of ctx.rec.hsd) if (Object.hasOwn(prices, e.k)) e.h = prices[e.k];
}
