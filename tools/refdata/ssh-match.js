// Matching database components to the lines of the regional standard price list: a component gets
// a list price when exactly one price answers to its name, its sizes and its unit.

import { fixMojibake } from './text.js';

// Units that count the same thing, by the key they share.
const UNITS = [
  [/^(buah|bh|unit|pcs|stk|biji|bj)$/, 'bh'],
  [/^(m|m1|m'|m’|meter|mtr|m\.?1)$/, 'm'],
  [/^(m2|m²|meter persegi)$/, 'm2'],
  [/^(m3|m³|meter kubik)$/, 'm3'],
  [/^(lembar|lbr|lmbr|sheet)$/, 'lembar'],
  [/^(batang|btg)$/, 'batang'],
  [/^(liter|ltr|l)$/, 'liter'],
  [/^(oh|orang\/hari|org\/hari)$/, 'oh'],
];

/** The key of a unit: units that count the same thing share it ("Buah", "unit", "Pcs" → "bh"). */
export function unitClass(unit) {
  const u = String(unit ?? '').toLowerCase().replace(/\s+/g, ' ').trim();
  for (const [re, key] of UNITS) if (re.test(u)) return key;
  return u;
}

// Words that say nothing about which material it is.
const NOISE = new Set(['dan', 'dengan', 'untuk', 'uk', 'ukuran', 'termasuk', 'aksesoris', 'accessories', 'material',
  'bantu', 'tipe', 'type', 'merk', 'ex', 'sekualitas', 'setara', 'atau', 'per', 'x', 'kap', 'kapasitas', 'dia', 'diameter',
  'tebal', 't', 'l', 'lebar', 'panjang', 'p', 'of', 'the', 'dll', 'cm', 'mm', 'inch', 'in', 'inc', 'buah', 'unit', 'pcs',
  'dn', 'nd', 'od', 'id', 'mm2', 'm2', 'm3']);

// One spelling for words written several ways in the database and the list.
const SPELLING = { alumunium: 'aluminium', almunium: 'aluminium', keran: 'kran', closet: 'kloset', washtafel: 'wastafel', gipsum: 'gypsum' };

// The list's own damage: a find-and-replace wrote "Pasang" for "ps" and capitalised "To".
const REPAIRS = [[/GyPasangum/g, 'Gypsum'], [/BeTon/g, 'Beton'], [/P(a?)lenTong/g, 'P$1lentong']];

/** A price-list line's text: its "spesifikasi" column when the component names only a group ("Bahan …"). */
export function lineText(r) {
  let s = fixMojibake(`${r.komponen}`);
  const spesifikasi = fixMojibake(`${r.spesifikasi ?? ''}`).trim();
  if (spesifikasi && spesifikasi !== s.trim()) s = /^bahan\b/i.test(s.trim()) ? spesifikasi : `${s} ${spesifikasi}`;
  for (const [re, to] of REPAIRS) s = s.replace(re, to);
  return s.replace(/\s+/g, ' ').trim();
}

/**
 * Words and sizes of a name: {words: Set, seq: sizes in the order written, sizes: sorted}. Sizes are the numbers of the name
 * ("2,5" and "2.5" alike, "1 1/2" and "1-1/2" as 1.5, "½" as 0.5); words are the rest without noise.
 */
export function tokens(text) {
  const s = String(text).toLowerCase()
    .replace(/½/g, ' 1/2').replace(/¼/g, ' 1/4').replace(/¾/g, ' 3/4')
    .replace(/(\d)\s*[-\s]\s*(\d)\/(\d)/g, (m, a, b, c) => ` ${Number(a) + Number(b) / Number(c)} `)
    .replace(/(\d)\/(\d+)/g, (m, a, b) => ` ${Number(a) / Number(b)} `)
    .replace(/(\d),(\d)/g, '$1.$2')
    .replace(/(\d)x(?=\d)/g, '$1 x ');
  const words = new Set();
  const seq = [];
  for (const t of s.split(/[^a-z0-9.]+/)) {
    const w = t.replace(/^\.+|\.+$/g, '');
    if (!w) continue;
    if (/^\d+(\.\d+)?$/.test(w)) seq.push(Number(w));
    else if (/^\d/.test(w)) {
      const m = /^(\d+(?:\.\d+)?)([a-z]+)$/.exec(w);
      if (m) { seq.push(Number(m[1])); if (!NOISE.has(m[2])) words.add(m[2]); } else words.add(w);
    } else if (!NOISE.has(w) && w.length > 1) words.add(SPELLING[w] ?? w);
  }
  return { words, seq, sizes: [...seq].sort((a, b) => a - b) };
}

const sameSizes = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);

// Words that make a line another thing than the bare material: a ridge piece, a fitting of
// another kind, a price that includes the fixing.
const OTHER = new Set(['bubungan', 'nok', 'terpasang', 'pas', 'male', 'female', 'reducing', 'reducer', 'sambungan']);

/**
 * The list line that prices a component {n name, s unit}, or null: the lines of the same unit
 * class whose sizes are the component's and whose words hold every word of the component's name.
 * Several such lines are a match only when they give one price (the first is named); lines with
 * other prices make the component ambiguous.
 */
export function matchLine(comp, lines) {
  const t = tokens(comp.n);
  if (t.words.size < 1) return null;
  const u = unitClass(comp.s);
  const hits = lines.filter((l) => l.unit === u && sameSizes(l.t.sizes, t.sizes) && [...t.words].every((w) => l.t.words.has(w))
    && ![...l.t.words].some((w) => OTHER.has(w) && !t.words.has(w)));
  if (!hits.length) return null;
  return hits.every((h) => h.price === hits[0].price) ? hits[0] : null;
}

/** The list prepared for matching: [{id, text, unit, price, t}] of the lines with a price. */
export function prepareLines(rows) {
  const out = [];
  for (const r of rows) {
    const price = Number(String(r.harga).replace(/[^\d]/g, ''));
    if (!(price > 0)) continue;
    const text = lineText(r);
    out.push({ id: r.id_ssh, text, unit: unitClass(r.satuan), satuan: r.satuan, price, t: tokens(text) });
  }
  return out;
}
