// The IFC reader's worker: one request {cmd: 'open', bytes}, answered with progress, mesh and meta
// messages, or one error message; before it, {cmd: 'warm'} may have it load the library already.
// The library is created and initialised once per worker, single-threaded, with its WebAssembly
// module from the program's own files.
import * as W from '../vendor/web-ifc/web-ifc-api.js';
import { readIfc } from './core/ifc-read.js';

const WASM_DIR = new URL('../vendor/web-ifc/', import.meta.url).href;
let ready = null;

/** The library, created and initialised on the first call; a failed start is tried again next time. */
function library() {
  ready ??= (async () => {
    const a = new W.IfcAPI();
    await a.Init((path) => WASM_DIR + path.split('/').pop(), true);
    a.SetLogLevel?.(W.LogLevel.LOG_LEVEL_OFF);
    return a;
  })().catch((err) => {
    ready = null;
    throw err;
  });
  return ready;
}

self.onmessage = async (e) => {
  const req = e.data;
  // A worker made ahead of its file loads the library meanwhile; a failure shows at the reading.
  if (req?.cmd === 'warm') {
    library().catch(() => {});
    return;
  }
  if (!req || req.cmd !== 'open') return;
  try {
    self.postMessage({ t: 'progress', p: 0.01, msg: 'Menyiapkan pembaca IFC…' });
    const lib = await library();
    self.postMessage({ t: 'progress', p: 0.03, msg: 'Membuka file IFC…' });
    readIfc(lib, W, new Uint8Array(req.bytes), (msg, transfer) => self.postMessage(msg, transfer || []));
  } catch (err) {
    self.postMessage({ t: 'error', msg: (err && err.message) || String(err) });
  }
};
