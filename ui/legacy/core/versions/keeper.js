// The version keeper: saves, lists, prunes and restores the versions of the open project over a
// version store handed in by the page (IndexedDB there, a Map in the tests).
//
// Store: { put(record), del(id), get(id) → record or undefined, byPid(pid) → records,
//          all() → records }, each returning a promise.
// Open project: current() → { pid, data (exchange form), name }.
//
// Saves run one after another, so that pruning always sees the versions saved before it. The
// list of each project's versions (without their data) is read from the store once and kept up
// to date by the keeper's own saves and deletions: the page is the only writer of its store.

import {
  AUTO_EVERY, BIN, hashStr, makeVersion, newestFirst, toPrune, versionWhen,
} from './versions.js';

export const PRE_LABEL = 'Otomatis sebelum memulihkan versi ';
export const PRE_FAILED = 'Versi cadangan gagal disimpan, sehingga versi tidak dikembalikan.';

const metaOfRecord = ({ data, ...m }) => m;

/**
 *   store        the version store (above)
 *   current()    the open project
 *   meta(data)   the total of exchange-form data (metaOf over the reference database)
 *   now()        clock; random() for the ids
 */
export function createKeeper({ store, current, meta = () => 0, now = Date.now, random = Math.random }) {
  const lists = new Map(); // pid → promise of its versions without data, newest first
  let last = null; // { pid, h, t } of the last version saved or found for the open project
  let chain = Promise.resolve();

  const serial = (fn) => {
    const run = chain.then(fn, fn);
    chain = run.catch(() => {});
    return run;
  };

  // The list is read once per project; callers that ask while it is being read share that read.
  function listOf(pid) {
    if (!lists.has(pid)) {
      const read = store.byPid(pid).then((recs) => recs.map(metaOfRecord).sort(newestFirst));
      read.catch(() => lists.delete(pid));
      lists.set(pid, read);
    }
    return lists.get(pid);
  }

  /** Takes deleted versions out of the lists already read. */
  async function forget(ids) {
    for (const read of lists.values()) {
      const list = await read.catch(() => null);
      if (!list) continue;
      for (let i = list.length - 1; i >= 0; i--) if (ids.has(list[i].id)) list.splice(i, 1);
    }
  }

  /** The newest version of `pid` other than the waste bin's (the last version of the open project). */
  async function lastOf(pid) {
    if (!last || last.pid !== pid) {
      const v = (await listOf(pid)).find((x) => x.kind !== BIN);
      last = { pid, h: v ? v.h : '', t: v ? v.t : 0 };
    }
    return last;
  }

  async function prune(kind, pid) {
    const pool = kind === BIN ? await store.all() : await listOf(pid);
    const gone = toPrune(pool, kind, pid);
    for (const id of gone) await store.del(id);
    if (gone.length) await forget(new Set(gone));
  }

  /**
   * Saves a version of `kind` with `label`. `opts` may give the data (else the open project's),
   * its project id and its name. An automatic version of the open project whose hash equals the
   * last version's is skipped (resolves to null). Resolves to the saved record; rejects when the
   * store refuses it.
   */
  function save(kind, label = '', opts = {}) {
    return serial(async () => {
      const open = current();
      const data = opts.data ?? open.data;
      const pid = opts.pid ?? open.pid;
      const text = JSON.stringify(data);
      const isOpen = pid === open.pid;
      if (kind === 'auto' && isOpen) {
        const prev = await lastOf(pid);
        if (prev.h && prev.h === hashStr(text)) return null;
      }
      const rec = makeVersion({ kind, label, data, text, pid, name: opts.name ?? (isOpen ? open.name : undefined), now: now(), random, meta });
      await store.put(rec);
      const list = await listOf(pid);
      if (!list.some((v) => v.id === rec.id)) list.push(metaOfRecord(rec));
      list.sort(newestFirst);
      if (isOpen) last = { pid, h: rec.h, t: rec.t };
      await prune(kind, pid);
      return rec;
    });
  }

  /**
   * The automatic version, run a while after the last commit: saved only when at least ten
   * minutes have passed since the last version of the open project (and the project changed).
   */
  async function auto() {
    const { pid } = current();
    const prev = await lastOf(pid);
    if (now() - prev.t < AUTO_EVERY) return null;
    return save('auto', '');
  }

  /**
   * Restores version `v` into the open project: first a "pre" version of the present state (a
   * failure stops the restore), then `replace(data)` puts the version's data in and
   * `putPhotos(lf)` its field-report photos. Resolves to the notice text.
   */
  async function restore(v, { replace, putPhotos }) {
    const when = versionWhen(v.t);
    let saved = null;
    try {
      saved = await save('pre', PRE_LABEL + when);
    } catch (e) {
      throw new Error(e && e.message ? `${PRE_FAILED} (${e.message})` : PRE_FAILED);
    }
    if (!saved) throw new Error(PRE_FAILED);
    const full = v.data ? v : await store.get(v.id);
    if (!full || !full.data) throw new Error('Versi ini tidak ditemukan lagi.');
    replace(full.data);
    if (putPhotos && full.data.lf) await putPhotos(full.data.lf);
    return `Proyek dikembalikan ke versi ${when}. Kondisi sebelumnya disimpan sebagai versi “Sebelum pemulihan”.`;
  }

  return {
    save,
    auto,
    restore,
    /** The versions of `pid` other than the waste bin's, newest first, without their data. */
    async list(pid) {
      return (await listOf(pid)).filter((v) => v.kind !== BIN);
    },
    /** The whole record of a version (with its data). */
    get: (id) => store.get(id),
    /** The newest version of any project other than the waste bin's, with its data, or null. */
    async newest() {
      const all = (await store.all()).filter((v) => v.kind !== BIN).sort(newestFirst);
      return all[0] || null;
    },
    /** Deletes one version. */
    remove(id) {
      return serial(async () => {
        await store.del(id);
        await forget(new Set([id]));
        last = null; // found again from the list when next needed
      });
    },
  };
}
