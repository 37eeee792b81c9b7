import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createCtx, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { BO, unz, curahOf, keramikDus, kayuDim, barDia, blockPc } from '../../../../../ui/legacy/core/buy/tables.js';
import { buyOpts, buyOf } from '../../../../../ui/legacy/core/buy/options.js';
import { bnorm, buyKey, buyRows } from '../../../../../ui/legacy/core/buy/lines.js';
import { nbOf, buyCalc, buyList, buyRekon } from '../../../../../ui/legacy/core/buy/count.js';
import { boSet, buyEdit, resetNote } from '../../../../../ui/legacy/core/buy/edits.js';
import { buyMem, nbTxt, ritTxt, rekonLines, rekonVerdict } from '../../../../../ui/legacy/core/buy/texts.js';

const bo0 = BO({});

// A project of one section and one analysis holding the given materials (code, name, unit,
// price, quantity per unit of work) at volume `v`; `buy` and `set` go into the record.
function project(mats, { v = 1, buy = {}, set = {} } = {}) {
  const rec = {
    set: { oh: 10, ppn: 11, ...set },
    hsd: [{ k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 }, ...mats.map(([k, n, s, h]) => ({ k, n, s, h }))],
    ahsp: [{ k: 'A1', n: 'Pekerjaan uji', s: 'm3', c: [{ k: 'L.01', q: 1 }, ...mats.map(([k, , , , q]) => ({ k, q }))] }],
    bag: [{ id: 'b1', n: 'Pekerjaan uji' }],
    rab: [{ id: 'r1', a: 'A1', v, b: 'b1' }],
    buy,
  };
  const ctx = createCtx(null, rec);
  buildHM(ctx);
  return { ctx, est: calc(ctx), list: buyList(ctx, calc(ctx)) };
}
const lineOf = (list, key) => list.lines.find((l) => l.key === key);

test('each option rule gives its options for the names and units it covers, then the AHSP unit', () => {
  const cases = [
    ['Semen Portland', 'kg', ['sakg', 'sak40', 'base']],
    ['Semen instan / mortar', 'kg', ['sak40', 'sak50', 'base']],
    ['Galian tanah biasa', 'm³', ['nob', 'base']],
    ['Pasir pasang', 'm3', ['m3', 'rit', 'base']],
    ['Kerikil / split', 'kg', ['m3', 'rit', 'kg', 'base']],
    ['Bata ringan tebal 7,5 cm', 'buah', ['m3', 'bh', 'base']],
    ['Besi beton ulir D13', 'kg', ['btg', 'kg', 'base']],
    ['Kawat beton', 'kg', ['rol25', 'kg', 'base']],
    ['Cat tembok interior', 'kg', ['catg', 'pail25', 'pail20', 'pail2.5', 'base']],
    ['Cat kayu', 'kg', ['klg1', 'klg5', 'base']],
    ['Keramik 40x40', 'm2', ['dus', 'm2', 'base']],
    ['Kayu kelas II balok 5/7', 'm3', ['btg', 'm3', 'base']],
    ['Pipa galvanis 1"', 'm', ['btg6', 'btg4', 'base']],
    ['Pipa PVC 3/4"', 'm', ['btgp', 'btg6', 'base']],
    ['Bata merah', 'buah', ['bh', 'rb', 'base']],
    ['Air', 'liter', ['m3', 'tgk', 'l', 'base']],
    ['Kabel NYM 3x2,5', 'm', ['rol50', 'rol100', 'base']],
    ['Conduit 20 mm', 'm', ['btg3', 'base']],
    ['Besi hollow 40.40', 'm', ['btg4', 'base']],
    ['Baja ringan C75', 'm', ['btg6', 'base']],
    ['Lem kayu', 'kg', ['base']],
    // A rule needs its unit too: cement in bags already, a steel strip, tiles for the skirting.
    ['Semen Portland', 'zak', ['base']],
    ['Besi strip 30x3', 'kg', ['base']],
    ['Keramik plint 10x40', 'buah', ['base']],
  ];
  for (const [n, s, codes] of cases) assert.deepEqual(buyOpts({ n, s }, bo0).map((o) => o.o), codes, n);
  assert.equal(buyOpts({ n: 'Lem kayu', s: '' }, bo0)[0].l, 'satuan AHSP');
});

test('option contents follow the settings and the sizes written in the name', () => {
  const first = (n, s, bo = bo0, ch = {}) => buyOpts({ n, s }, bo, ch)[0];
  assert.deepEqual(first('Semen Portland', 'kg', BO({ bo: { sak: 40 } })), { o: 'sakg', l: 'sak', z: 40, t: 'isi 40 kg · sesuai pengaturan' });
  assert.equal(first('Besi beton ulir D13', 'kg').t, 'Ø13 = 12,50 kg · panjang sesuai pengaturan');
  assert.ok(Math.abs(first('Besi beton ulir D13', 'kg').z - 12 * 0.0061654 * 169) < 1e-12);
  assert.equal(first('Besi beton polos', 'kg', bo0, { dm: 8 }).t, 'Ø8 = 4,74 kg · panjang sesuai pengaturan');
  assert.equal(first('Keramik 40x40', 'buah').t, 'isi 6 buah ≈ 0,96 m², ukuran 40x40 cm');
  assert.equal(first('Granit 60 x 60 cm', 'm2').z, 1.44);
  assert.equal(first('Kayu kaso 5/7', 'm3').t, 'panjang 4 m = 0,0140 m³ · sesuai pengaturan');
  assert.equal(first('Cat tembok', 'kg', BO({ bo: { cat: 25 } })).l, 'pail');
  assert.equal(first('Pasir urug', 'kg').z, 1400);
  assert.equal(buyOpts({ n: 'Pasir urug', s: 'kg' }, bo0)[1].z, 7 * 1400);
  assert.equal(first('Bata ringan tebal 12,5 cm', 'buah').z, 66);
  assert.equal(blockPc('Bata ringan tebal 9 cm'), 83);
});

test('purchase settings: defaults for absent, damaged or non-positive values', () => {
  assert.deepEqual(BO({}), { rit: 7, sak: 50, lk: 4, cat: 5, lb: 12, lp: 4 });
  assert.deepEqual(BO({ bo: 'x' }), BO({}));
  assert.deepEqual(BO({ bo: { rit: -2, sak: 40, lk: '6', cat: 0, lb: null, lp: 5.8 } }), { rit: 7, sak: 40, lk: 6, cat: 5, lb: 12, lp: 5.8 });
});

test('readers of names and units', () => {
  assert.equal(unz("M³"), 'm3');
  assert.equal(unz("m'"), 'm');
  assert.equal(unz('Unit'), '');
  assert.equal(curahOf('Galian pasir'), null);
  assert.deepEqual(curahOf('Pasir cor'), { g: 'Pasir beton', rho: 1400 });
  assert.deepEqual(curahOf('Batu kali'), { g: 'Batu belah / batu kali', rho: 1500 });
  assert.deepEqual(keramikDus('Keramik 60 x 120'), keramikDus('Keramik 120x60'));
  assert.equal(keramikDus('Keramik 33x33'), null);
  assert.deepEqual(kayuDim('Balok 6 / 12 kelas II'), { a: 6, b: 12 });
  assert.equal(kayuDim('Papan kayu'), null);
  for (const [n, d] of [['Besi D16', 16], ['Besi ø8', 8], ['Besi Ø 10', 10], ['Besi beton dia. 19', 19], ['Besi diameter 22', 22], ['Besi ulir ≥ 12 mm', 12], ['Besi beton polos', 10]]) {
    assert.equal(barDia(n), d, n);
  }
  assert.equal(bnorm('Semen Portland (PC) *)'), 'semenportland');
  assert.equal(bnorm('Paku uk. 5 cm – 12 cm'), 'paku512');
});

test('number to buy: continuous up to cents, counted items of content 1 to the nearest, others up', () => {
  const cases = [
    [8.3, 'm³', 1, 8.3], [8.301, 'kg', 1, 8.31], [0.1 + 0.2, 'm3', 1, 0.3],
    [2.4, 'buah', 1, 2], [2.5, 'buah', 1, 3], [0.2, 'bh', 1, 1], [0, 'buah', 1, 0], [2.4999999999, 'buah', 1, 3],
    [24.68, 'sak', 50, 25], [2, 'sak', 50, 2], [2.0000000001, 'rit truk', 7, 2], [0, 'sak', 50, 0],
    [2.4, 'buah', 1000, 3],
  ];
  for (const [r, l, z, nb] of cases) assert.equal(nbOf(r, l, z), nb, `${r} ${l}`);
});

test('cement 1.234 kg: 25 bags of 50 kg, 31 of 40 kg, and the rounding cost', () => {
  const mats = [['M.1', 'Semen Portland', 'kg', 1500, 1234]];
  const { list } = project(mats);
  const l = lineOf(list, 'G:Semen Portland (PC)');
  assert.equal(l.b.nb, 25);
  assert.equal(l.b.cost, 25 * 50 * 1500);
  assert.equal(l.b.cR, (1250 - 1234) * 1500);
  assert.equal(l.b.opt.l, 'sak');
  assert.equal(lineOf(project(mats, { set: { bo: { sak: 40 } } }).list, 'G:Semen Portland (PC)').b.nb, 31);
  assert.equal(lineOf(project(mats, { buy: { 'G:Semen Portland (PC)': { o: 'sak40' } } }).list, 'G:Semen Portland (PC)').b.nb, 31);
  assert.ok(list.rk.ok);
});

test('three cement codes merge into one line at the weighted average price', () => {
  const { list } = project([
    ['M.0005', 'Semen Portland (PC)', 'kg', 1500, 100],
    ['M.0134', 'Semen Portland', 'kg', 1600, 50],
    ['M.0469', 'Unpolished Semen Portland', 'kg', 1800, 50],
    ['M.0600', 'Semen warna', 'kg', 9000, 1],
  ]);
  const cem = list.lines.filter((l) => /semen portland/i.test(l.e.n));
  assert.equal(cem.length, 1);
  assert.equal(cem[0].e.n, 'Semen Portland (PC)');
  assert.equal(cem[0].q, 200);
  assert.equal(cem[0].e.h, (150000 + 80000 + 90000) / 200);
  assert.equal(buyMem(cem[0]), 'Gabungan: M.0005 Semen Portland (PC) 100,00 kg; M.0134 Semen Portland 50,00 kg; M.0469 Unpolished Semen Portland 50,00 kg');
  assert.equal(lineOf(list, 'M.0600').mem.length, 1);
  assert.equal(buyMem(lineOf(list, 'M.0600')), '');
});

test('concrete sand in kg and m³ is one line in m³ with its truck trips', () => {
  const { list } = project([['M.1', 'Pasir beton', 'kg', 200, 1400], ['M.2', 'Pasir cor', 'm3', 280000, 7.3]]);
  const l = lineOf(list, 'G:Pasir beton');
  assert.equal(l.e.s, 'm³');
  assert.ok(Math.abs(l.q - 8.3) < 1e-12);
  assert.equal(nbTxt(l.b), '8,30');
  assert.equal(ritTxt(l.b, list.bo), '≈ 2 rit (7 m³/rit)');
  assert.equal(buyMem(l), 'Gabungan: M.1 Pasir beton 1.400,00 kg ≈ 1,00 m³; M.2 Pasir cor 7,30 m3');
  assert.equal(buyMem(lineOf(project([['M.2', 'Pasir cor', 'm3', 280000, 7.3]]).list, 'G:Pasir beton')), '');
  const byTrip = lineOf(project([['M.1', 'Pasir beton', 'kg', 200, 1400], ['M.2', 'Pasir cor', 'm3', 280000, 7.3]], { buy: { 'G:Pasir beton': { o: 'rit' } } }).list, 'G:Pasir beton');
  assert.equal(byTrip.b.nb, 2);
  assert.equal(byTrip.b.rit, 0);
  assert.ok(list.rk.ok);
});

test('excavated soil is not bought and is deducted in the reconciliation', () => {
  const { list } = project([['M.9', 'Galian tanah', 'm3', 25000, 4], ['M.2', 'Pasir pasang', 'm3', 280000, 1]]);
  const g = lineOf(list, 'M.9');
  assert.equal(g.b.nob, true);
  assert.deepEqual([g.b.nb, g.b.cost, g.b.cS, g.b.cR], [0, 0, 0, 0]);
  assert.equal(list.rk.nob, 100000);
  assert.equal(list.rk.m - list.rk.nob, list.rk.t);
  assert.deepEqual(rekonLines(list.rk).map((x) => x[0].split(':')[0]), ['Total biaya material (tab Kebutuhan material, sesuai koefisien AHSP × volume)', 'Dikurangi', 'Ditambah', 'Ditambah/dikurangi', 'Total perkiraan belanja material']);
});

test('waste raises the quantity bought and is reconciled as its own cost', () => {
  const { list } = project([['M.3', 'Bata merah', 'buah', 900, 70]], { v: 10, buy: { 'M.3': { sf: 5 } } });
  const l = lineOf(list, 'M.3');
  assert.equal(l.b.qs, 735);
  assert.equal(l.b.nb, 735);
  assert.equal(l.b.cS, 35 * 900);
  assert.equal(l.b.cR, 0);
  assert.ok(list.rk.ok);
  assert.equal(list.rk.s, 31500);
});

test('a custom material with its own unit buys whole pieces; a content of 0 falls back to the AHSP unit', () => {
  const mats = [['Kost-1', 'Besi ulir D13 khusus', 'kg', 15000, 100]];
  const own = lineOf(project(mats, { buy: { 'Kost-1': { o: '_c', u: 'batang', z: 12.5 } } }).list, 'Kost-1');
  assert.deepEqual([own.b.opt.l, own.b.opt.t, own.b.nb, own.b.hb], ['batang', 'isi 12,5 kg', 8, 187500]);
  const empty = lineOf(project(mats, { buy: { 'Kost-1': { o: '_c', u: 'batang', z: 0 } } }).list, 'Kost-1');
  assert.equal(empty.b.opt.o, 'base');
  assert.equal(buyOf({ n: 'x', s: 'kg' }, bo0, { o: '_c' }).opt.o, 'base');
  assert.equal(buyKey('Kost-1', { n: 'Semen Portland', s: 'kg' }).key, 'Kost-1');
});

test('a material without basic price is listed by its code at price 0', () => {
  const rec = {
    set: {}, hsd: [], ahsp: [{ k: 'A1', n: 'x', s: 'm2', c: [{ k: 'M.404', q: 3 }] }], bag: [{ id: 'b', n: 'S' }], rab: [{ id: 'r', a: 'A1', v: 1, b: 'b' }],
  };
  const ctx = createCtx(null, rec);
  buildHM(ctx);
  const list = buyList(ctx, calc(ctx));
  assert.deepEqual([list.lines[0].key, list.lines[0].e.n, list.lines[0].b.cost], ['M.404', 'M.404', 0]);
  assert.ok(list.rk.ok);
});

test('a row of volume 0 leaves every figure a number and the reconciliation matching', () => {
  const { list } = project([
    ['M.1', 'Semen Portland', 'kg', 1500, 10], ['M.2', 'Semen PC', 'kg', 1600, 5],
    ['M.3', 'Pasir beton', 'kg', 200, 1400], ['M.4', 'Bata merah', 'buah', 900, 70], ['M.5', 'Pasir pasang', 'm3', 280000, 0.1],
  ], { v: 0 });
  for (const l of list.lines) {
    if (l.key.startsWith('G:')) assert.equal(l.e.h, 0, l.key);
    for (const k of ['qs', 'nb', 'hb', 'cost', 'c0', 'cS', 'cR', 'rit']) assert.ok(Number.isFinite(l.b[k]), `${l.key} ${k}`);
    assert.equal(l.b.nb, 0);
  }
  assert.equal(nbTxt(lineOf(list, 'G:Pasir beton').b), '0,00');
  assert.equal(nbTxt(lineOf(list, 'M.4').b), '0');
  assert.ok(list.rk.ok);
  assert.equal(rekonVerdict(list.rk), '✓ Rekonsiliasi cocok: setiap selisih antara biaya material RAB dan total belanja dapat ditelusuri.');
});

test('the reconciliation: SMKK deducted, the verdict within 1 rupiah and the negative amounts', () => {
  const { ctx, est, list } = project([['M.1', 'Semen Portland', 'kg', 1500, 1234], ['SMKK', 'Biaya penerapan SMKK', 'ls', 500000, 1]]);
  assert.equal(list.lines.some((l) => l.key === 'SMKK'), false);
  assert.equal(list.rk.smkk, 500000);
  assert.ok(list.rk.ok);
  const res = list.lines.map((l) => l.b);
  const off = (d) => buyRekon(ctx, est, [...res, { c0: 0, cS: 0, cR: 0, cost: d, nob: false }]);
  assert.equal(off(1).ok, true);
  assert.equal(off(2).ok, false);
  assert.equal(rekonVerdict(off(2)), '✗ Rekonsiliasi tidak cocok, selisih −Rp 2');
  assert.equal(rekonLines(list.rk)[1][1], -500000);
});

test('lines keep the order of the needs and fall into material groups', () => {
  const { list, ctx, est } = project([['M.4', 'Bata merah', 'buah', 900, 70], ['M.1', 'Semen Portland', 'kg', 1500, 10], ['M.5', 'Besi beton polos', 'kg', 14000, 2]]);
  assert.deepEqual(buyRows(ctx, est).map((l) => l.key), ['M.4', 'G:Semen Portland (PC)', 'M.5']);
  assert.deepEqual(list.groups.map(([g, ls]) => [g, ls.map((l) => l.key)]), [
    ['Semen, agregat, dan air', ['G:Semen Portland (PC)']], ['Besi, baja, dan logam', ['M.5']], ['Bata, dinding, dan plafon', ['M.4']],
  ]);
});

test('settings edits: only values above 0, and the per-line choices that followed the old one reset', () => {
  const rec = { set: {}, buy: { a: { o: 'sak40' }, b: { o: 'sakg', sf: 3 }, c: { o: 'rit' }, d: { o: 'btgp' }, e: { o: 'pail25' }, f: { o: '_c', u: 'colt', z: 4 } } };
  assert.equal(boSet(rec, 'sak', '0'), null);
  assert.equal(boSet(rec, 'sak', 'abc'), null);
  assert.equal(rec.set.bo, undefined);
  assert.equal(boSet(rec, 'sak', '40'), 2);
  assert.deepEqual(rec.buy.b, { sf: 3 });
  assert.equal(rec.buy.a, undefined);
  assert.equal(boSet(rec, 'sak', '40'), 0);
  assert.equal(boSet(rec, 'rit', '4'), 1);
  assert.equal(boSet(rec, 'lp', '6'), 1);
  assert.equal(boSet(rec, 'cat', '2,5'), 1);
  assert.deepEqual(rec.set.bo, { sak: 40, rit: 4, lp: 6, cat: 2.5 });
  assert.deepEqual(rec.buy.f, { o: '_c', u: 'colt', z: 4 });
  assert.equal(resetNote(2), '2 pilihan khusus per baris dikembalikan ke pengaturan baru.');
});

test('per-line edits and the return to the settings', () => {
  const rec = {};
  buyEdit(rec, 'K', 'o', '_c');
  buyEdit(rec, 'K', 'u', ' colt ');
  buyEdit(rec, 'K', 'z', '2,5');
  buyEdit(rec, 'K', 'sf', '3');
  assert.deepEqual(rec.buy.K, { o: '_c', u: 'colt', z: 2.5, sf: 3 });
  buyEdit(rec, 'K', 'o', 'rit');
  assert.deepEqual(rec.buy.K, { o: 'rit', sf: 3 });
  buyEdit(rec, 'K', 'dm', '13');
  buyEdit(rec, 'K', 'dm', '');
  buyEdit(rec, 'K', 'sf', '-1');
  assert.deepEqual(rec.buy.K, { o: 'rit' });
  buyEdit(rec, 'K', 'reset');
  assert.equal(rec.buy.K, undefined);
  // Quantities are read as typed on the sheet: "1.000" is a thousand.
  buyEdit(rec, 'T', 'o', '_c');
  buyEdit(rec, 'T', 'z', '1.000');
  assert.equal(rec.buy.T.z, 1000);
});

test('line result of a bar: bars of the set length at content × price', () => {
  const l = { key: 'M.5', e: { k: 'M.5', n: 'Besi beton ulir D13', s: 'kg', h: 14000 }, q: 500, c0: 7000000, mem: [], bulk: false };
  const b = buyCalc(l, {}, bo0);
  assert.equal(b.nb, 40);
  assert.equal(b.hb, 175048.04);
  assert.equal(b.cost, Math.round(40 * 175048.04));
  assert.equal(b.cR, b.cost - 7000000);
});
