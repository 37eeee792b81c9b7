// IFCZIP: a ZIP archive holding an IFC file. Only what an archive needs to give up its first
// ".ifc" entry is read: the end-of-central-directory record, the central headers and that entry's
// local header. Every offset and size taken from the file is checked against the file's bounds
// before it is used, and inflating stops as soon as the output passes the entry's declared size
// or the cap, so a hostile archive can neither read outside the file nor fill the memory.

export const ZIP_NO_DIR = 'Arsip ZIP rusak (direktori tidak ditemukan).';
export const ZIP_BROKEN = 'Arsip ZIP rusak (posisi atau ukuran di luar file).';
export const ZIP_BAD_DATA = 'Arsip ZIP rusak (data terkompresi tidak bisa dibaca).';
export const ZIP_METHOD = 'Metode kompresi ZIP tidak didukung.';
export const ZIP_ENCRYPTED = 'Arsip ZIP terenkripsi tidak didukung.';
export const ZIP_NO_IFC = 'Tidak ada file .ifc di dalam arsip.';
export const ZIP_TOO_BIG = 'File .ifc di dalam arsip terlalu besar.';
/** Largest IFC text taken out of an archive. */
export const MAX_INFLATED = 1024 * 1024 * 1024;

const EOCD = 0x06054b50;
const CEN = 0x02014b50;
const LOC = 0x04034b50;
const EOCD_MIN = 22;
const EOCD_SEARCH = 65557;

/** Whether the bytes start like a ZIP archive ("PK"). */
export const isZip = (u8) => u8.length >= 2 && u8[0] === 0x50 && u8[1] === 0x4b;

const fail = (msg) => {
  throw new Error(msg);
};

/** Locates the first ".ifc" entry: {name, method, flags, start, csize, usize}. Throws with the user's message. */
export function findIfcEntry(u8) {
  const dv = new DataView(u8.buffer, u8.byteOffset, u8.byteLength);
  const n = u8.length;
  const inside = (off, len) => Number.isInteger(off) && off >= 0 && len >= 0 && off + len <= n;
  let eocd = -1;
  for (let i = n - EOCD_MIN; i >= 0 && i >= n - EOCD_SEARCH; i--) {
    if (dv.getUint32(i, true) === EOCD) {
      eocd = i;
      break;
    }
  }
  if (eocd < 0) fail(ZIP_NO_DIR);
  const count = dv.getUint16(eocd + 10, true);
  let p = dv.getUint32(eocd + 16, true);
  const latin = new TextDecoder('latin1');
  const utf8 = new TextDecoder('utf-8');
  for (let i = 0; i < count; i++) {
    if (!inside(p, 46) || dv.getUint32(p, true) !== CEN) fail(ZIP_BROKEN);
    const flags = dv.getUint16(p + 8, true);
    const method = dv.getUint16(p + 10, true);
    const csize = dv.getUint32(p + 20, true);
    const usize = dv.getUint32(p + 24, true);
    const nameLen = dv.getUint16(p + 28, true);
    const extraLen = dv.getUint16(p + 30, true);
    const commentLen = dv.getUint16(p + 32, true);
    const local = dv.getUint32(p + 42, true);
    if (!inside(p + 46, nameLen)) fail(ZIP_BROKEN);
    const raw = u8.subarray(p + 46, p + 46 + nameLen);
    const name = (flags & 0x800 ? utf8 : latin).decode(raw);
    p += 46 + nameLen + extraLen + commentLen;
    if (!/\.ifc$/i.test(name)) continue;
    if (flags & 1) fail(ZIP_ENCRYPTED);
    if (method !== 0 && method !== 8) fail(ZIP_METHOD);
    // Sizes of 0xFFFFFFFF belong to ZIP64 records, which point past anything checked here.
    if (csize === 0xffffffff || usize === 0xffffffff || local === 0xffffffff) fail(ZIP_BROKEN);
    if (!inside(local, 30) || dv.getUint32(local, true) !== LOC) fail(ZIP_BROKEN);
    const start = local + 30 + dv.getUint16(local + 26, true) + dv.getUint16(local + 28, true);
    if (!inside(start, csize)) fail(ZIP_BROKEN);
    if (method === 0 && csize !== usize) fail(ZIP_BROKEN);
    return { name, method, flags, start, csize, usize };
  }
  return fail(ZIP_NO_IFC);
}

/** Raw-deflate decompression that gives up once more than `limit` bytes come out. */
async function inflateCapped(data, limit) {
  const ds = new DecompressionStream('deflate-raw');
  const writer = ds.writable.getWriter();
  const written = writer.write(data).then(() => writer.close()).catch(() => {});
  const reader = ds.readable.getReader();
  const parts = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        await reader.cancel().catch(() => {});
        return null;
      }
      parts.push(value);
    }
  } catch {
    fail(ZIP_BAD_DATA);
  }
  await written;
  const out = new Uint8Array(total);
  let o = 0;
  for (const part of parts) {
    out.set(part, o);
    o += part.length;
  }
  return out;
}

/**
 * The bytes of the first ".ifc" entry of the archive `u8` (a Uint8Array) as {name, bytes}; the
 * inflated size must equal the entry's declared size and stay within `maxSize`.
 */
export async function unzipIfc(u8, { maxSize = MAX_INFLATED } = {}) {
  const e = findIfcEntry(u8);
  if (e.usize > maxSize) fail(ZIP_TOO_BIG);
  const data = u8.subarray(e.start, e.start + e.csize);
  if (e.method === 0) return { name: e.name, bytes: data.slice() };
  const bytes = await inflateCapped(data, e.usize);
  if (!bytes || bytes.length !== e.usize) fail(ZIP_BAD_DATA);
  return { name: e.name, bytes };
}
