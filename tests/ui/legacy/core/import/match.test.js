import { test } from 'node:test';
import assert from 'node:assert/strict';
import { toks, tk2, SKIPR } from '../../../../../ui/legacy/core/import/words.js';
import { ahspIdx, ahspMatch, tplItems } from '../../../../../ui/legacy/core/import/match.js';
import { loaded } from '../mini-db.js';

test('tokens: stop words, short words and punctuation go; field terms take the analyses\' words', () => {
  const cases = [
    ['Pengecoran beton f\' c 25 kolom 15/20', ['cor', 'beton', 'fc', '25', 'kolom', '15x20']],
    ['Pemasangan keramik lantai uk. 40 / 40 dan plint', ['keramik', 'lantai', '40x40', 'plint']],
    ['PENGGALIAN tanah, dipadatkan (m1)', ['galian', 'tanah,', 'padat']],
    ['Beton f’c 20', ['beton', 'fc', '20']],
  ];
  for (const [text, want] of cases) assert.deepEqual(tk2(text), want, text);
  assert.deepEqual(toks('Pasangan bata dengan mortar'), ['pasangan', 'bata', 'mortar']);
});

test('total, tax and rounding rows are recognised in any letter case', () => {
  for (const t of ['JUMLAH PEKERJAAN PERSIAPAN', 'Sub Total', 'subjumlah', 'PPN 11%', 'Dibulatkan', 'Terbilang: …', 'grand total']) {
    assert.ok(SKIPR.test(t), t);
  }
  for (const t of ['Jumlahan tiang', 'Pekerjaan tanah', 'Totalisator']) assert.ok(!SKIPR.test(t), t);
});

test('the word match ranks by shared words, unit and penalty words', () => {
  const ctx = loaded();
  const X = ahspIdx(ctx.rec.ahsp);
  const first = (d, u) => ahspMatch(X, d, u)[0];
  assert.equal(first('Pengecoran beton f\'c 25 MPa balok', 'm3').a.k, '2.2.1.3');
  assert.equal(first('Pasangan lantai keramik 40x40', 'm2').a.k, '3.2.1.2');
  // the demolition analysis shares the words but loses 0.2 for "bongkar" the description lacks
  const all = ahspMatch(X, 'pasangan keramik lantai', 'm2');
  const sOf = (k) => all.find((x) => x.a.k === k).s;
  assert.ok(sOf('3.2.1.2') - sOf('3.2.1.1') > 0.15);
  // units: equal +0.1, other dimension −0.3
  const same = ahspMatch(X, 'plesteran campuran', 'm2')[0].s;
  const none = ahspMatch(X, 'plesteran campuran', '')[0].s;
  const wrong = ahspMatch(X, 'plesteran campuran', 'm3')[0].s;
  assert.ok(Math.abs(same - none - 0.1) < 1e-9 || same === 1);
  assert.ok(Math.abs(none - wrong - 0.3) < 1e-9 || wrong === 0);
  assert.deepEqual(ahspMatch(X, 'dan atau', 'm2'), []);
  assert.ok(ahspMatch(X, 'beton', '').length <= 6);
  for (const x of ahspMatch(X, 'beton kolom', 'm3')) assert.ok(x.s >= 0 && x.s <= 1);
});

test('the word index follows every change of the analyses, not only their number', () => {
  const ctx = loaded();
  const list = ctx.rec.ahsp;
  const X1 = ahspIdx(list);
  assert.equal(ahspIdx(list), X1, 'unchanged list keeps its index');
  const a = list.find((x) => x.k === '10.1.1');
  a.n = 'Pemasangan 1 unit rangka atap baja ringan';
  const X2 = ahspIdx(list);
  assert.notEqual(X2, X1);
  assert.equal(ahspMatch(X2, 'rangka atap baja ringan', 'unit')[0].a.k, '10.1.1');
});

test('template descriptions feed the index and give their codes a small lead', () => {
  const ctx = loaded();
  const TPL = { x: { n: 'X', bag: [['Pekerjaan Persiapan', [['1.1.1.1', 10, 'Pembersihan lokasi dan perataan']]]] } };
  const items = tplItems(TPL);
  assert.deepEqual(items, [['1.1.1.1', 'Pembersihan lokasi dan perataan']]);
  const X = ahspIdx(ctx.rec.ahsp, items);
  const m = ahspMatch(X, 'perataan lokasi', 'm2');
  assert.equal(m[0].a.k, '1.1.1.1');
  assert.equal(ahspMatch(ahspIdx(ctx.rec.ahsp), 'perataan lokasi', 'm2').length, 0);
});
