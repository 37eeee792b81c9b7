import { test } from 'node:test';
import assert from 'node:assert/strict';
import ExcelJS from 'exceljs';
import * as XLSX from 'xlsx';
import {
  readBytes, kindOf, cellValue, fileText, UNREADABLE, EMPTY, NOT_TEXT, BIN_XLSX, TOO_MANY, SHEET_BYTES, tooBig, MAX_ROWS,
} from '../../../../../ui/legacy/core/import/sheets.js';
import { BINARY_DXF, NO_ENTITIES } from '../../../../../ui/legacy/core/import/dxf.js';

const libs = { ExcelJS, XLSX };
const enc = (s) => new TextEncoder().encode(s);

async function workbook() {
  const wb = new ExcelJS.Workbook();
  const ws = wb.addWorksheet('RAB');
  ws.getCell('A3').value = 'Uraian';
  ws.getCell('B3').value = { richText: [{ text: 'Sat' }, { text: 'uan' }] };
  ws.getCell('C3').value = 'Volume';
  ws.getCell('A4').value = 'Galian tanah';
  ws.getCell('B4').value = 'm3';
  ws.getCell('C4').value = { formula: '2*6', result: 12 };
  ws.getCell('D4').value = new Date(Date.UTC(2026, 11, 14));
  ws.getCell('E4').value = { text: 'tautan', hyperlink: 'https://contoh.invalid' };
  wb.addWorksheet('Kosong');
  return new Uint8Array(await wb.xlsx.writeBuffer());
}

test('file kinds by name', () => {
  assert.deepEqual(['a.XLSX', 'b.xls', 'c.csv', 'd.txt', 'e.DXF', 'f.dwg', 'g'].map(kindOf), ['xlsx', 'xls', 'csv', 'csv', 'dxf', '', '']);
});

test('a workbook gives plain cells with its row numbers kept', async () => {
  const { sheets } = await readBytes('xlsx', await workbook(), libs);
  assert.deepEqual(sheets.map((s) => s.name), ['RAB', 'Kosong']);
  assert.deepEqual(sheets[0].rows, [[], [], ['Uraian', 'Satuan', 'Volume'], ['Galian tanah', 'm3', 12, '2026-12-14', 'tautan']]);
  assert.deepEqual(sheets[1].rows, []);
  assert.equal(cellValue({ error: '#REF!' }), '');
  assert.equal(cellValue({ formula: 'A1', result: { error: '#DIV/0!' } }), '');
  assert.equal(cellValue(Infinity), '');
});

test('an old .xls workbook and CSV texts are read', async () => {
  const wb = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet([['Uraian', 'Sat', 'Vol'], ['Urugan pasir', 'm3', 3.5]]), 'Lembar1');
  const xls = XLSX.write(wb, { type: 'array', bookType: 'biff8' });
  const r = await readBytes('xls', new Uint8Array(xls), libs);
  assert.deepEqual(r.sheets[0].rows, [['Uraian', 'Sat', 'Vol'], ['Urugan pasir', 'm3', 3.5]]);
  const csv = await readBytes('csv', enc('\ufeffUraian;Sat;Vol\n"Bata; merah";bh;"1.000"\n'), libs);
  assert.deepEqual(csv.sheets[0].rows, [['Uraian', 'Sat', 'Vol'], ['Bata; merah', 'bh', '1.000']]);
  // a spreadsheet export in Windows-1252 reads as such, not as broken characters
  const latin = new Uint8Array([...enc('Uraian,Sat\nCat dinding '), 0xe9, ...enc(' 1'), 0xbd, ...enc(',m2\n')]);
  assert.deepEqual((await readBytes('csv', latin, libs)).sheets[0].rows[1], ['Cat dinding é 1½', 'm2']);
  assert.equal(fileText(new Uint8Array([0xff, 0xfe, 0x41, 0, 0x42, 0])), 'AB');
});

test('malformed files each give their message', async () => {
  const good = await workbook();
  const zipOnly = new Uint8Array([0x50, 0x4b, 0x03, 0x04, 1, 2, 3, 4, 5, 6, 7, 8]);
  const binary = new Uint8Array(4096).map((_, i) => (i * 7919) % 256);
  const many = enc('a\n'.repeat(MAX_ROWS + 1));
  const broken = { ExcelJS: { Workbook: class { constructor() { this.xlsx = { load: async () => {} }; } get worksheets() { throw new TypeError('x is undefined'); } } } };
  const cases = [
    ['xlsx cut in half', 'xlsx', good.slice(0, good.length >> 1), libs, BIN_XLSX],
    ['xlsx that is not a zip', 'xlsx', enc('Uraian;Sat\n'), libs, BIN_XLSX],
    ['zip that is no workbook', 'xlsx', zipOnly, libs, BIN_XLSX],
    ['library failing inside', 'xlsx', good, broken, UNREADABLE],
    ['empty csv', 'csv', new Uint8Array(0), libs, EMPTY],
    ['csv of blank lines and separators', 'csv', enc('\n;;;\n\r\n ; \n'), libs, EMPTY],
    ['binary bytes as csv', 'csv', binary, libs, NOT_TEXT],
    ['too many rows', 'csv', many, libs, TOO_MANY],
    ['too many bytes', 'csv', new Uint8Array(SHEET_BYTES + 1), libs, tooBig(SHEET_BYTES)],
    ['xls of garbage', 'xls', new Uint8Array([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, ...binary]), libs, UNREADABLE],
    ['unknown kind', 'pdf', enc('x'), libs, 'Jenis file tidak didukung. Pilih file .xlsx, .xls, atau .csv.'],
    ['binary DXF', 'dxf', new Uint8Array([...enc('AutoCAD Binary DXF\r\n\x1a\x00'), ...binary]), libs, BINARY_DXF],
    ['DXF without entities', 'dxf', enc('0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n'), libs, NO_ENTITIES],
    ['binary bytes as DXF', 'dxf', binary, libs, 'File ini bukan gambar DXF berformat teks.'],
  ];
  for (const [name, kind, bytes, L, msg] of cases) {
    await assert.rejects(readBytes(kind, bytes, L), (e) => {
      assert.equal(e.message, msg, name);
      return true;
    }, name);
  }
});

test('random and truncated spreadsheets end with a result or a message, never another failure', async () => {
  const good = await workbook();
  let seed = 5;
  const rnd = () => {
    seed = (seed * 1664525 + 1013904223) >>> 0;
    return seed / 2 ** 32;
  };
  const inputs = [];
  for (let i = 1; i < good.length; i += Math.ceil(good.length / 25)) inputs.push(['xlsx', good.slice(0, i)]);
  for (let n = 0; n < 25; n++) {
    const b = good.slice();
    for (let k = 0; k < 20; k++) b[Math.floor(rnd() * b.length)] = Math.floor(rnd() * 256);
    inputs.push(['xlsx', b]);
    inputs.push(['csv', b.slice(0, 2000)]);
    inputs.push(['xls', b.slice(0, 2000)]);
  }
  const known = new Set([UNREADABLE, EMPTY, NOT_TEXT, BIN_XLSX, TOO_MANY]);
  for (const [kind, bytes] of inputs) {
    try {
      const r = await readBytes(kind, bytes, libs);
      assert.ok(Array.isArray(r.sheets));
    } catch (e) {
      assert.ok(known.has(e.message), `${kind}: ${e.message}`);
    }
  }
});
