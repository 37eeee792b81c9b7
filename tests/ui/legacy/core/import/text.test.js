import { test } from 'node:test';
import assert from 'node:assert/strict';
import { csvCells, parseCSV, decodeText } from '../../../../../ui/legacy/core/import/text.js';

test('cells: quotes group separators, a doubled quote inside quotes is one quote', () => {
  const cases = [
    ['a,b , c', ',', ['a', 'b', 'c']],
    ['"Kran ¾"", krom",buah', ',', ['Kran ¾", krom', 'buah']],
    ['x;"a;b";', ';', ['x', 'a;b', '']],
    ['"open\tnever closed', '\t', ['open\tnever closed']],
  ];
  for (const [line, sep, want] of cases) assert.deepEqual(csvCells(line, sep), want, line);
});

test('parseCSV picks the separator from the text and its first line', () => {
  const cases = [
    ['semicolons', 'kode;uraian;satuan;harga\nL.01;Pekerja;OH;150.000', [['kode', 'uraian', 'satuan', 'harga'], ['L.01', 'Pekerja', 'OH', '150.000']]],
    ['comma in the first line wins', 'kode,uraian\nL.01;Pekerja,OH', [['kode', 'uraian'], ['L.01;Pekerja', 'OH']]],
    ['commas only', 'a, b ,c', [['a', 'b', 'c']]],
  ];
  for (const [name, text, want] of cases) assert.deepEqual(parseCSV(text), want, name);
});

test('parseCSV handles quotes, BOM, CRLF and blank lines', () => {
  const text = '\ufeffkode;uraian\r\n\r\n"M.01";"Semen; 50 kg"\r\n  \r\nM.02;"Pipa 1/2"" PVC"\r\n';
  assert.deepEqual(parseCSV(text), [['kode', 'uraian'], ['M.01', 'Semen; 50 kg'], ['M.02', 'Pipa 1/2" PVC']]);
  assert.deepEqual(parseCSV('"";x'), [['', 'x']]);
  assert.deepEqual(parseCSV(''), []);
});

test('decodeText reads UTF-8 and both UTF-16 orders alike', () => {
  const s = 'Pasangan bata merah; 1 m²';
  const le = new Uint8Array(2 + s.length * 2);
  const be = new Uint8Array(2 + s.length * 2);
  le.set([0xff, 0xfe]);
  be.set([0xfe, 0xff]);
  for (let i = 0; i < s.length; i++) {
    const c = s.charCodeAt(i);
    le[2 + 2 * i] = c & 255;
    le[3 + 2 * i] = c >> 8;
    be[2 + 2 * i] = c >> 8;
    be[3 + 2 * i] = c & 255;
  }
  const utf8bom = new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode(s)]);
  for (const bytes of [le, be, utf8bom, new TextEncoder().encode(s)]) assert.equal(decodeText(bytes), s);
});
