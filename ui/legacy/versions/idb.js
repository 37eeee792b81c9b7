// The estimator's two IndexedDB stores: versions ("tarumesa-ver", records keyed by `id`, index
// `pid`) and field-report photos ("tarumesa-foto", picture data URLs under their photo ids). The
// schema is the one the desktop shell mirrors into the project file, so both sides share it.
//
// Every write goes through the store's own put and delete, which the desktop bridge reports to the
// shell; nothing here talks to the project file.

import { IDB, openDb, txDone } from '../../sync.js';

const VER = IDB.find((d) => d.db === 'tarumesa-ver');
const FOTO = IDB.find((d) => d.db === 'tarumesa-foto');

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/** Runs `fn(store)` in one transaction of database `def`; resolves to fn's request result. */
async function inStore(def, mode, fn, factory) {
  const db = await openDb(def, factory);
  try {
    const tx = db.transaction(def.store, mode);
    const done = txDone(tx);
    const res = request(fn(tx.objectStore(def.store)));
    res.catch(() => {}); // a failed request aborts the transaction, which reports it below
    await done;
    return res;
  } finally {
    db.close();
  }
}

/** The version store over IndexedDB, in the shape the version keeper expects. */
export function versionStore(factory = globalThis.indexedDB) {
  const run = (mode, fn) => inStore(VER, mode, fn, factory);
  return {
    put: (rec) => run('readwrite', (s) => s.put(rec)),
    del: (id) => run('readwrite', (s) => s.delete(id)),
    get: (id) => run('readonly', (s) => s.get(id)),
    byPid: (pid) => run('readonly', (s) => s.index(VER.index).getAll(pid)),
    all: () => run('readonly', (s) => s.getAll()),
  };
}

/** The photo store: get(id) → picture or undefined, put(id, picture), del(id). */
export function photoStore(factory = globalThis.indexedDB) {
  const run = (mode, fn) => inStore(FOTO, mode, fn, factory);
  return {
    get: (id) => run('readonly', (s) => s.get(id)),
    put: (id, pic) => run('readwrite', (s) => s.put(pic, id)),
    del: (id) => run('readwrite', (s) => s.delete(id)),
  };
}
