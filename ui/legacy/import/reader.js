// Reading a chosen file in the reading worker, with a time-out: the page gets plain sheets of cells
// or a DXF take-off, or an Error with the message for the user. Nothing of the project is touched.

import { kindOf, SHEET_BYTES, DXF_BYTES, tooBig } from '../core/import/sheets.js';

export const READ_TIMEOUT = 30000;
export const timeoutMsg = (ms) => `File terlalu lama dibaca (lebih dari ${Math.round(ms / 1000)} detik) sehingga dibatalkan. Periksa file, atau simpan ulang dari Excel/CAD lalu coba lagi.`;
const WORKER = new URL('./read-worker.js', import.meta.url);

// Test hooks on the page's window: TARUMESA_TEST_READ_TIMEOUT (milliseconds) shortens the time
// allowed, TARUMESA_TEST_READ_STALL makes the worker hang as a hostile file would.
const allowed = () => Number(globalThis.TARUMESA_TEST_READ_TIMEOUT) || READ_TIMEOUT;

/** Reads `file` (a File) as `kind` ('xlsx', 'xls', 'csv' or 'dxf'; by default from its name). */
export async function readFile(file, kind = kindOf(file.name)) {
  if (!kind) throw new Error('Jenis file tidak didukung. Pilih file .xlsx, .xls, .csv, atau .dxf.');
  const max = kind === 'dxf' ? DXF_BYTES : SHEET_BYTES;
  if (file.size > max) throw new Error(tooBig(max));
  const bytes = await file.arrayBuffer();
  const ms = allowed();
  const worker = new Worker(WORKER, { type: 'module' });
  try {
    return await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(timeoutMsg(ms))), ms);
      worker.onmessage = (ev) => {
        clearTimeout(timer);
        const r = ev.data || {};
        if (r.ok) resolve(r);
        else reject(new Error(r.msg || 'File tidak bisa dibaca.'));
      };
      worker.onerror = (ev) => {
        clearTimeout(timer);
        if (ev && ev.preventDefault) ev.preventDefault();
        reject(new Error('File tidak bisa dibaca.'));
      };
      worker.postMessage({ kind, bytes, stall: !!globalThis.TARUMESA_TEST_READ_STALL }, [bytes]);
    });
  } finally {
    worker.terminate();
  }
}
