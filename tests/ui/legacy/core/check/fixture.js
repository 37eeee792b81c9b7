// A priced project over the small fixture database, for the validation and audit tests.
import { loaded, price, miniRaw } from '../mini-db.js';

export const PRICES = { 'L.01': 120000, 'L.02': 150000, 'L.03': 160000, 'L.04': 170000, 'M.0001': 1500, 'M.0002': 250000, 'M.0003': 900, 'M.0004': 90000, 'E.0001': 80000, 'M.0005': 14000 };

// A priced project with one section; `rows` are [code, volume, description] (ids r1, r2, …).
export function project(rows, set = {}, raw = miniRaw()) {
  const rab = rows.map(([a, v, u], i) => ({ id: 'r' + (i + 1), b: 'b1', a, v, u }));
  const ctx = loaded({ set: { oh: 10, ppn: 11, proyek: 'Gedung', lok: 'Merauke', pj: 'Ani', ...set }, bag: [{ id: 'b1', n: 'Struktur' }], rab }, raw);
  price(ctx, PRICES);
  return ctx;
}
