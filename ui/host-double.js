// In-memory stand-in for the desktop host, used when the pages run in an ordinary browser without
// the window's page API. It keeps its project files for the life of the page and answers like the
// desktop host does (same results, same Indonesian error texts), always asynchronously.
// `mock` is the control object a test reaches as `window.__mock`.

const NO_PROJECT = 'Belum ada file proyek yang dibuka.';
const RECOVERY_DIR = 'belum-disimpan';
const EXT = '.tarumesa';

function fail(msg) {
  throw new Error(msg);
}

const entryId = (ns, key) => ns + '\0' + key;

function inPrefix(ns, prefix) {
  return prefix === '' || ns === prefix || ns.startsWith(prefix + '.');
}

// Orders like the project file does: by namespace, then key, in UTF-8 byte order.
const utf8 = new TextEncoder();
function byteCompare(a, b) {
  if (a === b) return 0;
  const x = utf8.encode(a), y = utf8.encode(b);
  const n = Math.min(x.length, y.length);
  for (let i = 0; i < n; i++) if (x[i] !== y[i]) return x[i] - y[i];
  return x.length - y.length;
}

/**
 * @param {object} env
 * @param {(path: string) => Promise<Uint8Array>} env.fetchBytes  reads a file for `readFile`
 * @param {() => number} [env.now]
 * @param {Document} [env.doc]  the page whose title and theme the window operations change
 * @param {(bytes: any) => Promise<Uint8Array>} env.toBytes  turns a body into the double's own bytes
 * @param {(url: string) => string} env.checkUrl  the link to open, or an error for a refused one
 */
export function createHostDouble({ fetchBytes, toBytes, checkUrl, now = Date.now, doc = null }) {
  const mock = { next: [], written: [], opened: [], startupOpen: null, files: new Map() };
  const recent = [];
  let current = null;
  let counter = 0;

  // Every answer comes after at least one turn of the event loop, as over the real bridge.
  const later = (fn) => new Promise((resolve, reject) => {
    setTimeout(() => {
      try { resolve(fn()); } catch (e) { reject(e); }
    }, 0);
  });

  function info(path) {
    const f = mock.files.get(path);
    return {
      path,
      title: f.meta.title,
      untitled: f.untitled,
      created: f.meta.created,
      updated: f.meta.updated,
      app_version: 'mock',
      entries: f.entries.size,
    };
  }

  function open() {
    if (current === null || !mock.files.has(current)) fail(NO_PROJECT);
    return mock.files.get(current);
  }

  function remember(path) {
    const f = mock.files.get(path);
    if (f.untitled) return;
    const at = recent.findIndex((r) => r.path === path);
    if (at >= 0) recent.splice(at, 1);
    recent.unshift({ path, title: f.meta.title, opened: now(), exists: true });
    recent.length = Math.min(recent.length, 12);
  }

  const pick = () => later(() => (mock.next.length ? mock.next.shift() : null));

  const host = {
    startup: () => later(() => ({
      version: 'mock',
      recent: recent.map((r) => ({ ...r, exists: mock.files.has(r.path) })),
      recovery: [...mock.files.keys()]
        .filter((p) => p !== current && mock.files.get(p).untitled && mock.files.get(p).entries.size > 0)
        .map(info)
        .sort((a, b) => b.updated - a.updated),
      open_path: mock.startupOpen ?? null,
    })),

    newProject: () => later(() => {
      const path = `${RECOVERY_DIR}/proyek-${++counter}${EXT}`;
      const t = now();
      mock.files.set(path, {
        meta: { title: '', created: t, updated: t },
        entries: new Map(),
        blobs: new Map(),
        untitled: true,
      });
      current = path;
      return info(path);
    }),

    openProject: (path) => later(() => {
      if (!mock.files.has(path)) fail('File tidak ditemukan: ' + path);
      current = path;
      remember(path);
      return info(path);
    }),

    saveAs: (path) => later(() => {
      const src = open();
      const dest = path.endsWith(EXT) ? path : path + EXT;
      const copy = {
        meta: { ...src.meta },
        entries: new Map(src.entries),
        blobs: new Map(src.blobs),
        untitled: false,
      };
      if (src.untitled && current !== dest) mock.files.delete(current);
      mock.files.set(dest, copy);
      current = dest;
      remember(dest);
      return info(dest);
    }),

    close: (discard) => later(() => {
      const path = current;
      current = null;
      if (path !== null && discard && mock.files.get(path)?.untitled) mock.files.delete(path);
      return null;
    }),

    info: () => later(() => (current !== null && mock.files.has(current) ? info(current) : null)),

    entries: (prefix) => later(() => {
      const f = open();
      return [...f.entries.values()]
        .filter((e) => inPrefix(e.ns, prefix))
        .sort((a, b) => byteCompare(a.ns, b.ns) || byteCompare(a.key, b.key))
        .map((e) => ({ ...e }));
    }),

    put: (entries) => later(() => {
      const f = open();
      if (!entries.length) return null;
      for (const { ns, key, value } of entries) {
        if (value === null || value === undefined) f.entries.delete(entryId(ns, key));
        else f.entries.set(entryId(ns, key), { ns, key, value: String(value) });
      }
      f.meta.updated = now();
      return null;
    }),

    replaceNs: (ns, pairs) => later(() => {
      const f = open();
      const keys = new Set(pairs.map(([k]) => k));
      if (keys.size !== pairs.length) fail('UNIQUE constraint failed: kv.ns, kv.key');
      for (const [id, e] of f.entries) if (e.ns === ns) f.entries.delete(id);
      for (const [key, value] of pairs) f.entries.set(entryId(ns, key), { ns, key, value: String(value) });
      f.meta.updated = now();
      return null;
    }),

    setTitle: (title) => later(() => {
      const f = open();
      f.meta.title = title;
      for (const r of recent) if (r.path === current) r.title = title;
      return null;
    }),

    recoveryDiscard: (path) => later(() => {
      if (!mock.files.get(path)?.untitled) fail('Hanya file pemulihan yang bisa dibuang dari sini.');
      mock.files.delete(path);
      return null;
    }),

    recentRemove: (path) => later(() => {
      for (let i = recent.length - 1; i >= 0; i--) if (recent[i].path === path) recent.splice(i, 1);
      return null;
    }),

    pickOpen: pick,
    pickSaveProject: pick,
    pickSave: pick,
    pickOpenIfc: pick,

    writeFile: async (path, bytes) => {
      const own = await toBytes(bytes);
      return later(() => {
        mock.written.push({ path, size: own.length, bytes: own });
        return null;
      });
    },

    readFile: async (path) => {
      await later(() => null);
      return fetchBytes(path);
    },

    putBlob: async (ns, key, bytes) => {
      const own = bytes === null || bytes === undefined ? null : await toBytes(bytes);
      return later(() => {
        const f = open();
        if (own === null) f.blobs.delete(entryId(ns, key));
        else f.blobs.set(entryId(ns, key), own);
        return null;
      });
    },

    getBlob: (ns, key) => later(() => {
      const b = open().blobs.get(entryId(ns, key));
      return b && b.length ? b.slice() : null;
    }),

    openExternal: (url) => later(() => {
      mock.opened.push(checkUrl(url));
    }),

    setWindowTitle: (t) => later(() => {
      if (doc) doc.title = t;
    }),

    setTheme: (theme) => later(() => {
      if (!doc) return;
      if (theme === 'light' || theme === 'dark') doc.documentElement.setAttribute('data-theme', theme);
      else doc.documentElement.removeAttribute('data-theme');
    }),

    onCloseRequested: () => later(() => undefined),
  };

  return { host, mock };
}
