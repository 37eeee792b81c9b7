// The estimator page: loads the record and the reference database, registers the tabs and
// starts the redraw cycle.

import { S, setRenderer, setNotice, markSaved, flushOnHide } from './state.js';
import { renderPage, redraw, bindPage } from './view/page.js';
import { toast } from './view/toast.js';
import { rpLive } from './view/rplive.js';
import { startEstimator, startMark } from './start.js';
import { publishTrx } from './trx.js';
import { dbLabels } from './core/refdata/labels.js';
import './tabs/index.js';
import { offerRestore, readAhead, watchOtherWindows } from './versions/service.js';

// The header's title, tagline and data chips, from the loaded database's own record.
function drawBrand() {
  const L = dbLabels(S.ctx.db.src, S.ctx.db.v);
  document.title = L.title;
  document.getElementById('tagline').textContent = L.tagline;
  const chips = document.getElementById('chips');
  for (const text of L.chips.slice().reverse()) {
    const li = document.createElement('li');
    li.className = 'dbchip';
    li.textContent = text;
    chips.prepend(li);
  }
}

async function main() {
  startMark('modules');
  setRenderer(redraw);
  setNotice(toast);
  bindPage();
  // Grouping runs first (capture), so that every handler of a price box reads the grouped text.
  document.addEventListener('input', rpLive, true);
  flushOnHide();
  watchOtherWindows();
  await startEstimator();
  drawBrand();
  renderPage();
  startMark('drawn');
  markSaved();
  publishTrx();
  startMark('ready');
  await offerRestore();
  readAhead();
}

main().catch((e) => {
  const v = document.getElementById('view');
  if (v) v.textContent = `Aplikasi gagal dimuat: ${e && e.message ? e.message : e}`;
  throw e;
});

export { S };
