import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  BAGS, normBag, sortRab, sgJoin, sgOf, newBag, lastBag, freeBagNames, addRow, moveRow, moveRowTo,
  delRow, moveBag, delBag, renameBag, setDesc, setVol, setDur, bagId, shortName, copyRows, pasteRows,
} from '../../../../../ui/legacy/core/estimate/sheet.js';

// A small sheet: sections A (empty), B, C; rows named after their place.
function sheet() {
  return {
    bag: [{ id: 'A', n: 'Alpha' }, { id: 'B', n: 'Beta' }, { id: 'C', n: 'Gamma' }],
    rab: [
      { id: 'b1', b: 'B' }, { id: 'b2', b: 'B' }, { id: 'b3', b: 'B' },
      { id: 'c1', b: 'C' }, { id: 'c2', b: 'C' },
    ],
  };
}
const ids = (rec) => rec.rab.map((r) => r.id).join(' ');

test('sortRab orders by section position, stable inside a section, unknown sections last', () => {
  const rec = {
    bag: [{ id: 'X', n: 'x' }, { id: 'Y', n: 'y' }],
    rab: [{ id: 'y1', b: 'Y' }, { id: 'q1', b: 'Q' }, { id: 'x1', b: 'X' }, { id: 'y2', b: 'Y' }, { id: 'x2', b: 'X' }],
  };
  sortRab(rec);
  assert.equal(ids(rec), 'x1 x2 y1 y2 q1');
});

test('normBag places rows by legacy name, division or "Pekerjaan Lain-lain"', () => {
  const divs = { '2.1': 'Divisi 2 Pekerjaan Struktur' };
  const rec = {
    bag: [{ id: 'K', n: 'Pekerjaan Tanah' }],
    rab: [
      { id: 'r1', b: 'K', g: 'stale' },                 // known section: only loses g
      { id: 'r2', g: ' Pekerjaan Atap ' },              // legacy name, trimmed
      { id: 'r3', g: 'Pekerjaan Tanah' },               // joins the existing section
      { id: 'r4', a: '2.1' },                           // by division
      { id: 'r5', a: '9.9', b: 'gone' },                // unknown section, no division
      { id: 'r6', g: 'Pekerjaan Atap' },                // same name: same new section
    ],
  };
  normBag(rec, (code) => divs[code]);
  assert.deepEqual(rec.bag.map((b) => b.n), ['Pekerjaan Tanah', 'Pekerjaan Atap', 'Divisi 2 Pekerjaan Struktur', 'Pekerjaan Lain-lain']);
  assert.equal(ids(rec), 'r1 r3 r2 r6 r4 r5');
  const byId = Object.fromEntries(rec.rab.map((r) => [r.id, r]));
  assert.equal(byId.r3.b, 'K');
  assert.equal(byId.r2.b, byId.r6.b);
  assert.ok(rec.rab.every((r) => !('g' in r)));
  assert.ok(rec.rab.every((r) => rec.bag.some((b) => b.id === r.b)));
});

test('normBag uses the last section of a shared name and creates the first section when none exist', () => {
  const rec = { bag: [{ id: 'a', n: 'Dup' }, { id: 'b', n: 'Dup' }], rab: [{ id: 'r', g: 'Dup' }] };
  normBag(rec);
  assert.equal(rec.rab[0].b, 'b');
  const empty = { rab: [] };
  normBag(empty);
  assert.deepEqual(empty.bag.map((b) => b.n), ['Pekerjaan Persiapan']);
});

test('section ids are unique even within the same millisecond', () => {
  const rec = { bag: [], rab: [] };
  const a = newBag(rec, 'A', 1000);
  const b = newBag(rec, 'B', 1000);
  assert.notEqual(a, b);
  assert.match(bagId(1000), /^b/);
  assert.equal(lastBag(rec), b);
});

test('freeBagNames offers the standard names not in use, in order', () => {
  const rec = { bag: [{ id: 'x', n: 'Pekerjaan Tanah' }, { id: 'y', n: 'Pekerjaan Persiapan' }] };
  const free = freeBagNames(rec);
  assert.equal(free.length, BAGS.length - 2);
  assert.equal(free[0], 'Pekerjaan Pondasi');
});

test('sgJoin writes a heading where the sub-heading starts or changes within a section', () => {
  const rows = [
    { id: 1, b: 'B', sg: 'Lantai 1' },
    { id: 2, b: 'B', sg: 'Lantai 1' },
    { id: 3, b: 'B' },
    { id: 4, b: 'B', sg: 'Lantai 1' },
    { id: 5, b: 'C', sg: 'Lantai 1' },
    { id: 6, b: 'C', sg: 'Lantai 2' },
  ].map((r) => ({ r }));
  const out = sgJoin(rows, (x) => `${x.r.id};`, (sg) => `[${sg}]`);
  assert.equal(out, '[Lantai 1]1;2;3;[Lantai 1]4;[Lantai 1]5;[Lantai 2]6;');
  assert.equal(sgOf({ sg: 'x' }), 'x');
  assert.equal(sgOf({ r: {} }), '');
});

test('row moves stay inside the section; moving to another section puts the row last there', () => {
  const cases = [
    ['b1 up does nothing', (r) => moveRow(r, 0, -1), 'b1 b2 b3 c1 c2', false],
    ['b3 down does not cross into C', (r) => moveRow(r, 2, 1), 'b1 b2 b3 c1 c2', false],
    ['c1 up does not cross into B', (r) => moveRow(r, 3, -1), 'b1 b2 b3 c1 c2', false],
    ['b2 up', (r) => moveRow(r, 1, -1), 'b2 b1 b3 c1 c2', true],
    ['c1 down', (r) => moveRow(r, 3, 1), 'b1 b2 b3 c2 c1', true],
  ];
  for (const [name, op, want, moved] of cases) {
    const rec = sheet();
    assert.equal(op(rec), moved, name);
    assert.equal(ids(rec), want, name);
  }
  const rec = sheet();
  moveRowTo(rec, 3, 'B');
  assert.equal(ids(rec), 'b1 b2 b3 c1 c2');
  assert.equal(rec.rab[3].b, 'B');
  assert.equal(moveRow(rec, 3, -1), true, 'c1 now moves within B');
  assert.equal(ids(rec), 'b1 b2 c1 b3 c2');
  const rec2 = sheet();
  moveRowTo(rec2, 0, 'C');
  assert.equal(ids(rec2), 'b2 b3 c1 c2 b1');
  moveRowTo(rec2, 1, 'A');
  assert.equal(ids(rec2), 'b3 b2 c1 c2 b1');
});

test('addRow appends to its section, not to the end of the sheet', () => {
  const rec = sheet();
  addRow(rec, { id: 'n', a: '1.1', b: 'B', v: 1 });
  assert.equal(ids(rec), 'b1 b2 b3 n c1 c2');
  delRow(rec, 3);
  assert.equal(ids(rec), 'b1 b2 b3 c1 c2');
});

test('section moves keep rows with their section; deleting the last section leaves "Pekerjaan Persiapan"', () => {
  const rec = sheet();
  assert.equal(moveBag(rec, 0, -1), false);
  assert.equal(moveBag(rec, 2, 1), false);
  assert.equal(moveBag(rec, 2, -1), true);
  assert.deepEqual(rec.bag.map((b) => b.id), ['A', 'C', 'B']);
  assert.equal(ids(rec), 'c1 c2 b1 b2 b3');
  delBag(rec, 1);
  assert.equal(ids(rec), 'b1 b2 b3');
  delBag(rec, 1);
  delBag(rec, 0);
  assert.equal(rec.rab.length, 0);
  assert.deepEqual(rec.bag.map((b) => b.n), ['Pekerjaan Persiapan']);
});

test('renameBag stores the trimmed name and refuses an empty one', () => {
  const rec = sheet();
  assert.equal(renameBag(rec, 1, '  Pekerjaan Atap '), true);
  assert.equal(rec.bag[1].n, 'Pekerjaan Atap');
  assert.equal(renameBag(rec, 1, '   '), false);
  assert.equal(rec.bag[1].n, 'Pekerjaan Atap');
});

test('row field edits: description, volume and duration', () => {
  const descs = [
    ['Galian\ntanah', 'Galian tanah'],
    ['Galian  \r\n  tanah', 'Galian tanah'],
    ['a\n\nb', 'a b'],
    ['  \n ', undefined],
    ['', undefined],
  ];
  for (const [typed, want] of descs) {
    const row = { u: 'old' };
    setDesc(row, typed);
    assert.equal(row.u, want, JSON.stringify(typed));
  }
  const vols = [['2,5', 2.5], ['1.250', 1250], ['abc', 0], ['1.250,5', 1250.5]];
  for (const [typed, want] of vols) {
    const row = { v: 9 };
    setVol(row, typed);
    assert.equal(row.v, want, typed);
  }
  const detail = { v: 7, vm: 'r' };
  setVol(detail, '3');
  assert.equal(detail.v, 7);
  const row = { n: 3 };
  setDur(row, '4,6');
  assert.deepEqual(row, { d: 5 });
  setDur(row, 'x');
  assert.deepEqual(row, {});
  const keep = { n: 3, d: 2 };
  setDur(keep, '0');
  assert.deepEqual(keep, { n: 3 });
});

test('shortName drops the verb and unit that open an analysis title', () => {
  const cases = [
    ['Pemasangan 1 m2 Dinding Bata Merah Tebal 1 Batu', 'Dinding Bata Merah Tebal 1 Batu'],
    ['Pembuatan 1 m3 beton mutu fc 20 MPa', 'Beton mutu fc 20 MPa'],
    ["Pemasangan 1 m' lisplank GRC", 'Lisplank GRC'],
    ['Pemasangan 1 buah kloset duduk', 'Kloset duduk'],
    ['Galian tanah biasa sedalam 1 m', 'Galian tanah biasa sedalam 1 m'],
    ['Pemasangan 10 m2 keramik', 'Pemasangan 10 m2 keramik'],
    ['', ''],
  ];
  for (const [title, want] of cases) assert.equal(shortName(title), want, title);
});

test('pasted rows land after the target row in its section, with new ids and no link keys', () => {
  const rec = sheet();
  rec.rab[0] = { id: 'b1', b: 'B', a: '3.6.1.3', v: 2, bv: [{ d: 'K1', p: '2' }], ifk: 'bim:1' };
  const clip = copyRows([rec.rab[0], rec.rab[4]]);
  let n = 0;
  const rows = pasteRows(rec, clip, 3, 'A', () => `n${++n}`);
  assert.equal(ids(rec), 'b1 b2 b3 c1 n1 n2 c2');
  assert.deepEqual(rows.map((r) => r.b), ['C', 'C']);
  assert.equal(rows[0].ifk, undefined);
  assert.deepEqual(rows[0].bv, [{ d: 'K1', p: '2' }]);
  rows[0].bv[0].d = 'changed';
  assert.equal(rec.rab[0].bv[0].d, 'K1', 'copies share nothing with the original');
  // Into an empty section: at its end, in section order.
  pasteRows(rec, clip.slice(0, 1), -1, 'A', () => 'a1');
  assert.equal(ids(rec), 'a1 b1 b2 b3 c1 n1 n2 c2');
});
