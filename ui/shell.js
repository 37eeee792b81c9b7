// The desktop shell: the one page of the program's window. It draws the frame (ribbon, navigator,
// work area, property panel, status bar), runs the project lifecycle, keeps the estimator's
// working storage in the project file, and hands its services to the modules.

import { host, isDesktop } from './host.js';
import { Syncer } from './sync.js';
import { createShellBridge } from './shell-bridge.js';
import { createPrefs } from './shell/prefs.js';
import { createLog } from './shell/log.js';
import { createServices } from './shell/services.js';
import { esc, rp, baseName } from './shell/format.js';
import { icon } from './shell/icons.js';
import { installViews } from './shell/views.js';
import { installLifecycle } from './shell/lifecycle.js';
import { installStart } from './shell/start-page.js';
import { installBackstage } from './shell/backstage.js';
import { installNavigator } from './shell/navigator.js';
import { installStatus } from './shell/status-bar.js';
import { installProps } from './shell/props.js';
import { installRibbon } from './shell/ribbon-view.js';
import { installCommands } from './shell/commands.js';
import { installFlow } from './shell/ifc-flow.js';
import { loadExcel } from './legacy/export/excel-load.js';
import { createBim } from './bim/bim.js';

// The module workspaces: view id → creation function, called once at start with the services.
// Each returns the module's operations (mount, load, clear, show, hide, render, props, open).
const MODULES = { bim: createBim };

const APP_NAME = 'Tarumesa Cipta Karya';
const messageOf = (e) => (e && typeof e.message === 'string' ? e.message : String(e));

function boot(win) {
  const doc = win.document;
  const log = createLog(win.localStorage);
  const svc = createServices({ doc, host, log });
  const st = {
    info: null, title: '', legacy: null, gen: 0, tab: '', view: 'legacy', sync: 'ok',
    startup: null, build: null, busy: false, acting: false, bsPage: 'open', rabRow: null, total: null,
    flow: null,
  };
  const app = {
    win, doc, st, host, isDesktop, log, svc,
    prefs: createPrefs(win.localStorage),
    // The workspaces of the modules that were created, by view id.
    mods: {},
  };

  win.addEventListener('error', (e) => log.add('galat', `${e.message}${e.filename ? ` @ ${baseName(e.filename)}:${e.lineno}` : ''}`));
  win.addEventListener('unhandledrejection', (e) => log.add('galat', 'promise: ' + messageOf(e.reason)));

  app.syncer = new Syncer(host, {
    onState: (s) => {
      st.sync = s;
      app.drawStatus();
    },
  });

  installViews(app);
  installStatus(app);
  installNavigator(app);
  installProps(app);
  installStart(app);
  installBackstage(app);
  installLifecycle(app);
  installRibbon(app);
  installCommands(app);
  installFlow(app);

  app.bridge = createShellBridge(win, {
    syncer: app.syncer,
    host,
    toast: svc.toast,
    onLsChanged: app.propsSoon,
    shortcut: app.shortcut,
    zoomWheel: app.zoomWheel,
    saveDownload: svc.saveDownload,
    legacyRendered: app.legacyRendered,
    legacyReady: app.legacyReady,
    rabFocus: (row) => {
      st.rabRow = row;
      app.propsSoon();
    },
    logError: (text) => log.add('galat-modul', text),
    showInModel: (ifk) => app.showInModel(ifk),
    canShowInModel: () => app.canShowInModel(),
  });

  /** The services every module is created with. */
  app.services = Object.freeze({
    toast: svc.toast,
    modal: svc.modal,
    alertBox: svc.alertBox,
    confirm: svc.confirm,
    queue: (ns, key, value) => app.syncer.queue(ns, key, value),
    saveDownload: svc.saveDownload,
    onChange: () => app.propsSoon(),
    excel: loadExcel,
    TRX: () => app.trx(),
    icon,
    esc,
    rp,
    errText: messageOf,
    host,
    isDark: () => app.isDark(),
  });
  for (const [id, create] of Object.entries(MODULES)) {
    const m = create(app.services);
    m.mount(doc.getElementById(id + 'Host'));
    app.mods[id] = m;
  }

  app.drawDocTitle = () => {
    const el = doc.getElementById('docTitle');
    if (!st.info) {
      el.innerHTML = '';
      host.setWindowTitle(APP_NAME).catch(() => {});
      return;
    }
    const title = st.title || 'Proyek tanpa nama';
    const file = st.info.untitled ? 'belum disimpan' : baseName(st.info.path);
    el.innerHTML = `<b>${esc(title)}</b> — ${esc(file)}`;
    host.setWindowTitle(`${title} — ${APP_NAME}`).catch(() => {});
  };

  app.drawAll = () => {
    app.applyLayout();
    app.drawDocTitle();
    app.drawNavProject();
    if (!st.legacy) doc.getElementById('ntree').innerHTML = '';
    app.drawRibbonState();
    app.drawStatus();
    app.propsSoon();
    if (!st.info) app.drawStart();
  };

  app.applyLayout();
  app.applyTheme();
  app.drawRibbon();

  host.onCloseRequested((event) => app.onWindowClose(event));
  win.matchMedia?.('(prefers-color-scheme: dark)').addEventListener?.('change', () => app.applyTheme());

  app.drawAll();
  app.loadBuild();
  app.refreshStartup().then((s) => {
    if (s.open_path) app.openPath(s.open_path);
    doc.body.dataset.ready = '1';
  });
  return app;
}

boot(window);
