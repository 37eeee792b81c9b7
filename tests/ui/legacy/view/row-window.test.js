import { test } from 'node:test';
import assert from 'node:assert/strict';
import { offsets, span, parts, keptRows, step } from '../../../../ui/legacy/view/row-window.js';

// Five rows: 10, 20, 30, 40, 50 px high; tops 0, 10, 30, 60, 100; 150 in all.
const offs = offsets(5, (i) => (i + 1) * 10);

test('span gives the rows that meet a band, never an empty window while rows exist', () => {
  const cases = [
    // [top, bottom, start, end, why]
    [0, 10, 0, 1, 'exactly the first row'],
    [5, 35, 0, 3, 'a band cutting rows at both ends takes them whole'],
    [10, 30, 1, 2, 'row edges are not shared: the band ends where row 2 starts'],
    [-500, -100, 0, 1, 'a band above the table gives the first row'],
    [400, 900, 4, 5, 'a band below the table gives the last row'],
    [-100, 1000, 0, 5, 'a band larger than the table gives every row'],
  ];
  for (const [top, bottom, start, end, why] of cases) {
    assert.deepEqual(span(offs, top, bottom), { start, end }, why);
  }
  assert.deepEqual(span(offsets(0, () => 10), 0, 100), { start: 0, end: 0 });
});

test('parts: the gaps stand in for exactly the rows left out, kept rows are drawn in order', () => {
  const total = (ps) => ps.reduce((s, x) => s + ('gap' in x ? x.gap : offs[x.i + 1] - offs[x.i]), 0);
  const window = parts(offs, 2, 4);
  assert.deepEqual(window, [{ gap: 30 }, { i: 2 }, { i: 3 }, { gap: 50 }]);
  // A focused row far below the window is kept, with a gap on each side of it.
  const kept = parts(offs, 0, 2, [4]);
  assert.deepEqual(kept, [{ i: 0 }, { i: 1 }, { gap: 70 }, { i: 4 }]);
  // A kept row inside the window or outside the list changes nothing.
  assert.deepEqual(parts(offs, 2, 4, [3, 9, -1]), window);
  for (const ps of [window, kept, parts(offs, 0, 5)]) assert.equal(total(ps), 150);
});

test('keptRows keeps rows with every word of the filter, and the structure rows of their groups', () => {
  const rows = [
    { key: 's:a', grp: 'a' },
    { key: 'r1', grp: 'a', text: '1 Galian tanah pondasi 2.2.1' },
    { key: 'r2', grp: 'a', text: '2 Urugan pasir bawah pondasi 2.3.1' },
    { key: 't:a', grp: 'a' },
    { key: 's:b', grp: 'b' },
    { key: 'r3', grp: 'b', text: '1 Pasangan bata merah 3.6.1.3' },
    { key: 't:b', grp: 'b' },
    { key: 'free' },
  ];
  const keys = (q) => keptRows(rows, q).map((i) => rows[i].key);
  assert.deepEqual(keys(''), rows.map((r) => r.key));
  assert.deepEqual(keys('   '), rows.map((r) => r.key));
  assert.deepEqual(keys('PONDASI'), ['s:a', 'r1', 'r2', 't:a']);
  assert.deepEqual(keys('pondasi pasir'), ['s:a', 'r2', 't:a'], 'every word must match, in any order');
  assert.deepEqual(keys('3.6.1.3'), ['s:b', 'r3', 't:b']);
  assert.deepEqual(keys('kayu'), []);
});

test('step finds the nearest row with the cell in either direction, or -1 at the ends', () => {
  const has = (i) => [1, 2, 5].includes(i);
  assert.equal(step(7, 2, 1, has), 5);
  assert.equal(step(7, 5, -1, has), 2);
  assert.equal(step(7, 1, -1, has), -1);
  assert.equal(step(7, 5, 1, has), -1);
});
