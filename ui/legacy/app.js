// The estimator page: loads the record and the reference database, registers the tabs and
// starts the redraw cycle.

import { S, setRenderer, setNotice, markSaved, flushOnHide } from './state.js';
import { renderPage, redraw, bindPage } from './view/page.js';
import { toast } from './view/toast.js';
import { rpLive } from './view/rplive.js';
import { startEstimator } from './start.js';
import { publishTrx } from './trx.js';
import './tabs/index.js';

async function main() {
  setRenderer(redraw);
  setNotice(toast);
  bindPage();
  document.addEventListener('input', rpLive);
  flushOnHide();
  await startEstimator();
  renderPage();
  markSaved();
  publishTrx();
}

main().catch((e) => {
  const v = document.getElementById('view');
  if (v) v.textContent = `Aplikasi gagal dimuat: ${e && e.message ? e.message : e}`;
  throw e;
});

export { S };
