// Executing commands (from the ribbon, the quick-access bar, the navigator, the keys and a few
// buttons) and the keyboard shortcuts of the shell window and the estimator's frame.

import { act, routeOf, shortcutOf, bimOp, RAB_IMPORT } from '../ribbon.js';
import { PANEL_VIEWS } from './views.js';

const NOT_AVAILABLE = 'Perintah ini belum tersedia pada kondisi proyek saat ini.';
const LIFECYCLE = new Set(['new', 'open', 'save', 'saveAs', 'close']);

export function installCommands(app) {
  const { st, svc, prefs, doc, win } = app;

  app.cmds = {
    file: act('file'),
    save: act('save'),
    saveAs: act('saveAs'),
    close: act('close'),
    importRab: RAB_IMPORT,
  };

  /** Whether the BIM workspace offers the operation of a BIM command. */
  app.hasModuleOp = (cmd) => {
    const o = bimOp(cmd);
    return !!(o && typeof app.mods.bim?.[o.op] === 'function');
  };

  /** Whether a RAB row of the model can be shown in the BIM view. */
  app.canShowInModel = () => typeof app.mods.bim?.focusIfk === 'function';

  /** From a RAB row that came from the model (its link key) to its group in the BIM view. */
  app.showInModel = (ifk) => {
    if (!ready() || !app.canShowInModel()) return undefined;
    app.showView('bim');
    return app.mods.bim.focusIfk(String(ifk));
  };

  /** A BIM command: its workspace operation, after showing the BIM view where it belongs there. */
  function bimAction(cmd) {
    if (!app.hasModuleOp(cmd)) return svc.toast(`Perintah ${cmd.a} belum tersedia.`);
    const o = bimOp(cmd);
    if (o.view) app.showView('bim');
    const bim = app.mods.bim;
    return o.arg === undefined ? bim[o.op]() : bim[o.op](o.arg);
  }

  const ready = () => !!(st.info && app.trx());

  function estimator() {
    app.showView('legacy');
    app.focusFrame();
    return app.trx();
  }

  async function undoRedo(which) {
    const trx = app.trx();
    if (!trx) return;
    const what = trx[which]();
    if (!what) {
      svc.toast(which === 'undo' ? 'Tidak ada perubahan yang bisa diurungkan.' : 'Tidak ada perubahan yang bisa diulangi.');
      return;
    }
    st.rabRow = null;
    const named = typeof what === 'string' ? what : 'perubahan terakhir';
    svc.toast(`${which === 'undo' ? 'Diurungkan' : 'Diulangi'}: ${named}.`);
    const mod = app.mods[st.view];
    if (mod) {
      if (st.view === 'bim') {
        st.view = '';
        app.showView('bim');
      } else mod.render();
    }
  }

  function action(name, arg, a) {
    switch (name) {
      case 'new': return app.newProject();
      case 'open': return app.openDialog();
      case 'save': return app.save();
      case 'saveAs': return app.saveAs();
      case 'close': return app.closeCommand();
      case 'hsdAuto': return estimator()?.hsdAuto();
      case 'find': return estimator()?.find();
      case 'back': return st.view === 'legacy' ? estimator()?.back() : undefined;
      case 'undo':
      case 'redo': return undoRedo(name);
      case 'toggle': {
        const key = arg === 'props' && PANEL_VIEWS.has(st.view) ? 'docsProps' : arg;
        prefs.set(key, !prefs.p[key]);
        app.applyLayout();
        if (key === 'compact') app.applyFrame();
        app.drawRibbonState();
        if (key === 'props' || key === 'docsProps') app.propsSoon();
        return undefined;
      }
      case 'theme':
        prefs.set('theme', arg);
        app.applyTheme();
        return app.drawRibbonState();
      case 'zoom':
        if (arg === 'reset') return app.setZoom(1);
        return app.zoomBy(arg === 'in' ? 1 : -1);
      case 'file': return app.openBackstage();
      case 'report': return app.openBackstage('report');
      case 'about': return app.openBackstage('about');
      case 'bim': return bimAction(act(a));
      default: {
        const mod = app.mods[name];
        if (mod && arg) {
          mod.open(arg);
          return app.showView(name);
        }
        return svc.toast(`Perintah ${a} belum tersedia.`);
      }
    }
  }

  /** Executes one command record. */
  app.exec = async (cmd) => {
    const r = routeOf(cmd, { ready: ready() });
    if (r.do === 'notice') return svc.toast(r.text);
    if (r.do === 'none') return undefined;
    if (r.do === 'act' && LIFECYCLE.has(r.name) && st.acting) return undefined;
    app.endPeek();
    switch (r.do) {
      case 'view': return app.showView(r.view);
      case 'tab': return estimator()?.go(r.id);
      case 'run': {
        const ok = await estimator()?.run(r.tab, r.sel);
        if (!ok) svc.toast(NOT_AVAILABLE);
        return ok;
      }
      default: return action(r.name, r.arg, r.a);
    }
  };

  /** A key press offered to the shell first; true when it was handled. */
  app.shortcut = (ev) => {
    const s = shortcutOf(ev, { modal: svc.modalOpen(), backstage: app.backstageOpen() });
    if (!s) return false;
    if (s.kind === 'ribbon') app.toggleRibbon();
    else if (s.kind === 'backstage') app.closeBackstage();
    else app.exec(s);
    return true;
  };

  win.addEventListener('keydown', (ev) => {
    if (app.shortcut(ev)) {
      ev.preventDefault();
      ev.stopImmediatePropagation();
    }
  }, true);

  app.zoomWheel = (dy) => {
    if (!ready()) return false;
    app.zoomBy(dy < 0 ? 1 : -1);
    return true;
  };
  doc.addEventListener('wheel', (ev) => {
    if (ev.ctrlKey && doc.getElementById('work').contains(ev.target) && app.zoomWheel(ev.deltaY)) ev.preventDefault();
  }, { capture: true, passive: false });
}
