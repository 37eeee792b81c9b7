// Printing from the estimator: the gate first, then the report tab drawn with the chosen
// sections, laid out into pages and printed; afterwards the page returns to where it was.

import { S, svc } from '../state.js';
import { gate, isDraft } from '../core/report/gate.js';
import { toast } from '../view/toast.js';
import { goTab, renderPage } from '../view/page.js';
import { setPage, layoutPages, printPages } from './print.js';

export const NO_PRINT = 'Cetak tidak tersedia di sini. Pakai “Unduh laporan”.';

export const PRINT_WAIT = 'Cetakan sebelumnya belum selesai; cetakan ini menyusul setelahnya.';

// The print in progress (its promise), so that a request made meanwhile waits for it instead of
// being dropped.
let running = null;

/** The schedule of the open project (its plan result) when the schedule is in the program. */
export const planOf = (ctx) => {
  try {
    return svc.plan ? svc.plan(ctx) : null;
  } catch {
    return null;
  }
};

/**
 * Lays the report that is on screen out into pages and switches the page into print mode.
 * Returns the function that undoes it.
 */
export function preparePrint({ rotateCover = false } = {}) {
  const set = S.rec.set || {};
  const doc = document.querySelector('#view .lap-doc');
  if (!doc) return () => {};
  const draft = isDraft();
  layoutPages(doc, set, { draft, rotateCover });
  setPage(set, { draft, laidOut: true });
  document.documentElement.classList.add('laid');
  return () => {
    document.documentElement.classList.remove('laid');
    document.getElementById('lap-print')?.remove();
    setPage(set, { draft });
  };
}

/** Prints one section alone (the "Cetak ini saja" buttons and the print buttons of other tabs). */
export const printSec = (id) => printReport(id);

/**
 * Prints the report (`only`: one section alone, from its "Cetak ini saja" button or another
 * tab's print button). The cover alone needs no gate. A request made while another print is
 * still going on is told so and printed after it.
 */
export function printReport(only = null) {
  const before = running;
  if (before) toast(PRINT_WAIT);
  const job = (before ? before.catch(() => {}) : Promise.resolve()).then(() => printNow(only));
  running = job;
  const done = () => {
    if (running === job) running = null;
  };
  job.then(done, done);
  return job;
}

async function printNow(only) {
  const verdict = only === 'cover' ? 'ok' : await gate(only ? 'mencetak' : 'mencetak laporan');
  if (!verdict) return;
  const back = S.tab;
  S.ui.lapOnly = only;
  try {
    if (S.tab === 'lap') renderPage();
    else goTab('lap');
    const api = globalThis.__TARUMESA__;
    const undo = preparePrint({ rotateCover: !!(api && api.mode === 'desktop') });
    let printed = false;
    try {
      printed = await printPages(S.rec.set || {});
    } catch (e) {
      toast(`Cetak gagal: ${e && e.message ? e.message : e}`);
      printed = true;
    } finally {
      undo();
    }
    if (!printed) toast(NO_PRINT);
  } finally {
    S.ui.lapOnly = null;
    if (only && back !== 'lap') goTab(back);
    else renderPage();
  }
}
