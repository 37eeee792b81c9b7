// The program's words and units, and the shipped reference data written in them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { G, WORDS, UNITS, inTerms, inUnits } from '../../../../ui/legacy/core/glossary.js';
import { ACU } from '../../../../ui/legacy/data/acu.js';
import { TPL } from '../../../../ui/legacy/data/tpl.js';

const DB = JSON.parse(readFileSync(new URL('../../../../ui/legacy/ahsp-db.json', import.meta.url), 'utf8'));

test('other spellings and units become the program\'s, and nothing else changes', () => {
  const texts = [
    ['Pemasangan 1 m3 Fondasi batu belah', 'Pemasangan 1 m3 Pondasi batu belah'],
    ['Pemasangan 1 m2 bekisting untuk fondasi telapak', 'Pemasangan 1 m2 bekisting untuk pondasi telapak'],
    ['Pemasangan 1 Unit MCB Box', 'Pemasangan 1 buah MCB Box'],
    ['Pemasangan 1 bh kunci tanam (tipe A)', 'Pemasangan 1 buah kunci tanam (tipe A)'],
    ['Menyirami 1 m² permukaan beton', 'Menyirami 1 m2 permukaan beton'],
    // not a unit of the item: a cable's cross-section, a count in a name, a word that holds "unit"
    ['Pemasangan 1 m\' Kabel NYY 4 x 25 mm²', 'Pemasangan 1 m\' Kabel NYY 4 x 25 mm²'],
    ['Outdoor Unit AC 2 PK', 'Outdoor Unit AC 2 PK'],
    ['Divisi 1 Persiapan Lapangan', 'Divisi 1 Persiapan Lapangan'],
    ['Kaca tempered 10 mm (Fondasi1)', 'Kaca tempered 10 mm (Fondasi1)'],
  ];
  for (const [text, want] of texts) assert.equal(inTerms(text), want, text);
  const units = [['Unit', 'buah'], ['unit', 'buah'], ['Bh', 'buah'], ['buah', 'buah'], ['m²', 'm2'], ['m³', 'm3'],
    ['unit/hari', 'buah/hari'], ['m2', 'm2'], ["m'", "m'"], ['lembar', 'lembar'], ['mm²', 'mm²']];
  for (const [unit, want] of units) assert.equal(inUnits(unit), want, unit);
  assert.equal(G.buk, 'BU&K');
});

/** Every text of the shipped data that names something, with where it stands; and every unit. */
function shipped() {
  const texts = [];
  const units = [];
  for (const [k, n, s] of DB.h) {
    texts.push([`komponen ${k}`, n]);
    units.push([`komponen ${k}`, s]);
  }
  for (const [k, n, s, , group, comps] of DB.a) {
    texts.push([`analisa ${k}`, n], [`kelompok ${k}`, group]);
    units.push([`analisa ${k}`, s]);
    for (const c of comps) if (typeof c[2] === 'string') texts.push([`komponen di ${k}`, c[2]]);
  }
  for (const d of DB.d) texts.push(['divisi', d]);
  for (const [d, s] of ACU) {
    texts.push([`harga acuan ${d}`, d]);
    units.push([`harga acuan ${d}`, s]);
  }
  for (const [key, t] of Object.entries(TPL)) {
    for (const [name, items] of t.bag) {
      texts.push([`template ${key}`, name]);
      for (const [, , u] of items) texts.push([`template ${key}`, u]);
    }
  }
  return { texts, units };
}

test('the shipped data speaks the program\'s words and units', () => {
  const { texts, units } = shipped();
  assert.ok(texts.length > 5000 && units.length > 4000, 'the whole database was read');
  const bad = [];
  for (const [where, text] of texts) {
    for (const [word, other] of WORDS) if (new RegExp(other.source, 'u').test(text)) bad.push(`${where}: “${text}” (${word})`);
    if (inTerms(text) !== text) bad.push(`${where}: “${text}” → “${inTerms(text)}”`);
  }
  for (const [where, unit] of units) {
    for (const [form, other] of UNITS) if (new RegExp(other.source, 'iu').test(unit)) bad.push(`${where}: satuan “${unit}” (${form})`);
  }
  assert.deepEqual([...new Set(bad)], []);
});
