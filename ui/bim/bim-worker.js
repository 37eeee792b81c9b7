// The IFC reader's worker: one request {cmd: 'open', bytes}, answered with progress, mesh and meta
// messages, or one error message. The library is created and initialised once per worker, single-
// threaded, with its WebAssembly module from the program's own files.
import * as W from '../vendor/web-ifc/web-ifc-api.js';
import { readIfc } from './core/ifc-read.js';

const WASM_DIR = new URL('../vendor/web-ifc/', import.meta.url).href;
let api = null;

async function library() {
  if (!api) {
    const a = new W.IfcAPI();
    await a.Init((path) => WASM_DIR + path.split('/').pop(), true);
    a.SetLogLevel?.(W.LogLevel.LOG_LEVEL_OFF);
    api = a;
  }
  return api;
}

self.onmessage = async (e) => {
  const req = e.data;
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
