import { test } from 'node:test';
import assert from 'node:assert/strict';
import { unitClass, tokens, lineText, matchLine, prepareLines } from '../../../tools/refdata/ssh-match.js';

const line = (id, komponen, satuan, harga, spesifikasi = komponen) => ({ id_ssh: String(id), komponen, spesifikasi, satuan, harga: String(harga) });

// A small price list with the traps of the real one: group names, damaged words, two sizes,
// a ridge piece beside the flat tile, two prices for one material.
const LIST = prepareLines([
  line(1, 'Bahan Elektrikal/Mekanikal', 'Buah', 31396, 'Engsel Pintu'),
  line(2, 'GyPasangum 120 x 240 cm l = 9 mm', 'Lembar', 87210),
  line(3, 'Pipa PVC 1/2"', 'Meter', 9000),
  line(4, 'Pipa PVC 2"', 'Meter', 30000),
  line(5, 'Genteng Palentong', 'Buah', 3000),
  line(6, 'Bubungan Genteng Palentong', 'Buah', 4651),
  line(7, 'Pasir Pasang', 'M3', 217444),
  line(8, 'Pasir Pasang', 'M3', 345780),
  line(9, 'Semen Warna', 'Kg', 18605),
  line(10, 'Semen Warna', 'kg', 18605),
  line(11, 'Karpet', 'M2', 'Rp 310.468'),
  line(12, 'Tanpa harga', 'Buah', ''),
]);

test('units that count the same thing share a key', () => {
  const cases = [['Buah', 'bh'], ['unit', 'bh'], ['Pcs', 'bh'], ["m'", 'm'], ['Meter', 'm'], ['M1', 'm'], ['m²', 'm2'],
    ['M3', 'm3'], ['lbr', 'lembar'], ['Orang/Hari', 'oh'], ['Set', 'set'], ['', '']];
  for (const [u, want] of cases) assert.equal(unitClass(u), want, u);
});

test('names read into words and sizes: fractions, decimal commas, units glued to numbers', () => {
  const cases = [
    ['Pipa PVC AW ; DN. 1- 1/2" (40 mm)', ['aw', 'pipa', 'pvc'], [1.5, 40]],
    ['Kabel NYM 3 x 2,5 mm2', ['kabel', 'nym'], [2.5, 3]],
    ['Kran Air ½"', ['air', 'kran'], [0.5]],
    ['Besi 12mm', ['besi'], [12]],
    ['Keramik uk. 40 x 40 cm', ['keramik'], [40, 40]],
  ];
  for (const [text, words, sizes] of cases) {
    const t = tokens(text);
    assert.deepEqual([[...t.words].sort(), t.sizes], [words, sizes], text);
  }
  assert.deepEqual(tokens('Pipa 2" (50 mm)').seq, [2, 50]);
});

test('a line names its item by its spesifikasi column when the component is only a group', () => {
  assert.equal(lineText(line(1, 'Bahan Elektrikal/Mekanikal', 'Buah', 1, 'Door Stop')), 'Door Stop');
  assert.equal(lineText(line(1, 'GyPasangum 9 mm', 'Lembar', 1)), 'Gypsum 9 mm');
  assert.equal(lineText(line(1, 'Kayu', 'M3', 1, 'Meranti')), 'Kayu Meranti');
});

test('a component gets a line only when size, unit and words answer to one price', () => {
  const cases = [
    ['Engsel Pintu', 'buah', '1'],
    ['Engsel pintu', 'unit', '1'],
    ['Gypsum 9 mm 120 x 240 cm', 'lembar', '2'],
    ['Pipa PVC ½"', "m'", '3'],
    ['Pipa PVC 2"', 'm', '4'],
    ['Pipa PVC 1"', 'm', null], // no line of that size
    ['Genteng Palentong', 'buah', '5'], // the ridge piece is another thing
    ['Pasir Pasang', 'm3', null], // two prices: ambiguous
    ['Semen Warna', 'kg', '9'], // two lines, one price
    ['Semen Warna', 'zak', null],
    ['Karpet', 'm2', '11'],
    ['Tanpa harga', 'buah', null],
    ['', 'buah', null],
  ];
  for (const [n, s, want] of cases) assert.equal(matchLine({ n, s }, LIST)?.id ?? null, want, `${n} ${s}`);
  assert.equal(LIST.find((l) => l.id === '11').price, 310468);
});
