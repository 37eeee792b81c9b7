import { test } from 'node:test';
import assert from 'node:assert/strict';
import { splitPaste, isNumCell, guessCols, colLabels, pickLines } from '../../../../../ui/legacy/core/volume/volume-paste.js';

test('numeric cells: a number with an optional short unit', () => {
  const yes = ['3.24 m3', '3,24', ' 12 ', '-2,5', '1.250,75', '4,5 m²', "7 m'", '12kg', '100 buah'.slice(0, 7)];
  const no = ['', 'Volume', 'm3 3.24', 'Kolom 1', '3.24 m3 x', '12 meter', '.5', 'Total'];
  for (const c of yes) assert.equal(isNumCell(c), true, c);
  for (const c of no) assert.equal(isNumCell(c), false, c);
});

test('separator: tab, else semicolon, else comma; quotes group cells', () => {
  const cases = [
    ['a\tb;c\n1;2\t3', '\t', [['a', 'b;c'], ['1;2', '3']]],
    ['a;b,c\n\n1;2', ';', [['a', 'b,c'], ['1', '2']]],
    ['"Kolom, K1",3.5\r\n', ',', [['Kolom, K1', '3.5']]],
    ['\uFEFFType\tVolume\n', '\t', [['Type', 'Volume']]],
  ];
  for (const [text, sep, rows] of cases) assert.deepEqual(splitPaste(text), { sep, rows }, JSON.stringify(text));
});

test('a modelling schedule: volume is the last numeric column, totals are left out', () => {
  const text = [
    'Type\tCount\tVolume',
    'Kolom K1 20x20\t12\t3.24 m3',
    'Kolom K2 30x30\t4\t2.16 m3',
    'Balok B1\t\t1.5 m3',
    'Total\t16\t6.90 m3',
  ].join('\n');
  const { rows } = splitPaste(text);
  const g = guessCols(rows);
  assert.deepEqual({ vc: g.vc, dc: g.dc, hr: g.hr }, { vc: 2, dc: 0, hr: 0 });
  assert.deepEqual(colLabels(rows, g.width, g.hr), ['Kolom 1 – Type', 'Kolom 2 – Count', 'Kolom 3 – Volume']);
  assert.deepEqual(pickLines(rows, g.dc, g.vc), [
    { d: 'Kolom K1 20x20', v: 3.24 }, { d: 'Kolom K2 30x30', v: 2.16 }, { d: 'Balok B1', v: 1.5 },
  ]);
  // Without a description column the total line is still recognised.
  assert.deepEqual(pickLines(rows, -1, 1), [{ d: '', v: 12 }, { d: '', v: 4 }]);
});

test('a spreadsheet copy with semicolons, decimal commas and a "Jumlah" line', () => {
  const text = 'No;Uraian;Vol\n1;Dinding as A;12,5\n2;Dinding as B;8,25\n;JUMLAH;20,75\n';
  const { rows } = splitPaste(text);
  const g = guessCols(rows);
  // "No" and "Vol" have as many numbers; the column further right wins the tie. The header
  // "No" makes the first column the description column.
  assert.deepEqual({ vc: g.vc, dc: g.dc, hr: g.hr }, { vc: 2, dc: 0, hr: 0 });
  // The sum line is still left out, whichever column describes the lines.
  assert.deepEqual(pickLines(rows, g.dc, g.vc), [{ d: '1', v: 12.5 }, { d: '2', v: 8.25 }]);
  assert.deepEqual(pickLines(rows, 1, g.vc), [{ d: 'Dinding as A', v: 12.5 }, { d: 'Dinding as B', v: 8.25 }]);
});

test('guessing on text without numbers or without text', () => {
  const words = splitPaste('a,b\nc,d').rows;
  const g = guessCols(words);
  assert.equal(g.vc, 1);
  assert.deepEqual(pickLines(words, g.dc, g.vc), []);
  const numbers = splitPaste('1\t2\n3\t4').rows;
  assert.deepEqual(guessCols(numbers), { vc: 1, dc: -1, hr: -1, width: 2 });
  assert.deepEqual(colLabels(numbers, 2, -1), ['Kolom 1', 'Kolom 2']);
  assert.deepEqual(guessCols([]), { vc: -1, dc: -1, hr: -1, width: 0 });
});
