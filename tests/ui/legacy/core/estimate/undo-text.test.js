import { test } from 'node:test';
import assert from 'node:assert/strict';
import { changeText, rowLabel } from '../../../../../ui/legacy/core/estimate/undo-text.js';
import { parts } from '../../../../../ui/legacy/core/estimate/exchange.js';
import { loaded, price } from '../mini-db.js';

function project() {
  const ctx = loaded();
  price(ctx, { 'L.01': 100000 });
  ctx.rec.bag = [{ id: 'b1', n: 'Pekerjaan Persiapan' }, { id: 'b2', n: 'Pekerjaan Tanah' }];
  ctx.rec.rab = [
    { id: 'r1', a: '1.1.1.1', v: 120, b: 'b1' },
    { id: 'r2', a: '1.1.1.1', v: 2.5, b: 'b1', u: 'Pos jaga' },
    { id: 'r3', a: '1.1.1.1', v: 4, b: 'b2', u: 'x'.repeat(80) },
  ];
  ctx.rec.set = { proyek: 'Gudang', oh: 10, ppn: 11 };
  return ctx;
}

test('a row is called by its own description, else by its analysis, cut to 60 characters', () => {
  const ctx = project();
  assert.equal(rowLabel(ctx, ctx.rec.rab[0]), '“Pembersihan 1 m2 lapangan”');
  assert.equal(rowLabel(ctx, ctx.rec.rab[1]), '“Pos jaga”');
  assert.equal(rowLabel(ctx, ctx.rec.rab[2]), `“${'x'.repeat(57)}…”`);
  assert.equal(rowLabel(ctx, { a: 'X.TIDAK.ADA' }), '“X.TIDAK.ADA”');
});

test('the step between two states is named by what differs', () => {
  const cases = [
    ['a volume', (c) => { c.rec.rab[1].v = 3; }, 'volume item “Pos jaga”'],
    ['the analysis of a row', (c) => { c.rec.rab[0].a = '2.2.1.2'; }, 'analisa item “Pembuatan 1 m3 beton mutu K-250 untuk kolom”'],
    ['a description', (c) => { c.rec.rab[1].u = 'Pos ronda'; }, 'uraian item “Pos ronda”'],
    ['a row moved to another section', (c) => { c.rec.rab[1].b = 'b2'; }, 'pindah item “Pos jaga”'],
    ['one row deleted', (c) => { c.rec.rab.splice(1, 1); }, 'hapus item “Pos jaga”'],
    ['two rows deleted', (c) => { c.rec.rab.splice(0, 2); }, 'hapus 2 item'],
    ['one row added', (c) => { c.rec.rab.push({ id: 'r9', a: '1.1.1.1', v: 1, b: 'b2', u: 'Pagar' }); }, 'tambah item “Pagar”'],
    ['several rows changed', (c) => { c.rec.rab[0].v = 1; c.rec.rab[1].v = 1; }, 'ubah 2 item'],
    ['rows reordered', (c) => { c.rec.rab.reverse(); }, 'urutan item'],
    ['a section renamed', (c) => { c.rec.bag[1].n = 'Galian'; }, 'bagian “Galian”'],
    ['a section added', (c) => { c.rec.bag.push({ id: 'b3', n: 'Atap' }); }, 'tambah bagian “Atap”'],
    ['a basic price', (c) => { price(c, { 'L.01': 125000 }); }, 'harga dasar “Pekerja”'],
    ['a setting with a name', (c) => { c.rec.set.ppn = 12; }, '“PPN (%)”'],
    ['a setting without one', (c) => { c.rec.set.oh = 12; }, 'pengaturan proyek'],
    ['two settings', (c) => { c.rec.set.ppn = 12; c.rec.set.proyek = 'Gedung'; }, 'pengaturan proyek'],
    ['two parts at once', (c) => { c.rec.set.ppn = 12; c.rec.rab[0].v = 1; }, 'perubahan terakhir'],
    ['nothing', () => {}, 'perubahan terakhir'],
  ];
  for (const [what, change, text] of cases) {
    const ctx = project();
    const was = parts(ctx);
    change(ctx);
    assert.equal(changeText(ctx, was, parts(ctx), { ppn: 'PPN (%)', proyek: 'Nama proyek' }), text, what);
  }
});
