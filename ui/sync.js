// Mirrors the estimator's working storage (local storage and its two IndexedDB databases) into the
// project file and back. `hydrate` fills the storage from the file's entries when a project opens
// (and empties it when it closes); the `Syncer` collects every change and writes it to the file
// 400 ms after the last one, one write at a time, keeping failed changes for the next write.

export const NS_LS = 'legacy.ls';

// The local-storage key of the estimator's project record.
export const LS_RECORD = 'rab-ahsp-v1';

// Local-storage keys that belong to the open project; every other key belongs to the device.
export const LS_PROJECT = /^rab-ahsp-(v1|plist|p-.+)$/;

// The estimator's IndexedDB databases. Whichever side opens a database first creates it, so this
// schema must stay exactly the one the estimator uses.
export const IDB = Object.freeze([
  Object.freeze({ db: 'tarumesa-ver', version: 1, store: 'v', keyPath: 'id', index: 'pid', ns: 'legacy.idb.ver' }),
  Object.freeze({ db: 'tarumesa-foto', version: 1, store: 'f', keyPath: null, index: null, ns: 'legacy.idb.foto' }),
]);

const idbByName = (db, store) => IDB.find((d) => d.db === db && d.store === store);

/** Opens one of the estimator's databases, creating its store (and index) when it is new. */
export function openDb(def, factory = globalThis.indexedDB) {
  return new Promise((resolve, reject) => {
    const req = factory.open(def.db, def.version);
    req.onupgradeneeded = () => {
      const db = req.result;
      if (db.objectStoreNames.contains(def.store)) return;
      const store = def.keyPath ? db.createObjectStore(def.store, { keyPath: def.keyPath }) : db.createObjectStore(def.store);
      if (def.index) store.createIndex(def.index, def.index);
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/** Resolves when the transaction completes; rejects with its error when it is aborted. */
export function txDone(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onabort = () => reject(tx.error ?? new Error('transaksi dibatalkan'));
    tx.onerror = () => {}; // the abort that follows reports it
  });
}

function projectKeys(storage) {
  const keys = [];
  for (let i = 0; i < storage.length; i++) {
    const k = storage.key(i);
    if (k !== null && LS_PROJECT.test(k)) keys.push(k);
  }
  return keys;
}

const corrupt = (e, why) => new Error(`Data proyek rusak (${e.ns} ${e.key}): ${why}`);

function parseJson(e, text) {
  try {
    return JSON.parse(text);
  } catch (err) {
    throw corrupt(e, err.message);
  }
}

// One stored record of a database, as it goes back into its store.
function recordOf(def, e) {
  const value = parseJson(e, e.value);
  if (!def.keyPath) return { key: parseJson(e, e.key), value };
  if (value === null || typeof value !== 'object' || value[def.keyPath] === undefined) throw corrupt(e, 'tanpa ' + def.keyPath);
  return { value };
}

/**
 * Makes the web view's storage hold exactly the given project's data: the project keys of local
 * storage and the two databases are emptied and refilled from `entries` (all entries of the
 * prefix "legacy"; none when a project closes). Every entry is checked before anything changes.
 */
export async function hydrate(entries, { storage = globalThis.localStorage, idbFactory = globalThis.indexedDB } = {}) {
  const records = IDB.map((def) => entries
    .filter((e) => e.ns === def.ns && e.value !== null)
    .map((e) => recordOf(def, e)));

  for (const k of projectKeys(storage)) storage.removeItem(k);
  for (const e of entries) {
    if (e.ns === NS_LS && e.value !== null && LS_PROJECT.test(e.key)) storage.setItem(e.key, e.value);
  }

  for (const [i, def] of IDB.entries()) {
    const db = await openDb(def, idbFactory);
    try {
      const tx = db.transaction(def.store, 'readwrite');
      const finished = txDone(tx);
      const store = tx.objectStore(def.store);
      store.clear();
      for (const r of records[i]) {
        if (def.keyPath) store.put(r.value);
        else store.put(r.value, r.key);
      }
      await finished;
    } finally {
      db.close();
    }
  }
}

async function readStore(def, idbFactory) {
  const db = await openDb(def, idbFactory);
  try {
    const tx = db.transaction(def.store, 'readonly');
    const store = tx.objectStore(def.store);
    const keys = store.getAllKeys();
    const values = store.getAll();
    await txDone(tx);
    return keys.result.map((k, i) => [JSON.stringify(k), JSON.stringify(values.result[i])]);
  } finally {
    db.close();
  }
}

const entryId = (ns, key) => ns + '\0' + key;
const messageOf = (e) => (e && typeof e.message === 'string' ? e.message : String(e));

export class Syncer {
  /**
   * @param {object} host  the access layer (`put`, `replaceNs`)
   * @param {object} [opts]
   * @param {(state: 'busy'|'ok'|'err') => void} [opts.onState]
   * @param {Storage} [opts.storage]  the local storage that the estimator writes
   * @param {IDBFactory} [opts.idbFactory]
   * @param {() => number} [opts.now]
   */
  constructor(host, { onState = () => {}, storage = globalThis.localStorage, idbFactory = globalThis.indexedDB, now = Date.now } = {}) {
    this.host = host;
    this.storage = storage;
    this.idbFactory = idbFactory;
    this.now = now;
    this.delay = 400;
    this.q = new Map();
    this.resync = new Set();
    this.timer = null;
    this.chain = Promise.resolve();
    this.enabled = false;
    this.lastOk = 0;
    this.error = null;
    this.onState = onState;
    // Counts start/stop, so that a write still running for a closed project cannot put its
    // changes back into the queue of the next one.
    this.session = 0;
  }

  get pending() {
    return this.q.size > 0 || this.resync.size > 0;
  }

  start() {
    this.session++;
    this.enabled = true;
  }

  /** Drops every unwritten change; the shell flushes first. */
  stop() {
    this.session++;
    this.enabled = false;
    clearTimeout(this.timer);
    this.timer = null;
    this.q.clear();
    this.resync.clear();
  }

  queue(ns, key, value) {
    if (!this.enabled) return;
    this.q.set(entryId(ns, key), { ns, key, value: value ?? null });
    this.changed();
  }

  lsChanged(key, value) {
    if (LS_PROJECT.test(String(key))) this.queue(NS_LS, String(key), value === null || value === undefined ? null : String(value));
  }

  lsCleared() {
    this.resyncNs(NS_LS);
  }

  idbChanged(db, store, key, value) {
    const def = idbByName(db, store);
    if (!def || key === undefined) return;
    this.queue(def.ns, JSON.stringify(key), value === null || value === undefined ? null : JSON.stringify(value));
  }

  idbCleared(db, store) {
    const def = idbByName(db, store);
    if (def) this.resyncNs(def.ns);
  }

  /** Writes everything queued now; resolves or rejects with this write's outcome. */
  flush() {
    clearTimeout(this.timer);
    this.timer = null;
    const write = this.chain.then(() => this.write());
    this.chain = write.catch(() => {});
    return write;
  }

  resyncNs(ns) {
    if (!this.enabled) return;
    this.resync.add(ns);
    this.changed();
  }

  changed() {
    this.onState('busy');
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.flush().catch(() => {}); // kept in `error` and shown by the status bar
    }, this.delay);
  }

  async readNs(ns) {
    if (ns === NS_LS) return projectKeys(this.storage).map((k) => [k, this.storage.getItem(k)]);
    return readStore(IDB.find((d) => d.ns === ns), this.idbFactory);
  }

  async write() {
    if (!this.enabled || !this.pending) return;
    const session = this.session;
    const resync = [...this.resync];
    const batch = this.q;
    this.resync = new Set();
    this.q = new Map();
    try {
      for (const ns of resync) {
        const pairs = await this.readNs(ns);
        if (session !== this.session) return;
        await this.host.replaceNs(ns, pairs);
      }
      const rest = [...batch.values()].filter((e) => !resync.includes(e.ns));
      if (rest.length) await this.host.put(rest);
      if (session !== this.session) return;
      this.lastOk = this.now();
      this.error = null;
      this.onState(this.pending ? 'busy' : 'ok');
    } catch (e) {
      if (session !== this.session) throw e;
      for (const [id, entry] of batch) if (!this.q.has(id)) this.q.set(id, entry);
      for (const ns of resync) this.resync.add(ns);
      this.error = messageOf(e);
      this.onState('err');
      throw e;
    }
  }
}

export const ESTIMATOR_FLUSH_FAILED = 'Data estimator tidak bisa ditulis ke penyimpanan kerja (penyimpanan penuh atau ditolak).';

/**
 * Makes sure every change is in the project file: the estimator writes its working record now,
 * then the syncer writes everything queued. An estimator that could not write its record is a
 * failure too, even when the syncer's write succeeds, since that record never reached the file.
 * @param {Syncer} syncer
 * @param {{flush: () => boolean|Promise<boolean>}|null} estimator  the estimator's `TRX`, when up
 */
export async function flushAll(syncer, estimator) {
  let failure = null;
  if (estimator) {
    try {
      if ((await estimator.flush()) === false) failure = new Error(ESTIMATOR_FLUSH_FAILED);
    } catch (e) {
      failure = new Error(ESTIMATOR_FLUSH_FAILED + ' ' + messageOf(e));
    }
  }
  await syncer.flush();
  if (failure) throw failure;
}

const pad2 = (n) => String(n).padStart(2, '0');

/**
 * The save state shown first in the status bar: `{ text, kind }`, kind "none", "busy", "err",
 * "temp" (untitled) or "ok".
 */
export function syncStatus({ open, untitled = false, state = 'ok', error = null, lastOk = 0 }) {
  if (!open) return { text: 'Tidak ada proyek terbuka', kind: 'none' };
  if (state === 'busy') return { text: 'Menyimpan…', kind: 'busy' };
  if (state === 'err') return { text: 'Gagal menyimpan: ' + (error ?? ''), kind: 'err' };
  if (untitled) return { text: 'Belum disimpan ke file · tersimpan sementara', kind: 'temp' };
  if (!lastOk) return { text: 'Tersimpan', kind: 'ok' };
  const d = new Date(lastOk);
  return { text: `Tersimpan ${pad2(d.getHours())}.${pad2(d.getMinutes())}`, kind: 'ok' };
}

/** True when the file's entries hold the estimator's project record. */
export const hasRecord = (entries) => entries.some((e) => e.ns === NS_LS && e.key === LS_RECORD && e.value !== null);
