// Typed arrays cut from a few shared buffers. The pieces of one batch of geometry live in buffers of
// about a megabyte each, so that thousands of small pieces cost a few allocations, and a batch hands
// over a few buffers instead of three per piece.

const CHUNK = 1 << 20;

export function batchBuffers() {
  let buf = null, off = 0, used = [];
  return {
    /** A new zeroed array of `n` elements of `Type` (4 bytes each: Float32Array, Uint32Array). */
    take(Type, n) {
      const size = n * 4;
      if (!buf || off + size > buf.byteLength) {
        buf = new ArrayBuffer(Math.max(CHUNK, size));
        off = 0;
        used.push(buf);
      }
      const a = new Type(buf, off, n);
      off += size;
      return a;
    },
    /** The buffers handed out since the last call; the next arrays come from new buffers. */
    release() {
      const out = used;
      used = [];
      buf = null;
      return out;
    },
  };
}
