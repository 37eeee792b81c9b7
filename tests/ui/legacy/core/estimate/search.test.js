import { test } from 'node:test';
import assert from 'node:assert/strict';
import { search, groups, nz, ahspFind } from '../../../../../ui/legacy/core/estimate/search.js';
import { createCtx, freshRecord, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import { loaded, price } from '../mini-db.js';

const codes = (list) => list.map((a) => a.k);

// A context over analyses given by name only (codes 1, 2, …, in the order given).
function named(names, d = 'Divisi X') {
  const ctx = createCtx(null, { set: {}, hsd: [], ahsp: names.map((n, i) => ({ k: String(i + 1), n, s: 'm2', d, g: '', c: [] })) });
  buildHM(ctx);
  return ctx;
}

test('query analysis: concrete grades, K-grades, mix ratios, equivalents and synonyms', () => {
  const cases = [
    ['pengecoran kolom 20 mpa', [[['20mpa', 'k250'], false], [['pengecoran', 'beton'], false], [['kolom'], false]]],
    ["fc' 25 MPa", [[['25mpa', 'k300'], false]]],
    ['f’c 30mpa balok', [[['30mpa', 'k350'], false], [['balok'], false]]],
    ['mortar 5,2 MPa', [[['5,2mpa'], false], [['mortar'], false]]],
    ['fc 40 mpa', [[['40mpa'], false]]],
    ['k-300', [[['k300', '25mpa'], false]]],
    ['K 300', [[['k300', '25mpa'], false]]],
    ['beton K-175', [[['k175', '15mpa'], false], [['beton'], false]]],
    ['k225', [[['k225'], false]]],
    ['k3000', [[['k3000'], false]]],
    ['pasangan bata 1:4', [[['pasangan', 'pemasangan'], true], [['bata'], false], [['1sp:4pp'], false]]],
    ['plester 1 : 3', [[['plester', 'plesteran'], true], [['1sp:3pp'], false]]],
    ['urugan', [[['urugan', 'urug', 'pengurugan'], true]]],
    ['cor besi', [[['cor', 'beton', 'pengecoran'], false], [['besi', 'penulangan', 'baja'], false]]],
    ['Dinding  bata-ringan  7.5/10 CM', [[['dinding'], false], [['bataringan'], false], [['7510'], false], [['cm'], false]]],
    ['constructor __proto__', [[['constructor'], false], [['__proto__'], false]]],
    ['  ', []],
  ];
  for (const [q, want] of cases) assert.deepEqual(groups(q).map((g) => [g.t, g.eq]), want, q);
  assert.equal(nz(' Pas. Bata-Merah / m2 '), 'pasbatamerahm2');
});

test('concrete grade queries find MPa names first and K-grade names by their equivalent', () => {
  const ctx = loaded(freshRecord());
  assert.deepEqual(codes(search(ctx, 'pengecoran kolom 20 mpa')), ['2.2.1.1', '2.2.1.2']);
  assert.equal(ctx.lastFull, 2);
  for (const q of ['k-250', 'K 250', 'K250']) {
    assert.deepEqual(codes(search(ctx, q)), ['2.2.1.2', '2.2.1.1'], q);
  }
  assert.deepEqual(codes(search(ctx, "fc' 25 mpa")), ['2.2.1.3']);
});

test('equivalents and ratio tokens match the circular wording', () => {
  const ctx = loaded(freshRecord());
  assert.deepEqual(codes(search(ctx, 'pasangan bata 1:4')), ['3.6.1.3']);
  assert.equal(ctx.lastFull, 1);
  assert.deepEqual(codes(search(ctx, 'plester 1 : 4')), ['3.3.1.1', '3.6.1.3']);
  assert.equal(ctx.lastFull, 1);
  assert.deepEqual(codes(search(ctx, 'pembesian')), ['2.3.1.1']);
});

test('demolition, repair and maintenance works go down unless asked for', () => {
  const ctx = loaded(freshRecord());
  assert.deepEqual(codes(search(ctx, 'keramik')), ['3.2.1.2', '3.2.1.1']);
  assert.deepEqual(codes(search(ctx, 'bongkar keramik')), ['3.2.1.1', '3.2.1.2']);
  // A demoted direct hit (1 + 0.2 − 0.6) ranks under a synonym hit in the group path (0.7).
  const c2 = named(['Pembongkaran cor lama', 'Kolom', 'Perbaikan beton']);
  c2.rec.ahsp[1].g = 'Beton';
  assert.deepEqual(codes(search(c2, 'cor')), ['2', '1', '3']);
  assert.deepEqual(codes(search(c2, 'perbaikan cor')), ['3', '1', '2']);
  // The whole phrase inside the name (+0.5) lifts it back over the group-path hit.
  assert.deepEqual(codes(search(c2, 'beton')), ['3', '2']);
});

test('partial matches only for several groups and fewer than 30 full matches', () => {
  const make = (full, two, one) => named([
    ...Array.from({ length: one }, (_, i) => `alpha nomor ${i}`),
    ...Array.from({ length: two }, (_, i) => `alpha beta nomor ${i}`),
    ...Array.from({ length: full }, (_, i) => `alpha beta gamma nomor ${i}`),
  ]);
  const cases = [
    // full, two words, one word, query, expected length, full count
    [12, 5, 3, 'alpha beta gamma', 17, 12],
    [30, 5, 3, 'alpha beta gamma', 30, 30],
    [29, 5, 3, 'alpha beta gamma', 34, 29],
    [12, 5, 3, 'alpha', 20, 20],
    [0, 5, 3, 'beta delta', 5, 0],
    [2, 0, 3, 'alpha beta gamma delta', 2, 0],
    [0, 2, 3, 'alpha beta gamma delta', 2, 0],
  ];
  for (const [full, two, one, q, len, nFull] of cases) {
    const ctx = make(full, two, one);
    const got = search(ctx, q);
    assert.equal(got.length, len, `${full}/${two}/${one} ${q}`);
    assert.equal(ctx.lastFull, nFull, `${full}/${two}/${one} ${q}`);
  }
  const ctx = make(12, 5, 3);
  const got = search(ctx, 'alpha beta gamma');
  assert.ok(got.slice(0, 12).every((a) => a.n.includes('gamma')), 'full matches come first');
});

test('ordering: hits, then score, then shorter description, list order for ties', () => {
  const ctx = named(['beton kolom panjang sekali', 'beton kolom', 'kolom', 'beton kolom', 'kolom beton']);
  assert.deepEqual(codes(search(ctx, 'kolom beton')), ['5', '2', '4', '1', '3']);
  assert.deepEqual(codes(search(ctx, '')), ['3', '2', '4', '5', '1']);
});

test('haystacks drop "cm" after digits; a query word "cm" is literal', () => {
  const ctx = loaded(freshRecord());
  assert.equal(codes(search(ctx, 'tebal 10'))[0], '3.3.1.1');
  assert.equal(ctx.lastFull, 1);
  assert.deepEqual(codes(search(ctx, 'keramik 40x40')), ['3.2.1.2', '3.2.1.1']);
  assert.equal(ctx.lastFull, 1);
  search(ctx, 'tebal 10 cm');
  assert.equal(ctx.lastFull, 0);
  assert.deepEqual(codes(search(named(['Kabel 10cm', 'Kabel cm']), 'kabel 10')), ['1', '2']);
  // "cm" still counts in the name bonus: the longer name wins on it.
  const c2 = named(['Kabel 10', 'Kabel 10cm']);
  assert.deepEqual(codes(search(c2, 'kabel cm')), ['2', '1']);
  assert.equal(c2.lastFull, 0);
});

test('characters that share an index class are told apart by the substring test', () => {
  // "," and "ð" fall into the same class of the index.
  const ctx = named(['abc,def', 'abcðdef', 'ab', 'x,d']);
  assert.deepEqual(codes(search(ctx, 'c,d')), ['1']);
  assert.deepEqual(codes(search(ctx, ',d')), ['4', '1']);
  assert.deepEqual(codes(search(ctx, 'ð')), ['2']);
  assert.deepEqual(codes(search(ctx, 'ab')), ['3', '1', '2']);
});

test('empty query within a division lists it all, shortest first, demolition last', () => {
  const ctx = loaded(freshRecord());
  assert.deepEqual(codes(search(ctx, '', 'Divisi 3 Pekerjaan Arsitektur')), ['3.2.1.2', '3.3.1.1', '3.6.1.3', '3.2.1.1']);
  assert.equal(ctx.lastFull, 4);
  assert.deepEqual(codes(search(ctx, 'beton', 'Divisi 3 Pekerjaan Arsitektur')), []);
  assert.equal(search(ctx, '').length, ctx.rec.ahsp.length);
});

test('search keys follow changes of the list and are never written with the record', () => {
  const ctx = loaded(freshRecord());
  const before = JSON.stringify(ctx.rec);
  assert.deepEqual(codes(search(ctx, 'genteng')), []);
  assert.equal(JSON.stringify(ctx.rec), before);
  assert.deepEqual(Object.keys(ctx.rec.ahsp[0]), ['k', 'n', 's', 'd', 'g', 'b', 'c']);
  ctx.rec.ahsp[0].n = 'Pemasangan genteng';
  assert.deepEqual(codes(search(ctx, 'genteng')), ['1.1.1.1']);
  ctx.rec.ahsp.push({ k: 'AM.001', n: 'Genteng beton', s: 'm2', d: '', u: 1, c: [] });
  assert.deepEqual(codes(search(ctx, 'genteng')), ['AM.001', '1.1.1.1']);
  ctx.rec.ahsp[0] = { ...ctx.rec.ahsp[0], n: 'Pembersihan' };
  assert.deepEqual(codes(search(ctx, 'genteng')), ['AM.001']);
  ctx.rec.ahsp = ctx.rec.ahsp.slice(0, 3);
  assert.deepEqual(codes(search(ctx, 'genteng')), []);
});

test('finder for modules: codes and their children, words, the work-list matcher first', () => {
  const ctx = loaded(freshRecord());
  price(ctx, { 'L.01': 100000, 'L.02': 100000 });
  const cases = [
    ['2.2', ['2.2.1.1', '2.2.1.2', '2.2.1.3']],
    ['2.2.', ['2.2.1.1', '2.2.1.2', '2.2.1.3']],
    ['2', ['2.2.1.1', '2.2.1.2', '2.2.1.3', '2.3.1.1']],
    ['10', ['10.1.1']],
    ['2.2.1.1', ['2.2.1.1']],
    ['2.2.1', ['2.2.1.1', '2.2.1.2', '2.2.1.3']],
    ['9.9', []],
    ['Beton KOLOM', ['2.2.1.1', '2.2.1.2']],
    ['3.6 bata', ['3.6.1.3']],
  ];
  for (const [q, want] of cases) assert.deepEqual(codes(ahspFind(ctx, q, 'm3')), want, q);
  assert.deepEqual(ahspFind(ctx, '10.1.1')[0], { k: '10.1.1', n: 'Pemasangan 1 unit panel RISHA', s: 'unit', hs: 82500 });

  const seen = [];
  const wl = loaded(freshRecord(), undefined, {
    wlMatch: (c, q, sat) => {
      seen.push([q, sat]);
      return [c.rec.ahsp[9], c.rec.ahsp[2]];
    },
  });
  assert.deepEqual(codes(ahspFind(wl, 'beton kolom', 'm3')), ['10.1.1', '2.2.1.2', '2.2.1.1']);
  assert.deepEqual(seen, [['beton kolom', 'm3']]);
  assert.equal(ahspFind(wl, '2.2').length, 3, 'codes do not go through the matcher');
  assert.equal(seen.length, 1);
});

test('finder results are cut to 40', () => {
  const ctx = named(Array.from({ length: 60 }, (_, i) => `beton ${i}`));
  assert.equal(ahspFind(ctx, 'beton').length, 40);
  const wide = loaded(freshRecord(), undefined, { wlMatch: (c) => Array.from({ length: 35 }, () => c.rec.ahsp[1]).concat(c.rec.ahsp) });
  assert.equal(ahspFind(wide, 'x').length, 10, 'duplicates removed');
});
