import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startReading, prepareReader, WORKER_FAILED, CANCELLED } from '../../../ui/bim/ifc-reader.js';

/** A stand-in worker: records what it was sent and whether it was ended; `emit` answers. */
function fakeWorker() {
  const w = {
    sent: null, transfer: null, ended: 0, cmds: [],
    postMessage(msg, transfer) { w.sent = msg; w.transfer = transfer; w.cmds.push(msg.cmd); },
    terminate() { w.ended++; },
    emit(data) { w.onmessage({ data }); },
  };
  return w;
}

test('a reading: progress and meshes go to their callbacks, the meta message ends it and its worker', async () => {
  const w = fakeWorker();
  const seen = [];
  const bytes = new Uint8Array([1, 2, 3]);
  const r = startReading(bytes, { makeWorker: () => w, onProgress: (p, m) => seen.push(['p', p, m]), onMesh: (items) => seen.push(['m', items.length]) });
  assert.equal(w.sent.cmd, 'open');
  assert.deepEqual([...new Uint8Array(w.sent.bytes)], [1, 2, 3]);
  assert.deepEqual(w.transfer, [w.sent.bytes]);
  w.emit({ t: 'progress', p: 0.5, msg: 'Membaca geometri… 1/2' });
  w.emit({ t: 'mesh', items: [{ id: 1, pieces: [] }] });
  w.emit({ t: 'meta', data: { elements: [] }, geo: {} });
  w.emit({ t: 'progress', p: 0.9, msg: 'late' });
  assert.deepEqual(await r.done, { data: { elements: [] }, geo: {} });
  assert.deepEqual(seen, [['p', 0.5, 'Membaca geometri… 1/2'], ['m', 1]]);
  assert.equal(w.ended, 1);
});

test('errors, cancelling and a worker that cannot start each end the reading with a message', async () => {
  const w1 = fakeWorker();
  const r1 = startReading(new ArrayBuffer(1), { makeWorker: () => w1 });
  w1.emit({ t: 'error', msg: 'File tidak bisa dibaca sebagai IFC.' });
  await assert.rejects(r1.done, { message: 'File tidak bisa dibaca sebagai IFC.' });

  const w2 = fakeWorker();
  const r2 = startReading(new ArrayBuffer(1), { makeWorker: () => w2 });
  r2.cancel();
  r2.cancel();
  await assert.rejects(r2.done, { message: CANCELLED });
  assert.equal(w2.ended, 1);

  const r3 = startReading(new ArrayBuffer(1), { makeWorker: () => { throw new Error('no workers'); } });
  await assert.rejects(r3.done, { message: WORKER_FAILED });

  const w4 = fakeWorker();
  const r4 = startReading(new ArrayBuffer(1), { makeWorker: () => w4 });
  w4.onerror({ preventDefault() {} });
  await assert.rejects(r4.done, { message: WORKER_FAILED });
});

test('a reader made ahead loads the library, waits alone, and the next reading takes it', async () => {
  const w = fakeWorker();
  prepareReader(() => w);
  prepareReader(() => assert.fail('a second reader while one waits'));
  assert.deepEqual(w.cmds, ['warm']);
  const r = startReading(new ArrayBuffer(1));
  assert.deepEqual(w.cmds, ['warm', 'open']);
  w.emit({ t: 'meta', data: { elements: [] }, geo: {} });
  await r.done;
  assert.equal(w.ended, 1);
  // Taken: the next reading makes its own worker (none can be made here).
  await assert.rejects(startReading(new ArrayBuffer(1)).done, { message: WORKER_FAILED });
});

test('a reader made ahead that fails to start, or cannot be made, is not kept', async () => {
  const broken = fakeWorker();
  prepareReader(() => broken);
  broken.onerror({ preventDefault() {} });
  assert.equal(broken.ended, 1);
  prepareReader(() => { throw new Error('no workers'); });
  const w = fakeWorker();
  prepareReader(() => w);
  const r = startReading(new ArrayBuffer(1));
  assert.deepEqual([broken.cmds, w.cmds], [['warm'], ['warm', 'open']]);
  w.emit({ t: 'error', msg: 'File tidak bisa dibaca sebagai IFC.' });
  await assert.rejects(r.done, { message: 'File tidak bisa dibaca sebagai IFC.' });
});
