import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { rabCSV, csvName, bare, cell, csvRows } from '../../../../../ui/legacy/core/export/csv.js';
import { parseCSV } from '../../../../../ui/legacy/core/import/text.js';
import { exportCtx } from './fixture.js';

test('RAB CSV of a known project: sections, items with analysis, quoted texts and totals', () => {
  const ctx = exportCtx();
  const text = rabCSV(calc(ctx), ctx.rec.set);
  assert.equal(text, [
    'No,Kode AHSP,Uraian,Satuan,Volume,Harga satuan,Jumlah',
    'I,,"PEKERJAAN TANAH"',
    'I.1,AM.001,"Urugan pasir, sendiri",m3,12.5,409000,5112500',
    'I.2,2.3.1,"Lantai kerja, t=5 cm",m3,3,621000,1863000',
    'II,,"PEKERJAAN DINDING, ""BATU"""',
    'II.1,2.2.1.1,"Pasangan bata merah",m2,33.3,155000,5161500',
    ',,,,,Jumlah,12137000',
    ',,,,,PPN 11%,1335070',
    ',,,,,Total,13472070',
  ].join('\n'));
  // read back by a CSV reader, a description with a comma stays one field
  const rows = parseCSV(text);
  assert.ok(rows.every((r) => r.length === 7 || r.length === 3), 'every line keeps its field count');
  assert.equal(rows[2][2], 'Urugan pasir, sendiri');
  assert.equal(rows[4][2], 'PEKERJAAN DINDING, "BATU"');
});

test('a draft starts with its mark and gets the draft file name', () => {
  const ctx = exportCtx();
  const lines = rabCSV(calc(ctx), ctx.rec.set, true).split('\n');
  assert.equal(lines[0], 'DRAF - BELUM TERVALIDASI');
  assert.equal(lines[1].slice(0, 3), 'No,');
  assert.equal(csvName(true), 'DRAF RAB.csv');
  assert.equal(csvName(false), 'RAB.csv');
});

test('units and codes typed with a comma or a quote are quoted so the line keeps its fields', () => {
  const ctx = exportCtx({ ppn: 11.5 });
  ctx.rec.ahsp[2].s = 'm3, padat';
  ctx.rec.ahsp[2].k = 'AM."1"';
  ctx.rec.rab[0].a = 'AM."1"';
  const rows = parseCSV(rabCSV(calc(ctx), ctx.rec.set));
  const item = rows.find((r) => r[0] === 'I.1');
  assert.deepEqual(item.slice(1, 4), ['AM."1"', 'Urugan pasir, sendiri', 'm3, padat']);
  assert.equal(rows.at(-2)[5], 'PPN 11,5%');
  for (const [v, want] of [['m2', 'm2'], [12.5, '12.5'], ['a,b', '"a,b"'], ['x\ny', '"x\ny"']]) assert.equal(bare(v), want);
});

test('totals are whole rupiah of the unrounded sums, like the program', () => {
  const ctx = exportCtx({ rhs: 0 });
  ctx.rec.rab[1].v = 0.333;
  const est = calc(ctx);
  const tail = rabCSV(est, ctx.rec.set).split('\n').slice(-3).map((l) => Number(l.split(',')[6]));
  assert.deepEqual(tail, [Math.round(est.sub), Math.round(est.ppn), Math.round(est.total)]);
});

test('module CSV cells: quoted only when a quote, comma, semicolon or line break is in them, never read as formulas', () => {
  const cases = [
    ['Kolom K1', 'Kolom K1'], ['', ''], [null, ''], [undefined, ''], [0, '0'], [1.25, '1.25'],
    ['Pondasi, batu kali', '"Pondasi, batu kali"'], ['Bata; plester', '"Bata; plester"'],
    ['Pintu 90"', '"Pintu 90"""'], ['baris\nkedua', '"baris\nkedua"'], ['akhir\r', '"akhir\r"'],
    ['"', '""""'], ["K-300 'fc'", "K-300 'fc'"],
    // names from a model or a file never open as formulas; numbers stay numbers
    ['=HYPERLINK("x")', `"'=HYPERLINK(""x"")"`], ['+62 811', "'+62 811"], ['-', "'-"], ['@SUM(A1)', "'@SUM(A1)"],
    [-2.5, '-2.5'], ['Dinding =1', 'Dinding =1'],
  ];
  for (const [v, want] of cases) assert.equal(cell(v), want, JSON.stringify(v));
  assert.equal(csvRows([['a', 'b;c'], [], [1, 'x"y']]), 'a,"b;c"\r\n\r\n1,"x""y"\r\n');
});
