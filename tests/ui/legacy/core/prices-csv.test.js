import { test } from 'node:test';
import assert from 'node:assert/strict';
import { csvCells, csvSep, parsePriceCSV, priceCSV } from '../../../../ui/legacy/core/prices-csv.js';

test('cells: quotes group separators, a doubled quote inside quotes is one quote', () => {
  const cases = [
    ['a,b , c', ',', ['a', 'b', 'c']],
    ['"Kran ¾"", krom",buah', ',', ['Kran ¾", krom', 'buah']],
    ['x;"a;b";', ';', ['x', 'a;b', '']],
    ['"open,never closed', ',', ['open,never closed']],
    ['', ',', ['']],
  ];
  for (const [line, sep, want] of cases) assert.deepEqual(csvCells(line, sep), want, line);
});

test('separator of a price file', () => {
  assert.equal(csvSep('kode;uraian;satuan;harga\nM.1;Semen, PC;kg;1500'), ';');
  assert.equal(csvSep('kode,uraian;x\nM.1;a;kg;1'), ',', 'a comma in the first line decides');
  assert.equal(csvSep('M.1,Semen,kg,1500'), ',');
});

test('price import: header, no header, short rows and rows without a code', () => {
  const withHeader = '\uFEFFkode,uraian,satuan,harga\r\nM.0134,"Semen Portland (PC)",kg,1500\r\n\r\n,Tanpa kode,kg,5\r\nM.2,kurang,kg\r\n';
  assert.deepEqual(parsePriceCSV(withHeader), [{ k: 'M.0134', n: 'Semen Portland (PC)', s: 'kg', h: 1500 }]);
  const noHeader = 'M.1;Pasir beton;m3;Rp 330.000\nM.2;Air;liter;50,5';
  assert.deepEqual(parsePriceCSV(noHeader), [
    { k: 'M.1', n: 'Pasir beton', s: 'm3', h: 330000 },
    { k: 'M.2', n: 'Air', s: 'liter', h: 50.5 },
  ]);
  assert.deepEqual(parsePriceCSV(''), []);
});

test('price export round trip keeps names with quotes and separators', () => {
  const hsd = [
    { k: 'M.0134', n: 'Semen Portland (PC)', s: 'kg', h: 2100 },
    { k: 'M.77', n: 'Kran air ½", krom; "premium"', s: 'buah', h: 85000.5 },
    { k: 'X,1', n: 'Baut', s: 'm2;x', h: 0 },
    { k: 'M.9', n: 'Lama', s: 'kg' },
    { k: 'M.10', n: 'Paku kecil', s: 'buah', h: 1.125 },
  ];
  const text = priceCSV(hsd);
  assert.ok(text.startsWith('\uFEFFkode,uraian,satuan,harga\n'));
  assert.equal(text.split('\n')[1], 'M.0134,"Semen Portland (PC)",kg,2100');
  assert.equal(text.split('\n')[2], 'M.77,"Kran air ½"", krom; ""premium""",buah,85000.5');
  assert.deepEqual(parsePriceCSV(text), hsd.map((e) => ({ ...e, h: e.h || 0 })));
});
