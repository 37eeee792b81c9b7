import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  bvRow, bvLine, bvSum, recalc, toDetail, toDirect, setCell, cellOut, addLine, delLine,
  addPasted, addExample, setDirect, setNote, unitHint,
} from '../../../../../ui/legacy/core/volume/volume.js';

const line = (o) => ({ ...bvRow(), ...o });

test('line volume: filled factors multiply, empty ones are skipped, direct volume wins', () => {
  const cases = [
    [{ n: '2', p: '4,5', t: '3' }, 27],
    [{ n: '1', p: '0,9', t: '2,1', k: 1 }, -1.89],
    [{ v: '3,24', n: '2', p: '2' }, 3.24],
    [{ v: '3,24', k: 1 }, -3.24],
    [{}, 0],
    [{ n: '5' }, 5],
    [{ n: '   ', p: '2' }, 2],
    // A filled factor that does not read as a number counts as 0: the typo shows.
    [{ n: '2', p: 'abc' }, 0],
    // Dots group thousands in typed volumes: "1.250" is one thousand two hundred and fifty.
    [{ v: '1.250' }, 1250],
    [{ p: '1.250,5', l: '2' }, 2501],
    [{ p: '2.5' }, 2.5],
  ];
  for (const [o, want] of cases) assert.ok(Math.abs(bvLine(line(o)) - want) < 1e-9, JSON.stringify(o));
});

test('recalc sums the lines with subtractions and rounds to 4 decimals in detail mode only', () => {
  const row = { vm: 'r', v: 0, bv: [line({ n: '2', p: '4,5', t: '3' }), line({ n: '1', p: '0,9', t: '2,1', k: 1 })] };
  recalc(row);
  assert.equal(row.v, 25.11);
  const thirds = { vm: 'r', v: 0, bv: [1, 2, 3].map(() => line({ v: '0,33333' })) };
  recalc(thirds);
  assert.equal(thirds.v, 1, '0,99999 rounds to 1');
  // 0,00015 × 10 000 is 1,4999… in binary; the written half still goes up.
  const halfUp = { vm: 'r', v: 0, bv: [line({ v: '0,00015' })] };
  recalc(halfUp);
  assert.equal(halfUp.v, 0.0002);
  assert.equal(bvSum({}), 0);
  const direct = { v: 7, bv: [line({ n: '3' })] };
  recalc(direct);
  assert.equal(direct.v, 7, 'direct input is never overwritten');
  const chosenDirect = { vm: 'd', v: 7, bv: [line({ n: '3' })] };
  recalc(chosenDirect);
  assert.equal(chosenDirect.v, 7);
});

test('switching modes keeps the volume and the lines', () => {
  const row = { v: 12.5, vs: '' };
  assert.equal(toDetail(row), true);
  assert.equal(row.vm, 'r');
  assert.deepEqual(row.bv.map((l) => [l.d, l.v]), [['Volume awal', '12,5']]);
  assert.equal(row.v, 12.5);
  assert.equal(toDetail(row), false, 'already in detail mode');

  const noted = { v: 3, vs: 'model 3D' };
  toDetail(noted);
  assert.equal(noted.bv[0].d, 'model 3D');

  const zero = { v: 0 };
  toDetail(zero);
  assert.deepEqual(zero.bv, [bvRow()]);
  assert.equal(zero.v, 0);

  setCell(row, 0, 'v', '');
  setCell(row, 0, 'n', '2');
  setCell(row, 0, 'p', '3');
  assert.equal(row.v, 6);
  toDirect(row);
  assert.equal(row.vm, 'd', 'the direct choice is kept while lines remain');
  assert.equal(row.v, 6);
  assert.equal(row.bv.length, 1);
  setDirect(row, '1.250');
  assert.equal(row.v, 1250);
  toDetail(row);
  assert.equal(row.v, 6, 'lines shown again and recomputed');
  assert.equal(row.bv.length, 1);

  const empty = { vm: 'r', v: 0, bv: [] };
  toDirect(empty);
  assert.equal('vm' in empty, false);
});

test('cell edits: subtract box, unknown fields, delete and the input form after leaving', () => {
  const row = { vm: 'r', v: 0, bv: [line({ n: '4' }), line({ n: '1' })] };
  setCell(row, 1, 'k', true);
  assert.equal(row.bv[1].k, 1);
  assert.equal(row.v, 3);
  setCell(row, 1, 'zz', 'x');
  setCell(row, 9, 'n', '1');
  assert.equal(row.v, 3);
  assert.equal(addLine(row), 2);
  delLine(row, 0);
  assert.equal(row.v, -1);
  for (const [typed, shown] of [['2.5', '2,5'], ['1.250', '1250'], ['0,123456', '0,1235'], ['  ', ''], ['x', '0']]) {
    assert.equal(cellOut(typed), shown, typed);
  }
});

test('pasted lines append after non-blank lines or replace them', () => {
  const row = { v: 2, bv: [line({ n: '2' }), bvRow()] };
  addPasted(row, [{ d: '  Kolom K1 ', v: 3.24 }, { d: '', v: 1.5 }], false);
  assert.equal(row.vm, 'r');
  assert.deepEqual(row.bv.map((l) => [l.d, l.v, l.n]), [['', '', '2'], ['Kolom K1', '3,24', ''], ['', '1,5', '']]);
  assert.equal(row.v, 6.74);
  addPasted(row, [{ d: 'Balok', v: 1 }], true);
  assert.equal(row.bv.length, 1);
  assert.equal(row.v, 1);
});

test('an example line drops blank lines and counts its values', () => {
  const row = { v: 0, bv: [bvRow()] };
  addExample(row, { d: 'Galian pondasi keliling', n: '1', p: '48', l: '0,7', t: '0,8' });
  assert.equal(row.bv.length, 1);
  assert.equal(row.bv[0].d, 'Galian pondasi keliling (contoh, ganti dengan ukuran Anda)');
  assert.equal(row.v, 26.88);
});

test('source note and unit hints', () => {
  const row = { v: 1 };
  setNote(row, 'schedule kolom');
  assert.equal(row.vs, 'schedule kolom');
  setNote(row, '  ');
  assert.equal('vs' in row, false);
  const hints = [['m3', 'Untuk m3'], ['M2', 'Untuk m2'], ["m'", "Untuk m'"], ['m', "Untuk m'"], ['kg', 'Untuk satuan buah'], ['', 'Untuk satuan buah']];
  for (const [u, start] of hints) assert.ok(unitHint(u).startsWith(start), u);
});
