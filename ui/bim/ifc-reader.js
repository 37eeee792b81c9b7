// The page's side of a reading: a fresh reader worker per file, its messages turned into progress
// and mesh callbacks and one result, and cancelling by ending the worker. A fresh worker needs a
// good part of a second before it can read (the library's script alone is megabytes), so one is
// made ahead while the page waits for a file (`prepareReader`) and the next reading takes it.

export const WORKER_FAILED = 'Pembaca IFC gagal dimuat.';
export const CANCELLED = 'Pembacaan IFC dibatalkan.';

const newWorker = () => new Worker(new URL('./bim-worker.js', import.meta.url), { type: 'module' });

// The worker made ahead, loading the library or waiting for a file; null when there is none.
let spare = null;

/**
 * Makes a reader worker ahead of the next reading and has it load the library; nothing when one
 * already waits. One that fails to start is dropped, and the reading makes its own.
 */
export function prepareReader(makeWorker = newWorker) {
  if (spare) return;
  let w;
  try {
    w = makeWorker();
  } catch {
    return;
  }
  w.onerror = (e) => {
    e?.preventDefault?.();
    if (spare === w) spare = null;
    w.terminate();
  };
  w.postMessage({ cmd: 'warm' });
  spare = w;
}

/** The worker made ahead, else a new one. */
function takeWorker() {
  const w = spare ?? newWorker();
  spare = null;
  return w;
}

/**
 * Starts reading `bytes` (an ArrayBuffer, handed over to the worker). Returns {done, cancel}:
 * `done` resolves with {data, geo} or rejects with an Error whose message is for the user.
 */
export function startReading(bytes, { onProgress = () => {}, onMesh = () => {}, makeWorker = takeWorker } = {}) {
  let worker = null;
  let settle = null;
  const done = new Promise((resolve, reject) => {
    settle = (err, value) => {
      settle = null;
      worker?.terminate();
      if (err) reject(err);
      else resolve(value);
    };
  });
  try {
    worker = makeWorker();
  } catch {
    settle(new Error(WORKER_FAILED));
    return { done, cancel() {} };
  }
  worker.onmessage = (e) => {
    const m = e.data || {};
    if (!settle) return;
    if (m.t === 'progress') onProgress(m.p, m.msg);
    else if (m.t === 'mesh') onMesh(m.items);
    else if (m.t === 'meta') settle(null, { data: m.data, geo: m.geo });
    else if (m.t === 'error') settle(new Error(m.msg));
  };
  worker.onerror = (e) => {
    e.preventDefault?.();
    settle?.(new Error(WORKER_FAILED));
  };
  const buf = bytes instanceof ArrayBuffer ? bytes : bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  worker.postMessage({ cmd: 'open', bytes: buf }, [buf]);
  return { done, cancel: () => settle?.(new Error(CANCELLED)) };
}
