import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fixMojibake, cleanDescription, nameKey, unitKey } from '../../../tools/refdata/text.js';
import { parseCsv } from '../../../tools/refdata/csv.js';

test('text decoded with the wrong code page is repaired, other text kept', () => {
  assert.equal(fixMojibake('Pompa beton âˆ… 2,5â€\u009d, 75 KW'), 'Pompa beton ∅ 2,5”, 75 KW');
  // an incomplete sequence is not guessed at
  assert.equal(fixMojibake('2,5â€, 75 KW'), '2,5â€, 75 KW');
  assert.equal(fixMojibake('ELBOW 90Â° MASPION'), 'ELBOW 90° MASPION');
  assert.equal(fixMojibake('Bata Merah Tebal ½ Batu ∅ 2 cm'), 'Bata Merah Tebal ½ Batu ∅ 2 cm');
});

test('descriptions lose the appendix note and the damaged strength symbol', () => {
  assert.equal(
    cleanDescription('Pembuatan  1 m3 pagar (Lihat Peraturan Menteri Pekerjaan Umum Nomor 8 Tahun 2023 Lampiran B U.1.1.1 (c))'),
    'Pembuatan 1 m3 pagar',
  );
  assert.equal(cleanDescription('Dinding dengan Mortar Tipe N,fc3 5,2 MPa'), 'Dinding dengan Mortar Tipe N,fc’ 5,2 MPa');
  assert.equal(cleanDescription('Bongkar 1 m3 beton mutu rendah f3c < 20 MPa'), 'Bongkar 1 m3 beton mutu rendah f’c < 20 MPa');
});

test('one material spelled differently gives one key; other materials other keys', () => {
  assert.equal(nameKey('Pasir  Pasang'), nameKey('pasir pasang'));
  assert.equal(nameKey('Dolken  kayu  dia.  8- 10 cm'), nameKey('Dolken kayu dia. 8-10 cm'));
  assert.notEqual(nameKey('Semen Portland (PC)'), nameKey('Semen Portland'));
  assert.equal(unitKey("m'"), unitKey('M'));
  assert.equal(unitKey('m³'), 'm3');
});

test('CSV cells keep quoted commas, doubled quotes and line ends', () => {
  const rows = parseCsv('\ufeffa,b,c\r\n1,"x, y","Pipa 3"""\n2,"two\nlines",\n');
  assert.deepEqual(rows, [{ a: '1', b: 'x, y', c: 'Pipa 3"' }, { a: '2', b: 'two\nlines', c: '' }]);
});
