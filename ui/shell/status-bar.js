// The status bar: save state, file path, the visible view, the total, the zoom, and the test mode.

import { syncStatus } from '../sync.js';
import { esc, rp } from './format.js';

export function installStatus(app) {
  const { doc, st, prefs, syncer } = app;
  const el = doc.getElementById('status');

  app.drawStatus = () => {
    const s = syncStatus({
      open: !!st.info,
      untitled: !!st.info?.untitled,
      state: st.sync,
      error: syncer.error,
      lastOk: syncer.lastOk,
    });
    const path = st.info && !st.info.untitled ? st.info.path : '';
    const total = st.info && st.total != null ? `<span class="stot">Total ${esc(rp(st.total))}</span>` : '';
    el.innerHTML = `<span class="sst ${s.kind}"><i class="dot" aria-hidden="true"></i><span id="saveState">${esc(s.text)}</span></span>
<span class="spath" title="${esc(path)}">${esc(path)}</span>
${st.info ? `<span class="sview">${esc(app.viewName())}</span>` : ''}${total}
<button type="button" class="szoom" data-zoom-reset title="Kembalikan perbesaran ke 100%">${Math.round(prefs.p.zoom * 100)}%</button>
${app.isDesktop ? '' : '<span class="smock">mode uji browser</span>'}`;
  };

  el.addEventListener('click', (e) => {
    if (e.target.closest('[data-zoom-reset]')) app.setZoom(1);
  });
}
