import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project } from '../plan/fixture.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import {
  MAXREV, FULL_MSG, revAdd, revNext, revDel, revKontrak, revById, revTot, revNm, revCmp, cmpRemark, grpRows, ccoData, lineOf,
} from '../../../../../ui/legacy/core/contract/revisions.js';

const save = (ctx, note = '', now = 1000) => revAdd(ctx, calc(ctx), note, now);
const names = (ctx) => ctx.rec.revs.map((r) => r.n);

test('revision numbers: next above the highest, freed only from the top, the 13th refused', () => {
  const cases = [
    [[], 0],
    [['Rev.0', 'Rev.1'], 2],
    [['Rev.0'], 1],
    [['Rev.1'], 2],
    [['Kontrak', 'Rev.3 addendum 12'], 4],
    [['tanpa angka'], 0],
  ];
  for (const [ns, k] of cases) assert.equal(revNext(ns.map((n) => ({ n }))), k, ns.join(','));

  const ctx = project([['Tanah', [['Galian', 'P1', 10]]]]);
  save(ctx);
  save(ctx);
  assert.deepEqual(names(ctx), ['Rev.0', 'Rev.1']);
  revDel(ctx, ctx.rec.revs[1].id);
  save(ctx);
  assert.deepEqual(names(ctx), ['Rev.0', 'Rev.1']);
  revDel(ctx, ctx.rec.revs[0].id);
  save(ctx);
  assert.deepEqual(names(ctx), ['Rev.1', 'Rev.2']);

  while (ctx.rec.revs.length < MAXREV) save(ctx);
  const before = JSON.stringify(ctx.rec.revs);
  assert.deepEqual(save(ctx), { err: FULL_MSG });
  assert.equal(FULL_MSG, 'Maksimal 12 revisi per proyek. Hapus revisi lama dulu.');
  assert.equal(JSON.stringify(ctx.rec.revs), before);
});

test('two saves in the same millisecond get different ids; a revision stays frozen when the RAB changes', () => {
  const ctx = project([['Tanah', [['Galian', 'P1', 10]]]]);
  const a = save(ctx, ' RAB awal ', 5).rev;
  const b = save(ctx, '', 5).rev;
  assert.notEqual(a.id, b.id);
  assert.match(a.id, /^v[0-9a-z]+$/);
  assert.equal(revNm(a), 'Rev.0 – RAB awal');
  assert.equal(revNm(b), 'Rev.1');
  ctx.rec.rab[0].v = 99;
  assert.equal(a.d[0].v, 10);
  assert.equal(revNm(revById(ctx, 'cur', calc(ctx))), 'RAB saat ini');
  assert.equal(revById(ctx, 'gone', calc(ctx)), null);
});

test('revision totals equal the estimate they froze, with the VAT rate saved with them', () => {
  const ctx = project([['Tanah', [['Galian', 'P1', 10.33333], ['Bata', 'BATA', 7.5]]]]);
  ctx.rec.set.ppn = 11;
  ctx.rec.set.oh = 10;
  buildHM(ctx);
  const est = calc(ctx);
  const { rev } = revAdd(ctx, est, '');
  assert.deepEqual(revTot(rev), { sub: est.sub, ppn: est.ppn, total: est.total });
  ctx.rec.set.ppn = 12;
  assert.equal(revTot(rev).ppn, est.ppn);
});

test('deleting a revision clears the settings that pointed to it; the contract mark toggles', () => {
  const ctx = project([['Tanah', [['Galian', 'P1', 10]]]]);
  const a = save(ctx).rev;
  const b = save(ctx).rev;
  revKontrak(ctx, a.id);
  assert.equal(ctx.rec.set.krev, a.id);
  revKontrak(ctx, a.id);
  assert.equal(ctx.rec.set.krev, undefined);
  Object.assign(ctx.rec.set, { krev: a.id, rva: a.id, rvb: b.id });
  revDel(ctx, a.id);
  assert.deepEqual([ctx.rec.set.krev, ctx.rec.set.rva, ctx.rec.set.rvb], [undefined, undefined, b.id]);
});

const ent = (id, k, u, v, hs, g = 'I') => ({ id, k, u, s: 'm2', v, hs, g });

test('matching: by row id, else by code and description; deleted rows at the end; remarks', () => {
  const A = { d: [ent('r1', 'P1', 'Galian', 10, 100), ent('r2', 'P1', 'Urugan', 5, 100), ent('r3', 'BATA', 'Dinding', 3, 200, 'II'), ent('r4', 'P1', 'Bongkar', 1, 50)] };
  const B = { d: [
    ent('r1', 'P1', 'Galian lain', 12, 100.005),
    ent('n9', 'BATA', 'Dinding', 3, 200.02, 'II'), // deleted and added again: matched by code and text
    ent('r2', 'P1', 'Urugan', 6, 150),
    ent('n1', 'P1', 'Baru', 2, 100, 'II'),
  ] };
  const c = revCmp(A, B);
  assert.deepEqual(c.map((e) => [e.u, e.a?.id ?? null, e.b?.id ?? null, cmpRemark(e)]), [
    ['Galian lain', 'r1', 'r1', 'volume'],
    ['Dinding', 'r3', 'n9', 'harga'],
    ['Urugan', 'r2', 'r2', 'volume & harga'],
    ['Baru', null, 'n1', 'baru'],
    ['Bongkar', 'r4', null, 'dihapus'],
  ]);
  // a price change within a sen carries no remark
  assert.equal(cmpRemark({ a: ent('x', 'P1', 'a', 1, 100), b: ent('x', 'P1', 'a', 1, 100.005) }), '');
  const g = grpRows(c);
  assert.deepEqual(g.map((h) => [h.no, h.g, h.items.map((i) => i.no)]), [
    ['I', 'I', ['I.1']], ['II', 'II', ['II.1']], ['III', 'I', ['III.1']], ['IV', 'II', ['IV.1']], ['V', 'I', ['V.1']],
  ]);
});

test('change order: additions and reductions at contract prices, new work at the current price, deleted work reduced', () => {
  const ctx = project([['Tanah', [['Galian', 'P1', 10], ['Urugan', 'P1', 5], ['Bongkar', 'P1', 2]]]]);
  assert.equal(ccoData(ctx, calc(ctx)), null);
  const k = save(ctx).rev;
  revKontrak(ctx, k.id);
  const hk = k.d[0].hs;
  ctx.rec.rab[0].v = 12;
  ctx.rec.rab[1].v = 4;
  ctx.rec.rab.splice(2, 1);
  ctx.rec.rab.push({ id: 'new', b: 'b0', u: 'Dinding', a: 'BATA', v: 3 });
  ctx.rec.hsd.find((e) => e.k === 'L.01').h = 120000; // current prices rise
  buildHM(ctx);
  const est = calc(ctx);
  const c = ccoData(ctx, est);
  const hBata = est.rows[2].hs;
  assert.deepEqual(c.rows.map((r) => [r.e.u, r.vk, r.va, r.hs, r.nw, r.tb, r.kr]), [
    ['Galian', 10, 12, hk, false, lineOf(2, hk), 0],
    ['Urugan', 5, 4, hk, false, 0, lineOf(1, hk)],
    ['Dinding', 0, 3, hBata, true, lineOf(3, hBata), 0],
    ['Bongkar', 2, 0, hk, false, 0, lineOf(2, hk)],
  ]);
  assert.equal(c.kon, lineOf(17, hk));
  assert.equal(c.ak, c.kon + c.tb - c.kr);
  assert.equal(c.over, true);

  ctx.rec.set.krev = 'gone';
  assert.equal(ccoData(ctx, est), null);
});

test('the 10 % limit: exactly 10 % is within, anything above is over', () => {
  const ctx = project([['Tanah', [['Galian', 'P1', 10]]]]);
  revKontrak(ctx, save(ctx).rev.id);
  const over = (v) => {
    ctx.rec.rab[0].v = v;
    const c = ccoData(ctx, calc(ctx));
    return [c.tb / c.kon, c.over];
  };
  assert.deepEqual(over(11), [0.1, false]);
  assert.equal(over(11.0001)[1], true);
  assert.equal(over(9)[1], false);
});
