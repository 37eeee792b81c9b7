import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loaded, price } from '../mini-db.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { hsdOf, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import {
  smkkDef, smkkSizes, smkkSync, smkkApply, smkkTot, smkkSet, smkkGroups, otherWork, SMG, CODE,
} from '../../../../../ui/legacy/core/safety/smkk.js';

const line = (rows, start) => rows.find((l) => l.u.startsWith(start));

test('sizes from the plan: months, persons from the weekly peak, weeks and storeys', () => {
  const cases = [
    [null, { M: 1, N: 4, W: 1, multi: false }],
    [{ kal: 0, peak: 0, W: 1, lt: 1 }, { M: 1, N: 4, W: 1, multi: false }],
    [{ kal: 61, peak: 11, W: 9, lt: 2 }, { M: 3, N: 9, W: 9, multi: true }],
    // 0.8 × 15 is 12 exactly, not 13.
    [{ kal: 90, peak: 15, W: 13, lt: 1 }, { M: 3, N: 12, W: 13, multi: false }],
  ];
  for (const [plan, want] of cases) assert.deepEqual(smkkSizes(plan), want);
});

test('default lines at location index 120, single storey', () => {
  const rows = smkkDef({ kal: 60, peak: 10, W: 9, lt: 1 }, 120, 100_000_000);
  assert.equal(rows.length, 25);
  assert.deepEqual(new Set(rows.map((l) => l.g)), new Set(SMG.map((_, g) => g)));
  assert.equal(line(rows, 'Penyusunan dokumen').h, 900000);
  const mask = line(rows, 'Masker debu');
  assert.equal(mask.h, 3600);
  assert.equal(mask.v, 8 * 2);
  assert.equal(line(rows, 'Pertemuan pagi').v, 9);
  assert.equal(line(rows, 'Sarung tangan').v, 8);
  assert.equal(line(rows, 'Kacamata').v, 3);
  // The storey lines stay with volume 0.
  for (const s of ['Jaring pengaman', 'Tali pengaman', 'Sabuk keselamatan']) assert.equal(line(rows, s).v, 0);
  // Social security: 0.21 % of the other work, not scaled by the index.
  assert.equal(line(rows, 'Kepesertaan BPJS').h, 210000);
  // A price of 12000 × 1.2 = 14400 rounds to the nearest hundred.
  assert.equal(line(rows, 'Sarung tangan').h, 14400);
  const multi = smkkDef({ kal: 60, peak: 10, W: 9, lt: 3 }, 100, 0);
  assert.equal(line(multi, 'Jaring pengaman').v, 40);
  assert.equal(line(multi, 'Sabuk keselamatan').v, 2);
  assert.equal(line(multi, 'Kepesertaan BPJS').h, 0);
});

function project() {
  const ctx = loaded({
    set: { oh: 10, ppn: 11, proyek: 'Gudang' },
    rab: [{ id: 'ra', a: '3.6.1.3', v: 10, b: 'b1', u: 'Dinding' }],
    bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
  }, undefined, { smkkSync });
  price(ctx, { 'L.01': 100000, 'L.02': 120000 });
  return ctx;
}

test('applying adds price, analysis and row; the price follows the lines; switching off removes all three', () => {
  const ctx = project();
  const before = JSON.stringify({ hsd: ctx.rec.hsd, ahsp: ctx.rec.ahsp.filter((a) => a.u) });
  const s = smkkSet(ctx.rec);
  s.rows = [{ g: 0, u: 'RKK', s: 'ls', v: 1, h: 11_000_000 }];
  s.on = true;
  smkkApply(ctx);
  // No preparation section: one is put on top.
  assert.equal(ctx.rec.bag[0].n, 'Pekerjaan Persiapan');
  const row = ctx.rec.rab[0];
  assert.deepEqual([row.a, row.v, row.u, row.b], [CODE, 1, 'Biaya penerapan SMKK', ctx.rec.bag[0].id]);
  assert.match(row.id, /^r[0-9a-z]{7}$/);
  assert.equal(hsdOf(ctx, CODE).h, 10_000_000);
  const est = calc(ctx);
  const x = est.rows.find((o) => o.r.a === CODE);
  assert.equal(x.j, 11_000_000);
  assert.equal(otherWork(est), est.rows.find((o) => o.r.id === 'ra').j);

  // The lines change: the next rebuild of the index (every redraw) brings the price along.
  s.rows[0].h = 22_000_000;
  buildHM(ctx);
  assert.equal(calc(ctx).rows.find((o) => o.r.a === CODE).j, 22_000_000);
  smkkApply(ctx);
  assert.equal(calc(ctx).rows.find((o) => o.r.a === CODE).j, 22_000_000);
  assert.equal(ctx.rec.rab.filter((r) => r.a === CODE).length, 1, 'applying again keeps one row');

  // With overhead on top the price is the total itself.
  s.bk = true;
  smkkSync(ctx);
  assert.equal(hsdOf(ctx, CODE).h, 22_000_000);

  s.on = false;
  smkkApply(ctx);
  assert.equal(ctx.rec.rab.some((r) => r.a === CODE), false);
  assert.equal(JSON.stringify({ hsd: ctx.rec.hsd, ahsp: ctx.rec.ahsp.filter((a) => a.u) }), before);
  assert.equal(smkkTot(ctx.rec), 22_000_000, 'the lines are kept for a later switch on');
});

test('the row goes into the first preparation section when there is one', () => {
  const ctx = project();
  ctx.rec.bag.push({ id: 'bp', n: 'Pekerjaan Pendahuluan' });
  smkkSet(ctx.rec).on = true;
  smkkApply(ctx);
  const row = ctx.rec.rab.find((r) => r.a === CODE);
  assert.equal(row.b, 'bp');
  assert.equal(ctx.rec.bag.length, 2);
  assert.equal(ctx.rec.rab[ctx.rec.rab.length - 1], row, 'rows follow the section order');
});

test('groups for the report keep every group with its own lines', () => {
  const rec = { set: { smkk: { rows: [{ g: 2, u: 'Helm', s: 'buah', v: '4', h: 75000 }, { g: 0, u: 'RKK', s: 'ls', v: 1, h: 750000 }] } } };
  const gs = smkkGroups(rec);
  assert.equal(gs.length, 9);
  assert.deepEqual(gs[2].lines.map((l) => [l.u, l.v]), [['Helm', 4]]);
  assert.equal(smkkTot(rec), 1_050_000);
});
