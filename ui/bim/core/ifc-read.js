// One reading of an IFC file: check the bytes, open the model, read its elements, stream the
// geometry of every kept element with its metrics, and hand everything out as messages
// ({t: 'progress' | 'mesh' | 'meta'}). Runs on the reader worker and, for tests and benchmarks, in
// Node; `api` is an initialised web-ifc library object and `W` its class constants.

import { extractModel, styleMap } from './ifc-extract.js';
import { absolutePlacement } from './ifc-placement.js';
import { stepModel } from './ifc-step.js';
import { stepIndex } from './step-file.js';
import { transformPart, elementMetrics } from './geom.js';
import { batchBuffers } from './batch-buffers.js';

export const MSG = {
  empty: 'File IFC kosong: tidak ada isi yang bisa dibaca.',
  notIfc: 'File tidak bisa dibaca sebagai IFC.',
  truncated: 'File IFC terpotong: penutup "END-ISO-10303-21;" tidak ada. Ekspor ulang model dari aplikasi asalnya.',
  schema: (s) => `Skema IFC "${s}" tidak didukung. Ekspor ulang model sebagai IFC2X3 atau IFC4.`,
  noSchema: 'File IFC tidak menyebut skemanya (FILE_SCHEMA). Ekspor ulang model dari aplikasi asalnya.',
};

/** Posted geometry is batched a little over this many bytes. */
export const BATCH_BYTES = 8000000;
const PROGRESS_EVERY = 25;

/** Thrown for files that are not readable IFC; its message is shown as it is. */
export class IfcFileError extends Error {}

const SUPPORTED = /^IFC(2X3|4)/i;

/** Checks the bytes before the library sees them; throws an IfcFileError with the reason. */
export function checkIfcBytes(bytes) {
  const u8 = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  const dec = new TextDecoder('latin1');
  const head = dec.decode(u8.subarray(0, 4096)).replace(/^\uFEFF|^\xEF\xBB\xBF/, '');
  if (!head.trim()) throw new IfcFileError(MSG.empty);
  if (!head.trimStart().startsWith('ISO-10303-21')) throw new IfcFileError(MSG.notIfc);
  const tail = dec.decode(u8.subarray(Math.max(0, u8.length - 4096)));
  if (!tail.includes('END-ISO-10303-21')) throw new IfcFileError(MSG.truncated);
  const hdrEnd = head.indexOf('ENDSEC');
  const m = (hdrEnd < 0 ? head : head.slice(0, hdrEnd)).match(/FILE_SCHEMA\s*\(\s*\(\s*'([^']*)'/i);
  if (!m) throw new IfcFileError(MSG.noSchema);
  if (!SUPPORTED.test(m[1].trim())) throw new IfcFileError(MSG.schema(m[1].trim()));
  return u8;
}

/**
 * The vertical shift that puts the ground storey (elevation nearest 0) at its own elevation,
 * whichever mesh the library moved to the origin first. `coord` is the library's coordination
 * matrix (column-major, Y up); storey placements are in model units, Z up.
 */
export function datumShift(api, model, storeys, len, coord) {
  if (!storeys.length || !coord) return 0;
  let g = storeys[0];
  for (const s of storeys) if (Math.abs(s.elev) < Math.abs(g.elev)) g = s;
  const m = absolutePlacement(api, model, g.id);
  const [px, py, pz] = [m[12] * len, m[13] * len, m[14] * len];
  // Z up to Y up: (x, y, z) → (x, z, −y), then the coordination matrix.
  const yOut = coord[1] * px + coord[5] * pz - coord[9] * py + coord[13];
  return g.elev - yOut;
}

/**
 * Reads `bytes`; `post(message, transfer)` receives the messages, the meta message last. Throws on
 * failure (an IfcFileError for a file that is not readable IFC); the model is closed either way.
 */
export function readIfc(api, W, bytes, post) {
  const u8 = checkIfcBytes(bytes);
  // Our own pass over the entities first: a file broken in its structure stops here, with the reason.
  const index = stepIndex(u8);
  let model = -1;
  try {
    try {
      model = api.OpenModel(u8, { COORDINATE_TO_ORIGIN: true });
    } catch {
      model = -1;
    }
    if (model < 0) throw new IfcFileError(MSG.notIfc);
    let last = 0;
    const progress = (p, msg) => {
      last = Math.max(last, p);
      post({ t: 'progress', p: last, msg });
    };
    // Everything but the geometry is read from our own index of the file; the library draws.
    const lines = stepModel(api, W, model, u8, index);
    const data = extractModel(lines, W, model, progress);
    const wanted = new Map(data.elements.map((e) => [e.id, e]));
    let styles;
    try { styles = styleMap(lines, W, model); } catch { styles = new Map(); }
    progress(0.32, 'Membaca geometri…');

    const geo = {};
    // The drawn pieces of a batch are cut from shared buffers, handed over with the batch.
    const buffers = batchBuffers();
    let batch = [], size = 0, dy = null;
    const flush = () => {
      if (!batch.length) return;
      post({ t: 'mesh', items: batch }, buffers.release());
      batch = [];
      size = 0;
    };
    api.StreamMeshes(model, [...wanted.keys()], (mesh, index, total) => {
      const el = wanted.get(mesh.expressID);
      if (el) {
        if (dy === null) dy = datumShift(lines, model, data.storeys, data.units.len, api.GetCoordinationMatrix(model));
        // Spaces are measured, never drawn: their arrays are their own and stay here.
        const drawn = el.cls !== 'IfcSpace';
        const take = drawn ? buffers.take : undefined;
        const pieces = [], names = [];
        const gs = mesh.geometries;
        for (let i = 0; i < gs.size(); i++) {
          const pg = gs.get(i);
          const g = api.GetGeometry(model, pg.geometryExpressID);
          // The library hands out copies of the geometry's arrays: the indices are kept as they
          // come, the vertices transformed into new arrays.
          const idx = api.GetIndexArray(g.GetIndexData(), g.GetIndexDataSize());
          const part = idx.length
            ? transformPart({ verts: api.GetVertexArray(g.GetVertexData(), g.GetVertexDataSize()), idx: drawn ? buffers.adopt(idx) : idx, matrix: pg.flatTransformation }, dy, take)
            : null;
          g.delete?.();
          if (!part) continue;
          const c = pg.color;
          part.c = [c.x, c.y, c.z, c.w];
          pieces.push(part);
          names.push(styles.get(pg.geometryExpressID) || '');
          if (drawn) size += 2 * part.pos.byteLength + part.idx.byteLength;
        }
        if (pieces.length) {
          const g = elementMetrics(pieces, names);
          if (g) geo[el.id] = g;
          if (drawn) batch.push({ id: el.id, pieces });
          if (size > BATCH_BYTES) flush();
        }
      }
      if (index % PROGRESS_EVERY === 0) {
        progress(0.32 + (0.63 * index) / Math.max(1, total), `Membaca geometri… ${index}/${total}`);
      }
    });
    flush();
    post({ t: 'meta', data, geo });
  } finally {
    if (model >= 0) {
      try { api.CloseModel(model); } catch { /* already gone */ }
    }
  }
}
