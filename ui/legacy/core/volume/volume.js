// Volume of a RAB row: typed directly, or summed from detail lines ("rincian perhitungan").
// Pure functions on one row of the record; the caller commits and redraws.
//
// Row fields: `vm` "r" = detail mode, "d" = direct input chosen while detail lines remain
// (stored so that the load normalisation, which turns a row with lines and no mode into a
// detail row, keeps the user's choice), absent = direct input. Always test `vm === 'r'`.
import { numID, fmtIn, roundTo } from '../estimate/num.js';
import { nz } from '../estimate/search.js';

const FIELDS = ['d', 'n', 'p', 'l', 't', 'v'];
const FACTORS = ['n', 'p', 'l', 't'];

const filled = (s) => s != null && String(s).trim() !== '';

/** A new empty detail line. */
export function bvRow() {
  return { d: '', n: '', p: '', l: '', t: '', v: '', k: 0 };
}

/** Whether a detail line holds nothing at all. */
function bvBlank(line) {
  return !FIELDS.some((f) => filled(line[f]));
}

/**
 * Signed volume of one detail line. A filled direct volume wins; otherwise the product of the
 * filled factors (empty ones are skipped, so an area needs two and a length one); nothing filled = 0.
 */
export function bvLine(line) {
  const sign = line.k ? -1 : 1;
  if (filled(line.v)) return numID(String(line.v).trim()) * sign;
  const fs = FACTORS.filter((f) => filled(line[f]));
  if (!fs.length) return 0;
  return fs.reduce((acc, f) => acc * numID(String(line[f]).trim()), 1) * sign;
}

export function bvSum(row) {
  return (row.bv || []).reduce((s, line) => s + bvLine(line), 0);
}

export const isDetail = (row) => row.vm === 'r';

/** In detail mode the row volume becomes the rounded line sum; in direct mode nothing changes. */
export function recalc(row) {
  if (isDetail(row)) row.v = roundTo(bvSum(row), 4);
}

/**
 * Switch to detail mode. The first switch of a row without lines keeps its volume: a non-zero
 * volume becomes the line "Volume awal" (or the source note), a zero volume an empty line.
 * Returns false when the row already was in detail mode.
 */
export function toDetail(row) {
  if (isDetail(row)) return false;
  row.vm = 'r';
  if (!Array.isArray(row.bv)) row.bv = [];
  if (!row.bv.length) {
    const v = Number(row.v) || 0;
    row.bv.push(v ? { ...bvRow(), d: row.vs || 'Volume awal', v: fmtIn(v) } : bvRow());
  }
  recalc(row);
  return true;
}

/** Switch to direct input; the lines stay (hidden) and the volume keeps its last value. */
export function toDirect(row) {
  if (row.bv && row.bv.length) row.vm = 'd';
  else delete row.vm;
}

/** Store a typed value into a detail cell ("k" takes 1/0) and recalculate. */
export function setCell(row, idx, field, value) {
  const line = row.bv && row.bv[idx];
  if (!line) return;
  if (field === 'k') line.k = value ? 1 : 0;
  else if (FIELDS.includes(field)) line[field] = String(value ?? '');
  else return;
  recalc(row);
}

/** The input form of a numeric cell after it is left: `fmtIn` of its value, or empty. */
export function cellOut(text) {
  return filled(text) ? fmtIn(numID(String(text).trim())) : '';
}

export function addLine(row) {
  if (!Array.isArray(row.bv)) row.bv = [];
  row.bv.push(bvRow());
  return row.bv.length - 1;
}

export function delLine(row, idx) {
  if (!row.bv || idx < 0 || idx >= row.bv.length) return;
  row.bv.splice(idx, 1);
  recalc(row);
}

function keepNonBlank(row) {
  row.bv = (row.bv || []).filter((l) => !bvBlank(l));
}

/**
 * Add pasted lines [{d, v: number}] as detail lines with a direct volume. The row goes to
 * detail mode; `replace` drops every existing line, otherwise blank lines are dropped and the
 * new ones appended.
 */
export function addPasted(row, lines, replace) {
  if (replace) row.bv = [];
  else keepNonBlank(row);
  for (const x of lines) row.bv.push({ ...bvRow(), d: String(x.d ?? '').trim(), v: fmtIn(x.v) });
  row.vm = 'r';
  recalc(row);
}

/**
 * Add whole detail lines (taken from a drawing): the row goes to detail mode as `toDetail` switches
 * it, blank lines are dropped and the new ones appended.
 */
export function addLines(row, lines) {
  toDetail(row);
  keepNonBlank(row);
  for (const x of lines) row.bv.push({ ...bvRow(), ...x });
  recalc(row);
}

/** Append the example of a formula guide as a line to be overwritten by the user's sizes. */
export function addExample(row, ex) {
  keepNonBlank(row);
  row.bv.push({
    ...bvRow(),
    d: ex.d + ' (contoh, ganti dengan ukuran Anda)',
    n: ex.n || '', p: ex.p || '', l: ex.l || '', t: ex.t || '',
  });
  row.vm = 'r';
  recalc(row);
}

/** Typed direct volume (read with `numID`). */
export function setDirect(row, text) {
  row.v = numID(String(text ?? '').trim());
}

/** Source note of a direct volume; blank removes it. */
export function setNote(row, text) {
  const s = String(text ?? '');
  if (s.trim()) row.vs = s;
  else delete row.vs;
}

/** Unit hint under the detail table, by the unit normalised for matching. */
export function unitHint(unit) {
  const u = nz(unit);
  if (u === 'm3') return 'Untuk m3: isi Panjang × Lebar × Tinggi/tebal.';
  if (u === 'm2') return 'Untuk m2: isi Panjang × Lebar (atau Panjang × Tinggi).';
  if (/^m['’]?$/.test(u)) return "Untuk m': isi Panjang saja.";
  return 'Untuk satuan buah/unit/kg cukup isi Jumlah.';
}
