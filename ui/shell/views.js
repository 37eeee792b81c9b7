// The work area: one view at a time (the estimator in its frame, a module, or the help view), the
// estimator's frame with its generation, and the layout around it: panels, splitters, theme, zoom
// and compact tables.

import { clampZoom, zoomStep, clampWidth, NAV_W, PROPS_W } from './prefs.js';
import { navCmd } from '../ribbon.js';

export const VIEWS = ['legacy', 'bim', 'docs', 'kon', 'kal', 'nil', 'hrg', 'ukur', 'help'];
/** Views whose property panel has a visibility setting of its own. */
export const PANEL_VIEWS = new Set(['docs', 'help', 'kon', 'kal', 'nil', 'hrg', 'ukur']);
const REDRAWN_AGAIN = new Set(['docs', 'kon', 'kal', 'nil', 'hrg', 'ukur']);

export const READY_MS = 30000;
export const NOT_LOADED = 'Modul aplikasi tidak termuat. Mulai ulang aplikasi.';

export function installViews(app) {
  const { doc, st, prefs } = app;
  const $ = (id) => doc.getElementById(id);
  const hostOf = (v) => doc.querySelector(`#work > .host[data-view="${v}"]`);
  let readyWait = null;

  app.showView = (view) => {
    if (st.view === view) {
      if (REDRAWN_AGAIN.has(view)) app.mods[view]?.render();
      return;
    }
    st.view = view;
    for (const v of VIEWS) hostOf(v).hidden = v !== view;
    for (const [v, m] of Object.entries(app.mods)) (v === view ? m.show : m.hide)?.call(m);
    app.applyLayout();
    app.markNav();
    app.drawRibbonState();
    app.drawStatus();
    app.propsSoon();
  };

  // The estimator's frame -------------------------------------------------------------------------

  /**
   * Loads the estimator's page; resolves with its window once it reported ready. The page takes
   * no input until `adoptFrame` (its bridge script holds it): the project it shows may still be
   * about to change.
   */
  app.loadFrame = () => {
    st.gen = app.bridge.next();
    st.legacy = null;
    const frame = doc.createElement('iframe');
    frame.id = 'legacy';
    frame.title = 'Area kerja Tarumesa';
    frame.src = `legacy/index.html?g=${st.gen}`;
    $('frameHost').replaceChildren(frame);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        readyWait = null;
        reject(new Error(NOT_LOADED));
      }, READY_MS);
      readyWait = (win) => {
        clearTimeout(timer);
        readyWait = null;
        resolve(win);
      };
    });
  };

  /** The frame reported ready (only reports of the current generation arrive here). */
  app.legacyReady = (win) => {
    if (readyWait) readyWait(win);
    else app.adoptFrame(win);
  };

  /** The frame's project is in place: the shell works with it and the frame takes input. */
  app.adoptFrame = (win) => {
    st.legacy = win;
    st.tab = win.TRX.tab();
    st.rabRow = null;
    applyFrame();
    win.TRX.undoReset();
    // The reference database the estimator loaded, for the start page, "Tentang" and the report.
    st.build = { ...st.build, database_ahsp: win.TRX.lockInfo().dbv };
    app.buildNav();
    app.drawAll();
    // The panel is drawn at once: its usual delay is for redraws while the user types.
    app.drawProps();
    win.document.documentElement.inert = false;
  };

  app.legacyRendered = (tab) => {
    // The estimator's own guide tab gives way to the program's help view.
    if (tab === 'pan' && st.legacy) {
      st.legacy.TRX.go(st.tab && st.tab !== 'pan' ? st.tab : 'set');
      app.exec(navCmd('help'));
      return;
    }
    st.tab = tab;
    app.markNav();
    app.drawRibbonState();
    app.drawStatus();
    app.propsSoon();
  };

  app.unloadFrame = () => {
    app.bridge.retire();
    st.gen = app.bridge.gen;
    st.legacy = null;
    st.tab = '';
    st.rabRow = null;
    readyWait = null;
    $('frameHost').replaceChildren();
  };

  app.trx = () => (st.legacy ? st.legacy.TRX : null);
  app.focusFrame = () => {
    const f = $('legacy');
    if (f) f.focus();
  };

  // Layout ----------------------------------------------------------------------------------------

  const panelPref = () => (PANEL_VIEWS.has(st.view) ? 'docsProps' : 'props');
  app.panelPref = panelPref;

  app.applyLayout = () => {
    const b = doc.body;
    const p = prefs.p;
    b.classList.toggle('no-project', !st.info);
    b.classList.toggle('hide-nav', !p.nav);
    b.classList.toggle('hide-props', !p[panelPref()]);
    b.classList.toggle('rib-collapsed', !!p.collapsed);
    doc.documentElement.style.setProperty('--navW', clampWidth(p.navW) + 'px');
    doc.documentElement.style.setProperty('--propsW', clampWidth(p.propsW) + 'px');
  };

  app.applyTheme = () => {
    const t = prefs.p.theme;
    for (const root of [doc.documentElement, st.legacy?.document.documentElement]) {
      if (!root) continue;
      if (t === 'light' || t === 'dark') root.setAttribute('data-theme', t);
      else root.removeAttribute('data-theme');
    }
    app.host.setTheme(t).catch(() => {});
    setTimeout(() => app.mods.bim?.setTheme?.(app.isDark()), 50);
  };

  app.isDark = () => prefs.p.theme === 'dark'
    || (prefs.p.theme === 'system' && !!app.win.matchMedia?.('(prefers-color-scheme: dark)').matches);

  app.setZoom = (z) => {
    prefs.set('zoom', clampZoom(z));
    applyFrame();
    app.drawStatus();
  };
  app.zoomBy = (dir) => app.setZoom(zoomStep(prefs.p.zoom, dir));

  /** Zoom, compact tables and theme of the estimator's frame. */
  function applyFrame() {
    const root = st.legacy?.document.documentElement;
    if (!root) return;
    root.style.zoom = String(clampZoom(prefs.p.zoom));
    root.classList.toggle('compact', !!prefs.p.compact);
    app.applyTheme();
  }
  app.applyFrame = applyFrame;

  // Splitters -------------------------------------------------------------------------------------

  function splitter(el, key, sign, initial) {
    el.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      el.setPointerCapture(e.pointerId);
      const x0 = e.clientX;
      const w0 = clampWidth(prefs.p[key]);
      doc.body.classList.add('dragging');
      const move = (ev) => {
        prefs.p[key] = clampWidth(w0 + sign * (ev.clientX - x0));
        app.applyLayout();
      };
      const up = () => {
        el.removeEventListener('pointermove', move);
        el.removeEventListener('pointerup', up);
        el.removeEventListener('pointercancel', up);
        doc.body.classList.remove('dragging');
        prefs.set(key, prefs.p[key]);
      };
      el.addEventListener('pointermove', move);
      el.addEventListener('pointerup', up);
      el.addEventListener('pointercancel', up);
    });
    el.addEventListener('dblclick', () => {
      prefs.set(key, initial);
      app.applyLayout();
    });
  }
  splitter($('splitNav'), 'navW', 1, NAV_W);
  splitter($('splitProps'), 'propsW', -1, PROPS_W);
}
