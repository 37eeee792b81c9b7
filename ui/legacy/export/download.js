// Saving an export: through the desktop shell's save dialog when the page runs in the shell,
// through the window's own save dialog and file write when the page runs alone in the program
// (or its serve mode), else as an ordinary browser download. CSV text gets a byte-order mark so
// that spreadsheet programs read it as UTF-8.

import { saveDownload } from '../view/download.js';
import { toast } from '../view/toast.js';

const baseName = (path) => String(path).split(/[\\/]/).pop();
const reason = (e) => (e && typeof e.message === 'string' ? e.message : String(e));

/** The data as it is written: a CSV text with the byte-order mark in front. */
export function withBom(name, data) {
  return typeof data === 'string' && /\.csv$/i.test(name) && !data.startsWith('\ufeff') ? '\ufeff' + data : data;
}

// The program's page API without the shell around the page: its save dialog, then export_write.
async function saveThroughHost(name, data) {
  const { host } = await import('../../host.js');
  const path = await host.pickSave(name);
  if (!path) return null;
  await host.writeFile(path, data);
  return baseName(path);
}

/**
 * Saves `data` (text or bytes) under the suggested file name `name`. Resolves to the saved file
 * name, or null when the user cancelled or the file could not be written (the user is told).
 */
export async function download(name, data, type = 'application/octet-stream') {
  const body = withBom(name, data);
  const shell = globalThis.TarumesaHost;
  const api = globalThis.__TARUMESA__;
  try {
    if (shell || !(api && typeof api.invoke === 'function')) {
      const saved = await saveDownload(name, body, type);
      if (saved && shell) toast(`File ${baseName(saved)} disimpan.`);
      return saved;
    }
    const saved = await saveThroughHost(name, body);
    if (saved) toast(`File ${saved} disimpan.`);
    return saved;
  } catch (e) {
    toast(`File tidak bisa disimpan: ${reason(e)}`);
    return null;
  }
}
