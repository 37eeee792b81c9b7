// The buffers of one batch of geometry. New arrays are cut from shared buffers (the first of a batch
// small, the others of a megabyte), so that thousands of small pieces cost a few allocations; arrays made elsewhere join the
// batch with their own buffers. The batch hands all of them over at once.

const FIRST = 1 << 16;
const CHUNK = 1 << 20;

export function batchBuffers() {
  let buf = null, off = 0, used = [], next = FIRST;
  return {
    /** A new zeroed array of `n` elements of `Type` (4 bytes each: Float32Array, Uint32Array). */
    take(Type, n) {
      const size = n * 4;
      if (!buf || off + size > buf.byteLength) {
        // Small models take small buffers; from the second buffer of a batch on, full ones.
        buf = new ArrayBuffer(Math.max(next, size));
        next = CHUNK;
        off = 0;
        used.push(buf);
      }
      const a = new Type(buf, off, n);
      off += size;
      return a;
    },
    /**
     * Hands `a` over with the batch: itself when it has a buffer of its own, else a copy (a view
     * into someone else's memory is never handed over).
     */
    adopt(a) {
      const own = a.byteOffset === 0 && a.buffer.byteLength === a.byteLength ? a : a.slice();
      used.push(own.buffer);
      return own;
    },
    /** The buffers of the batch since the last call; the next arrays come from new buffers. */
    release() {
      const out = used;
      used = [];
      buf = null;
      next = FIRST;
      return out;
    },
  };
}
