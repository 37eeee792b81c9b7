// The estimator's side of the desktop shell. Loaded as a plain script before any of the estimator's
// own scripts, so that every write to its working storage is seen. Inside the shell's frame it
// reports storage and database writes, links, keys, wheel zoom, row focus, errors, downloads and
// redraws to the shell's `TarumesaShell`, dresses the page for the desktop and exposes
// `TarumesaHost`. Opened on its own (no shell), the estimator runs as a plain web page.
(function legacyBridge(win) {
  'use strict';
  const doc = win.document;

  // Video thumbnails: a picture that failed or is too small for a thumbnail is removed (inline
  // handlers are blocked by the content security policy). Element load events do not reach the
  // window, so the document listens in the capture phase.
  function thumbCheck(ev) {
    const img = ev.target;
    if (!img || img.tagName !== 'IMG' || !img.hasAttribute('data-vth')) return;
    if (ev.type === 'error' || img.naturalWidth < 200) img.remove();
  }
  doc.addEventListener('load', thumbCheck, true);
  doc.addEventListener('error', thumbCheck, true);

  let shell = null;
  try {
    if (win.parent && win.parent !== win) shell = win.parent.TarumesaShell || null;
  } catch {
    shell = null; // a parent of another origin
  }
  if (!shell) return;

  const script = doc.currentScript;
  doc.documentElement.classList.add('desktop');
  // No input until the shell has this frame's project in place (a new project's content goes in
  // after the start): the shell lifts this when it takes the frame on.
  doc.documentElement.inert = true;

  const fileOf = (name) => String(name || '').split(/[\\/]/).pop();
  const reasonOf = (r) => (r && typeof r.message === 'string' ? r.message : String(r));
  win.addEventListener('error', (ev) => shell.logError(`${ev.message} @ ${fileOf(ev.filename)}:${ev.lineno}`));
  win.addEventListener('unhandledrejection', (ev) => shell.logError('promise: ' + reasonOf(ev.reason)));

  // The shell's look: its fonts, palette and corners, its dark theme, and compact RAB rows.
  const css = doc.createElement('link');
  css.rel = 'stylesheet';
  css.href = new URL('legacy-desktop.css', script ? script.src : win.location.href).href;
  doc.head.appendChild(css);

  // Working storage: every write to local storage goes to the shell, and 450 ms after the last
  // one the estimator is asked to record an undo step.
  const St = win.Storage.prototype;
  const setItem = St.setItem, removeItem = St.removeItem, clear = St.clear;
  let undoTimer = null;
  const isLocal = (s) => {
    try {
      return s === win.localStorage;
    } catch {
      return false;
    }
  };
  function undoSoon() {
    win.clearTimeout(undoTimer);
    undoTimer = win.setTimeout(() => {
      const trx = win.TRX;
      if (trx && typeof trx.undoRec === 'function' && trx.undoRec()) shell.undoChanged();
    }, 450);
  }
  St.setItem = function (key, value) {
    setItem.call(this, key, value);
    if (!isLocal(this)) return;
    shell.lsChanged(String(key), String(value));
    undoSoon();
  };
  St.removeItem = function (key) {
    removeItem.call(this, key);
    if (isLocal(this)) shell.lsChanged(String(key), null);
  };
  St.clear = function () {
    clear.call(this);
    if (isLocal(this)) shell.lsCleared();
  };

  // Databases: successful writes are reported with the stored key. The value is copied when the
  // write is made, so that later changes to the estimator's object cannot make the report differ
  // from what was stored. Writes through a cursor are reported too: they change the store as
  // much as a put or a delete does.
  const OS = win.IDBObjectStore && win.IDBObjectStore.prototype;
  const CP = win.IDBCursor && win.IDBCursor.prototype;
  if (OS && CP) {
    // `reportOf` runs when the write is made (with the write's `this` and arguments) and returns
    // the report to give once the write succeeded.
    const watch = (proto, name, storeOf, reportOf) => {
      const orig = proto[name];
      proto[name] = function (...args) {
        const report = reportOf.apply(this, args);
        const req = orig.apply(this, args);
        const store = storeOf(this);
        const db = store.transaction.db.name, storeName = store.name;
        req.addEventListener('success', () => report(db, storeName, req.result));
        return req;
      };
    };
    const copyOf = (v) => {
      try {
        return win.structuredClone(v);
      } catch {
        return v;
      }
    };
    const itself = (store) => store;
    const cursorStore = (c) => (c.source instanceof win.IDBIndex ? c.source.objectStore : c.source);
    function written(value) {
      const copy = copyOf(value);
      return (db, store, key) => shell.idbChanged(db, store, key, copy);
    }
    watch(OS, 'put', itself, written);
    watch(OS, 'add', itself, written);
    // A key range may remove many records: the whole store is then read again.
    watch(OS, 'delete', itself, (key) => (db, store) => (win.IDBKeyRange && key instanceof win.IDBKeyRange
      ? shell.idbCleared(db, store)
      : shell.idbChanged(db, store, key, null)));
    watch(OS, 'clear', itself, () => (db, store) => shell.idbCleared(db, store));
    watch(CP, 'update', cursorStore, function (value) {
      const key = this.primaryKey, copy = copyOf(value);
      return (db, store) => shell.idbChanged(db, store, key, copy);
    });
    watch(CP, 'delete', cursorStore, function () {
      const key = this.primaryKey;
      return (db, store) => shell.idbChanged(db, store, key, null);
    });
  }

  // Links to the outside world open in the system's browser.
  const EXTERNAL = /^(https?|mailto|tel):/i;
  doc.addEventListener('click', (ev) => {
    const a = ev.target && ev.target.closest ? ev.target.closest('a[href]') : null;
    if (!a || !EXTERNAL.test(a.getAttribute('href').trim())) return;
    ev.preventDefault();
    shell.openExternal(a.href);
  }, true);
  win.open = function (url) {
    const text = url === undefined || url === null ? '' : String(url).trim();
    if (EXTERNAL.test(text)) shell.openExternal(new URL(text, win.location.href).href);
    return null;
  };

  // The shell's shortcuts come first; Ctrl with the wheel zooms the whole window.
  win.addEventListener('keydown', (ev) => {
    if (shell.shortcut(ev)) {
      ev.preventDefault();
      ev.stopImmediatePropagation();
    }
  }, true);
  win.addEventListener('wheel', (ev) => {
    if (ev.ctrlKey && shell.zoomWheel(ev.deltaY)) ev.preventDefault();
  }, { capture: true, passive: false });

  // The RAB row in focus feeds the shell's property panel.
  let lastRow = null;
  doc.addEventListener('focusin', (ev) => {
    const trx = win.TRX;
    if (!trx || typeof trx.tab !== 'function' || trx.tab() !== 'rab' || !ev.target.closest) return;
    const tr = ev.target.closest('tr');
    if (!tr) return;
    const el = tr.hasAttribute('data-i') ? tr : tr.querySelector('[data-i]');
    if (!el) return;
    const i = Number(el.getAttribute('data-i'));
    if (!Number.isInteger(i) || i === lastRow) return;
    lastRow = i;
    shell.rabFocus(trx.rabRow(i));
  }, true);

  Object.defineProperty(win, 'TarumesaHost', {
    value: Object.freeze({
      save: (name, data) => shell.saveDownload(name, data),
      rendered: (tab) => shell.legacyRendered(tab),
      ready: () => shell.legacyReady(win),
      showInModel: (ifk) => shell.showInModel(ifk),
      canShowInModel: () => !!shell.canShowInModel(),
    }),
    enumerable: true,
  });
})(window);
