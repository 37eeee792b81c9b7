// The buffers of a batch of geometry: arrays cut from shared buffers never overlap, and only
// buffers of the batch's own are handed over.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { batchBuffers } from '../../../../ui/bim/core/batch-buffers.js';

test('arrays cut from shared buffers are separate, and each batch hands over its own buffers', () => {
  const b = batchBuffers();
  const sizes = [3, 1, 300000, 7, 262144, 2];
  const arrays = sizes.map((n, i) => b.take(i % 2 ? Uint32Array : Float32Array, n).fill(i + 1));
  arrays.forEach((a, i) => assert.ok(a.every((v) => v === i + 1), `array ${i} kept its values`));
  const first = b.release();
  assert.ok(first.length >= 2 && first.length < sizes.length, 'a few shared buffers');
  assert.deepEqual(new Set(arrays.map((a) => a.buffer)).size, first.length);
  assert.deepEqual(b.release(), [], 'a released batch is not handed over twice');
  const next = b.take(Float32Array, 4);
  assert.ok(!first.includes(next.buffer), 'the next batch starts on a new buffer');
});

test('an adopted array goes with the batch only when its buffer is its own', () => {
  const b = batchBuffers();
  const own = new Uint32Array([1, 2, 3]);
  assert.equal(b.adopt(own), own);
  const memory = new Uint32Array(1000);
  const view = memory.subarray(10, 13);
  view.set([4, 5, 6]);
  const copy = b.adopt(view);
  assert.deepEqual([...copy], [4, 5, 6]);
  assert.notEqual(copy.buffer, memory.buffer);
  assert.deepEqual(b.release(), [own.buffer, copy.buffer]);
});
