import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createCtx, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { terbilang } from '../../../../../ui/legacy/core/estimate/words.js';
import { ohP, hsPen, penCalc, penWarn, floorK, shareTxt } from '../../../../../ui/legacy/core/tender/offer.js';
import { tkdDef, tkdOf, tkdnCalc } from '../../../../../ui/legacy/core/tender/tkdn.js';
import { penSet, tkdSet, tkdReset } from '../../../../../ui/legacy/core/tender/fields.js';

// Two sections; one analysis of labour 0,5 × 100.000, cement 10 × 1.500 (no TKDN by default) and
// sand 0,05 × 300.000 (natural, 100 %), and equipment 0,1 × 50.000; a row without analysis.
function project(set = {}, vols = [10, 2.5]) {
  const rec = {
    set: { oh: 10, ppn: 11, rhs: 1000, ...set },
    hsd: [
      { k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 },
      { k: 'M.01', n: 'Semen Portland', s: 'kg', h: 1500 },
      { k: 'M.02', n: 'Pasir pasang', s: 'm3', h: 300000 },
      { k: 'E.01', n: 'Molen', s: 'jam', h: 50000 },
    ],
    ahsp: [{ k: 'A1', n: 'Pasangan', s: 'm2', c: [{ k: 'L.01', q: 0.5 }, { k: 'M.01', q: 10 }, { k: 'M.02', q: 0.05 }, { k: 'E.01', q: 0.1 }] }],
    bag: [{ id: 'b1', n: 'Persiapan' }, { id: 'b2', n: 'Dinding' }],
    rab: [{ id: 'r1', a: 'A1', v: vols[0], b: 'b1' }, { id: 'r2', a: 'A1', v: vols[1], b: 'b2' }, { id: 'r3', a: 'X.9', v: 1, b: 'b2' }],
  };
  const ctx = createCtx(null, rec);
  buildHM(ctx);
  return { ctx, est: calc(ctx) };
}

test('offer unit price: own overhead and adjustment on the basic prices, whole rupiah, no RAB rounding step', () => {
  // Σ coefficient × price = 50.000 + 15.000 + 15.000 + 5.000 = 85.000
  const cases = [
    [{}, 93500], [{ ohp: '' }, 93500], [{ ohp: 0 }, 85000], [{ ohp: 15 }, 97750], [{ ohp: 15, pf: -3 }, 94818], [{ ohp: 12.5, pf: 2.5 }, 98016],
  ];
  for (const [set, hs] of cases) {
    const { ctx } = project(set);
    assert.equal(hsPen(ctx, ctx.rec.ahsp[0]), hs, JSON.stringify(set));
  }
  assert.equal(ohP({ oh: 10 }), 10);
  assert.equal(ohP({ oh: 10, ohp: '0' }), 0);
});

test('the offer: sections, subtotal, tax, total, rounded down to thousands, in words; HPS by default the RAB total', () => {
  const { ctx, est } = project({ ohp: 15, pf: -3 });
  const pen = penCalc(ctx, est);
  assert.deepEqual(pen.gs.map((g) => [g.no, g.rows.map((r) => [r.hs, r.j]), g.sum]), [
    ['I', [[94818, 948180]], 948180],
    ['II', [[94818, 237045], [0, 0]], 237045],
  ]);
  assert.equal(pen.sub, 1185225);
  assert.equal(pen.ppn, 130375);
  assert.equal(pen.total, 1315600);
  assert.equal(pen.rd, 1315000);
  assert.equal(terbilang(pen.rd), 'Satu juta tiga ratus lima belas ribu rupiah');
  assert.equal(pen.hps, est.total);
  assert.equal(floorK(1234567.8), 1234000);
  assert.equal(floorK(1235000), 1235000);
});

test('the note against the HPS: above it, at it, under 80 % and without an HPS', () => {
  const note = (total, hps) => penWarn({ total, hps, ratio: hps ? total / hps : 0 });
  assert.deepEqual(note(1000000.6, 1000000), { t: 'Total penawaran melebihi HPS (100,00%). Penawaran yang melebihi HPS dinyatakan gugur.', warn: true });
  assert.deepEqual(note(1000000, 1000000), { t: 'Total penawaran 100,00% dari HPS (wajar: 80–100%). Jaminan pelaksanaan 5% dari nilai kontrak.', warn: false });
  assert.equal(note(1050000, 1000000).t, 'Total penawaran melebihi HPS (105,00%). Penawaran yang melebihi HPS dinyatakan gugur.');
  assert.equal(note(800000, 1000000).warn, false);
  assert.match(note(799999, 1000000).t, /^Total penawaran 80,00% dari HPS, di bawah 80%\. Pokja akan/);
  assert.match(note(0, 0).t, /^Total penawaran - dari HPS, di bawah 80%/);
  assert.equal(shareTxt({ total: 5, hps: 0 }), '-');
  const { ctx, est } = project({ hpsv: 1000000 });
  assert.equal(penCalc(ctx, est).hps, 1000000);
});

test('offer settings: Indonesian numbers, the HPS as rupiah, names as text, empty removes, other text refused', () => {
  const set = {};
  assert.equal(penSet(set, 'ohp', '12,5'), true);
  assert.equal(penSet(set, 'pf', '−3'), true);
  assert.equal(penSet(set, 'hpsv', '150.000'), true);
  assert.equal(penSet(set, 'pnm', '  PT <Karya> '), true);
  assert.deepEqual(set, { ohp: 12.5, pf: -3, hpsv: 150000, pnm: 'PT <Karya>' });
  assert.equal(penSet(set, 'hpsv', 'Rp 2.500.000'), true);
  assert.equal(set.hpsv, 2500000);
  assert.equal(penSet(set, 'ohp', 'abc'), false);
  assert.equal(penSet(set, 'ohp', ''), true);
  assert.equal(penSet(set, 'pnm', ''), true);
  assert.equal(penSet(set, 'tkdo', true), true);
  assert.deepEqual(set, { pf: -3, hpsv: 2500000, tkdo: 1 });
  assert.equal(penSet(set, 'oh', '5'), false);
});

test('TKDN defaults: labour and natural local materials 100 %, the rest none until entered', () => {
  const { ctx } = project();
  ctx.rec.hsd.push({ k: 'M.03', n: 'Batu bata merah', s: 'bh', h: 1 }, { k: 'M.04', n: 'Pasirbeton', s: 'm3', h: 1 }, { k: 'M.05', n: 'Kayu, kelas II', s: 'm3', h: 1 });
  buildHM(ctx);
  const cases = [['L.01', 100], ['M.02', 100], ['M.01', null], ['E.01', null], ['M.03', 100], ['M.04', null], ['M.05', 100]];
  for (const [k, p] of cases) assert.equal(tkdDef(ctx, k), p, k);
  ctx.rec.set.tkd = { 'M.02': 40, 'M.01': 0 };
  assert.equal(tkdOf(ctx, 'M.02'), 40);
  assert.equal(tkdOf(ctx, 'M.01'), 0);
});

test('TKDN of the estimate: kinds, goods and services, with and without the overhead, and BMP', () => {
  const { ctx, est } = project({}, [10, 0]);
  // Needs at volume 10: labour 5 OH = 500.000; cement 100 kg = 150.000; sand 0,5 m³ = 150.000; mixer 1 jam = 50.000.
  const t = tkdnCalc(ctx, est);
  assert.deepEqual(t.rows.map((r) => [r.k, r.c, r.p, r.d]), [['L.01', 500000, 100, 500000], ['M.01', 150000, null, 0], ['M.02', 150000, 100, 150000], ['E.01', 50000, null, 0]]);
  assert.equal(t.direct, 850000);
  assert.equal(t.goods, 50);
  assert.ok(Math.abs(t.serv - (500000 / 550000) * 100) < 1e-9);
  assert.ok(Math.abs(t.comb - (650000 / 850000) * 100) < 1e-9);
  assert.equal(t.miss, 2);
  assert.equal(t.plus, t.comb);

  ctx.rec.set.tkdo = 1;
  ctx.rec.set.bmp = 5;
  ctx.rec.set.tkd = { 'M.01': 60.5 };
  const o = tkdnCalc(ctx, est);
  assert.equal(o.ohc, 85000);
  assert.equal(o.total, 935000);
  assert.equal(o.dom, 500000 + 90750 + 150000 + 85000);
  assert.ok(o.comb > t.comb);
  assert.ok(Math.abs(o.plus - (o.comb + 5)) < 1e-9);
  assert.equal(o.miss, 1);
});

test('TKDN of an empty RAB is 0 everywhere, never a division by zero', () => {
  const { ctx, est } = project({}, [0, 0]);
  const t = tkdnCalc(ctx, est);
  assert.deepEqual([t.rows.length, t.comb, t.goods, t.serv, t.total], [0, 0, 0, 0, 0]);
});

test('TKDN entries are clamped to 0–100, emptied ones removed, and the reset removes all', () => {
  const set = {};
  const cases = [['150', 100], ['-5', 0], ['40,5', 40.5]];
  for (const [text, v] of cases) {
    assert.equal(tkdSet(set, 'M.01', text), true);
    assert.equal(set.tkd['M.01'], v, text);
  }
  assert.equal(tkdSet(set, 'M.01', 'banyak'), false);
  tkdSet(set, 'M.02', '10');
  tkdSet(set, 'M.01', '');
  assert.deepEqual(set.tkd, { 'M.02': 10 });
  tkdReset(set);
  assert.equal(set.tkd, undefined);
});
