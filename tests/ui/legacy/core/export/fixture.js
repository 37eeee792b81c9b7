// A small priced project for the export tests: three sections (the first one empty), a
// sub-heading, a row in detail mode with a subtracted line, a row without analysis, a user
// analysis, an analysis without equipment and a component without basic price.
import { createCtx, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';

export function exportRecord(set = {}) {
  return {
    set: { oh: 10, ppn: 11, rhs: 1000, proyek: 'Rumah Tipe 45 / Blok A', lok: 'Kota Bandung', ta: '2026', ...set },
    hsd: [
      { k: 'L.01', n: 'Pekerja', s: 'OH', h: 120000 },
      { k: 'L.02', n: 'Tukang batu', s: 'OH', h: 150000 },
      { k: 'M.0001', n: 'Semen Portland', s: 'kg', h: 1500 },
      { k: 'M.0002', n: 'Pasir pasang', s: 'm3', h: 280000 },
      { k: 'M.0003', n: 'Bata merah', s: 'buah', h: 900 },
      { k: 'E.01', n: 'Concrete mixer', s: 'jam', h: 85000 },
    ],
    ahsp: [
      { k: '2.2.1.1', n: 'Pasangan bata merah', s: 'm2', c: [{ k: 'L.01', q: 0.3 }, { k: 'L.02', q: 0.1 }, { k: 'M.0003', q: 70 }, { k: 'M.0001', q: 9.68 }, { k: 'M.0002', q: 0.045 }] },
      { k: '2.3.1', n: 'Beton mutu rendah, dengan "molen"', s: 'm3', c: [{ k: 'L.01', q: 1.65 }, { k: 'M.0001', q: 230 }, { k: 'M.0009', q: 0.5 }, { k: 'E.01', q: 0.25 }] },
      { k: 'AM.001', n: 'Urugan pasir, sendiri', s: 'm3', u: 1, c: [{ k: 'L.01', q: 0.3 }, { k: 'M.0002', q: 1.2 }] },
    ],
    bag: [{ id: 'b0', n: 'Kosong' }, { id: 'b1', n: 'Pekerjaan Tanah' }, { id: 'b2', n: 'Pekerjaan Dinding, "Batu"' }],
    rab: [
      { id: 'r1', a: 'AM.001', v: 12.5, b: 'b1', vs: 'gambar A-01' },
      { id: 'r2', a: '2.3.1', v: 3, b: 'b1', u: 'Lantai kerja, t=5 cm' },
      {
        id: 'r3', a: '2.2.1.1', b: 'b2', sg: 'Lantai 1', vm: 'r', v: 33.3,
        bv: [
          { d: 'Dinding as A', n: '2', p: '4,5', l: '', t: '3,5', v: '', k: 0 },
          { d: 'Pintu', n: '1', p: '0,9', l: '', t: '2,1', v: '', k: 1 },
          { d: '', n: '', p: '', l: '', t: '', v: '3,69', k: 0 },
        ],
      },
      { id: 'r4', a: '9.9.9', v: 2, b: 'b2', sg: 'Lantai 1', u: 'Tanpa analisa' },
    ],
  };
}

export function exportCtx(set) {
  const ctx = createCtx(null, exportRecord(set));
  buildHM(ctx);
  return ctx;
}
