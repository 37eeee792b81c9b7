// The three calculators side by side: their element types, results, units and texts, and the
// save that turns a list of elements into a row's volume details.
import { fq } from '../estimate/num.js';
import { elName, writeLines } from './common.js';
import { BST, bsRow, bsKg } from './rebar.js';
import { CTY, csRow, csCalc } from './paint.js';
import { BKT, bkRow, bkCalc, bkFirst } from './formwork.js';

/**
 * By kind ("bs" rebar, "cs" painting, "bk" formwork): `types`, `row(t)` a new element, `val(el)`
 * its result, `keep(v)` whether an element with that result is saved, `unit`, `title`, `suffix` of
 * the detail line, `first(name)` the type of the first element, `done(v)` the notice after saving,
 * `count` the label of the count field, `ph` the description's placeholder.
 */
export const KALK = Object.freeze({
  bs: {
    types: BST, row: bsRow, val: bsKg, keep: (v) => v > 0, unit: 'kg', title: 'Hitung kebutuhan pembesian',
    suffix: ' (pembesian)', first: () => 'balok', done: (v) => `Pembesian ${fq(v)} kg dimasukkan ke volume.`,
    count: () => 'Jumlah elemen', ph: 'mis. Balok B1 15/25 lantai 1',
  },
  cs: {
    types: CTY, row: csRow, val: (el) => csCalc(el).v, keep: (v) => v > 0, unit: 'm²', title: 'Hitung luas pengecatan kayu',
    suffix: ' (luas cat)', first: () => 'kp', done: (v) => `Luas cat ${fq(v)} m² dimasukkan ke volume.`,
    count: (t) => (t === 'rg' ? 'Jumlah bidang' : 'Jumlah'), ph: 'mis. Kusen P1 (pintu utama)',
  },
  bk: {
    types: BKT, row: bkRow, val: (el) => bkCalc(el).v, keep: (v) => v !== 0, unit: 'm²', title: 'Hitung luas bekisting',
    suffix: ' (bekisting)', first: bkFirst, done: (v) => `Bekisting ${fq(v)} m² dimasukkan ke volume.`,
    count: () => 'Jumlah', ph: 'mis. Kolom K1 lantai 1',
  },
});

/** The refusal when openings would leave a negative formwork area. */
export const NEG_AREA = 'Luas pengurang lebih besar dari luas bekisting. Periksa ukuran lubang/bukaan.';

/** The total of a list of elements (results rounded as the detail lines are). */
export function kalkTotal(kind, els) {
  const k = KALK[kind];
  return els.reduce((s, el) => s + Math.round(k.val(el) * 100) / 100, 0);
}

/**
 * Saves the elements of calculator `kind` into row `row`: { v total } or { err } when the total
 * would be negative (openings larger than the faces); the row is left as it was then.
 */
export function kalkSave(row, kind, els) {
  const k = KALK[kind];
  const items = els.map((el) => ({ el, v: k.val(el), name: elName(k.types, el) })).filter((x) => k.keep(x.v));
  if (items.reduce((s, x) => s + Math.round(x.v * 100) / 100, 0) < 0) return { err: NEG_AREA };
  return { v: writeLines(row, kind, items, k.suffix) };
}
