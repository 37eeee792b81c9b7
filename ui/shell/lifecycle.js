// The project lifecycle: new, open, save, save as and close, with the questions the user sees,
// the busy guard, and the window's close request.

import { hydrate, flushAll, hasRecord } from '../sync.js';
import { esc, baseName, suggestName } from './format.js';
import { templateFor } from './kinds.js';

const MODULE_ORDER = ['bim', 'docs', 'kon', 'kal', 'nil', 'hrg', 'ukur'];
const messageOf = (e) => (e && typeof e.message === 'string' ? e.message : String(e));

export function installLifecycle(app) {
  const { st, host, syncer, svc, doc } = app;

  /** Runs one lifecycle action at a time under the busy overlay; a second one meanwhile is ignored. */
  app.withBusy = async (label, action) => {
    if (st.busy) return undefined;
    st.busy = true;
    doc.getElementById('loadingText').textContent = label;
    doc.getElementById('loading').hidden = false;
    try {
      return await action();
    } catch (e) {
      await svc.alertBox('Tidak bisa melanjutkan', messageOf(e));
      return undefined;
    } finally {
      doc.getElementById('loading').hidden = true;
      st.busy = false;
    }
  };

  /**
   * Runs a whole lifecycle operation (closing the open project included) unless another one is
   * under way: a second click meanwhile does nothing.
   */
  app.once = async (op) => {
    if (st.acting) return undefined;
    st.acting = true;
    try {
      return await op();
    } finally {
      st.acting = false;
    }
  };

  /** The estimator writes its record now, then the syncer writes everything queued. */
  app.flushAll = () => flushAll(syncer, app.trx());

  /**
   * Puts a project in place: its entries in the storage, the modules' data, then the estimator's
   * frame. `place` (the frame's window) runs between the frame's start and its first input, for
   * content that goes in after the start (a new project's template).
   */
  async function startProject(info, entries, place) {
    syncer.stop();
    await hydrate(entries);
    st.info = info;
    st.title = info.title || '';
    for (const id of MODULE_ORDER) {
      const m = app.mods[id];
      if (m) m.load(await host.entries(id));
    }
    syncer.start();
    app.closeBackstage();
    app.applyLayout();
    app.showView('legacy');
    app.drawAll();
    const win = await app.loadFrame();
    if (place) await place(win);
    // A file without the estimator's record (made by another tool, or saved before anything was
    // entered) keeps its own name instead of the empty record's.
    else if (st.title && !hasRecord(entries)) win.TRX.setProject({ proyek: st.title });
    app.adoptFrame(win);
  }

  /**
   * Replaces the fresh record with the chosen kind's content. Only the replacement is waited for:
   * a question the template asks afterwards (prices) is answered in the frame.
   */
  function placeContent(win, kind) {
    const trx = win.TRX;
    return new Promise((placed) => {
      Promise.resolve()
        .then(async () => trx.newProject(templateFor(kind, await trx.templates()), placed))
        .catch((e) => svc.toast(messageOf(e), 'err'))
        .finally(placed);
    });
  }

  // A start that failed half-way (a damaged file, an estimator that never came up) leaves nothing
  // open behind it, also when the file was opened but its entries could not be put in place.
  async function afterFailedStart() {
    syncer.stop();
    app.unloadFrame();
    try {
      await host.close(false);
    } catch {
      // nothing more to release
    }
    await hydrate([]).catch(() => {});
    st.info = null;
    st.title = '';
    app.drawAll();
  }

  app.newProject = async (kind) => {
    if (!kind) {
      kind = await app.svc.modal({
        title: 'Proyek baru',
        body: `<p>Pilih titik awal. Volume pada template adalah contoh, sesuaikan dengan gambar kerja Anda.</p>${app.kindCards()}`,
        buttons: [{ label: 'Batal', value: null }],
        wide: true,
      });
      if (!kind) return;
    }
    const ok = await app.once(async () => {
      if (!(await app.closeProject())) return false;
      return app.withBusy('Membuat proyek baru…', async () => {
        try {
          await startProject(await host.newProject(), [], (win) => placeContent(win, kind));
        } catch (e) {
          await afterFailedStart();
          throw e;
        }
        return true;
      });
    });
    if (!ok || !app.trx()) return;
    app.focusFrame();
    if (kind === 'xls') app.exec(app.cmds.importRab);
    else if (kind === 'ifc') app.flow.start();
  };

  app.openPath = async (path) => {
    if (st.info && st.info.path === path) {
      app.closeBackstage();
      return;
    }
    await app.once(async () => {
      if (!(await app.closeProject())) return;
      await app.withBusy('Membuka ' + baseName(path) + '…', async () => {
        const info = await host.openProject(path);
        try {
          await startProject(info, await host.entries('legacy'));
        } catch (e) {
          await afterFailedStart();
          throw e;
        }
        svc.toast('Dibuka: ' + baseName(path));
      });
      if (!st.info) app.showStart();
    });
  };

  app.openDialog = async () => {
    const path = await host.pickOpen();
    if (path) await app.openPath(path);
  };

  /** Reads the open project's info again (the shell's copy stays when that fails). */
  async function refreshInfo() {
    try {
      const info = await host.info();
      if (info) st.info = info;
    } catch {
      // the shell's copy stays
    }
  }

  app.refreshInfo = refreshInfo;

  app.save = async () => {
    if (!st.info) return;
    if (st.info.untitled) {
      await app.saveAs();
      return;
    }
    try {
      await app.flushAll();
      await refreshInfo();
      app.drawStatus();
      svc.toast('Semua perubahan tersimpan di ' + baseName(st.info.path));
    } catch (e) {
      await svc.alertBox('Gagal menyimpan', messageOf(e));
    }
  };

  /** Saves the project under a name the user picks; true when it was saved. */
  app.saveAs = async () => {
    if (!st.info) return false;
    try {
      await app.flushAll();
      app.syncTitle();
      const path = await host.pickSaveProject(suggestName(st.title));
      if (!path) return false;
      st.info = await host.saveAs(path);
      if (st.title) await host.setTitle(st.title);
      app.drawAll();
      svc.toast('Tersimpan sebagai ' + baseName(st.info.path));
      return true;
    } catch (e) {
      await svc.alertBox('Gagal menyimpan', messageOf(e));
      return false;
    }
  };

  /** Closes the open project; false when the user cancelled. */
  app.closeProject = async () => {
    if (!st.info) return true;
    try {
      await app.flushAll();
    } catch (e) {
      const v = await svc.modal({
        title: 'Perubahan terakhir belum tersimpan',
        body: `<p>Perubahan terakhir gagal ditulis ke file: ${esc(messageOf(e))}<br>Tetap tutup proyek?</p>`,
        buttons: [{ label: 'Batal', value: false }, { label: 'Tutup tanpa menyimpan', value: true, danger: true }],
      });
      if (v !== true) return false;
    }
    await refreshInfo();
    let discard = false;
    if (st.info.untitled && st.info.entries > 0) {
      const v = await svc.modal({
        title: 'Simpan proyek?',
        body: `<p>Proyek <b>${esc(st.title || 'tanpa nama')}</b> belum pernah disimpan ke file. Simpan sekarang agar bisa dibuka lagi, disalin, atau dikirim?</p>`,
        buttons: [
          { label: 'Batal', value: 'cancel' },
          { label: 'Jangan simpan', value: 'discard', danger: true },
          { label: 'Simpan…', value: 'save', primary: true },
        ],
      });
      if (v === 'save') {
        if (!(await app.saveAs())) return false;
      } else if (v === 'discard') discard = true;
      else return false;
    }
    syncer.stop();
    app.showView('legacy');
    for (const m of Object.values(app.mods)) m.clear();
    app.unloadFrame();
    try {
      await host.close(discard);
    } catch (e) {
      svc.toast(messageOf(e), 'err');
    }
    await hydrate([]);
    st.info = null;
    st.title = '';
    app.flow.end();
    app.applyLayout();
    app.drawAll();
    return true;
  };

  app.closeCommand = () => app.once(async () => {
    if (await app.closeProject()) app.showStart();
  });

  // The window's close request: everything pending is written first. When that fails the window
  // stays open and the user decides; the page cannot close the window itself, so a decision to
  // leave without the last changes takes effect at the next close request, and at that one only.
  let leaveUnsaved = false;
  app.onWindowClose = async (event) => {
    if (leaveUnsaved) {
      leaveUnsaved = false;
      return true;
    }
    if (!st.info) return true;
    try {
      await app.flushAll();
      return true;
    } catch (e) {
      event.preventDefault();
      setTimeout(() => askUnsavedClose(messageOf(e)), 0);
      return false;
    }
  };

  async function askUnsavedClose(why) {
    const v = await svc.modal({
      title: 'Perubahan terakhir belum tersimpan',
      body: `<p>Perubahan terakhir gagal ditulis ke file: ${esc(why)}<br>Jendela belum ditutup. Coba simpan lagi, atau tutup tanpa perubahan terakhir?</p>`,
      buttons: [
        { label: 'Batal', value: 'cancel' },
        { label: 'Tutup tanpa menyimpan', value: 'discard', danger: true },
        { label: 'Coba simpan lagi', value: 'retry', primary: true },
      ],
    });
    if (v === 'discard') {
      leaveUnsaved = true;
      svc.toast('Tutup jendela sekali lagi untuk keluar tanpa perubahan terakhir.');
    } else if (v === 'retry') {
      try {
        await app.flushAll();
        svc.toast('Semua perubahan tersimpan. Jendela bisa ditutup.');
      } catch (e) {
        svc.toast('Gagal menyimpan: ' + messageOf(e), 'err');
      }
    }
  }
}
