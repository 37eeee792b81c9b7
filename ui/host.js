// The one way the pages reach the system: `host` forwards every operation to a desktop-host command
// or to a page service of the window (dialogs, opener, window). Without the window's page API (the
// pages opened in an ordinary browser) `host` is the in-memory double of host-double.js, so the shell
// and every module run unchanged.

import { createHostDouble } from './host-double.js';

export const PROJECT_FILTER = Object.freeze([{ name: 'Proyek Tarumesa', extensions: ['tarumesa'] }]);
export const IFC_FILTER = Object.freeze([{ name: 'Model IFC', extensions: ['ifc', 'IFC', 'ifczip', 'IFCZIP'] }]);

// Filter names of the save dialog, by lower-case extension.
export const EXT_NAMES = Object.freeze({
  xlsx: 'Excel',
  xls: 'Excel',
  csv: 'CSV',
  pdf: 'PDF',
  html: 'Halaman HTML',
  htm: 'Halaman HTML',
  json: 'File proyek versi HTML (JSON)',
  txt: 'Teks',
  png: 'Gambar PNG',
  jpg: 'Gambar JPEG',
  dxf: 'Gambar DXF',
});

/** Save-dialog filters for a suggested file name: one filter for its extension, none without one. */
export function filtersFor(name) {
  const m = /\.([A-Za-z0-9]+)$/.exec(String(name ?? ''));
  if (!m) return [];
  const ext = m[1];
  return [{ name: EXT_NAMES[ext.toLowerCase()] ?? ext.toUpperCase(), extensions: [ext] }];
}

/** Header values travel percent-encoded (UTF-8, upper-case hex); the desktop host decodes them. */
export function encodeHeader(value) {
  return encodeURIComponent(String(value));
}

const EXTERNAL_SCHEMES = new Set(['http:', 'https:', 'mailto:', 'tel:']);

/** The URL to hand to the system's browser, or an error for anything but http, https, mailto and tel. */
export function externalUrl(url) {
  let u;
  try {
    u = new URL(String(url));
  } catch {
    throw new Error('Alamat tautan tidak valid: ' + url);
  }
  if (!EXTERNAL_SCHEMES.has(u.protocol)) throw new Error('Jenis tautan tidak didukung: ' + u.protocol);
  return u.href;
}

const tag = (x) => Object.prototype.toString.call(x);

/**
 * Bytes of a body, copied into this page's own memory (data may come from another frame, where
 * `instanceof` does not hold). Text becomes UTF-8; a Blob or File is read first, because a Blob
 * request body crashes the desktop's web view; anything else is converted to text.
 */
export async function toBytes(data) {
  let src;
  if (ArrayBuffer.isView(data)) src = new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  else if (tag(data) === '[object ArrayBuffer]' || tag(data) === '[object SharedArrayBuffer]') src = new Uint8Array(data);
  else if (data && typeof data.arrayBuffer === 'function' && typeof data.size === 'number') src = new Uint8Array(await data.arrayBuffer());
  else return new TextEncoder().encode(typeof data === 'string' ? data : String(data));
  const own = new Uint8Array(src.length);
  own.set(src);
  return own;
}

/**
 * The variant with a desktop host behind it, over the window's page API `api`
 * (`window.__TARUMESA__`): `invoke` runs a command with JSON arguments (raw results come back as
 * a Uint8Array), `invokeRaw` one with a raw body and header arguments; `dialog`, `openExternal`,
 * `window` and `onCloseRequested` are the window's services.
 */
export function createDesktopHost(api) {
  const cmd = (name, args) => api.invoke(name, args ?? {});
  const raw = async (name, bytes, headers) => {
    await api.invokeRaw(name, bytes, headers);
    return null;
  };
  const bytesResult = async (r) => (r instanceof Uint8Array ? r : toBytes(r ?? new Uint8Array(0)));
  return {
    startup: () => cmd('app_startup'),
    newProject: () => cmd('project_new'),
    openProject: (path) => cmd('project_open', { path }),
    saveAs: (path) => cmd('project_save_as', { path }),
    close: (discard) => cmd('project_close', { discard: !!discard }),
    info: () => cmd('project_info'),
    entries: (prefix) => cmd('project_entries', { prefix }),
    put: (entries) => cmd('project_put', { entries }),
    replaceNs: (ns, entries) => cmd('project_replace_ns', { ns, entries }),
    setTitle: (title) => cmd('project_set_title', { title }),
    recoveryDiscard: (path) => cmd('recovery_discard', { path }),
    recentRemove: (path) => cmd('recent_remove', { path }),
    pickOpen: () => api.dialog.open({ filters: PROJECT_FILTER }),
    pickSaveProject: (name) => api.dialog.save({ defaultPath: name, filters: PROJECT_FILTER }),
    pickSave: (name) => api.dialog.save({ defaultPath: name, filters: filtersFor(name) }),
    pickOpenIfc: () => api.dialog.open({ filters: IFC_FILTER }),
    // Bodies are always copied into a Uint8Array here: a Blob body crashes the desktop's web view.
    writeFile: async (path, bytes) => raw('export_write', await toBytes(bytes), { 'x-path': encodeHeader(path) }),
    readFile: async (path) => bytesResult(await cmd('read_file_bytes', { path })),
    putBlob: async (ns, key, bytes) => raw(
      'project_put_blob',
      bytes === null || bytes === undefined ? null : await toBytes(bytes),
      { 'x-ns': encodeHeader(ns), 'x-key': encodeHeader(key) },
    ),
    getBlob: async (ns, key) => {
      const b = await bytesResult(await cmd('project_get_blob', { ns, key }));
      return b.length ? b : null;
    },
    openExternal: async (url) => {
      await api.openExternal(externalUrl(url));
    },
    setWindowTitle: async (t) => {
      await api.window.setTitle(String(t));
    },
    setTheme: async (theme) => {
      await api.window.setTheme(theme);
    },
    onCloseRequested: async (cb) => {
      api.onCloseRequested(cb);
    },
  };
}

function browserDouble(win) {
  const { host, mock } = createHostDouble({
    doc: win.document,
    toBytes,
    checkUrl: externalUrl,
    fetchBytes: async (path) => {
      const r = await win.fetch(path);
      if (!r.ok) throw new Error('File tidak ditemukan: ' + path);
      return new Uint8Array(await r.arrayBuffer());
    },
  });
  win.__mock = mock;
  return host;
}

const pageApi = globalThis.window?.__TARUMESA__;

/** True when the window's page API is present and can run commands; decided once, at load. */
export const isDesktop = !!pageApi && typeof pageApi.invoke === 'function';

export const host = isDesktop ? createDesktopHost(pageApi) : globalThis.window ? browserDouble(globalThis.window) : null;
