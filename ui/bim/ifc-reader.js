// The page's side of a reading: a fresh reader worker per file, its messages turned into progress
// and mesh callbacks and one result, and cancelling by ending the worker.

export const WORKER_FAILED = 'Pembaca IFC gagal dimuat.';
export const CANCELLED = 'Pembacaan IFC dibatalkan.';

const newWorker = () => new Worker(new URL('./bim-worker.js', import.meta.url), { type: 'module' });

/**
 * Starts reading `bytes` (an ArrayBuffer, handed over to the worker). Returns {done, cancel}:
 * `done` resolves with {data, geo} or rejects with an Error whose message is for the user.
 */
export function startReading(bytes, { onProgress = () => {}, onMesh = () => {}, makeWorker = newWorker } = {}) {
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
