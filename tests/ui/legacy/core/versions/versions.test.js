import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  hashStr, limitOf, kindName, toPrune, makeVersion, sizeText, versionId,
} from '../../../../../ui/legacy/core/versions/versions.js';
import { metaOf } from '../../../../../ui/legacy/core/versions/meta.js';
import { parts } from '../../../../../ui/legacy/core/estimate/exchange.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { freshRecord } from '../../../../../ui/legacy/core/estimate/record.js';
import { loaded, price } from '../mini-db.js';

test('hashStr is 32-bit FNV-1a over UTF-16 code units, unsigned, in base 36', () => {
  assert.equal(hashStr('abc'), '7aigaz');
  assert.equal(hashStr(''), (2166136261).toString(36));
  // the multiplication stays in 32 bits: a long text still gives at most 7 base-36 digits
  assert.match(hashStr('Rp 1.250.000 '.repeat(500)), /^[0-9a-z]{1,7}$/);
  // code units, not bytes: a character above 0xff is one unit, not its UTF-8 bytes
  assert.notEqual(hashStr('\u0101'), hashStr('\u00c4\u0081'));
});

test('kinds: limits and display names, 20 for a kind without its own', () => {
  assert.deepEqual(['auto', 'manual', 'pre', 'reset', 'impor', 'bim', 'hapus', 'lain'].map(limitOf), [25, 30, 10, 5, 10, 20, 20, 20]);
  assert.deepEqual(['auto', 'manual', 'pre', 'reset', 'impor', 'bim'].map(kindName),
    ['Otomatis', 'Disimpan manual', 'Sebelum pemulihan', 'Sebelum dikosongkan', 'Sebelum impor', 'bim']);
  assert.equal(kindName('toString'), 'toString');
});

test('pruning drops the oldest of one kind and project beyond the limit; the waste bin over every project', () => {
  const v = (id, kind, pid, t) => ({ id, kind, pid, t });
  const list = [];
  for (let i = 0; i < 7; i++) list.push(v(`r${i}`, 'reset', 'p1', 100 + i));
  list.push(v('x', 'reset', 'p2', 1), v('m', 'manual', 'p1', 2));
  assert.deepEqual(toPrune(list, 'reset', 'p1'), ['r1', 'r0']);
  assert.deepEqual(toPrune(list, 'manual', 'p1'), []);
  const bin = [];
  for (let i = 0; i < 22; i++) bin.push(v(`h${i}`, 'hapus', `p${i}`, i));
  assert.deepEqual(toPrune(bin, 'hapus', 'p0'), ['h1', 'h0']);
});

test('a version record: id, name, counts, size and hash of the data text', () => {
  const data = { main: { set: { proyek: '' } }, rab: { r: [{ a: 'x' }, { a: 'y' }] } };
  const text = JSON.stringify(data);
  const r = makeVersion({ kind: 'manual', label: 'Sebelum revisi harga', data, pid: 'p1', now: 1765700000000, random: () => 0.5, meta: () => 1234 });
  assert.deepEqual({ ...r, data: undefined }, {
    id: 'v' + (1765700000000).toString(36) + 'iiii',
    pid: 'p1', t: 1765700000000, kind: 'manual', label: 'Sebelum revisi harga', n: '(tanpa nama)',
    tot: 1234, ni: 2, size: text.length, h: hashStr(text), data: undefined,
  });
  assert.match(versionId(Date.now()), /^v[0-9a-z]{8}[0-9a-z]{4}$/);
  assert.deepEqual([999, 1000, 999999, 1000000, 1500000].map(sizeText), ['1 KB', '1 KB', '1000 KB', '1000 KB', '1,5 MB']);
});

test('metaOf gives the total of stored data without opening it, equal to the estimate', () => {
  const ctx = loaded(freshRecord());
  price(ctx, { 'L.01': 120000, 'L.02': 150000, 'L.04': 200000, 'M.0001': 1650.5 });
  ctx.rec.set.rhs = 100;
  ctx.rec.set.oh = '12,5';
  ctx.rec.hsd.push({ k: 'Kost-1', n: 'Kayu', s: 'm3', h: 6500000, t: 'B' });
  ctx.rec.ahsp.push({ k: 'AM.001', n: 'Kusen', s: 'm3', u: 1, c: [{ k: 'Kost-1', q: 1.2 }, { k: 'L.02', q: 3 }] });
  // an own analysis in place of a database code wins over the database's
  ctx.rec.ahsp.push({ k: '1.1.1.1', n: 'Pembersihan (sendiri)', s: 'm2', u: 1, c: [{ k: 'L.01', q: 0.1 }] });
  ctx.rec.rab = [
    { id: 'r1', a: '1.1.1.1', v: 100, b: 'b1' },
    { id: 'r2', a: '2.2.1.1', v: 2.5, b: 'b1' },
    { id: 'r3', a: 'AM.001', v: 0.8, b: 'b1' },
    { id: 'r4', a: 'tidak.ada', v: 9, b: 'b1' },
  ];
  const data = parts(ctx);
  const want = calc(loaded(ctx.rec)).total;
  assert.ok(want > 0);
  assert.ok(Math.abs(metaOf(ctx.db, data) - want) < 1e-6, `${metaOf(ctx.db, data)} vs ${want}`);
  // defaults: overhead 10 and VAT 11 when the settings lack them
  delete data.main.set.oh;
  delete data.main.set.ppn;
  delete data.main.set.rhs;
  data.rab.r = [{ a: 'AM.001', v: 1 }];
  assert.ok(Math.abs(metaOf(ctx.db, data) - (1.2 * 6500000 + 3 * 150000) * 1.1 * 1.11) < 1e-6);
  for (const bad of [null, { rab: { r: 5 } }, { hsd: { p: { 'L.01': 1000 }, c: 5 }, rab: { r: [{ a: '1.1.1.1', v: 1 }] } }]) assert.equal(metaOf(ctx.db, bad), 0);
});
