// Start-up: the reference database, the stored record and the core's context.

import { S, readStored, storedRaw, storedText, saveNow, onCommit, useStorage } from './state.js';
import { createCtx, freshRecord } from './core/estimate/record.js';
import { loadDB, initDB } from './core/estimate/db.js';
import { lockSnap } from './core/estimate/lock.js';
import { normBag } from './core/estimate/sheet.js';

/** Functions of the page that the core calls at fixed points of a load. */
export const hooks = {
  normBag(ctx) {
    let div = null;
    normBag(ctx.rec, (code) => {
      if (!div) {
        div = new Map();
        for (const a of ctx.rec.ahsp || []) if (!div.has(a.k)) div.set(a.k, a.d);
      }
      return div.get(code);
    });
  },
};

/**
 * Test hook: a test that sets `TARUMESA_TEST_SLOW_START` (milliseconds) on the page's window
 * stretches the start-up (the first draw and a new project's content) as a slow machine would,
 * to show that nothing typed meanwhile is lost.
 */
export function slowStart() {
  const ms = Number(globalThis.TARUMESA_TEST_SLOW_START) || 0;
  return ms > 0 ? new Promise((r) => setTimeout(r, ms)) : Promise.resolve();
}

/** Marks a step of the start-up on the page's performance timeline (read by the benchmarks). */
export const startMark = (step) => performance.mark(`est:${step}`);

/** Fetches and reads the reference database shipped with the page. */
export async function fetchDB() {
  const res = await fetch('ahsp-db.json');
  if (!res.ok) throw new Error(`database AHSP tidak terbaca (${res.status})`);
  startMark('fetched');
  const raw = await res.json();
  startMark('parsed');
  const db = loadDB(raw);
  startMark('db');
  return db;
}

/**
 * Loads the database and the stored record (the fresh record when nothing usable is stored),
 * and writes the loaded record back when loading changed it. A damaged stored record (not JSON,
 * a field of the wrong type, or a load that fails on it) is not used: the page starts on the fresh
 * record and keeps the damaged text in `S.damaged`, unwritten over, for a restore.
 */
export async function startEstimator(storage) {
  if (storage) useStorage(storage);
  await slowStart();
  const db = await fetchDB();
  const { rec, damaged } = readStored();
  S.damaged = damaged;
  S.ctx = createCtx(db, rec || freshRecord(), hooks);
  try {
    initDB(S.ctx);
  } catch (e) {
    S.damaged = { text: storedRaw(), why: `gagal dimuat (${e && e.message ? e.message : e})` };
    S.ctx = createCtx(db, freshRecord(), hooks);
    initDB(S.ctx);
  }
  startMark('record');
  onCommit(lockSnap);
  if (S.damaged) return;
  // A full or refusing storage shows as a failed save with its notice; the page starts all the same.
  if (storedRaw() !== storedText(S.rec)) saveNow();
}

