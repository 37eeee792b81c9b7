// Volume tables pasted from spreadsheets or exported by 3-D modelling programs: splitting,
// guessing the description and volume columns, and picking the volume lines.
import { num } from '../estimate/num.js';
import { csvCells } from '../import/text.js';

/** Non-blank lines of a text, without a byte-order mark and carriage returns. */
function textLines(text) {
  return String(text ?? '').replace(/^\uFEFF/, '').split(/\r?\n/).map((l) => l.replace(/\r/g, ''))
    .filter((l) => l.trim() !== '');
}

/** Split pasted text into rows of cells (`csvCells`). The separator is a tab, else ";", else ",". */
export function splitPaste(text) {
  const lines = textLines(text);
  const sep = lines.some((l) => l.includes('\t')) ? '\t'
    : lines.some((l) => l.includes(';')) ? ';' : ',';
  return { sep, rows: lines.map((l) => csvCells(l, sep)) };
}

// A number, optionally followed by a short unit that starts with a letter or symbol
// ("3.24 m3", "12 kg", "4,5 m²", "7 bh").
const NUM_CELL = /^\s*-?\d[\d.,]*\s*(?:[^\d\s]\S{0,3})?\s*$/;

export const isNumCell = (c) => NUM_CELL.test(String(c ?? ''));

const isText = (c) => String(c ?? '').trim() !== '' && !isNumCell(c);

/**
 * Column guess: the volume column has the most numeric cells (searched from the last column,
 * a more left column wins only with strictly more); the description column is the first other
 * column with a non-empty non-numeric cell (-1 when none); the header row is the first row
 * with such a cell (-1 when none).
 */
export function guessCols(rows) {
  const width = rows.reduce((w, r) => Math.max(w, r.length), 0);
  let vc = -1;
  let best = -1;
  for (let c = width - 1; c >= 0; c--) {
    const n = rows.filter((r) => isNumCell(r[c])).length;
    if (n > best) { best = n; vc = c; }
  }
  let dc = -1;
  for (let c = 0; c < width; c++) {
    if (c !== vc && rows.some((r) => isText(r[c]))) { dc = c; break; }
  }
  const hr = rows.findIndex((r) => r.some(isText));
  return { vc, dc, hr, width };
}

/** Labels of the column choices: "Kolom n" and the first 24 characters of its header cell. */
export function colLabels(rows, width, hr) {
  const head = hr >= 0 ? rows[hr] : [];
  return Array.from({ length: width }, (_, c) => {
    const h = String(head[c] ?? '').slice(0, 24);
    return 'Kolom ' + (c + 1) + (h ? ' – ' + h : '');
  });
}

const TOTAL = /total|jumlah/i;

/**
 * The lines to add: rows whose volume cell is numeric and that are not total lines. A total
 * line has "total" or "jumlah" in its description or, when another column was taken as the
 * description (a "No" column), in any text cell, so that a schedule's sum is never counted
 * twice. Volumes are read with `num`: a single dot is a decimal point, as modelling programs
 * write it.
 */
export function pickLines(rows, dc, vc) {
  const out = [];
  for (const r of rows) {
    if (!isNumCell(r[vc])) continue;
    const d = dc >= 0 ? String(r[dc] ?? '') : '';
    if (TOTAL.test(d) || r.some((c, i) => i !== vc && isText(c) && TOTAL.test(c))) continue;
    out.push({ d, v: num(r[vc]) });
  }
  return out;
}
