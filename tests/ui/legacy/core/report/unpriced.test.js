import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loaded, price } from '../mini-db.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { unpriced, unpricedNote } from '../../../../../ui/legacy/core/report/unpriced.js';

// Four items: a fully priced analysis (3.2.1.1, labour only), one with an unpriced material
// (3.2.1.2 needs M.0004), the same analysis again, and a row whose analysis does not exist.
function project(prices) {
  const ctx = loaded({
    set: { oh: 10, ppn: 11 },
    hsd: [],
    bag: [{ id: 'b', n: 'Struktur' }],
    rab: [
      { id: 'r1', a: '3.2.1.1', v: 2, b: 'b' },
      { id: 'r2', a: '3.2.1.2', v: 3, b: 'b' },
      { id: 'r3', a: '3.2.1.2', v: 1, b: 'b' },
    ],
  });
  // a code the database lost after the row was made (loading would drop it)
  ctx.rec.rab.push({ id: 'r4', a: '9.9.9', v: 1, b: 'b' });
  price(ctx, prices);
  ctx.HM = null;
  return ctx;
}

test('unpriced codes, the items they touch and items without an analysis; the printed note', () => {
  const cases = [
    // prices, codes, rows, note
    [{ 'L.01': 1000, 'L.02': 2000, 'M.0001': 50 }, ['M.0004'], [1, 2, 3],
      'Belum final: 1 komponen terpakai belum berharga dan 1 item tanpa analisa, sehingga 3 item bertanda “harga belum lengkap” dan jumlah di atas belum lengkap.'],
    [{ 'L.01': 1000, 'L.02': 2000, 'M.0001': 50, 'M.0004': 7 }, [], [3],
      'Belum final: 1 item tanpa analisa, sehingga 1 item bertanda “harga belum lengkap” dan jumlah di atas belum lengkap.'],
    [{}, ['L.01', 'L.02', 'M.0004', 'M.0001'], [0, 1, 2, 3], null],
  ];
  for (const [prices, codes, rows, note] of cases) {
    const ctx = project(prices);
    const u = unpriced(ctx, calc(ctx));
    assert.deepEqual(u.codes, codes);
    assert.deepEqual([...u.rows].sort(), rows);
    if (note) assert.equal(unpricedNote(u), note);
  }
  const done = project({ 'L.01': 1000 });
  done.rec.rab = done.rec.rab.slice(0, 1);
  assert.equal(unpricedNote(unpriced(done, calc(done))), '');
});
