// The audit trail in the page: recorded 2 s after the last save, right before the print/export
// gate and before the project's content is replaced, kept in the record (`rec.aud`) and written
// with it. The first draw of a project without a snapshot takes its starting point in memory; it
// is written with the next save.

import { S, onCommit, afterCommit, saveNow, render } from '../state.js';
import { buildHM } from '../core/estimate/record.js';
import { calc } from '../core/estimate/calc.js';
import { audSnap, audRecord } from '../core/check/audit.js';
import { onEstimate } from '../view/page.js';

export const AUD_DELAY = 2000;

let waiting = false;

/** The record's audit store, made sound ({L: [], s}) when it is missing or malformed. */
export function audStore(rec) {
  const a = rec.aud;
  if (!a || typeof a !== 'object' || !Array.isArray(a.L)) rec.aud = { L: [], s: a && typeof a === 'object' ? a.s ?? null : null };
  return rec.aud;
}

/** Writes the record with its audit store now (the store was pruned when it was recorded). */
export function audSave() {
  return saveNow();
}

/**
 * Records now: a snapshot of the estimate against the stored one; a change entry (or the starting
 * point) is written at once. A calculation that fails skips the recording. Returns whether an
 * entry was added.
 */
export function audRec() {
  waiting = false;
  if (!S.ctx || S.damaged) return false;
  let snap;
  try {
    buildHM(S.ctx);
    snap = audSnap(S.ctx, calc(S.ctx));
  } catch {
    return false;
  }
  const added = audRecord(audStore(S.rec), snap);
  if (added) {
    audSave();
    if (S.tab === 'val') render();
  }
  return added;
}

/** Records now when a recording is waiting for its timer (before the content is replaced). */
export function audFlush() {
  if (waiting) audRec();
}

/** Whether a recording waits for its timer. */
export const audWaiting = () => waiting;

onCommit(() => {
  waiting = true;
});
afterCommit(AUD_DELAY, audRec);

// The starting point of a project that has none, taken from the first estimate drawn.
onEstimate((est) => {
  if (!S.ctx || S.damaged || !est) return;
  const store = audStore(S.rec);
  if (!store.s) audRecord(store, audSnap(S.ctx, est));
});

if (typeof document !== 'undefined') {
  // A page that is hidden or left writes a waiting recording with the record.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') audFlush();
  });
  globalThis.addEventListener?.('pagehide', audFlush);
}
