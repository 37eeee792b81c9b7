// The shell's end of the estimator bridge: the `TarumesaShell` object that the estimator's frame
// finds on the shell's window. Each load of the frame gets a new generation; an object of an older
// generation ignores its calls, so a frame being unloaded (after closing a project, say) cannot
// report into the next project. Downloads and undo notices are not bound to a generation.

const no = () => false;
const nothing = () => {};
const messageOf = (e) => (e && typeof e.message === 'string' ? e.message : String(e));

/**
 * @param {Window} win  the shell's window
 * @param {object} ops
 * @param {import('./sync.js').Syncer} ops.syncer
 * @param {{openExternal: (url: string) => Promise<void>}} ops.host
 * @param {(text: string, kind?: string) => void} [ops.toast]
 * @param {() => void} [ops.onLsChanged]  a project key changed: redraw the property panel soon
 * @param {(ev: KeyboardEvent) => boolean} [ops.shortcut]
 * @param {(dy: number) => boolean} [ops.zoomWheel]
 * @param {(name: string, data: any) => Promise<string|null>} [ops.saveDownload]
 * @param {(tab: string) => void} [ops.legacyRendered]
 * @param {(frameWin: Window) => void} [ops.legacyReady]
 * @param {(row: object|null) => void} [ops.rabFocus]
 * @param {(ifk: string) => void} [ops.showInModel]  a RAB row's link key: show its model group
 * @param {() => boolean} [ops.canShowInModel]
 * @param {() => void} [ops.undoChanged]
 * @param {(text: string) => void} [ops.logError]
 */
export function createShellBridge(win, ops) {
  let gen = 0;
  const { syncer, host } = ops;
  const toast = ops.toast ?? nothing;

  function make(g) {
    const current = (fn) => (...args) => (g === gen ? fn(...args) : undefined);
    return Object.freeze({
      lsChanged: current((key, value) => {
        syncer.lsChanged(key, value);
        (ops.onLsChanged ?? nothing)();
      }),
      lsCleared: current(() => syncer.lsCleared()),
      idbChanged: current((db, store, key, value) => syncer.idbChanged(db, store, key, value)),
      idbCleared: current((db, store) => syncer.idbCleared(db, store)),
      openExternal: current((url) => {
        Promise.resolve()
          .then(() => host.openExternal(url))
          .catch((e) => toast('Tautan tidak bisa dibuka: ' + messageOf(e), 'err'));
      }),
      shortcut: current((ev) => !!(ops.shortcut ?? no)(ev)),
      zoomWheel: current((dy) => !!(ops.zoomWheel ?? no)(dy)),
      saveDownload: (name, data) => (ops.saveDownload ? ops.saveDownload(name, data) : Promise.resolve(null)),
      legacyRendered: current((tab) => (ops.legacyRendered ?? nothing)(tab)),
      legacyReady: current((frameWin) => (ops.legacyReady ?? nothing)(frameWin)),
      rabFocus: current((row) => (ops.rabFocus ?? nothing)(row)),
      showInModel: current((ifk) => (ops.showInModel ?? nothing)(String(ifk))),
      canShowInModel: current(() => !!(ops.canShowInModel ?? no)()),
      undoChanged: () => (ops.undoChanged ?? nothing)(),
      logError: current((text) => (ops.logError ?? nothing)(String(text))),
    });
  }

  return {
    /** The current generation (0 before the first load). */
    get gen() {
      return gen;
    },
    /** Installs a new `TarumesaShell` before the frame loads; returns its generation. */
    next() {
      gen++;
      win.TarumesaShell = make(gen);
      return gen;
    },
    /** Silences the current frame's reports (its frame is being unloaded). */
    retire() {
      gen++;
    },
  };
}
