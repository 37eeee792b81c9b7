import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parsePriceCSV, priceCSV } from '../../../../../ui/legacy/core/prices/prices-csv.js';
import { parseCSV } from '../../../../../ui/legacy/core/import/text.js';

const read = (text) => parsePriceCSV(parseCSV(text));

test('price import: header, no header, short rows and rows without a code', () => {
  const withHeader = '\uFEFFkode,uraian,satuan,harga\r\nM.0134,"Semen Portland (PC)",kg,1500\r\n\r\n,Tanpa kode,kg,5\r\nM.2,kurang,kg\r\n';
  assert.deepEqual(read(withHeader), [{ k: 'M.0134', n: 'Semen Portland (PC)', s: 'kg', h: 1500 }]);
  const noHeader = 'M.1;Pasir beton;m3;Rp 330.000\nM.2;Air;liter;50,5';
  assert.deepEqual(read(noHeader), [
    { k: 'M.1', n: 'Pasir beton', s: 'm3', h: 330000 },
    { k: 'M.2', n: 'Air', s: 'liter', h: 50.5 },
  ]);
  assert.deepEqual(read(''), []);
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
  assert.deepEqual(read(text), hsd.map((e) => ({ ...e, h: e.h || 0 })));
});
